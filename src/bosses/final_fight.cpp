#include "bosses/final_fight.hpp"

void register_final_fight(Game& game) {
  game.types.add<o_boss_wobblethorn, o_boss_parent>();
  game.types.add<o_boss_pellow3, o_boss_parent>();
  game.types.add<o_wobblethorn_final_fake_end, rt::Instance>();
}
