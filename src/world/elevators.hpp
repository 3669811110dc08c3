#pragma once
#include <string_view>

#include "core/game.hpp"

// The elevators of the last chapter: they carry the held player up and out of the top of the
// room, and the stop in the third room rises to its mark and lets the player go.

class o_elevator_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_elevator_final";
  static constexpr int start_timer = 0;
  static constexpr double start_frames = 3 * 60;  // also the repeat while the player stays on
  static constexpr double carry_spd = 2;
  static constexpr double line_reach = 52;      // the line reaches this far above half its height
  static constexpr double hold_ease = 0.2;      // the player eases onto it by this share a frame
  static constexpr double hold_lead = 6;        // the player rides this many steps above its top
  static constexpr double leave_above = -32;    // above this y it fades to the next room
  static constexpr double fade_step = 0.01;     // 100 frames to black

  double spd = 0;
  bool can_move = false;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;

 private:
  bool player_on_line() const;
  void carry();
  void leave();
  rt::SpriteId glow_ = rt::no_sprite;
};

class o_elevator_final_stop : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_elevator_final_stop";
  static constexpr double default_spd = 0.5;
  static constexpr double default_target_y = 308;
  static constexpr double hold_ease = 0.2;
  static constexpr double hold_above = 3;  // the player stands this far above its top
  static constexpr double silence_ms = 10;

  double spd = default_spd;
  double target_y = default_target_y;

  void on_create() override;
  void on_frame() override;

 private:
  rt::SpriteId glow_ = rt::no_sprite;
  rt::SpriteId rest_ = rt::no_sprite;
};

void register_elevators(Game& game);
