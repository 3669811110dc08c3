#include "world/water.hpp"

void o_water::on_create() {
  sprite = game().sprites.find("s_water");
  alpha = see_through;
}

void register_water(Game& game) { game.types.add<o_water, rt::Instance>(); }
