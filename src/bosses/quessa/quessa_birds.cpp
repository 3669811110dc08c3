#include "bosses/quessa/quessa_birds.hpp"

void register_quessa_birds(Game& game) {
  game.types.add<o_boss_quessa_bird, o_boss_parent>();
  game.types.add<o_boss_quessa_bird_big, o_enemy_parent>();
}
