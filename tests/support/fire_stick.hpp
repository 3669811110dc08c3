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

}  // namespace test
