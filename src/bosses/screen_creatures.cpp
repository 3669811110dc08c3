#include "bosses/screen_creatures.hpp"

#include "story/dream_chain.hpp"

void o_enemy_grelm_screen::on_kind_create() {
  sprite = game().sprites.find("s_enemy_grelm_screen");
  max_hp = hp = start_hp;
  hsp = 2.5;
}

// Replaces the base's frame: no death at 0 HP, no easing of a hit's squash, no state script.
void o_enemy_grelm_screen::on_frame() {
  x += hsp;
  const Game& room = game();
  if (x < -beyond_room || y < -beyond_room || x > room.room_width() + beyond_room ||
      y > room.room_height() + beyond_room) {
    destroy();
  }
}

void o_enemy_grelm_screen::on_rocket(o_rocket& rocket) {
  rocket.hp -= 1;
  destroy();
}

void register_screen_creatures(Game& game) {
  game.types.add<o_enemy_grelm_screen, o_enemy_parent>()
      .field("hsp", &o_enemy_grelm_screen::hsp)
      .on_collision(&o_enemy_grelm_screen::on_rocket);
  game.types.add<o_enemy_grelm_screen_final, rt::Instance>().field("damage", &o_enemy_grelm_screen_final::damage);
}
