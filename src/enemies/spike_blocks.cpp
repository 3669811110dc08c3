#include "enemies/spike_blocks.hpp"

void register_spike_blocks(Game& game) { game.types.add<o_enemy_spiker_collider, o_solid>(); }
