/*
 * Carries the player between levels and the village by car. The level-end car leads to the village
 * ride, the arriving car drops the player off, and the village car leads to the ride to the next
 * level. The stages share a few things: the "car" run flag, which a ride clears and the arriving
 * car sets, the camera's fade, which decides when a ride may change room, and `ui_off`. Within a
 * stage, timers and flags such as `go_away` move the sequence on, while the frame methods do the
 * driving.
 */
#include "world/cars.hpp"

#include <algorithm>

#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/checkpoint.hpp"
#include "world/shootable_props.hpp"
#include "world/small_effects.hpp"

namespace {

constexpr int sound_priority = 8;
constexpr int village_touch_priority = 6;
constexpr double hidden_light_x = -999;  // the held player's light, out of the picture
constexpr double silence_ms = 1;
constexpr double arrival_shake_strength = 8;
constexpr double arrival_shake_seconds = 0.5;
constexpr double thud_shake_strength = 12;
constexpr double thud_shake_seconds = 0.3;
constexpr double touch_shake_strength = 6;
constexpr double touch_shake_seconds = 0.3;
constexpr double whoosh_in_pitch = 0.4;
constexpr double whoosh_out_pitch = 0.6;
constexpr double thud_pitch = 2;
constexpr double blast_pitch = 1.5;
constexpr const char* car_flag = "car";
constexpr const char* village_room = "rm_village";
constexpr const char* village_ride_room = "rm_car_transition_village";
constexpr const char* level_ride_room = "rm_car_transition";

constexpr const char* player_voice = "o_player";
constexpr const char* sign_voice = "o_sign";
// The first three lines are the player's and the last is the car's own; `follow_pages` places each
// page by its speaker.
constexpr PageRow car_scepter_rows[] = {
    {"car_scepter0", "o_player", player_voice, ""},
    {"car_scepter1", "o_player", player_voice, ""},
    {"car_scepter2", "o_player", player_voice, ""},
    {"car_scepter3", self_speaker, sign_voice, ""},
};
constexpr PageTable car_scepter_pages{"o_car", car_scepter_rows};

// The level a ride to a level goes to, by the chapter reached.
struct LevelRide {
  double level;
  const char* room;
};
// Level 2 leads to "rm_lvl3_0". A level without a row here, such as 4, has no ride, and
// `o_car_transition` removes itself.
constexpr LevelRide level_rides[] = {{1, "rm_lvl2_0"}, {2, "rm_lvl3_0"}, {3, "rm_lvl4_0"}};

// The run flags live on the game manager; a room looked at without one (the room checker) has none.
void set_run_flag(Game& game, bool value) {
  if (o_game_manager* manager = game.first<o_game_manager>()) manager->room_save_data.set(car_flag, value);
}

// Null means either no manager or a flag that was never stored. A flag stored as false is still
// found, and `o_car_intro` relies on that difference.
const rt::Value* run_flag(Game& game, const std::string& key) {
  const o_game_manager* manager = game.first<o_game_manager>();
  return manager ? manager->room_save_data.find(key) : nullptr;
}

// Without a camera this is false, so a ride then does not arrive.
bool black(const Game& game) {
  const o_camera* camera = game.first<o_camera>();
  return camera && camera->transport_alpha >= 1;
}

// The fields both rides keep.
template <typename T>
void ride_fields(rt::TypeBuilder<T> type) {
  // Both members come from `CarRide`, so the casts turn the base member pointers into ones of the
  // registered type.
  type.field("target_room", static_cast<rt::RoomId T::*>(&CarRide::target_room))
      .field("count", static_cast<double T::*>(&CarRide::count));
}

}  // namespace

// The level-end car.

void o_car::on_create() {
  sprite = game().sprites.find("s_car");
  pages.take_pages(car_scepter_pages, *this);
}

void o_car::on_player(o_player& player) {
  // A car that can move takes the player away on touch alone; one that cannot needs a key press
  // and only talks.
  if (can_move) {
    drive_off(player);
    return;
  }
  get_input(game());
  if (!speaking && (key_up || key_down || key_action)) start_talk(player);
}

