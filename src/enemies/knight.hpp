#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The knight: its sight probe marks it as having seen the player but leaves its state to it.
class o_enemy_knight_wobblethorn : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_knight_wobblethorn";
};

void register_knight(Game& game);
