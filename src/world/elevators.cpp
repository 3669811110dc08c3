/*
 * Lifts the player from room to room by holding it immovable and easing its height toward the
 * carrier's top each frame. The elevator arms a timer once the player is on its line, climbs only
 * while the player stays there, and fades to the next room once above the top. The stop rises to
 * its mark, lets the player go, clears the flag that hid the interface and silences the music.
 */
#include "world/elevators.hpp"

#include "core/camera.hpp"
#include "core/music.hpp"
#include "player/player.hpp"

namespace {

constexpr double ambience_ms = 10;

// The player eased toward a height on a carrier and held there, not falling.
void hold_player(o_player& player, double to_y, double ease) {
  player.state = o_player::state_immovable;
  player.y += (to_y - player.y) * ease;
  player.can_fall = false;
}

}  // namespace

void o_elevator_final::on_create() {
  sprite = game().sprites.find("s_elevator_final");
  glow_ = game().sprites.find("s_elevator_final_glow");
  game().audio.stop_sound(game().audio.find("a_rain"));
}

void o_elevator_final::on_timer(int n) {
  if (n != start_timer) return;
  can_move = true;
  spd = carry_spd;
  request_music(game(), game().audio.find("a_creepy_ambience"), ambience_ms);
  global().ui_off = true;
}

bool o_elevator_final::player_on_line() const {
  const rt::Segment line{x, y, x, y - sprite_height() / 2.0 - line_reach};
  return world().any_at<o_player>(line, this);
}

void o_elevator_final::carry() {
  o_player* player = game().first<o_player>();
  if (!player) return;
  // hold_lead makes up for the lag of the easing. At speed 2 the target is 12 above the top;
  // closing 0.2 of the gap a frame, the player settles 8 below that rising target, still just
  // above the elevator.
  hold_player(*player, y - sprite_height() - hold_lead * spd, hold_ease);
  if (timer_idle(start_timer)) timer[start_timer] = start_frames;
  if (can_move) {
    sprite = glow_;
    y -= spd;
  }
}

void o_elevator_final::leave() {
  Game& g = game();
  if (!fade_to_black(g, fade_step)) return;
  const rt::RoomId next = g.rooms.find(g.room_name() == "rm_lvl7_0" ? "rm_lvl7_1" : "rm_lvl7_2");
  if (next == rt::no_room) {
    g.log.once("o_elevator_final: the room above is not in the game");
    return;
  }
  g.goto_room(next);
  reset_fade(g);
}

void o_elevator_final::on_frame() {
  if (player_on_line()) carry();
  if (y < leave_above) leave();
}

void o_elevator_final_stop::on_create() {
  glow_ = game().sprites.find("s_elevator_final_glow");
  rest_ = game().sprites.find("s_elevator_final");
  sprite = glow_;
}

void o_elevator_final_stop::on_frame() {
  Game& g = game();
  o_player* player = g.first<o_player>();
  if (y >= target_y) {
    sprite = glow_;
    y -= spd;
    if (player) hold_player(*player, y - sprite_height() - hold_above, hold_ease);
    return;
  }
  // The glow sprite doubles as the mark that the ride has just ended, so the player is let go
  // once; later frames find rest_ here.
  if (sprite == glow_) {
    if (player) {
      player->state = o_player::state_idle;
      player->can_fall = true;
    }
    global().ui_off = false;
  }
  request_music(g, rt::no_sound, silence_ms);
  global().music_level = rt::no_sound;
  store_level_music(g, rt::no_sound);
  sprite = rest_;
}

void register_elevators(Game& game) {
  game.types.add<o_elevator_final, rt::Instance>()
      .field("spd", &o_elevator_final::spd)
      .field("can_move", &o_elevator_final::can_move);
  game.types.add<o_elevator_final_stop, rt::Instance>()
      .field("spd", &o_elevator_final_stop::spd)
      .field("target_y", &o_elevator_final_stop::target_y);
}
