/*
 * Runs a chest from closed to gone. Bullets lower hp in on_bullet(), on_frame() lets the opening
 * picture run once hp is used up, and open() at its last frame removes the blocking body, throws
 * the coins and starts the timer whose end destroys the chest. can_destroy marks the opened state
 * and keeps open() from running twice.
 */
#include "world/chest.hpp"

#include "player/bullets.hpp"
#include "world/coins.hpp"
#include "world/small_effects.hpp"

namespace {

constexpr int flash_col = 255;  // red
// The burst of an opened chest: 140 coins in all.
constexpr int small_coins = 4, medium_coins = 2, big_coins = 2;

}  // namespace

void o_chest::on_create() {
  sprite = game().sprites.find("s_chest");
  hp = start_hp;
  frame = 0;
  frame_speed = 0;
  can_destroy = false;
  o_chest_collider& body = game().create<o_chest_collider>(x, y, "Solid");
  body.xscale = body.yscale = collider_scale;
  collider = body.id();
}

void o_chest::on_bullet(o_bullet_player_parent& /*bullet*/) {
  timer[timer_flash] = flash_frames;
  hp -= 1;
}

void o_chest::on_frame() {
  if (hp > 0 || can_destroy) return;
  const rt::Sprite* s = game().sprites.get(sprite);
  // Without a sprite last is 0, so the chest opens at once instead of waiting for a picture that
  // never comes.
  const int last = s ? s->frames - 1 : 0;
  // One picture a frame, whatever the sprite's own speed.
  if (s && s->speed > 0) frame_speed = 1 / s->speed;
  if (frame >= last) open();
}

void o_chest::open() {
  Game& g = game();
  if (rt::Instance* body = g.find(collider)) body->destroy();
  g.audio.play("a_chest_collect", open_priority);
  frame_speed = 0;
  timer[timer_gone] = open_frames;
  can_destroy = true;
  auto drop = [&](rt::TypeId kind, int count) {
    for (int i = 0; i < count; ++i) drop_coin(g, kind, x, y, coin_vspeed);
  };
  // In worth: 4 x 5 + 2 x 10 + 2 x 50 = 140.
  drop(g.types.id_of<o_coin_sm>(), small_coins);
  drop(g.types.id_of<o_coin_md>(), medium_coins);
  drop(g.types.id_of<o_coin_big>(), big_coins);
}

void o_chest::on_timer(int n) {
  // The flash has a timer of its own, and its end must not destroy the chest.
  if (n == timer_gone) destroy();
}

void o_chest::on_destroy() { game().create<o_puff_effect>(x, y, "Effects"); }

void o_chest::on_draw() {
  draw_self();
  if (timer[timer_flash] > 0) {
    // The overlay thins out with the timer: alpha 6/7 at 6, 1/7 at 1.
    game().draw.sprite(sprite, frame, x, y, xscale, yscale, angle, flash_col, timer[timer_flash] / flash_alpha_divisor);
  }
}

void register_chest(Game& game) {
  game.types.add<o_chest, rt::Instance>()
      .field("hp", &o_chest::hp)
      .field("can_destroy", &o_chest::can_destroy)
      .field("collider", &o_chest::collider)
      .on_collision(&o_chest::on_bullet);
  game.types.add<o_chest_collider, o_solid>();
}
