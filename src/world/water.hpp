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

void register_water(Game& game);
