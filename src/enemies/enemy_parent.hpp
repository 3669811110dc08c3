#pragma once
#include <string_view>

#include "core/game.hpp"

// The base of every regular enemy. So far it holds what the player's contact reads.
class o_enemy_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_parent";

  bool can_hit = true;  // touching it hurts the player
};

void register_enemy_parent(Game& game);
