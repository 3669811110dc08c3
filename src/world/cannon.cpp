/*
 * One timer runs the cannon: when it ends, the flying figure is created with a shake and a blast,
 * and the idle timer then lets the recoil begin.
 */
#include "world/cannon.hpp"

#include "core/screen_effects.hpp"
#include "player/player_doubles.hpp"

void o_cannon::on_create() {
  sprite = game().sprites.find("s_cannon");
  timer[fire_timer] = fire_frames;
}

void o_cannon::on_timer(int n) {
  if (n != fire_timer) return;
  world().create<o_player_cannon>(x, y, layer());
  screenshake(*this, shake_strength, shake_seconds);
  game().audio.play("a_explosion", blast_priority);
}

// The slide takes 12 steps of 4 pixels.
void o_cannon::on_frame() {
  // Once fired it slides back by its recoil.
  if (timer_idle(fire_timer) && x > xstart - recoil) x -= recoil_step;
}

void register_cannon(Game& game) { game.types.add<o_cannon, rt::Instance>(); }
