#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The dragon: its sight probe sends it into its wind-up without marking the player as seen.
class o_enemy_dragon : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_dragon";
};

void register_shooter_dragon(Game& game);
