#pragma once
#include <string_view>

#include "core/game.hpp"

// The base of every projectile that can hurt the player. So far it holds what the player's
// contact reads; the player removes any it touches.
class o_bullet_enemy_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bullet_enemy_parent";

  bool can_damage_player = true;
};

void register_enemy_bullets(Game& game);
