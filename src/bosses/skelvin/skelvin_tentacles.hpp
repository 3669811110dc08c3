#pragma once
#include <string_view>

#include "core/game.hpp"

class o_player;

// What the creature's tentacles share: their look, their acceleration step, the `destroy` flag
// that makes them withdraw, and a touch that hurts the player as an enemy's does. No object type
// of its own.
class SkelvinTentacle : public GameObject {
 public:
  static constexpr double acceleration = 0.05;

  double spd = 0;
  double spd_increase = acceleration;
  bool destroy = false;

  void on_create() override;
  void on_player(o_player& player);
};

// The creature's hazard tentacle: it slides in from the right to `target_x`, then leaves
// straight down (rising from below, angle 0) or up (hanging from above).
class o_skelvin_quiblet_chapadlo_move_side : public SkelvinTentacle {
 public:
  static constexpr std::string_view type_name = "o_skelvin_quiblet_chapadlo_move_side";
  static constexpr double slide_low = -2, slide_high = -1;
  static constexpr double leave_speed = 4;
  static constexpr double gone_above = -500;
  static constexpr double gone_below = 700;  // past the room's height

  double target_x = 0;

  void on_create() override;
  void on_frame() override;
};

// The arena's tentacle: it patrols the floor (or, flipped, the ceiling) to and fro, turning
// 48 px inside the room's sides, and withdraws while `destroy` is set; it is never removed.
class o_skelvin_quiblet_chapadlo_boss : public SkelvinTentacle {
 public:
  static constexpr std::string_view type_name = "o_skelvin_quiblet_chapadlo_boss";
  static constexpr double turn_margin = 48;
  static constexpr double withdraw_speed = 4;  // times its vertical scale
  static constexpr double patrol_low = 1, patrol_high = 2;

  double target_spd_innit = 0;
  double target_spd = 0;

  void on_create() override;
  void on_frame() override;
  // A new patrol speed: 1 to 2 px a frame either way, with equal chances.
  void pick_patrol_speed();
};

void register_skelvin_tentacles(Game& game);
