#include "bosses/boss_parent.hpp"

void register_boss_parent(Game& game) {
  game.types.add<o_boss_parent, rt::Instance>()
      .field("hp", &o_boss_parent::hp)
      .field("max_hp", &o_boss_parent::max_hp)
      .field("can_hit", &o_boss_parent::can_hit);
}
