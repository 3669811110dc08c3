/*
 * Sends the keyboard only the differences between the script's keys for this frame and the last,
 * then records what was held.
 */
#include "scripted_keys.hpp"

#include <algorithm>

void ScriptedKeys::begin_frame() {
  if (!script_) return;
  std::vector<int> now = script_->held_at(world_.frame_count());
  for (int key : holding_) {
    if (std::find(now.begin(), now.end(), key) == now.end()) world_.keyboard.key_up(key);
  }
  for (int key : now) {
    if (std::find(holding_.begin(), holding_.end(), key) == holding_.end()) world_.keyboard.key_down(key);
  }
  holding_ = std::move(now);
}

void ScriptedKeys::end_frame() {
  std::vector<int> held;
  for (int key = 1; key < rt::Keyboard::key_count; ++key) {
    if (world_.keyboard.held(key)) held.push_back(key);
  }
  // Filed under the number begin_frame looked up, as the count has since advanced.
  recording_.record(world_.frame_count() - 1, std::move(held));
}
