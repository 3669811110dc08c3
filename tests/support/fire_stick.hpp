#pragma once
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"

namespace test {

// A stand-in for the phone's fire stick while the game has none of its own.
struct FireStickStandIn : GameObject, FireStickFlags {
  static constexpr std::string_view type_name = "o_joystick_weapon";
  double joy_x = 0;
  double joy_y = 0;
};

// Registers the stand-in once and places one.
inline FireStickStandIn& place_fire_stick(Game& game) {
  if (game.types.find(FireStickStandIn::type_name) == rt::no_type) {
    game.types.add<FireStickStandIn, rt::Instance>()
        .field("joy_x", &FireStickStandIn::joy_x)
        .field("joy_y", &FireStickStandIn::joy_y);
  }
  return dynamic_cast<FireStickStandIn&>(game.create(game.types.id(FireStickStandIn::type_name), 0, 0, "Instances"));
}

// A stand-in for the phone's movement stick: pushing it up is the jump.
struct MovementStickStandIn : GameObject, MovementStickFlags {
  static constexpr std::string_view type_name = "o_joystick";
};

inline MovementStickStandIn& place_movement_stick(Game& game) {
  if (game.types.find(MovementStickStandIn::type_name) == rt::no_type) {
    game.types.add<MovementStickStandIn, rt::Instance>();
  }
  return dynamic_cast<MovementStickStandIn&>(game.create(game.types.id(MovementStickStandIn::type_name), 0, 0, "Instances"));
}

}  // namespace test