// Called again on each touch. Until `fade_to_black` returns true a call only holds the player and
// hides the interface; the room change below happens once the fade is done.
void o_car::drive_off(o_player& player) {
  Game& g = game();
  player.state = o_player::state_immovable;
  const bool faded = fade_to_black(g);
  global().ui_off = true;
  if (!faded) return;
  player.x = 0;
  player.y = 0;
  player.can_fall = true;
  g.goto_room(g.rooms.find(village_ride_room));
  reset_fade(g);
  // Clears both marks, so the player does not end the level still hurt or recovering.
  player.hurt = false;
  player.recovery = false;
}

void o_car::start_talk(o_player& player) {
  speaking = true;
  player.state = o_player::state_immovable;
  PagePlacement placement;
  placement.heights = page_heights;
  placement.clamped = false;
  // Keeps the id, not a reference, so `on_frame` can notice that the bubble is gone.
  my_textbox = open_bubble(*this, pages, placement).id();
}

void o_car::on_frame() {
  if (!speaking) return;
  // A bubble that can no longer be found is the sign that the talk is over. Only here does the
  // player get the idle state back after `start_talk`.
  if (!game().find_as<o_textbox_bubble>(my_textbox)) {
    if (o_player* player = game().first<o_player>()) player->state = o_player::state_idle;
    speaking = false;
    my_textbox = rt::noone;
    return;
  }
  follow_pages();
}

// Needs an open bubble: `on_frame` has just looked it up, so the pointer is used without a test.
void o_car::follow_pages() {
  Game& g = game();
  auto* bubble = g.find_as<o_textbox_bubble>(my_textbox);
  const double w = o_textbox_bubble::width(g);
  const double h = o_textbox_bubble::height(g);
  // The largest x at which a bubble still fits: 440 for a room of 640 and a bubble of 200. The
  // room must be at least as wide as the bubble, since `std::clamp` needs its lower bound not to
  // exceed the upper.
  const double right = g.room_width() - w;
  for (std::size_t i = 0; i < pages.page_count(); ++i) {
    const rt::Instance* speaker = pages.text_obj_pos[i].find(g);
    if (speaker == this) {
      // The car's page starts at the car's x, while another speaker's page is centred on the
      // speaker: with a width of 200, a speaker at 300 gets its page at 200. A page whose speaker
      // is not found keeps its place.
      bubble->set_position(i, std::clamp(x, 0.0, right), y - h);
    } else if (speaker) {
      bubble->set_position(i, std::clamp(speaker->x - w / 2, 0.0, right), speaker->y - player_page_rise * h);
    }
  }
  bubble->my_audio = pages.my_audio;
}

// The arriving car.

void o_car_intro::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_car");
  const rt::Value* flag = run_flag(g, key);
  // True for a flag stored as false too. `save_data` below asks for the value, and `on_end_frame`
  // uses this one to decide about the interface.
  had_save_data_ = flag != nullptr;
  in_village_ = g.room_name() == village_room;
  save_data = flag && rt::as_bool(*flag, false);
  o_player* player = g.first<o_player>();
  if (player) player->state = o_player::state_immovable;
  // The drop-off has already happened in this run, so the car goes and the player, held a few
  // lines above, is let go again.
  if (save_data) {
    destroy();
    if (player) player->state = o_player::state_idle;
    return;
  }
  global().ui_off = true;
  request_music(g, rt::no_sound, silence_ms);
  g.audio.play("a_car_whoosh", sound_priority, false, 1, whoosh_in_pitch);
}

void o_car_intro::on_frame() {
  // Tested first, because the car is past `target_x` by then and must keep driving until it has
  // left the room.
  if (go_away) {
    x += spd;
    leave_after_image(*this);
    if (x > world().room_width()) destroy();
    return;
  }
  // The car stops at the first step at or past the target: from 0 with a speed of 8 and a target
  // of 100, that is 104. `dropped_off` then keeps the arrival from running again on later frames.
  if (x < target_x) {
    x += spd;
    leave_after_image(*this);
  } else if (!dropped_off) {
    screenshake(*this, arrival_shake_strength, arrival_shake_seconds);
    timer[drop_timer] = wait_frames;
    dropped_off = true;
  }
}

