#include "enemies/enemy_bullets.hpp"

void register_enemy_bullets(Game& game) {
  game.types.add<o_bullet_enemy_parent, rt::Instance>().field("can_damage_player",
                                                              &o_bullet_enemy_parent::can_damage_player);
}
