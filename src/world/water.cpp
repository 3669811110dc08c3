#include "world/water.hpp"

#include "world/terrain.hpp"

void o_water::on_create() {
  show_own_sprite(*this);
  alpha = see_through;
}

void register_water(Game& game) { game.types.add<o_water, rt::Instance>(); }
