#include "enemies/enemy_parent.hpp"

void register_enemy_parent(Game& game) {
  game.types.add<o_enemy_parent, rt::Instance>().field("can_hit", &o_enemy_parent::can_hit);
}
