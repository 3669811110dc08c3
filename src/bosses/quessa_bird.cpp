/*
 * Adds the o_boss_quessa_bird type to the game under o_boss_parent.
 */
#include "bosses/quessa_bird.hpp"

void register_quessa_bird(Game& game) { game.types.add<o_boss_quessa_bird, o_boss_parent>(); }
