/*
 * Runs the figures that take the player's place in set pieces: each picks a sprite when created,
 * then moves itself frame by frame until it passes control on. The cannon figure becomes the crash
 * figure at a wall, and the crash ends at a door, where the real player reappears falling. The
 * dive and the drift lock the player in state_immovable. The closing speech unlocks it: the last
 * page arms a timer, and once timer and bubble are both over the player flies on from the figure's
 * position.
 */
#include "player/player_doubles.hpp"

#include <algorithm>
#include <array>

#include "core/camera.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "player/player_animation.hpp"
#include "story/final_drive.hpp"
#include "story/speech_bubble.hpp"
#include "world/doors.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"

namespace {

// 120 frames, counted from the last page's callback and not from the moment the bubble closes.
constexpr double flight_resume_frames = 2 * 60;
// Shared because one object starts the sound and another, the monologue figure, stops it by name.
constexpr const char* rocket_sound = "a_rocket";

// The front view of each skin that has one, in skin order.
constexpr std::array<std::string_view, 4> front_views = {"s_player_front_sheriff", "s_player_front_pobbel",
                                                         "s_player_front_tollam", "s_player_front_surgeon"};

constexpr PageRow sky_rows[] = {
    {"sheriff_sky0", self_speaker, "o_player", ""}, {"sheriff_sky1", self_speaker, "o_player", ""},
    {"sheriff_sky2", self_speaker, "o_player", ""}, {"sheriff_sky3", self_speaker, "o_player", ""},
    {"sheriff_sky4", self_speaker, "o_player", ""}, {"sheriff_sky5", self_speaker, "o_player", ""},
    {"sheriff_sky6", self_speaker, "o_player", "scr_player_universe_progress"},
};
// The last row names its callback as text, so that text has to match the name given to
// game.scripts.add in register_player_doubles.
constexpr PageTable sky_pages{"o_player_final_cutscene_fly", sky_rows};

// A pose of the equipped skin; the double keeps its sprite while there is no player.
void wear_pose(GameObject& double_, int slot) {
  if (const o_player* player = double_.game().first<o_player>()) double_.sprite = skin_sprite(*player, slot);
}

void hold_player(Game& game) {
  if (o_player* player = game.first<o_player>()) player->state = o_player::state_immovable;
}

// A room by name; none, with a message once, when the game lacks it.
rt::RoomId room_named(Game& game, std::string_view kind, std::string_view name) {
  // Callers must test for no_room before goto_room; they then stay where they are and try again on
  // later frames, which is why the message is logged once.
  const rt::RoomId room = game.rooms.find(name);
  if (room == rt::no_room) {
    game.log.once(std::string(kind) + ": the room '" + std::string(name) + "' is not in the game");
  }
  return room;
}

// The last page's callback as the bubble runs it.
void universe_progress_page(o_textbox_bubble& bubble) { scr_player_universe_progress(bubble.game()); }

}  // namespace

void CannonDouble::follow_camera() {
  Game& g = game();
  o_camera* camera = g.first<o_camera>();
  if (!camera) return;
  // Set again on each call; o_player_cannon_fall::on_door is what clears it.
  camera->override = true;
  camera->transport_alpha = 0;
  camera->target_x = x;
  camera->target_y = y;
  camera->cam_spd = follow_rate;
  rt::View& view = g.view;
  // The outer max wins, so a room narrower than the view is shown from 0. With x = 100 and a view
  // 480 wide, 100 - 240 = -140 becomes 0.
  const double left = std::max(0.0, std::min(camera->target_x - view.width / 2, g.room_width() - view.width));
  const double top = std::max(0.0, std::min(camera->target_y - view.height / 2, g.room_height() - view.height));
  // Covers 15 % of the remaining gap per call: a gap of 100 px shrinks by 15, then by 12.75, so
  // the view glides and never overshoots.
  view.x += (left - view.x) * follow_rate;
  view.y += (top - view.y) * follow_rate;
}

// The cannon flight.

void o_player_cannon::on_create() {
  game().audio.play("a_bananas_fall", sound_priority);
  wear_pose(*this, slot_jump);
  set_motion(launch_hspeed, launch_vspeed);
  gravity = launch_gravity;
}

void o_player_cannon::on_frame() {
  leave_after_image(*this);
  // Past this mark the camera is no longer steered. At 12 px a frame the 960 px beyond the room's
  // edge take 80 frames.
  if (x > game().room_width() + leave_past) {
    leave_room();
  } else {
    follow_camera();
  }
  angle += spin;
  // The probe looks to the right whatever the sprite's angle, because the flight goes that way.
  if (overlaps_at<o_solid>(wall_probe, 0)) {
    world().create<o_player_cannon_fall>(x, y, layer());
    destroy();
  }
}

void o_player_cannon::leave_room() {
  Game& g = game();
  // Any room other than the first leads to the third, so a new flight room would need its own case
  // here.
  const bool first = g.room_name() == "rm_lvl2_7_cannon";
  const rt::RoomId next = room_named(g, type_name, first ? "rm_lvl2_7_cannon2" : "rm_lvl2_7_cannon3");
  if (next != rt::no_room) g.goto_room(next);
}

// The crash.

void o_player_cannon_fall::on_create() {
  wear_pose(*this, slot_fall_down);
  angle = crash_angle;
  set_vspeed(bounce_vspeed);
  gravity = fall_gravity;
  screenshake(*this, shake_strength, shake_seconds);
  game().audio.play("a_hunter_fall", sound_priority);
}

