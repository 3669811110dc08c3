#pragma once
#include <string_view>

#include "core/game.hpp"
#include "story/talk_pages.hpp"

class o_door;

// The player's doubles in set pieces: figures that do what the player object cannot (fly out
// of a cannon, dive, drift, speak a closing monologue) and then hand the player back.

// What the cannon doubles share: the view follows them, the fade overlay kept off.
class CannonDouble : public GameObject {
 public:
  static constexpr double follow_rate = 0.15;

 protected:
  void follow_camera();
};

// The figure the cannon fires: it spins across the room and on into the next flight room, and
// crashes against the first wall ahead.
class o_player_cannon : public CannonDouble {
 public:
  static constexpr std::string_view type_name = "o_player_cannon";
  static constexpr double launch_hspeed = 12;
  static constexpr double launch_vspeed = -4;
  static constexpr double launch_gravity = 0.1;
  static constexpr double leave_past = 960;  // beyond the room's width by this, the next room
  static constexpr double spin = -5;          // degrees a frame, clockwise
  static constexpr double wall_probe = 6;
  static constexpr int sound_priority = 8;

  void on_create() override;
  void on_frame() override;

 private:
  void leave_room();
};

// The crash: it bounces up a little, drops, and takes the first door it touches.
class o_player_cannon_fall : public CannonDouble {
 public:
  static constexpr std::string_view type_name = "o_player_cannon_fall";
  static constexpr double crash_angle = 90;
  static constexpr double bounce_vspeed = -2;
  static constexpr double fall_gravity = 0.05;
  static constexpr double shake_strength = 8;
  static constexpr double shake_seconds = 0.3;
  static constexpr int sound_priority = 8;

  void on_create() override;
  void on_frame() override;
  void on_door(o_door& door);

 private:
  bool taken_ = false;
};

// The rocket dive into the final explosion.
class o_player_final_cutscene_fly_down : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player_final_cutscene_fly_down";
  static constexpr double dive_step = 25;
  static constexpr double mark_share = 1.5;  // it stops at the room's height divided by this
  static constexpr double shake_seconds = 0.05;
  static constexpr double shake_near = 15;    // strength at the mark
  static constexpr double shake_far = 1;      // strength at the start
  static constexpr double near_distance = 10;
  static constexpr int sound_priority = 8;

  void on_create() override;
  void on_frame() override;

 private:
  rt::VoiceId rocket_ = rt::no_voice;
};

// The figure drifting in space; it fades to the monologue's room with the player still held.
class o_player_universe : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player_universe";
  static constexpr double drift = 0.075;
  static constexpr double leave_above = 32;  // this far above its start the fade begins
  static constexpr double fade_step = 0.01;

  void on_create() override;
  void on_frame() override;
};

// The closing monologue: the figure rises into view, speaks its seven pages and, 2 s after the
// bubble has gone, hands over to the player flying down head first. Its timer 0 carries the
// flight on after the speech.
class o_player_final_cutscene_fly : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player_final_cutscene_fly";
  static constexpr int flight_timer = 0;
  static constexpr double rise = 3;
  static constexpr double page_heights = 0.7;
  static constexpr double hand_over_fly_spd = -4;  // the player descends 4 px a frame
  static constexpr double head_down = 180;

  bool finished = false;
  TalkPages pages;

  void on_create() override;
  void on_frame() override;

 private:
  void speak();
  void hand_over();
};

// Page callback of the player's closing speech: the flight goes on 2 s after the page.
void scr_player_universe_progress(Game& game);

void register_player_doubles(Game& game);
