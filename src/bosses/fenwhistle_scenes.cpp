/*
 * Plays the knight's story scenes: the meeting, the cave, the beach talk with the beating after
 * it, and a laugh heard close by. Control passes through timers, flags and page callbacks: an
 * actor opens a bubble, the last page names a script, and that script finds the next actor by type
 * and sets its timer or flag, or creates the object that carries on. The strings in the page
 * tables and the script names registered at the end therefore have to change together.
 */
#include "bosses/fenwhistle_scenes.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "bosses/boss_talk.hpp"
#include "bosses/surgeon_fight.hpp"
#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/music.hpp"
#include "core/save_keys.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/chase_set_pieces.hpp"
#include "enemies/enemy_bullets.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/cars.hpp"
#include "world/sparks_lights.hpp"

namespace {

using Actor = o_sir_fenwhistle_1st_level_final_cutscene;
using Boss = o_wobblethorn_first_level;
using CaveActor = o_sir_fenwhistle_tollam_barro_cutscene;

constexpr const char* forest_room = "rm_lvl1_20";
constexpr const char* beach_room = "rm_lvl2_0";
constexpr const char* cannon_room = "rm_lvl2_7_cannon";

constexpr double meeting_music_ms = 3;
constexpr double cave_music_ms = 50;
constexpr double beach_music_ms = 3;
constexpr double meeting_page_heights = 0.7;
constexpr double beach_page_heights = 0.45;
constexpr int land_priority = 8;
constexpr double land_shake = 12, land_shake_seconds = 1.3;
constexpr double land_squash_x = 1.3, land_squash_y = 0.7;

// The final boss's arrival and its leaving.
constexpr double boss_shake = 8, boss_shake_seconds = 1;
constexpr int spark_count = 10;
constexpr int spark_red = 255;
constexpr double spark_decay = 0.9;
constexpr double arrival_spark_width = 6, leaving_spark_width = 10;
constexpr int ring_size = 8;
constexpr double ring_step = 45;
constexpr double second_ring_first = 30;
constexpr double glob_speed = 3;

// The cave.
constexpr double cave_land_shake = 14, cave_land_shake_seconds = 0.8;
constexpr double cave_launch_shake = 7, cave_launch_shake_seconds = 0.4;
constexpr double hatch_shake = 5, hatch_shake_seconds = 0.3;
constexpr double cave_fall_step = 5;
constexpr double launch_speed = -5;
constexpr int hatch_open = 1;
constexpr int hatch_sound_priority = 8;

// The beating.
constexpr int punch_priority = 8;
constexpr double punch_pitch_low = 0.8, punch_pitch_high = 1.2;
constexpr double hurt_pitch_low = 0.9, hurt_pitch_high = 1.1;
constexpr std::array<const char*, 3> player_hurts = {"a_player_hurt0", "a_player_hurt1", "a_player_hurt2"};

// The laugh.
constexpr int laugh_priority = 6;
constexpr double laugh_pitch_low = 0.9, laugh_pitch_high = 1.1;

constexpr const char* knight_voice = "o_boss_sir_fenwhistle";
constexpr const char* boss_voice = "o_boss_wobblethorn";

// The last row's script removes the boss and starts the wait for the knight's reply, so it belongs
// on the page that closes the talk.
constexpr PageRow forest_boss_rows[] = {
    {"wobblethorn_forest0", self_speaker, boss_voice, ""},
    {"wobblethorn_forest1", Actor::type_name, knight_voice, ""},
    {"wobblethorn_forest2", self_speaker, boss_voice, ""},
    {"wobblethorn_forest3", Actor::type_name, knight_voice, ""},
    {"wobblethorn_forest4", self_speaker, boss_voice, ""},
    {"wobblethorn_forest5", Actor::type_name, knight_voice, ""},
    {"wobblethorn_forest6", self_speaker, boss_voice, "scr_wobblethorn_first_level"},
};
constexpr PageRow beach_boss_rows[] = {
    {"wobblethorn_beach0", self_speaker, boss_voice, ""},
    {"wobblethorn_beach1", self_speaker, boss_voice, ""},
    {"wobblethorn_beach2", Actor::type_name, knight_voice, ""},
    {"wobblethorn_beach3", Actor::type_name, knight_voice, ""},
    {"wobblethorn_beach4", self_speaker, boss_voice, ""},
    {"wobblethorn_beach5", self_speaker, boss_voice, ""},
    {"wobblethorn_beach6", Actor::type_name, knight_voice, ""},
    {"wobblethorn_beach7", self_speaker, boss_voice, ""},
    {"wobblethorn_beach8", self_speaker, boss_voice, "scr_wobblethorn_first_level"},
};
// The one-page reply: its script sends the knight into the crouch and the jump out of the room.
constexpr PageRow forest_line_rows[] = {{"wobblethorn_forest7", self_speaker, knight_voice, "scr_sir_fenwhistle_first_level"}};
constexpr PageRow beach_line_rows[] = {{"wobblethorn_beach9", self_speaker, knight_voice, "scr_sir_fenwhistle_first_level"}};
constexpr PageRow cave_rows[] = {
    {"fenwhistle_cave0", self_speaker, knight_voice, ""},
    {"fenwhistle_cave1", "o_player", "o_player", ""},
    {"fenwhistle_cave2", self_speaker, knight_voice, ""},
    {"fenwhistle_cave3", "o_player", "o_player", ""},
    {"fenwhistle_cave4", self_speaker, knight_voice, ""},
    {"fenwhistle_cave7", self_speaker, knight_voice, "fenwhistle_text_advance_cutscene"},
};
constexpr PageRow beach_talk_rows[] = {
    {"fenwhistle_beach0", self_speaker, knight_voice, ""},
    {"fenwhistle_beach1", "o_player", "o_player", ""},
    {"fenwhistle_beach2", self_speaker, knight_voice, ""},
    {"fenwhistle_beach3", self_speaker, knight_voice, ""},
    {"fenwhistle_beach4", self_speaker, knight_voice, ""},
    {"fenwhistle_beach5", self_speaker, knight_voice, "scr_fenwhistle_lvl2"},
};

constexpr PageTable forest_boss_pages{Boss::type_name, forest_boss_rows};
constexpr PageTable beach_boss_pages{Boss::type_name, beach_boss_rows};
constexpr PageTable forest_line_pages{Actor::type_name, forest_line_rows};
constexpr PageTable beach_line_pages{Actor::type_name, beach_line_rows};
constexpr PageTable cave_pages{CaveActor::type_name, cave_rows};
constexpr PageTable beach_talk_pages{o_fenwhistle_cutscene_beach::type_name, beach_talk_rows};

bool in_forest(const Game& g) { return g.room_name() == forest_room; }

// The meeting's pages stand over their speakers, kept inside the room sideways only.
constexpr PagePlacement meeting_placement = pages_over_speaker(meeting_page_heights, false);

void show_squash(GameObject& self, const Squash& squash) {
  self.xscale = squash.scale_x;
  self.yscale = squash.scale_y;
}

// Frames count from 0 and can be fractional: of six frames, 4.9 is not yet the last and 5.0 is. A
// sprite with a single frame is at its last one from the start.
bool at_last_frame(const GameObject& self) { return std::floor(self.frame) >= self.sprite_frames() - 1; }

}  // namespace

