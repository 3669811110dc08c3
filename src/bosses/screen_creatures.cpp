/*
 * Runs two kinds of stream creature, an enemy and an ally, straight across the room by hsp a
 * frame. Both use one test for having left the room, and the enemy kind also ends on the rocket.
 */
#include "bosses/screen_creatures.hpp"

#include "story/dream_chain.hpp"

void o_enemy_grelm_screen::on_kind_create() {
  sprite = game().sprites.find("s_enemy_grelm_screen");
  max_hp = hp = start_hp;
  hsp = 2.5;
}

// Tests the position, not the sprite's box, and strictly: in a room 960 wide a creature at x 1160
// stays and one at 1161 is gone.
bool screen_creature_gone(const GameObject& creature) {
  const Game& room = creature.game();
  return creature.x < -screen_creature_reach || creature.y < -screen_creature_reach ||
         creature.x > room.room_width() + screen_creature_reach ||
         creature.y > room.room_height() + screen_creature_reach;
}

// Replaces the base's frame: no death at 0 HP, no easing of a hit's squash, no state script.
void o_enemy_grelm_screen::on_frame() {
  x += hsp;
  if (screen_creature_gone(*this)) destroy();
}

void o_enemy_grelm_screen::on_rocket(o_rocket& rocket) {
  rocket.hp -= 1;
  destroy();
}

void o_enemy_grelm_screen_final::on_create() {
  sprite = game().sprites.find("s_enemy_grelm");
  hsp = 2.5;
  damage = 0.5;
}

void o_enemy_grelm_screen_final::on_frame() {
  x += hsp;
  if (screen_creature_gone(*this)) destroy();
}

void register_screen_creatures(Game& game) {
  game.types.add<o_enemy_grelm_screen, o_enemy_parent>()
      .field("hsp", &o_enemy_grelm_screen::hsp)
      .on_collision(&o_enemy_grelm_screen::on_rocket);
  game.types.add<o_enemy_grelm_screen_final, rt::Instance>()
      .field("hsp", &o_enemy_grelm_screen_final::hsp)
      .field("damage", &o_enemy_grelm_screen_final::damage);
}
