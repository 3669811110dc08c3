#pragma once
#include <string_view>

#include "core/game.hpp"

// The chasing giant: its touch kills the player, except in the room where it is first met.
class o_enemy_barro : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_barro";

  double target_x = 0;  // given by the spawn trigger that made it
};

// The allied giant of the last level; the charger spawners allow more chargers while it is in
// the room.
class o_enemy_barro_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_barro_final";
};

void register_chase_giant(Game& game);
