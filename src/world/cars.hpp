#pragma once
#include <string_view>

#include "core/game.hpp"

// The level's car: held until a scepter frees it.
class o_car : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_car";

  bool can_move = false;
};

// The arriving car that delivers the player into a level; gone once it has done so in a run.
class o_car_intro : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_car_intro";
};

void register_cars(Game& game);