void red_spark_burst(GameObject& maker, double width) {
  for (int i = 0; i < spark_count; ++i) straight_spark(maker, "Effects", spark_red, spark_decay, width);
}

void set_scene_player_state(Game& g, int state) {
  if (o_player* p = g.first<o_player>()) p->state = state;
}

// Sends eight globs out 45 degrees apart. A `first` of 0 gives 0, 45 and so on to 315; 30 gives
// 30, 75 and so on to 345, so a second ring flies through the gaps of the first.
void knight_glob_ring(GameObject& maker, double first) {
  for (int k = 0; k < ring_size; ++k) {
    auto& glob = maker.game().create<o_enemy_knight_bullet>(maker.x, maker.y, "Bullets");
    // Gravity and vertical speed are cleared first so that the globs fly straight and the ring
    // keeps its shape.
    glob.gravity = 0;
    glob.set_vspeed(0);
    glob.set_speed(glob_speed);
    glob.set_direction(first + ring_step * k);
    glob.can_be_destroyed = false;
    glob.invincible = true;
  }
}

// --- The meeting ----------------------------------------------------------------------------

KnightLooks KnightLooks::find(Game& game) {
  return {game.sprites.find("s_sir_fenwhistle_jump"), game.sprites.find("s_sir_fenwhistle_jump_prepare"),
          game.sprites.find("s_sir_fenwhistle_idle")};
}

