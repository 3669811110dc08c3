#pragma once
#include <string_view>

#include "core/game.hpp"

// A placed body of water that the player, enemies and bullets test by overlap.
class o_water : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_water";
  static constexpr double see_through = 0.5;
  void on_create() override;
};

// Water that rises and sinks on a timed cycle; its riders move by `spd` while it is `moving`.
class o_water_moving : public o_water {
 public:
  static constexpr std::string_view type_name = "o_water_moving";

  bool moving = false;  // true while it travels
  double spd = 0;       // px a frame, negative while rising
};

// A small bubble a killed fish leaves: it drifts as its maker threw it, out of water too, and
// fades once its short life is over.
class o_bubble_water_fish : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bubble_water_fish";
  static constexpr int timer_life = 0;
  static constexpr double life_low = 0.3 * 60, life_high = 0.6 * 60;
  static constexpr double scale_low = 0.5, scale_high = 0.8;
  static constexpr double fade = 0.1;

  bool popping = false;  // its life is over

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

void register_water(Game& game);
