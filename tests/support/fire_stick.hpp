#pragma once

#include "core/game.hpp"
#include "core/touch_controls.hpp"

namespace test {

// Places the phone's fire stick, also in a test that is not on a phone yet (off a phone the
// stick removes itself as it is made).
inline o_joystick_weapon& place_fire_stick(Game& game) {
  const bool mobile = game.global.runs_on_mobile;
  game.global.runs_on_mobile = true;
  auto& stick = game.create<o_joystick_weapon>(0, 0, "Instances");
  game.global.runs_on_mobile = mobile;
  return stick;
}

// Places the phone's movement stick, on a phone. Untouched, it clears its flags at the end of
// every frame, so a test sets them before each frame they should count in.
inline o_joystick& place_movement_stick(Game& game) {
  game.global.runs_on_mobile = true;
  return game.create<o_joystick>(0, 0, "Instances");
}

}  // namespace test