void Actor::on_create() {
  Game& g = game();
  looks = KnightLooks::find(g);
  global().ui_off = true;
  set_scene_player_state(g, o_player::state_immovable);
  request_music(g, rt::no_sound, meeting_music_ms);
  if (o_camera* camera = g.first<o_camera>()) {
    camera->transport_alpha = 0;
    // `move_view` places the view during the scene, so the camera's own hold on it is suspended
    // here and has to be given back in `leave`.
    camera->override = true;
  }
  // A room other than the forest gets the beach line. The page is taken now and shown when
  // `timer_line` runs out.
  take_pages(in_forest(g) ? forest_line_pages : beach_line_pages, *this);
  sprite = looks.jump;
  frame = 1;
  frame_speed = 0;
}

void Actor::on_begin_frame() {
  squash.rest_x = squash.rest_y = def_scale;
  squash.relax();
  show_squash(*this, squash);
}

// `jump` splits the scene: before it the knight falls and lands, after it he crouches and rises
// out of the room. Between landing and jump neither part moves him, while the boss has its talk.
void Actor::on_frame() {
  Game& g = game();
  if (!jump) {
    if (!fallen && !overlaps_at<o_fenwhistle_intro_collision>(0, 1)) {
      y += fall_step;
      sprite = looks.jump;
      frame = 1;
      frame_speed = 0;
    } else if (!fallen) {
      // Makes the landing happen once. Without it the sound and the shake would repeat and the
      // boss's timer would start afresh every frame, so the boss would not come.
      fallen = true;
      y -= land_rise;
      sprite = looks.idle;
      frame_speed = 1;
      squash.set(land_squash_x, land_squash_y);
      g.audio.play("a_hunter_fall", land_priority);
      screenshake(*this, land_shake, land_shake_seconds);
      timer[timer_boss] = boss_after;
    }
  } else {
    // `jump` starts the crouch, but the rise waits for the crouch's last frame. Switching to the
    // jump look is what starts the rise, in this same frame, through the test below.
    if (!jumped_ && sprite != looks.jump && frame_speed > 0 && at_last_frame(*this)) {
      jumped_ = true;
      frame_speed = 0;
      g.audio.play("a_hunter_fall", land_priority);
      screenshake(*this, land_shake, land_shake_seconds);
      sprite = looks.jump;
    }
    if (sprite == looks.jump) y -= fall_step;
  }
  move_view();
  if (y < leave_above) leave();
}

// The view follows the actor sideways, kept inside the room, with its top at the room's top.
void Actor::move_view() {
  Game& g = game();
  const o_camera* camera = g.first<o_camera>();
  rt::View& view = g.view;
  // In a room 1000 wide with a view of 640 the left edge stays between 0 and 360. In a room
  // narrower than the view the upper bound would be negative, and `std::clamp` needs it no lower
  // than the lower one.
  const double left = std::clamp(x - view.width / 2, 0.0, std::max(0.0, g.room_width() - view.width));
  view.x += (left - view.x) * (camera ? camera->cam_spd : o_camera::follow_rate);
  view.y = 0;
}

// Gives back what creation took: the camera and the player's freedom to move. The interface
// returns here only in the forest; in the beach room the car's intro is created instead.
void Actor::leave() {
  Game& g = game();
  destroy();
  if (o_camera* camera = g.first<o_camera>()) camera->override = false;
  set_scene_player_state(g, o_player::state_idle);
  if (in_forest(g)) g.global.ui_off = false;
  if (g.room_name() == beach_room) g.create<o_car_intro>(car_x, car_y, "Objects");
}

// The meeting runs in this order: the landing starts `timer_boss`, the boss arrives and talks, its
// last page starts `timer_line`, and the knight's line sets `jump`.
void Actor::on_timer(int n) {
  if (n == timer_boss) {
    game().create<Boss>(x + boss_dx, y + boss_dy, layer());
  } else if (n == timer_line) {
    // Passed twice because the actor is both the speaker and the holder of the pages it took at
    // creation.
    open_bubble(*this, *this, meeting_placement);
  }
}

