#include "world/water.hpp"

#include "world/small_effects.hpp"

void o_water::on_create() {
  sprite = game().sprites.find("s_water");
  alpha = see_through;
}

void o_bubble_water_fish::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_bubble_water_fish");
  timer[timer_life] = random.range(life_low, life_high);
  xscale = yscale = random.range(scale_low, scale_high);
}

void o_bubble_water_fish::on_timer(int n) {
  if (n == timer_life) popping = true;
}

void o_bubble_water_fish::on_frame() {
  if (!popping) return;
  alpha -= fade;
  if (faded_out(alpha)) destroy();
}

void register_water(Game& game) {
  game.types.add<o_water, rt::Instance>();
  game.types.add<o_water_moving, o_water>()
      .field("moving", &o_water_moving::moving)
      .field("spd", &o_water_moving::spd);
  game.types.add<o_bubble_water_fish, rt::Instance>().field("popping", &o_bubble_water_fish::popping);
}
