#include "enemies/snails.hpp"

void register_snails(Game& game) { game.types.add<o_enemy_mover, o_enemy_parent>(); }
