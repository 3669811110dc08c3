#include "bosses/boss_twin.hpp"

void register_boss_twin(Game& game) {
  game.types.add<o_boss_twin, rt::Instance>().field("hp", &o_boss_twin::hp).field("max_hp", &o_boss_twin::max_hp);
}
