#include "enemies/chase_giant.hpp"

void register_chase_giant(Game& game) {
  game.types.add<o_enemy_barro, rt::Instance>().field("target_x", &o_enemy_barro::target_x);
  game.types.add<o_enemy_barro_final, rt::Instance>();
}
