#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The queen's big bird: an enemy whose hits make no hurt sound.
class o_boss_quessa_bird_big : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_bird_big";
};

void register_quessa_birds(Game& game);
