#pragma once
#include <algorithm>
#include <vector>

#include "runtime/input_script.hpp"
#include "runtime/world.hpp"

namespace test {

// Presses and releases keys so that exactly the script's keys for the frame are held;
// `holding` carries what was held from one frame to the next.
inline void hold_script_keys(rt::World& world, const rt::InputScript& script, long frame, std::vector<int>& holding) {
  const std::vector<int> now = script.held_at(frame);
  for (int key : holding) {
    if (std::find(now.begin(), now.end(), key) == now.end()) world.keyboard.key_up(key);
  }
  for (int key : now) {
    if (std::find(holding.begin(), holding.end(), key) == holding.end()) world.keyboard.key_down(key);
  }
  holding = now;
}

}  // namespace test
