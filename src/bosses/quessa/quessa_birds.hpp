#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"
#include "enemies/enemy_parent.hpp"

// The bird boss of the beach. Its fight is not in the game yet; its captive waits while one exists.
class o_boss_quessa_bird : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_bird";
};

// The queen's big bird: an enemy whose hits make no hurt sound.
class o_boss_quessa_bird_big : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_bird_big";
};

void register_quessa_birds(Game& game);
