#include "enemies/shooter_dragon.hpp"

void register_shooter_dragon(Game& game) { game.types.add<o_enemy_dragon, o_enemy_parent>(); }
