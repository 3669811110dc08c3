#include "bosses/surgeon_fight.hpp"

void register_surgeon_fight(Game& game) {
  game.types.add<o_boss_surgeon, o_boss_parent>();
  game.types.add<o_boss_sir_fenwhistle, o_boss_parent>();
}
