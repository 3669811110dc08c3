#pragma once
#include <string_view>

#include "core/game.hpp"

// A placed rain: at its creation it starts a stream of streaks along the room's top edge,
// which stops with the player's death and comes back when the room is entered anew.
class o_rain : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_rain";
  static constexpr double beyond_right = 128;  // the streaks fall slanted, so they start past the edge
  static constexpr double fall_direction = 260;
  static constexpr double speed_min = 10, speed_max = 20;
  static constexpr int light_grey = 12632256;
  static constexpr double streak_alpha = 0.2;
  static constexpr double size_min = 0.01, size_max = 0.5;
  static constexpr int per_frame = 8;

  void on_create() override;
};

// Lightning over the whole room: a white flash every 4 to 15 s, its thunder 1 to 2 s after.
// The flash strength is the instance's alpha.
class o_thunder : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_thunder";
  static constexpr int flash_timer = 0;
  static constexpr int sound_timer = 1;
  static constexpr double first_min_s = 4, first_max_s = 7;
  static constexpr double next_min_s = 4, next_max_s = 15;
  static constexpr double sound_min_s = 1, sound_max_s = 2;
  static constexpr double rise = 0.1;   // full white in 10 frames
  static constexpr double fade = 0.02;  // gone in 50 more
  static constexpr int sound_priority = 8;
  static constexpr double pitch_min = 0.8, pitch_max = 1.2;

  bool thunder = false;  // a flash is rising

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;
};

void register_weather(Game& game);
