#pragma once
#include <array>

namespace rt {

// Virtual-key codes the game stores (letters and digits are their upper-case character).
namespace vk {
constexpr int none = 0;
constexpr int mouse_left = 1;
constexpr int mouse_right = 2;
constexpr int mouse_middle = 3;
constexpr int any_mouse = -1;
constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int shift = 16;
constexpr int control = 17;
constexpr int alt = 18;
constexpr int escape = 27;
constexpr int space = 32;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;
constexpr int f1 = 112;
}  // namespace vk

// Keys and mouse buttons, held, pressed and released per frame. Mouse buttons share the
// table as codes 1 to 3. Events arrive between frames; latch() makes them this frame's
// state, so a tap shorter than a frame still reads as pressed once.
class Keyboard {
 public:
  static constexpr int key_count = 256;

  void key_down(int key);
  void key_up(int key);
  void latch();
  void clear();

  bool held(int key) const;
  bool pressed(int key) const;
  bool released(int key) const;
  bool any_held() const;
  bool any_pressed() const;
  int last_key() const { return last_key_; }
  void set_last_key(int key) { last_key_ = key; }

 private:
  static bool valid(int key) { return key > 0 && key < key_count; }
  template <typename F>
  bool any_mouse(F test) const;
  std::array<bool, key_count> down_{};      // live state, as the events leave it
  std::array<bool, key_count> went_down_{};
  std::array<bool, key_count> went_up_{};
  std::array<bool, key_count> held_{};
  std::array<bool, key_count> pressed_{};
  std::array<bool, key_count> released_{};
  int last_key_ = 0;
};

}  // namespace rt
