#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "runtime/audio.hpp"

class o_npc_parent;
class o_npc_parent_final;
class o_player;

// The end of the hospital: the friend takes off on a jetpack, flies its legs in and out of the
// room ever faster and bigger, smashing every character it touches, and leaves the blink card,
// which rises over the screen and starts the credits.

// The jetpack flight. Each leg starts on timer 0 and ends when the flier reaches the leg's goal
// (the first two) or leaves the room far above or below (the rest); it then jumps to the leg's
// next point and the next leg starts a frame later.
class o_npc_pobbel_jetpack : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_npc_pobbel_jetpack";
  static constexpr int leg_timer = 0;
  static constexpr double still_frames = 2 * 60;  // before the first leg
  static constexpr double next_leg_frames = 1;
  static constexpr int sound_priority = 8;
  static constexpr double chime_pitch = 1.6;
  static constexpr int rocket_loops = 15;  // started by the first 15 leg starts, then kept
  static constexpr double growth = 1.03;   // of the scale, each leg
  static constexpr double leg_shake = 12, leg_shake_seconds = 0.3;
  static constexpr double trail_shake = 4, trail_shake_seconds = 0.3;
  static constexpr double sprite_turn = 90;  // the sprite points up at rotation 0
  // The route.
  static constexpr int rows = 40;
  static constexpr int first_height_leg = 3;  // legs from here end by height, not by a goal
  static constexpr int last_leg = 39;         // never flown: its start ends the flight
  static constexpr double base_speed = 12, speed_per_row = 6;
  static constexpr double up = 90, down = 270, right = 0;
  static constexpr double swerve = 30;  // degrees either side of straight up or down
  static constexpr double climb_goal_y = -680;
  static constexpr double beyond_right = 96;  // px past the room's right edge
  static constexpr double row0_next_x = -120, row1_next_x = -960, low_jump_y = 212;
  static constexpr double row2_next_x = 320;
  static constexpr double lane_x = 480, lane_spread = 64;
  static constexpr double enter_beyond = 200;  // px above or below the room
  static constexpr double leave_beyond = 600;
  static constexpr double arrive_within = 10;  // px from its box to the goal
  // The card it leaves.
  static constexpr double card_below_rooms = 3;  // room heights

  // speed (px a frame), direction (degrees), goal x and y, next x and y.
  struct Row {
    double speed = 0, direction = 0;
    double goal_x = 0, goal_y = 0;  // rows from first_height_leg on have none
    double next_x = 0, next_y = 0;
  };

  int count = 0;  // the leg flown
  std::array<Row, rows> stat{};

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;

  // Touching a character smashes it.
  void on_npc(o_npc_parent& npc);
  void on_walker(o_npc_parent_final& walker);
  void on_player(o_player& player);

  // The death burst and its numbers.
  static constexpr int burst_priority = 8;
  static constexpr double burst_pitch_low = 0.8, burst_pitch_high = 1.2;
  static constexpr int explosions_min = 2, explosions_max = 3;
  static constexpr int sparks_min = 9, sparks_max = 14;
  static constexpr double spark_decay_low = 0.91, spark_decay_high = 0.94;
  static constexpr double out_of_sight_y = -999;

 private:
  void build_route();
  void start_leg();
  bool leg_done() const;
  void end_flight();
  // False for a character already smashed: a collision can come again before it is gone.
  bool smash(GameObject& victim);

  std::vector<rt::VoiceId> rockets_;
  std::vector<rt::InstanceId> smashed_;
};

// The friend's face over the whole screen: it rises from below to the top, blinks with a chime,
// and 2.5 s later gives way to the credits.
class o_pobbel_blink : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_pobbel_blink";
  static constexpr int credits_timer = 0;
  static constexpr double rise_rate = 0.02;  // of the way to the top, each frame
  static constexpr double top_within = 5;
  static constexpr int chime_priority = 8;
  static constexpr double chime_pitch = 2.2;
  static constexpr double blink_frame = 1;
  static constexpr double credits_after = 2.5 * 60;
  static constexpr double music_change_ms = 1;
  static constexpr const char* menu_music = "a_music_menu_chiptune";

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override {}
  void on_draw_screen() override;
};

void register_hospital_flight(Game& game);
