#pragma once
#include <string_view>

#include "core/game.hpp"

// The creature's hazard tentacle: it slides in from the right to `target_x`, then leaves
// straight down (rising from below, angle 0) or up (hanging from above).
class o_skelvin_quiblet_chapadlo_move_side : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_skelvin_quiblet_chapadlo_move_side";
  static constexpr double slide_low = 1, slide_high = 2;
  static constexpr double leave_speed = 4;
  static constexpr double gone_above = -500;
  static constexpr double gone_below = 700;  // past the room's height

  double target_x = 0;
  double slide = slide_low;

  void on_create() override;
  void on_frame() override;
};

void register_skelvin_tentacles(Game& game);