void Boss::on_create() {
  Game& g = game();
  // Starts at no size at all; `on_frame` grows it.
  xscale = yscale = 0;
  global().ui_off = true;
  set_scene_player_state(g, o_player::state_immovable);
  screenshake(*this, boss_shake, boss_shake_seconds);
  red_spark_burst(*this, arrival_spark_width);
  knight_glob_ring(*this, 0);
  timer[timer_ring] = second_ring_after;
  sprite = g.sprites.find("s_wobblethorn_idle");
  take_pages(in_forest(g) ? forest_boss_pages : beach_boss_pages, *this);
}

void Boss::on_frame() {
  // Closes the same share of the gap to full size each frame, so the growth slows as it nears 1.
  xscale += (1 - xscale) * grow;
  yscale = xscale;
}

void Boss::on_timer(int n) {
  if (n == timer_ring) {
    knight_glob_ring(*this, second_ring_first);
    // The talk is timed from the second ring, so the bubble comes `second_ring_after` plus
    // `talk_after` frames after the arrival.
    timer[timer_talk] = talk_after;
  } else if (n == timer_talk) {
    open_bubble(*this, *this, meeting_placement);
  }
}

void scr_wobblethorn_first_level(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  if (Boss* boss = g.first<Boss>()) {
    // The shake, the sparks and the ring start from the boss, so they come before it is removed.
    screenshake(*boss, boss_shake, boss_shake_seconds);
    red_spark_burst(*boss, leaving_spark_width);
    knight_glob_ring(*boss, 0);
    boss->destroy();
  }
  // Set whether or not a boss was found, so that the knight still gets to speak and leave.
  if (Actor* actor = g.first<Actor>()) actor->timer[Actor::timer_line] = Actor::line_after;
}

void scr_sir_fenwhistle_first_level(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  if (Actor* actor = g.first<Actor>()) {
    actor->jump = true;
    actor->sprite = actor->looks.jump_prepare;
    // The crouch has to begin at its first frame: a frame carried over from the idle look could
    // pass the last-frame test too early and skip it.
    actor->frame = 0;
    actor->frame_speed = 1;
  }
}

// --- The cave -------------------------------------------------------------------------------

void CaveActor::on_create() {
  Game& g = game();
  looks = KnightLooks::find(g);
  global().ui_off = true;
  set_scene_player_state(g, o_player::state_immovable);
  request_music(g, rt::no_sound, cave_music_ms);
  key = save_data_get_key(*this);
  const o_game_manager* manager = g.first<o_game_manager>();
  // Without a game manager the scene counts as not yet seen.
  save_data = manager && manager->room_save_data.get_bool(key, false);
  finished_intro = save_data;
  // `on_frame` uses `state` as the index into this list, so the jump script's place at 3 has to
  // match `state_jump`; the two entries between hold the places.
  state_array = {"fenwhistle_intro_cutscene_state", "", "", "fenwhistle_jump_cutscene_state"};
  sprite = looks.jump;
  frame = 1;
  frame_speed = 0;
  show_squash(*this, squash);
  // Once seen, the scene removes its actor at creation but still opens the hatch, so the hatch is
  // found open on later visits.
  if (save_data) {
    destroy();
    open_hatch();
  }
}

void CaveActor::open_hatch() {
  Game& g = game();
  g.each<o_bananas_tollam_barro_door>([](o_bananas_tollam_barro_door& hatch) { hatch.frame = hatch_open; });
  screenshake(*this, hatch_shake, hatch_shake_seconds);
}

void CaveActor::on_begin_frame() {
  squash.relax();
  show_squash(*this, squash);
}

void CaveActor::on_frame() {
  // A state below 0 or past the end of the list runs nothing.
  if (state >= 0 && static_cast<std::size_t>(state) < state_array.size()) {
    world().scripts.run(state_array[static_cast<std::size_t>(state)], *this, state);
  }
  // The state's script may have removed the actor, so its existence is tested before its height.
  if (!exists() || y >= leave_above) return;
  destroy();
  open_hatch();
  world().audio.play("a_enemy_death_md", hatch_sound_priority);
}

