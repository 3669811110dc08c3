#include "enemies/knight.hpp"

void register_knight(Game& game) { game.types.add<o_enemy_knight_wobblethorn, o_enemy_parent>(); }
