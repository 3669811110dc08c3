#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The plain snail: a sight probe that finds the player makes it hide, with a sound.
class o_enemy_mover : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_mover";
};

void register_snails(Game& game);
