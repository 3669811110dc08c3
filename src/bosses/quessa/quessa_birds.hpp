#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"
#include "enemies/enemy_parent.hpp"

// The bird boss of the beach. Its fight is not in the game yet; its captive waits while one
// exists, its small birds fly back to it and its bomb hangs under it.
class o_boss_quessa_bird : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_bird";
  static constexpr int timer_children = 7;  // the refill of its small birds
  static constexpr int state_dead = 14;
};

// The giant bird of the second phase: it drifts darkly in the back, then grows, rises from the
// bottom of the screen and sinks back. Bullets are spent on it without a sound; it has no
// death of its own, only the removal at the boss's second defeat.
class o_boss_quessa_bird_big : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_bird_big";
  static constexpr int timer_drift = 0;
  static constexpr double start_hp = 999;
  static constexpr double drift_low = 7, drift_high = 10;  // seconds in the back
  static constexpr double ease_fast = 0.1, ease_slow = 0.05;
  static constexpr double back_scale = 0.6, grown_scale = 1, risen_scale = 1.1;
  static constexpr double light_widths = 0.6;
  static constexpr double sway_y_rate = 0.08, sway_y = 1.1;
  static constexpr double sway_x_rate = 0.02, sway_x = 5;
  static constexpr double attack_from = 0.7, shake_from = 0.9;
  static constexpr double rise_height = 100;  // px per unit of the rise curve
  static constexpr double settled = 2;        // px above its start: back in place
  static constexpr int scream_priority = 8;
  static constexpr double shake = 5, shake_seconds = 0.1;

  double ac_position = 0, ac_spd = 0.007;
  double y_before = 0;
  double vsp = 0, spd = 0;

  void on_frame() override;
  void on_draw() override;

 protected:
  void on_kind_create() override;

 private:
  void drift();
  void grow();
  void rise();
  void to_layer(bool front);
  rt::SpriteId calm_ = rt::no_sprite, attack_ = rt::no_sprite;
  rt::CurveId rise_curve_ = rt::no_curve;
};

void register_quessa_birds(Game& game);
