#pragma once
#include <string_view>

#include "world/terrain.hpp"

// The base of the blocks and boxes that break after enough hits. Flames steer straight at them.
class o_game_object_parent : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_game_object_parent";
};

void register_destructible_blocks(Game& game);
