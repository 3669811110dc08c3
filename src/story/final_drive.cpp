/*
 * Runs the ending's drive and the explosion that closes the last fight. A touch starts the car's
 * first talk; the callback on its last page makes the bird rider scream and arms a timer, the
 * timer opens the second talk, and that talk's last page sets can_move, after which
 * FinalCar::drive runs from on_frame. The drive wakes the walkers, holds the player by the giant
 * and steers the view, using the same camera override flag as the talks. The explosion stands
 * apart: it grows, has the camera fade to white, waits and changes room.
 */
#include "story/final_drive.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/screen_effects.hpp"
#include "enemies/enemy_parent.hpp"
#include "player/player.hpp"
#include "story/level_npcs.hpp"
#include "story/scene_speakers.hpp"
#include "story/speech_bubble.hpp"
#include "world/doors.hpp"
#include "world/terrain.hpp"

namespace {

constexpr const char* car_voice = "o_boss_skelvin_quiblet";
constexpr const char* leader_voice = "o_boss_surgeon";
constexpr const char* sign_voice = "o_sign";
constexpr const char* player_voice = "o_player";

// A row gives the page's text, its speaker, the voice and a callback. The callback is a script
// name, so it has to match the one added in register_final_drive.
constexpr PageRow car_first_rows[] = {
    {"skelvin_void0", self_speaker, car_voice, ""},
    {"skelvin_void1", self_speaker, car_voice, ""},
    {"skelvin_void2", self_speaker, car_voice, ""},
    {"skelvin_void3", o_npc_rattlebee_final::type_name, sign_voice, ""},
    {"skelvin_void4", o_npc_surgeon_final::type_name, leader_voice, ""},
    {"skelvin_void5", o_npc_surgeon_final::type_name, leader_voice, "scr_npc_final_group_quessa"},
};
constexpr PageRow car_second_rows[] = {
    {"skelvin_void6", o_npc_grelm_quessa_final::type_name, sign_voice, ""},
    {"skelvin_void7", "o_player", player_voice, ""},
    {"skelvin_void8", "o_player", player_voice, "scr_npc_final_group_move_player"},
};
constexpr PageRow twin_rows[] = {
    {"skelvin_final0", self_speaker, car_voice, ""}, {"skelvin_final1", self_speaker, car_voice, ""},
    {"skelvin_final2", self_speaker, car_voice, ""}, {"skelvin_final3", self_speaker, car_voice, ""},
    {"skelvin_final4", self_speaker, car_voice, ""}, {"skelvin_final5", self_speaker, car_voice, ""},
};
constexpr PageRow leader_rows[] = {
    {"surgeon_final0", self_speaker, leader_voice, ""},
    {"surgeon_final1", self_speaker, leader_voice, ""},
    {"surgeon_final2", "o_player", player_voice, ""},
    {"surgeon_final3", "o_player", player_voice, ""},
    {"surgeon_final4", o_npc_skelvin_quiblet_final::type_name, car_voice, ""},
    {"surgeon_final5", o_npc_skelvin_quiblet_final::type_name, car_voice, ""},
    {"surgeon_final6", o_npc_skelvin_quiblet_final::type_name, car_voice, ""},
    {"surgeon_final7", "o_player", player_voice, ""},
};

// Zero counts as negative, so callers compare the two positions first and keep the old facing when
// they are equal.
double sign(double value) { return value > 0 ? 1 : -1; }

void set_sprite(GameObject& self, const char* name) { self.sprite = self.game().sprites.find(name); }

// The view's x eased toward a left edge, the view's y left alone.
void ease_view_x(Game& game, double left, double rate) {
  rt::View& view = game.view;
  // Covers a share of the remaining distance per call: at rate 0.1 with 200 px to go the view
  // moves 20, then 18, and so slows as it arrives.
  view.x += (left - view.x) * rate;
}

// A speaker's centring left edge; the car's bound lets the view reach half a view past the room.
double speaker_left(const Game& game, const rt::Instance& speaker, bool clamped) {
  const double left = speaker.x - game.view.width / 2;
  // With a view 960 wide in a room 5000 wide, a speaker at x 300 gives -180, raised to 0, while
  // one at 4900 gives 4420, which is inside the upper bound of 4520. The room must be at least
  // half a view wide, or the bounds cross and std::clamp is undefined.
  return clamped ? std::clamp(left, 0.0, game.room_width() - game.view.width / 2) : left;
}

o_camera* camera_of(Game& game) { return game.first<o_camera>(); }

void set_override(Game& game, bool on) {
  if (o_camera* camera = camera_of(game)) camera->override = on;
}

double cam_spd(Game& game) {
  const o_camera* camera = camera_of(game);
  return camera ? camera->cam_spd : o_camera::follow_rate;
}

// The camera on the current page's speaker.
void steer_to_speaker(Game& game, const o_textbox_bubble& bubble, const TalkPages& pages, bool clamped, double rate) {
  // Set before the lookups, so a page whose speaker cannot be found leaves the view where it is
  // instead of handing it back to the camera.
  set_override(game, true);
  const auto page = static_cast<std::size_t>(bubble.page);
  if (page >= pages.text_obj_pos.size()) return;
  if (const rt::Instance* speaker = pages.text_obj_pos[page].find(game)) {
    ease_view_x(game, speaker_left(game, *speaker, clamped), rate);
  }
}

}  // namespace

