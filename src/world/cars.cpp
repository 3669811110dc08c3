#include "world/cars.hpp"

void register_cars(Game& game) {
  game.types.add<o_car, rt::Instance>().field("can_move", &o_car::can_move);
  game.types.add<o_car_intro, rt::Instance>();
}
