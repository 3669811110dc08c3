#pragma once
#include <string_view>

#include "core/game.hpp"

// The allied stream creature of the last level: not an enemy itself, it wears down every
// enemy it runs through.
class o_enemy_grelm_screen_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_grelm_screen_final";

  double damage = 0.5;  // the HP an enemy touching it loses per frame
};

void register_screen_creatures(Game& game);
