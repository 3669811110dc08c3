/*
 * Sends short-lived flames off at a random or given speed and removes each one when its animation
 * ends.
 */
#include "world/fire_effects.hpp"

void o_fire_effect::on_create() {
  sprite = world().sprites.find("s_fire_effect");
  set_direction(90);
  set_speed(world().random.range(rise_low, rise_high));
}

void o_fire_effect::on_animation_end() { destroy(); }

void o_surgeon_fire::on_create() {
  sprite = world().sprites.find("s_surgeon_fire");
  // This random speed stands unless the creator writes its own before the timer runs out and
  // on_timer reads it.
  spd = world().random.range(spd_low, spd_high);
  dir = 90;
  timer[timer_start] = 1;
}

void o_surgeon_fire::on_timer(int n) {
  if (n != timer_start) return;
  set_direction(dir);
  set_speed(spd);
}

void o_surgeon_fire::on_animation_end() { destroy(); }

void register_fire_effects(Game& game) {
  game.types.add<o_fire_effect, rt::Instance>();
  game.types.add<o_surgeon_fire, rt::Instance>().field("spd", &o_surgeon_fire::spd).field("dir", &o_surgeon_fire::dir);
}