// These tables are const at namespace scope, which alone would keep them private to this source;
// the extern declarations in the header are what let other code link to them.
const PageTable car_first_pages{o_npc_car_final::type_name, car_first_rows};
const PageTable car_second_pages{o_npc_car_final::type_name, car_second_rows};
const PageTable twin_car_pages{o_npc_car_final_boss::type_name, twin_rows};
const PageTable leader_pages{o_npc_surgeon::type_name, leader_rows};

// The cars.

void FinalCar::on_create() {
  o_npc_parent::on_create();
  can_move = false;
  started_drive_ = false;
  frame_speed = idle_frame_speed;
  variant.faces_player = false;
  // Counts 24 frames from the car's creation, not from the start of the drive. The drive's camera
  // tests this timer for -1, its value once it has run out.
  timer[camera_wait_timer] = camera_wait;
  giant_sprite_ = game().sprites.find("s_tollam_barro");
}

// Called again for the second talk, so the old callbacks are cleared first; otherwise the new
// pages would run into the first table's six entries.
void FinalCar::take_car_pages(const PageTable& table) {
  take_pages(table, *this);
  my_script.clear();
  // Rows without a callback get an entry too, which keeps the list's index equal to the page
  // number: the first table gives six entries and only the one at index 5 has a name.
  for (const PageRow& row : table.rows) my_script.emplace_back(std::string(row.callback));
  // The base opens the bubble without callbacks; the car hands its own over every frame.
  text_scr.reset();
}

void FinalCar::on_player_touch(o_player& p) {
  // Between the two talks can_move is still false, so a touch there still reaches the base
  // trigger.
  if (!can_move) on_player(p);
}

void FinalCar::hold_while_speaking(o_player& p, o_textbox_bubble& bubble) {
  // The player is eased, not placed: with the car at x 1000 and drawn 200 wide it drifts toward
  // 1200, and the facing below then comes out as -1, toward the car.
  p.x += (x + hold_widths * drawn_width(*this) - p.x) * walk_rate;
  if (x != p.x) p.facing = sign(x - p.x);
  follow_speakers(bubble, *this, drawn_height(*this), page_heights);
  bubble.my_script = my_script;
  steer_to_speaker(game(), bubble, *this, clamps_speaker_camera(), cam_spd(game()));
}

