#pragma once
#include <array>

#include "runtime/input.hpp"

namespace rt {

// The key-binding service: numbered actions, each bound to a keyboard key code (mouse
// buttons 1 to 3, -1 any mouse button, 0 none) and to a pad button kept for the record.
// Actions are queried as held, pressed or released on the keyboard of device 0.
class KeyBindings {
 public:
  static constexpr int action_count = 16;
  static constexpr double default_dead_zone = 0.5;
  static constexpr double default_threshold = 0.5;

  void register_action(int action, int key, int pad_button);
  void set_key(int action, int key);
  int key(int action) const;
  int pad_button(int action) const;
  bool registered(int action) const;

  bool held(const Keyboard& keyboard, int action) const;
  bool pressed(const Keyboard& keyboard, int action) const;
  bool released(const Keyboard& keyboard, int action) const;

  // The axis dead zone and button threshold set on every pad slot before play.
  void set_pad_limits(double dead_zone, double threshold);
  double dead_zone() const { return dead_zone_; }
  double threshold() const { return threshold_; }

 private:
  struct Binding {
    bool registered = false;
    int key = vk::none;
    int pad_button = -1;
  };
  const Binding* at(int action) const;
  template <typename Test>
  bool bound(int action, Test test) const {
    const Binding* b = at(action);
    return b && b->registered && test(b->key);
  }
  std::array<Binding, action_count> bindings_{};
  double dead_zone_ = default_dead_zone;
  double threshold_ = default_threshold;
};

}  // namespace rt
