#pragma once
#include <string_view>

#include "core/game.hpp"

// The cannon that fires the player's flying figure 4 s after the room starts, then recoils.
class o_cannon : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_cannon";
  static constexpr int fire_timer = 0;
  static constexpr double fire_frames = 4 * 60;
  static constexpr double recoil = 48;
  static constexpr double recoil_step = 4;
  static constexpr double shake_strength = 18;
  static constexpr double shake_seconds = 0.6;
  static constexpr int blast_priority = 8;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

void register_cannon(Game& game);