void FinalCar::drive(o_player& p) {
  Game& g = game();
  // The car outruns the group slightly: after 600 frames it has gone 1800 px and the giant, at 2.9
  // a frame, 1740.
  x += drive_step;
  frame_speed = 1;
  if (!started_drive_) {
    // The group is gathered once; walkers made later do not join the march.
    started_drive_ = true;
    // Ids are kept rather than pointers, so a walker destroyed on the way is simply not found in
    // the loops below.
    g.each<o_npc_parent_final>([&](o_npc_parent_final& walker) { walkers_.push_back(walker.id()); });
    g.each<o_npc_tollam_final>([&](o_npc_tollam_final& tollam) { giants_.push_back(tollam.id()); });
  }
  for (rt::InstanceId id : walkers_) {
    if (auto* walker = g.find_as<o_npc_parent_final>(id)) walker->can_move = true;
  }
  const o_npc_tollam_final* giant = nullptr;
  for (rt::InstanceId id : giants_) {
    auto* tollam = g.find_as<o_npc_tollam_final>(id);
    if (!tollam) continue;
    // This sprite is also what the giant's own stomp timer checks for, so the stomping begins with
    // the drive.
    tollam->sprite = giant_sprite_;
    // With several giants the first one still alive carries the player.
    if (!giant) giant = tollam;
  }
  // The hold is written again each frame until the player overlaps a door; from then on the drive
  // leaves the player's state and position alone. Without a giant the player is held where it
  // stands.
  if (!p.overlaps_at<o_door>(0, 0)) {
    p.can_fall = false;
    p.facing = 1;
    p.state = o_player::state_immovable;
    if (giant) {
      p.x += (giant->x + carry_dx - p.x) * walk_rate;
      p.y += (giant->y + carry_dy - p.y) * walk_rate;
    }
  }
  o_camera* camera = camera_of(g);
  if (!camera) return;
  // The offset moves the car's own box onto the player's position, so the test for solids uses the
  // car's shape there. With the car at x 500 and the player at 620 the horizontal offset is 120.
  const bool blocked = overlaps_at<o_solid>(p.x - x, p.y - y);
  // The view is led until its right edge reaches the room's end: in a room 5000 wide with a view
  // of 960 that is x 4040. After that, or when blocked, the override is dropped.
  if (!blocked && g.view.x < g.room_width() - g.view.width && timer[camera_wait_timer] == -1) {
    camera->override = true;
    // A fade still covering the screen is thinned here by 0.05 a frame, about 20 frames from full;
    // the twin leaves it alone.
    if (clears_fade() && camera->transport_alpha > 0) camera->transport_alpha -= fade_clear_step;
    // A view 960 wide puts the player 160 px from its left edge, leaving the rest of the view for
    // the way ahead.
    ease_view_x(g, p.x - g.view.width / ahead_share, camera->cam_spd);
  } else {
    camera->override = false;
  }
}

void FinalCar::on_frame() {
  o_player* p = player();
  if (!p) return;
  auto* bubble = world().find_as<o_textbox_bubble>(my_textbox);
  // The bubble is looked up by id each frame, and speaking without a bubble is how the end of a
  // talk is noticed. Code that sets speaking must therefore store a live bubble's id in my_textbox
  // as well.
  if (speaking && !bubble) talk_ended(*p);
  if (speaking && bubble) hold_while_speaking(*p, *bubble);
  if (can_move) drive(*p);
}

void FinalCar::on_draw() {
  if (can_move) {
    draw_self();
  } else {
    o_npc_parent::on_draw();
  }
}

void o_npc_car_final::on_create() {
  FinalCar::on_create();
  set_sprite(*this, "s_npc_car_final");
  take_car_pages(car_first_pages);
}

void o_npc_car_final::talk_ended(o_player& /*player*/) {
  // The player stays held: the rider's talk and the drive follow.
  speaking = false;
  global().ui_off = false;
}

// Run by the first talk's last page. A missing rider costs only the sprite change: the timer is
// armed regardless, and the second talk follows 144 frames later.
void o_npc_car_final::rider_screams() {
  world().audio.play("a_quessa_bird_scream", scream_priority);
  if (auto* rider = game().first<o_npc_grelm_quessa_final>()) set_sprite(*rider, "s_boss_quessa_bird_grelm_scream");
  timer[second_talk_timer] = second_talk_after;
}

void o_npc_car_final::on_timer(int n) {
  if (n != second_talk_timer) return;
  if (auto* rider = game().first<o_npc_grelm_quessa_final>()) set_sprite(*rider, "s_boss_quessa_bird_grelm");
  take_car_pages(car_second_pages);
  // No touch starts this talk, so speaking is set by hand; without it on_frame would neither hold
  // the player nor notice the end.
  speaking = true;
  PagePlacement placement;
  placement.heights = second_page_heights;
  placement.clamped = false;
  my_textbox = open_bubble(*this, *this, placement).id();
}

void o_npc_car_final::on_frame() {
  FinalCar::on_frame();
  // Read after the base step, so on the frame the talk ends speaking is already false and the UI
  // that talk_ended brought back stays on.
  if (speaking) global().ui_off = true;
  // From here on it is the pause between the talks, while the timer runs: the view eases to the
  // screaming rider.
  if (timer_idle(second_talk_timer)) return;
  set_override(game(), true);
  const rt::Instance* rider = game().first<o_npc_grelm_quessa_final>();
  if (rider) ease_view_x(game(), speaker_left(game(), *rider, true), rider_camera_rate);
}

