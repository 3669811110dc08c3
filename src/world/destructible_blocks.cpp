#include "world/destructible_blocks.hpp"

void register_destructible_blocks(Game& game) { game.types.add<o_game_object_parent, o_solid>(); }
