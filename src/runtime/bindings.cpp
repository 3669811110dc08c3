/*
 * Keeps a fixed table of numbered actions and tells whether an action's key is held, pressed or
 * released on a given keyboard. Every access by action number is checked through at(), so a number
 * outside 0 to 15 is ignored when setting and reads as unbound.
 */
#include "runtime/bindings.hpp"

namespace rt {

const KeyBindings::Binding* KeyBindings::at(int action) const {
  if (action < 0 || action >= action_count) return nullptr;
  return &bindings_[static_cast<std::size_t>(action)];
}

void KeyBindings::register_action(int action, int key, int pad_button) {
  if (!at(action)) return;
  bindings_[static_cast<std::size_t>(action)] = {true, key, pad_button};
}

// Leaves the registered flag alone: an action that was never registered still answers false to
// held(), pressed() and released(), whatever its key.
void KeyBindings::set_key(int action, int key) {
  if (!at(action)) return;
  bindings_[static_cast<std::size_t>(action)].key = key;
}

int KeyBindings::key(int action) const {
  const Binding* b = at(action);
  return b ? b->key : vk::none;
}

int KeyBindings::pad_button(int action) const {
  const Binding* b = at(action);
  return b ? b->pad_button : -1;
}

bool KeyBindings::registered(int action) const {
  const Binding* b = at(action);
  return b && b->registered;
}

bool KeyBindings::held(const Keyboard& keyboard, int action) const {
  return bound(action, [&](int key) { return keyboard.held(key); });
}

bool KeyBindings::pressed(const Keyboard& keyboard, int action) const {
  return bound(action, [&](int key) { return keyboard.pressed(key); });
}

bool KeyBindings::released(const Keyboard& keyboard, int action) const {
  return bound(action, [&](int key) { return keyboard.released(key); });
}

void KeyBindings::set_pad_limits(double dead_zone, double threshold) {
  dead_zone_ = dead_zone;
  threshold_ = threshold;
}

}  // namespace rt