void o_npc_car_final_boss::on_create() {
  FinalCar::on_create();
  set_sprite(*this, "s_npc_car_final");
  take_car_pages(twin_car_pages);
}

void o_npc_car_final_boss::talk_ended(o_player& p) {
  speaking = false;
  p.state = o_player::state_idle;
  set_override(game(), false);
}

void scr_npc_final_group_quessa(o_textbox_bubble& bubble) {
  if (auto* car = bubble.game().first<o_npc_car_final>()) car->rider_screams();
}

// Looks for o_npc_car_final alone, so the twin is not set off by this callback.
void scr_npc_final_group_move_player(o_textbox_bubble& bubble) {
  if (auto* car = bubble.game().first<o_npc_car_final>()) car->can_move = true;
}

// The walkers.

void o_npc_parent_final::on_create() {
  can_move = false;
  // Each walker draws its own pace, so the group spreads: over 600 frames a walker at 2.8 covers
  // 1680 px and one at 3 covers 1800.
  spd = game().random.range(spd_low, spd_high);
}

void o_npc_parent_final::on_frame() {
  if (can_move) x += spd;
}

void o_npc_rattlebee_final::on_create() {
  o_npc_parent_final::on_create();
  set_sprite(*this, "s_npc_rattlebee_final");
  walk_ = game().sprites.find("s_wall_walk");
}

void o_npc_rattlebee_final::on_frame() {
  o_npc_parent_final::on_frame();
  if (can_move) sprite = walk_;
}

void o_npc_grelm_quessa_final::on_create() {
  o_npc_parent_final::on_create();
  set_sprite(*this, "s_boss_quessa_bird_grelm");
}

void o_npc_tollam_final::on_create() {
  o_npc_parent_final::on_create();
  set_sprite(*this, "s_npc_tollam_final");
  barro_ = game().sprites.find("s_tollam_barro");
  // Has to follow the base's on_create, which has just put a random pace in spd.
  spd = walk_spd;
  timer[stomp_timer] = screenshake_time;
}

void o_npc_tollam_final::on_timer(int n) {
  if (n != stomp_timer) return;
  Game& g = game();
  // The limit lies beyond the room's right edge: in a room 4000 wide the stomps go on until x
  // 6000. The timer is rearmed below even when no stomp is made, so the check repeats until the
  // drive changes the sprite.
  if (sprite == barro_ && x < stomps_below_rooms * g.room_width()) {
    screenshake(*this, shake_strength, shake_seconds);
    g.audio.play("a_tollam_barro_stomp0", stomp_priority, false, 1, g.random.range(stomp_pitch_low, stomp_pitch_high));
  }
  timer[stomp_timer] = screenshake_time;
}

void o_npc_tollam_final::on_enemy(o_enemy_parent& enemy) { enemy.destroy(); }

// The leader.

void o_npc_surgeon::on_create() {
  o_npc_parent::on_create();
  set_sprite(*this, "s_npc_surgeon");
  take_pages(leader_pages, *this);
}

void o_npc_surgeon::on_frame() {
  o_player* p = player();
  if (!p) return;
  face_player(*p);
  auto* bubble = world().find_as<o_textbox_bubble>(my_textbox);
  if (speaking && !bubble) {
    speaking = false;
    p->state = o_player::state_idle;
  }
  if (!speaking || !bubble) {
    set_override(game(), false);
    return;
  }
  // The absolute width keeps the player on the left even if the drawn width is negative: at x 1000
  // and 100 wide the goal is 920.
  p->x += (x - hold_widths * std::abs(drawn_width(*this)) - p->x) * walk_rate;
  if (x != p->x) p->facing = sign(x - p->x);
  follow_speakers(*bubble, *this, drawn_height(*this), page_heights);
  steer_to_speaker(game(), *bubble, *this, false, cam_spd(game()));
}

// The explosion.

void o_explosion_final::on_create() {
  Game& g = game();
  set_game_steam_achievement(g, achievement);
  g.audio.stop_sound(g.audio.find("a_rocket"));
  set_sprite(*this, "s_explosion_final");
  // Noted once at creation; it later picks the fade step, the wait at full white and the room that
  // follows.
  from_dive_ = g.room_name() == dive_room;
  xscale = 0;
  yscale = 0;
  count = 0;
  timer[start_timer] = 1;
}

