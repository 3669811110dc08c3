#pragma once
#include <algorithm>
#include <vector>

#include "runtime/input_script.hpp"
#include "runtime/world.hpp"

namespace test {

// Presses and lets go of the keys so that exactly the script's keys of this frame are held.
inline void hold_scripted_keys(rt::World& world, const rt::InputScript& script, std::vector<int>& holding) {
  const std::vector<int> now = script.held_at(world.frame_count());
  for (int key : holding) {
    if (std::find(now.begin(), now.end(), key) == now.end()) world.keyboard.key_up(key);
  }
  for (int key : now) {
    if (std::find(holding.begin(), holding.end(), key) == holding.end()) world.keyboard.key_down(key);
  }
  holding = now;
}

}  // namespace test