void o_player_cannon_fall::on_frame() { follow_camera(); }

void o_player_cannon_fall::on_door(o_door& door) {
  // The figure can touch a door on several frames, or two doors at once; the flag lets the first
  // contact alone change the room and place the player.
  if (taken_) return;
  taken_ = true;
  Game& g = game();
  // Gives the camera back after follow_camera() took it over; otherwise it would stay in override
  // while the player falls.
  if (o_camera* camera = g.first<o_camera>()) camera->override = false;
  g.goto_room(door.target_room);
  if (o_player* player = g.first<o_player>()) {
    player->x = door.target_x;
    player->y = door.target_y;
    player->state = o_player::state_fall;
  }
}

// The dive.

void o_player_final_cutscene_fly_down::on_create() {
  hold_player(game());
  wear_pose(*this, slot_jump);
  frame = 0;
  frame_speed = 0;
  rocket_ = game().audio.play(rocket_sound, sound_priority, true);
}

void o_player_final_cutscene_fly_down::on_frame() {
  Game& g = game();
  // Two thirds of the way down: a room 540 high gives 360.
  const double mark = g.room_height() / mark_share;
  if (y < mark) {
    y += dive_step;
    // The last step can pass the mark by up to 25 px, hence the absolute value. The shake grows
    // from 1 at the start height to 15 at 10 px from the mark.
    const double distance = std::abs(mark - y);
    screenshake(*this, map_range(distance, near_distance, mark - ystart, shake_near, shake_far), shake_seconds);
  } else if (!g.exists<o_explosion_final>()) {
    g.create<o_explosion_final>(x, y, "Effects");
  }
}

// The drift.

void o_player_universe::on_create() {
  sprite = game().sprites.find("s_player_universe");
  hold_player(game());
}

void o_player_universe::on_frame() {
  y -= drift;
  // At 0.075 px a frame the 32 px take 427 frames, about 7 s at 60 frames a second.
  if (y >= ystart - leave_above) return;
  Game& g = game();
  if (!fade_to_black(g, fade_step)) return;
  const rt::RoomId next = room_named(g, type_name, "rm_final_cutscene");
  if (next == rt::no_room) return;
  // The same pointer is used again after goto_room, so the player object has to outlive the room
  // change.
  o_player* player = g.first<o_player>();
  if (player) {
    player->x = x;
    player->y = y;
  }
  g.goto_room(next);
  // Without this the new room would open under the black that fade_to_black built up.
  reset_fade(g);
  if (player) {
    player->hurt = false;
    player->recovery = false;
    // Still held: the player stays locked through the monologue until hand_over() sets state_fly.
    player->state = o_player::state_immovable;
  }
}

// The monologue.

void o_player_final_cutscene_fly::on_create() {
  Game& g = game();
  g.audio.stop_sound(g.audio.find(rocket_sound));
  // The first view is the fallback when there is no player or the skin's number lies outside 0 to
  // 3.
  sprite = g.sprites.find(front_views[0]);
  if (const o_player* player = g.first<o_player>()) {
    const int skin = equipped_skin(*player);
    // The fifth skin has no front view of its own.
    if (skin >= 0 && skin < static_cast<int>(front_views.size())) {
      sprite = g.sprites.find(front_views[static_cast<std::size_t>(skin)]);
    }
  }
  pages.take_pages(sky_pages, *this);
}

void o_player_final_cutscene_fly::on_frame() {
  if (!finished) {
    // y grows downward, so the figure climbs 3 px a frame until it reaches the middle of the room,
    // then speaks on the next frame.
    if (y > game().room_height() / 2) {
      y -= rise;
    } else {
      speak();
    }
    return;
  }
  // The open bubble blocks the hand-over until the last page's callback has armed the timer; after
  // that both have to be over.
  if (!game().exists<o_textbox_bubble>() && timer_idle(flight_timer)) hand_over();
}

void o_player_final_cutscene_fly::speak() {
  PagePlacement placement;
  placement.heights = page_heights;
  placement.clamped = false;
  open_bubble(*this, pages, placement);
  // Means that the speech has been opened, not that it is over: on_frame stops rising and begins
  // to wait.
  finished = true;
}

void o_player_final_cutscene_fly::hand_over() {
  // Copied first, so the position is not read from this figure after destroy().
  const double at_x = x;
  const double at_y = y;
  destroy();
  if (o_player* player = game().first<o_player>()) {
    player->state = o_player::state_fly;
    player->fly_spd = hand_over_fly_spd;
    player->angle = head_down;
    player->x = at_x;
    player->y = at_y;
  }
}

// Arms the timer that on_frame waits for. With no monologue figure in the room it does nothing.
void scr_player_universe_progress(Game& game) {
  if (o_player_final_cutscene_fly* fly = game.first<o_player_final_cutscene_fly>()) {
    fly->timer[o_player_final_cutscene_fly::flight_timer] = flight_resume_frames;
  }
}

void register_player_doubles(Game& game) {
  game.types.add<o_player_cannon, rt::Instance>();
  game.types.add<o_player_cannon_fall, rt::Instance>().on_collision(&o_player_cannon_fall::on_door);
  game.types.add<o_player_final_cutscene_fly_down, rt::Instance>();
  game.types.add<o_player_universe, rt::Instance>();
  game.types.add<o_player_final_cutscene_fly, rt::Instance>().field("finished", &o_player_final_cutscene_fly::finished);
  game.scripts.add("scr_player_universe_progress", universe_progress_page);
}
