#include "world/fire_hazards.hpp"

void o_fire_barrel::on_create() { sprite = game().sprites.find("s_fire_barrel"); }

void register_fire_hazards(Game& game) {
  game.types.add<o_fire_barrel, o_solid>()
      .field("creator", &o_fire_barrel::creator)
      .field("destroy_on_ground", &o_fire_barrel::destroy_on_ground);
  game.types.add<o_fire_barrel_explosion, rt::Instance>()
      .field("damage", &o_fire_barrel_explosion::damage)
      .field("invincible", &o_fire_barrel_explosion::invincible)
      .field("destroyed_by_wall", &o_fire_barrel_explosion::destroyed_by_wall);
  game.types.add<o_metal_block, o_solid>().field("hot", &o_metal_block::hot);
  game.types.add<o_metal_block_collision, rt::Instance>();
}
