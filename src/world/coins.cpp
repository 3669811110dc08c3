#include "world/coins.hpp"

void o_coin_death::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find(random.choose({"s_coin_small", "s_coin_md", "s_coin_bg"}));
  gravity = fall;
  set_motion(random.range(-4, 4), random.range(-8, -5));
}

void register_coins(Game& game) { game.types.add<o_coin_death, rt::Instance>(); }