// Three timers in a chain, each starting the next: the car opens and drops the player, closes,
// then drives away. Only the arrival in `on_frame` starts the chain.
void o_car_intro::on_timer(int n) {
  Game& g = game();
  if (n == drop_timer) {
    sprite = g.sprites.find("s_car_opened");
    if (o_player* player = g.first<o_player>()) {
      // A quarter of the car's width across and half its height down: for a sprite of 200 by 100,
      // 50 pixels each way from the car's position.
      player->x = x + sprite_width() / 4.0;
      player->y = y + sprite_height() / 2.0;
      // Leaving the immovable state also ends the hold in `on_end_frame`, which would otherwise go
      // on hiding the player.
      player->state = o_player::state_fall;
      player->can_fall = true;
      player->scale_x = 0;
      if (rt::Instance* lamp = g.find(player->light)) lamp->x = hidden_light_x;
    }
    timer[close_timer] = close_frames;
  } else if (n == close_timer) {
    screenshake(*this, thud_shake_strength, thud_shake_seconds);
    sprite = g.sprites.find("s_car");
    timer[leave_timer] = leave_frames;
    g.audio.play("a_hunter_fall", sound_priority, false, 1, thud_pitch);
  } else if (n == leave_timer) {
    screenshake(*this, thud_shake_strength, thud_shake_seconds);
    go_away = true;
    g.audio.play("a_explosion", sound_priority, false, 1, blast_pitch);
    g.audio.play("a_car_whoosh", sound_priority, false, 1, whoosh_out_pitch);
    // The flag and the respawn point are set before `save_game`, so both are in place when it
    // runs.
    set_run_flag(g, true);
    set_respawn_point(g, x, y, g.room());
    save_game(g);
  }
}

// Done at the end of the frame, so that hiding the player and the light comes after the frame's
// ordinary updates.
void o_car_intro::on_end_frame() {
  Game& g = game();
  if (o_player* player = g.first<o_player>(); player && player->state == o_player::state_immovable) {
    // The held player rides inside the car.
    player->scale_x = 0;
    if (rt::Instance* lamp = g.find(player->light)) lamp->x = hidden_light_x;
  }
  if (in_village_) {
    // With no flag at creation the interface stays hidden while the car is in the left half of the
    // village; in a room 640 wide it returns once x passes 320.
    global().ui_off = !had_save_data_;
    if (x > g.room_width() / 2) global().ui_off = false;
  }
}

void o_car_intro::on_bird(o_bird& bird) { bird.destroy(); }

// The village car.

void o_car_village::on_create() {
  sprite = game().sprites.find("s_car_opened");
  if (global().level > last_chapter) destroy();
}

void o_car_village::on_player(o_player& player) {
  Game& g = game();
  screenshake(*this, touch_shake_strength, touch_shake_seconds);
  request_music(g, rt::no_sound, silence_ms);
  player.state = o_player::state_immovable;
  player.can_fall = false;
  // Each touch sets the leave timer afresh, so the player has to be out of the car's reach for it
  // to run out. Falling is switched off to keep the player at this height.
  player.y = hidden_y;
  sprite = g.sprites.find("s_car");
  g.audio.play("a_hunter_fall", village_touch_priority, false, 1, thud_pitch);
  timer[leave_timer] = leave_frames;
}

void o_car_village::on_timer(int n) {
  if (n != leave_timer) return;
  Game& g = game();
  screenshake(*this, thud_shake_strength, thud_shake_seconds);
  // Only marks the start; `on_frame` does the driving and the room change.
  go_away = true;
  g.audio.play("a_explosion", sound_priority, false, 1, blast_pitch);
  g.audio.play("a_car_whoosh", sound_priority, false, 1, whoosh_out_pitch);
}

void o_car_village::on_frame() {
  if (!go_away) return;
  x += spd;
  leave_after_image(*this);
  Game& g = game();
  if (x > g.room_width() + drive_past) {
    g.goto_room(g.rooms.find(level_ride_room));
    // Gives back the falling that `on_player` switched off.
    if (o_player* player = g.first<o_player>()) player->can_fall = true;
  }
}

// The rides.

void CarRide::on_create() {
  const rt::Audio& audio = game().audio;
  engine_ = {audio.find("a_car_engine0"), audio.find("a_car_engine1"), audio.find("a_car_engine2")};
  timer[fade_timer] = ride_frames;
  screenshake(*this, rumble_strength, rumble_seconds);
  // Cleared, not removed, so that the next arriving car plays its scene again while the flag can
  // still be found.
  set_run_flag(game(), false);
}

// A missing room is logged and comes back as `no_room`. The callers must handle that: the level
// ride destroys itself, the village ride checks before it changes room.
rt::RoomId CarRide::ride_target(std::string_view name) {
  const rt::RoomId room = game().rooms.find(name);
  if (room == rt::no_room) {
    world().log.once(std::string(type_name_of()) + ": the ride's room '" + std::string(name) + "' is not in the game");
  }
  return room;
}

