#include "bosses/screen_creatures.hpp"

void register_screen_creatures(Game& game) {
  game.types.add<o_enemy_grelm_screen_final, rt::Instance>().field("damage", &o_enemy_grelm_screen_final::damage);
}
