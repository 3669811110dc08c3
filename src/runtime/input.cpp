#include "runtime/input.hpp"

namespace rt {

void Keyboard::key_down(int key) {
  if (!valid(key)) return;
  if (!down_[static_cast<std::size_t>(key)]) went_down_[static_cast<std::size_t>(key)] = true;
  down_[static_cast<std::size_t>(key)] = true;
  if (key > vk::mouse_middle) last_key_ = key;
}

void Keyboard::key_up(int key) {
  if (!valid(key)) return;
  if (down_[static_cast<std::size_t>(key)]) went_up_[static_cast<std::size_t>(key)] = true;
  down_[static_cast<std::size_t>(key)] = false;
}

void Keyboard::latch() {
  for (std::size_t k = 0; k < key_count; ++k) {
    pressed_[k] = went_down_[k];
    released_[k] = went_up_[k];
    held_[k] = down_[k] || went_down_[k];
    went_down_[k] = false;
    went_up_[k] = false;
  }
}

void Keyboard::clear() { *this = Keyboard(); }

template <typename F>
bool Keyboard::any_mouse(F test) const {
  return test(vk::mouse_left) || test(vk::mouse_right) || test(vk::mouse_middle);
}

bool Keyboard::held(int key) const {
  if (key == vk::any_mouse) return any_mouse([this](int k) { return held(k); });
  return valid(key) && held_[static_cast<std::size_t>(key)];
}

bool Keyboard::pressed(int key) const {
  if (key == vk::any_mouse) return any_mouse([this](int k) { return pressed(k); });
  return valid(key) && pressed_[static_cast<std::size_t>(key)];
}

bool Keyboard::released(int key) const {
  if (key == vk::any_mouse) return any_mouse([this](int k) { return released(k); });
  return valid(key) && released_[static_cast<std::size_t>(key)];
}

bool Keyboard::any_held() const {
  for (std::size_t k = vk::mouse_middle + 1; k < key_count; ++k) {
    if (held_[k]) return true;
  }
  return false;
}

bool Keyboard::any_pressed() const {
  for (std::size_t k = vk::mouse_middle + 1; k < key_count; ++k) {
    if (pressed_[k]) return true;
  }
  return false;
}

}  // namespace rt
