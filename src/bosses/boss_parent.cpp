#include "bosses/boss_parent.hpp"

void register_boss_parent(Game& game) {
  game.types.add<o_boss_parent, rt::Instance>().field("can_hit", &o_boss_parent::can_hit);
}