void fenwhistle_intro_cutscene_state(CaveActor& self) {
  Game& g = self.game();
  // The fall goes 5 px at a time and can end inside the invisible floor, so the body is lifted
  // until its lowest row is clear.
  if (self.has_box()) {
    while (self.world().any_at<o_fenwhistle_intro_collision>(rt::Point{self.x, self.box().bottom - 1}, &self)) self.y -= 1;
  }
  push_player_aside(g);
  if (!self.overlaps_at<o_fenwhistle_intro_collision>(0, 1)) {
    self.y += cave_fall_step;
    self.sprite = self.looks.jump;
    self.frame = 1;
    self.frame_speed = 0;
    return;
  }
  // Set by the talk's last page and tested before the bubble, so the crouch does not wait for the
  // bubble to be gone.
  if (self.finished_intro) {
    self.sprite = self.looks.jump_prepare;
    self.frame = 0;
    self.frame_speed = 1;
    self.state = CaveActor::state_jump;
    return;
  }
  // As long as the bubble is open the landing has been played, and it must not be repeated each
  // frame.
  if (g.exists<o_textbox_bubble>()) return;
  // The negative width mirrors the knight while he squashes: 1.3 wide and 0.7 high, facing the
  // other way.
  self.squash.set(-land_squash_x, land_squash_y);
  self.sprite = self.looks.idle;
  self.frame_speed = 1;
  g.audio.play("a_hunter_fall", land_priority);
  screenshake(self, cave_land_shake, cave_land_shake_seconds);
  TalkPages pages;
  pages.take_pages(cave_pages, self);
  open_bubble(self, pages, pages_in_bubble_heights);
}

void fenwhistle_text_advance_cutscene(o_textbox_bubble& bubble) {
  Game& g = bubble.game();
  CaveActor* actor = g.first<CaveActor>();
  if (!actor) return;
  // Set before anything is saved, so the scene can go on without a manager; it is then just not
  // remembered.
  actor->finished_intro = true;
  if (actor->save_data) return;
  if (o_game_manager* manager = g.first<o_game_manager>()) manager->room_save_data.set(actor->key, true);
}

void fenwhistle_jump_cutscene_state(CaveActor& self) {
  Game& g = self.game();
  // Stopping on the last frame keeps this test true, so `count` grows by 1 a frame and holds the
  // crouch. If `launch_after` were 10, the launch would come on the 11th frame. `launched` then
  // closes the branch, so the launch happens once.
  if (!self.launched && at_last_frame(self)) {
    self.frame_speed = 0;
    self.count += 1;
    if (self.count > CaveActor::launch_after) {
      self.launched = true;
      g.audio.play("a_hunter_fall", land_priority);
      screenshake(self, cave_launch_shake, cave_launch_shake_seconds);
      self.sprite = self.looks.jump;
      self.frame = 0;
      // From here the speed alone carries him up, 5 px a frame with no gravity, until `on_frame`
      // finds him above `leave_above`.
      self.set_vspeed(launch_speed);
      self.gravity = 0;
      self.squash.set(-land_squash_x, land_squash_y);
    }
  }
}

// --- The beach ------------------------------------------------------------------------------

void o_fenwhistle_cutscene_beach::on_create() {
  request_music(game(), rt::no_sound, beach_music_ms);
  take_pages(beach_talk_pages, *this);
  sprite = game().sprites.find("s_sir_fenwhistle_idle");
  xscale = -1;
}

void o_fenwhistle_cutscene_beach::on_frame() {
  o_player* p = game().first<o_player>();
  // Waits until the player is lower in the room than `player_below`, as y grows downward. The
  // freeze is renewed each frame from then on, while `speaking` lets the bubble open once.
  if (!p || p->y <= player_below) return;
  p->state = o_player::state_immovable;
  if (speaking) return;
  speaking = true;
  my_textbox = open_bubble(*this, *this, pages_over_speaker(beach_page_heights, false)).id();
}

// The position does not matter, as the beating draws over the whole view.
void scr_fenwhistle_lvl2(o_textbox_bubble& bubble) { bubble.game().create<o_fenwhistle_beatdown>(0, 0, "System"); }

void o_fenwhistle_beatdown::on_create() {
  timer[timer_end] = end_after;
  count = 0;
}

