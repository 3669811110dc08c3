#pragma once
#include <string_view>

#include "core/game.hpp"

// The base of every boss. So far it holds what the player's contact reads.
class o_boss_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_parent";

  bool can_hit = true;  // touching it hurts the player
};

void register_boss_parent(Game& game);
