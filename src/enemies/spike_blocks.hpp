#pragma once
#include <string_view>

#include "world/terrain.hpp"

// The solid core a spike block carries: the player stands on it, and is crushed between it
// and other ground.
class o_enemy_spiker_collider : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_enemy_spiker_collider";
};

void register_spike_blocks(Game& game);
