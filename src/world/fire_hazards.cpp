#include "world/fire_hazards.hpp"

void register_fire_hazards(Game& game) {
  game.types.add<o_fire_barrel_explosion, rt::Instance>();
  game.types.add<o_metal_block, o_solid>().field("hot", &o_metal_block::hot);
  game.types.add<o_metal_block_collision, rt::Instance>();
}