void o_explosion_final::on_timer(int n) {
  if (n != start_timer) return;
  game().audio.play("a_explosion", sound_priority, false, 1, sound_pitch);
  if (o_player* p = game().first<o_player>()) p->state = o_player::state_immovable;
}

void o_explosion_final::on_frame() {
  if (timer_idle(start_timer)) {
    screenshake(*this, shake, shake_seconds);
    // At the default growth of 0.2 the scale needs about 49 frames to reach 9.8, the point where
    // the fade starts. It is not capped and goes on growing during the fade.
    xscale += scale_decay;
    yscale += scale_decay;
  }
  scale_decay += scale_add;
  if (xscale >= fade_at * target_scale) fade_to_next_room();
}

// Called every frame once the scale is large enough. It asks the camera for the fade, returns
// until transport_alpha is full, then counts frames: the room changes on the 120th from the dive
// and on the 240th otherwise.
void o_explosion_final::fade_to_next_room() {
  Game& g = game();
  o_camera* camera = camera_of(g);
  if (!camera) return;
  camera->alpha_value = from_dive_ ? dive_fade_step : fade_step;
  // Nothing sets it back: every later fade of the run is white.
  camera->col = white;
  if (!camera->room_start) camera->transport = true;
  if (camera->transport_alpha < 1) return;
  ++count;
  if (count < (from_dive_ ? dive_white_frames : white_frames)) return;
  const rt::RoomId next = g.rooms.find(from_dive_ ? after_dive_room : last_room);
  // The explosion stays in place here and tries again next frame, so the log entry is limited to
  // one.
  if (next == rt::no_room) {
    g.log.once(std::string(type_name) + ": the next room of the ending is not in the game");
    return;
  }
  g.goto_room(next);
  // The fade is taken off together with the room change, so the next room does not open covered in
  // white.
  camera->transport = false;
  camera->transport_alpha = 0;
  if (o_player* p = g.first<o_player>()) {
    p->hurt = false;
    p->recovery = false;
    // Only the way out of the dive frees the player; on the way to the last room its state is left
    // as it was.
    if (from_dive_) p->state = o_player::state_idle;
  }
}

void register_final_drive(Game& game) {
  // FinalCar is not registered itself. Its members have FinalCar pointer types, so they are cast
  // to the concrete car's type to match the class being added.
  game.types.add<o_npc_car_final, o_npc_parent>()
      .field("can_move", static_cast<bool o_npc_car_final::*>(&FinalCar::can_move))
      .on_collision<o_player>(static_cast<void (o_npc_car_final::*)(o_player&)>(&FinalCar::on_player_touch));
  game.types.add<o_npc_car_final_boss, o_npc_parent>()
      .field("can_move", static_cast<bool o_npc_car_final_boss::*>(&FinalCar::can_move))
      .on_collision<o_player>(static_cast<void (o_npc_car_final_boss::*)(o_player&)>(&FinalCar::on_player_touch));
  game.types.add<o_npc_parent_final, rt::Instance>()
      .field("can_move", &o_npc_parent_final::can_move)
      .field("spd", &o_npc_parent_final::spd);
  game.types.add<o_npc_rattlebee_final, o_npc_parent_final>();
  game.types.add<o_npc_grelm_quessa_final, o_npc_parent_final>();
  game.types.add<o_npc_tollam_final, o_npc_parent_final>()
      .field("screenshake_time", &o_npc_tollam_final::screenshake_time)
      .on_collision<o_enemy_parent>(&o_npc_tollam_final::on_enemy);
  game.types.add<o_npc_surgeon, o_npc_parent>();
  game.types.add<o_explosion_final, rt::Instance>()
      .field("scale_decay", &o_explosion_final::scale_decay)
      .field("scale_add", &o_explosion_final::scale_add)
      .field("target_scale", &o_explosion_final::target_scale)
      .field("shake", &o_explosion_final::shake)
      .field("count", &o_explosion_final::count)
      .field("damage", &o_explosion_final::damage)
      .field("invincible", &o_explosion_final::invincible);
  // The page rows refer to these functions by exactly these strings; rename both together.
  game.scripts.add("scr_npc_final_group_quessa", scr_npc_final_group_quessa);
  game.scripts.add("scr_npc_final_group_move_player", scr_npc_final_group_move_player);
}
