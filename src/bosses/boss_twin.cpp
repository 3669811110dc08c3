#include "bosses/boss_twin.hpp"

#include "bosses/final_fight.hpp"
#include "bosses/surgeon_fight.hpp"

bool takes_hits_on_pool(const o_boss_parent& boss) {
  return boss.is_a<o_boss_surgeon>() || boss.is_a<o_boss_sir_fenwhistle>() || boss.is_a<o_boss_wobblethorn>() ||
         boss.is_a<o_boss_pellow3>();
}

void register_boss_twin(Game& game) {
  game.types.add<o_boss_twin, rt::Instance>().field("hp", &o_boss_twin::hp).field("max_hp", &o_boss_twin::max_hp);
}
