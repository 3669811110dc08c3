#pragma once
#include <string_view>

#include "core/game.hpp"

// A small flame that rises and is gone when its animation has played; torches, bullets,
// heat blocks and boss shots leave them.
class o_fire_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_fire_effect";
  static constexpr double rise_low = 0.4, rise_high = 1;

  void on_create() override;
  void on_animation_end() override;
};

// A flame that its creator aims: it waits one frame for `dir`, `spd` and its sprite, then
// flies that way until its animation has played.
class o_surgeon_fire : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_surgeon_fire";
  static constexpr int timer_start = 0;
  static constexpr double spd_low = 0.5, spd_high = 1.5;

  double spd = 0;
  double dir = 90;

  void on_create() override;
  void on_timer(int n) override;
  void on_animation_end() override;
};

void register_fire_effects(Game& game);