void o_fenwhistle_beatdown::on_frame() {
  Game& g = game();
  count += 1;
  // Blows fall on multiples of `punch_every`: at 10 they would come on frames 10, 20 and 30, until
  // `timer_end` changes the room.
  if (std::fmod(count, punch_every) != 0) return;
  rt::Random& random = g.random;
  g.audio.play("a_punch", punch_priority, false, 1, random.range(punch_pitch_low, punch_pitch_high));
  // The upper end is the last index, so with three sounds the pick is 0, 1 or 2 and follows the
  // list if it grows.
  const auto pick = static_cast<std::size_t>(random.int_range(0, static_cast<int>(player_hurts.size()) - 1));
  g.audio.play(player_hurts[pick], punch_priority, false, 1, random.range(hurt_pitch_low, hurt_pitch_high));
}

void o_fenwhistle_beatdown::on_timer(int n) {
  if (n != timer_end) return;
  Game& g = game();
  const rt::RoomId room = g.rooms.find(cannon_room);
  // An unknown room is logged once by name and is not passed on to `goto_room`.
  if (room == rt::no_room) {
    g.log.once(std::string(type_name) + ": the room '" + cannon_room + "' is not in the game");
    return;
  }
  g.goto_room(room);
}

void o_fenwhistle_beatdown::on_draw_screen() {
  const rt::View& view = game().view;
  // Black over the whole view, so the beating is heard and not seen.
  game().draw.rect(0, 0, view.width, view.height, rt::c_black);
}

// --- The laugh ------------------------------------------------------------------------------

void o_sir_fenwhistle_laugh::on_create() {
  sprite = game().sprites.find("s_sir_fenwhistle_laugh");
  visible = false;
}

void o_sir_fenwhistle_laugh::on_frame() {
  count += 1;
  const o_player* p = game().first<o_player>();
  if (!p || !has_box() || !p->has_box()) return;
  // `count` also runs while the player is far away. If `laugh_every` were 100, a player who comes
  // near at 130 would hear the laugh at 200, and the next one 100 frames later, since the count
  // restarts with each laugh.
  if (box_distance(box(), p->box()) >= reach || std::fmod(count, laugh_every) != 0) return;
  count = 0;
  world().audio.play("a_fenwhistle_laugh", laugh_priority, false, 1, game().random.range(laugh_pitch_low, laugh_pitch_high));
}

std::span<const PageTable* const> fenwhistle_scene_pages() {
  // Static, so the span returned below stays valid after the call. A new table has to be entered
  // here by hand to be among those handed out.
  static const std::array<const PageTable*, 6> tables = {&forest_boss_pages, &beach_boss_pages, &forest_line_pages,
                                                         &beach_line_pages,  &cave_pages,       &beach_talk_pages};
  return tables;
}

void register_fenwhistle_scenes(Game& game) {
  game.types.add<Actor, rt::Instance>().field("fallen", &Actor::fallen).field("jump", &Actor::jump);
  game.types.add<Boss, rt::Instance>();
  game.types.add<CaveActor, rt::Instance>()
      .field("state", &CaveActor::state)
      .field("count", &CaveActor::count)
      .field("finished_intro", &CaveActor::finished_intro);
  game.types.add<o_fenwhistle_cutscene_beach, rt::Instance>().field("speaking", &o_fenwhistle_cutscene_beach::speaking);
  game.types.add<o_fenwhistle_beatdown, rt::Instance>().field("count", &o_fenwhistle_beatdown::count);
  game.types.add<o_sir_fenwhistle_laugh, rt::Instance>().field("count", &o_sir_fenwhistle_laugh::count);
  // The first two are run by the cave actor through its `state_array` and take the actor; the
  // others are named by last pages and take the bubble.
  game.scripts.add("fenwhistle_intro_cutscene_state", fenwhistle_intro_cutscene_state);
  game.scripts.add("fenwhistle_jump_cutscene_state", fenwhistle_jump_cutscene_state);
  game.scripts.add("scr_wobblethorn_first_level", scr_wobblethorn_first_level);
  game.scripts.add("scr_sir_fenwhistle_first_level", scr_sir_fenwhistle_first_level);
  game.scripts.add("fenwhistle_text_advance_cutscene", fenwhistle_text_advance_cutscene);
  game.scripts.add("scr_fenwhistle_lvl2", scr_fenwhistle_lvl2);
}
