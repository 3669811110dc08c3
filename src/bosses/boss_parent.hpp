#pragma once
#include <string_view>

#include "core/game.hpp"

// The base of every boss. So far it holds what the player's contact and the player's
// abilities read and write.
class o_boss_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_parent";
  static constexpr int timer_flash = 3;  // the hit flash runs while it counts

  double hp = 0;
  double max_hp = 0;
  bool can_hit = true;  // touching it hurts the player
};

void register_boss_parent(Game& game);