// Both tests are needed. The timer's end only asks the camera for the fade, so the timer alone
// would change room before the picture is black.
bool CarRide::arrived() const { return timer_idle(fade_timer) && black(game()); }

void CarRide::change_room() {
  Game& g = game();
  g.goto_room(target_room);
  reset_fade(g);
}

void CarRide::on_frame() {
  count += 1;
  // `count` is a double and is cut to a whole number for the remainder. Every `engine_every`
  // frames one of the three engine sounds is picked, with 0 to 2 matching the array's indices.
  if (static_cast<long>(count) % engine_every == 0) {
    game().audio.play(engine_[static_cast<std::size_t>(game().random.int_range(0, 2))], sound_priority);
  }
}

void o_car_transition::on_create() {
  // The override hides the base version, so it is called by hand; it loads the engine sounds,
  // starts the ride's timer and clears the flag.
  CarRide::on_create();
  const double level = global().level;
  const auto ride = std::find_if(std::begin(level_rides), std::end(level_rides),
                                 [level](const LevelRide& r) { return r.level == level; });
  if (ride != std::end(level_rides)) target_room = ride_target(ride->room);
  // Without a level to go to the room's own door leads back to the village.
  if (target_room == rt::no_room) destroy();
}

void o_car_transition::on_timer(int n) {
  if (n != fade_timer) return;
  // Starts the fade whose alpha `arrived` waits for.
  if (o_camera* camera = game().first<o_camera>()) camera->transport = true;
}

void o_car_transition::on_frame() {
  global().ui_off = true;
  if (arrived()) change_room();
  CarRide::on_frame();
}

void o_car_transition_village::on_create() {
  CarRide::on_create();
  global().ui_off = true;
  target_room = ride_target(global().level < destroyed_from ? village_room : "rm_village_destroyed");
}

void o_car_transition_village::on_timer(int n) {
  if (n != fade_timer) return;
  Game& g = game();
  if (o_player* player = g.first<o_player>()) player->hp = player->max_hp;
  if (o_camera* camera = g.first<o_camera>()) camera->transport = true;
}

void o_car_transition_village::on_frame() {
  Game& g = game();
  // If the room was not found the ride goes on: the engine keeps sounding and no room change
  // comes.
  if (arrived() && target_room != rt::no_room) {
    Globals& gl = global();
    gl.ui_off = false;
    // In the intact village the same track plays now and is kept as the level's music. In the
    // destroyed one the rain plays, but no level music is kept.
    if (g.rooms.name(target_room) == village_room) {
      gl.music_to_play = g.audio.find("a_music_village");
      gl.music_level = gl.music_to_play;
    } else {
      gl.music_to_play = g.audio.find("a_rain");
      gl.music_level = rt::no_sound;
    }
    set_respawn_point(g, arrival_x, arrival_y, target_room);
    store_level_music(g, gl.music_level);
    if (o_player* player = g.first<o_player>()) player->state = o_player::state_idle;
    change_room();
    // Comes last, when the respawn point, the level music and the player's state are set and the
    // room change has been asked for.
    save_game(g);
  }
  CarRide::on_frame();
}

// The parameter of each touch handler tells what it reacts to: birds for the arriving car, the
// player for the other two.
void register_cars(Game& game) {
  game.types.add<o_car, rt::Instance>()
      .field("can_move", &o_car::can_move)
      .field("speaking", &o_car::speaking)
      .on_collision(&o_car::on_player);
  game.types.add<o_car_intro, rt::Instance>()
      .field("key", &o_car_intro::key)
      .field("save_data", &o_car_intro::save_data)
      .field("spd", &o_car_intro::spd)
      .field("target_x", &o_car_intro::target_x)
      .field("dropped_off", &o_car_intro::dropped_off)
      .field("go_away", &o_car_intro::go_away)
      .on_collision(&o_car_intro::on_bird);
  game.types.add<o_car_village, rt::Instance>()
      .field("spd", &o_car_village::spd)
      .field("go_away", &o_car_village::go_away)
      .on_collision(&o_car_village::on_player);
  ride_fields(game.types.add<o_car_transition, rt::Instance>());
  ride_fields(game.types.add<o_car_transition_village, rt::Instance>());
}
