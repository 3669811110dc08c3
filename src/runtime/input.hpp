#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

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
constexpr int pause = 19;
constexpr int caps_lock = 20;
constexpr int escape = 27;
constexpr int space = 32;
constexpr int page_up = 33;
constexpr int page_down = 34;
constexpr int end = 35;
constexpr int home = 36;
constexpr int left = 37;
constexpr int up = 38;
constexpr int right = 39;
constexpr int down = 40;
constexpr int insert = 45;
constexpr int del = 46;
constexpr int left_windows = 91;
constexpr int right_windows = 92;
constexpr int numpad_0 = 96;  // to 105 for 9
constexpr int multiply = 106;
constexpr int add = 107;
constexpr int subtract = 109;
constexpr int decimal = 110;
constexpr int divide = 111;
constexpr int f1 = 112;  // to 123 for F12
constexpr int num_lock = 144;
constexpr int scroll_lock = 145;
constexpr int left_shift = 160;
constexpr int right_shift = 161;
constexpr int left_control = 162;
constexpr int right_control = 163;
constexpr int left_alt = 164;
constexpr int right_alt = 165;
constexpr int volume_mute = 173;
constexpr int volume_down = 174;
constexpr int volume_up = 175;
constexpr int media_play = 179;
constexpr int semicolon = 186;
constexpr int equals = 187;
constexpr int comma = 188;
constexpr int minus = 189;
constexpr int period = 190;
constexpr int slash = 191;
constexpr int grave = 192;
constexpr int left_bracket = 219;
constexpr int backslash = 220;
constexpr int right_bracket = 221;
constexpr int apostrophe = 222;
}  // namespace vk

// The display name of a key code for binding labels ("A", "Num 5", "L CTRL", "Space"),
// empty for a code that has none.
std::string_view key_name(int code);

// Buttons held, pressed and released per frame. Events arrive between frames; latch()
// makes them this frame's state, so a tap shorter than a frame still reads as pressed
// once. A second source (touch regions, an analog trigger past its threshold) can hold a
// button as well; it presses on the frame it starts and releases on the frame it stops.
template <std::size_t N>
class ButtonStates {
 public:
  void down(std::size_t b) {
    if (!down_[b]) went_down_[b] = true;
    down_[b] = true;
  }
  void up(std::size_t b) {
    if (down_[b]) went_up_[b] = true;
    down_[b] = false;
  }
  void latch(const std::array<bool, N>* also_held = nullptr) {
    for (std::size_t b = 0; b < N; ++b) {
      bool extra = also_held && (*also_held)[b];
      bool own = down_[b] || went_down_[b];
      // Each source presses only when the other was not holding, and releases only when
      // the other does not hold now.
      pressed_[b] = (went_down_[b] && !extra_before_[b]) || (extra && !extra_before_[b] && !own_before_[b]);
      released_[b] = (went_up_[b] && !extra) || (!extra && extra_before_[b] && !own);
      held_[b] = own || extra;
      own_before_[b] = own;
      extra_before_[b] = extra;
      went_down_[b] = went_up_[b] = false;
    }
  }
  // Every button up at once, with no release: the device is gone.
  void clear() { *this = ButtonStates(); }
  bool held(std::size_t b) const { return held_[b]; }
  bool pressed(std::size_t b) const { return pressed_[b]; }
  bool released(std::size_t b) const { return released_[b]; }

 private:
  std::array<bool, N> down_{};  // live state, as the events leave it
  std::array<bool, N> went_down_{};
  std::array<bool, N> went_up_{};
  std::array<bool, N> own_before_{};  // last frame's state of each source
  std::array<bool, N> extra_before_{};
  std::array<bool, N> held_{};
  std::array<bool, N> pressed_{};
  std::array<bool, N> released_{};
};

// Keys and mouse buttons. Mouse buttons share the table as codes 1 to 3.
class Keyboard {
 public:
  static constexpr int key_count = 256;
  using KeySet = std::array<bool, key_count>;

  void key_down(int key);
  void key_up(int key);
  // Keys the touch regions hold this frame act as if held on the keyboard.
  void latch(const KeySet* virtual_held = nullptr);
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
  ButtonStates<key_count> keys_;
  int last_key_ = 0;
};

// The fixed buttons and axes of a pad (the layout of the usual console pad: face 1 is
// the bottom button, face 2 the right, face 3 the left, face 4 the top).
enum class PadButton {
  face1, face2, face3, face4,
  shoulder_left, shoulder_right, trigger_left, trigger_right,
  select, start, stick_left, stick_right,
  dpad_up, dpad_down, dpad_left, dpad_right,
};
constexpr std::size_t pad_button_count = 16;
enum class PadAxis { left_h, left_v, right_h, right_v, trigger_left, trigger_right };
constexpr std::size_t pad_axis_count = 6;

struct Vibration {
  double left = 0;   // the low-frequency motor, 0..1
  double right = 0;  // the high-frequency motor
};

// Up to four pads by slot. Sticks read -1..1 (down and right positive) and 0 within the
// dead zone; the triggers are axes 0..1 and also buttons, held at or past the threshold.
class Gamepads {
 public:
  static constexpr int slot_count = 4;
  static constexpr double default_dead_zone = 0.15;
  static constexpr double default_threshold = 0.5;

  void connect(int slot);
  void disconnect(int slot);
  void button_down(int slot, PadButton b);
  void button_up(int slot, PadButton b);
  void set_axis(int slot, PadAxis a, double value);
  void latch();
  // The first slot with no pad, or -1 when all four are taken.
  int free_slot() const;

  bool connected(int slot) const;
  bool held(int slot, PadButton b) const;
  bool pressed(int slot, PadButton b) const;
  bool released(int slot, PadButton b) const;
  double axis(int slot, PadAxis a) const;

  void set_axis_dead_zone(int slot, double dead_zone);
  void set_button_threshold(int slot, double threshold);
  double axis_dead_zone(int slot) const;
  double button_threshold(int slot) const;

  // Motor levels, kept per slot; the backend sends them to the pad.
  void set_vibration(int slot, double left, double right);
  Vibration vibration(int slot) const;

 private:
  struct Pad {
    bool connected = false;
    ButtonStates<pad_button_count> buttons;
    std::array<double, pad_axis_count> axes{};
    double dead_zone = default_dead_zone;
    double threshold = default_threshold;
    Vibration motors;
  };
  static bool valid(int slot) { return slot >= 0 && slot < slot_count; }
  Pad* at(int slot) { return valid(slot) ? &pads_[static_cast<std::size_t>(slot)] : nullptr; }
  const Pad* at(int slot) const { return valid(slot) ? &pads_[static_cast<std::size_t>(slot)] : nullptr; }
  std::array<Pad, slot_count> pads_{};
};

// Touch devices 0 to 3 at positions on the 640×360 screen layer, and touch regions: a
// rectangle of the screen layer that holds a key while a touch is inside it. Regions
// stay until removed, and a room change removes them all, so a region acts only in the
// room that laid it.
class TouchScreen {
 public:
  static constexpr int device_count = 4;
  using RegionId = int;

  void touch_down(int device, double x, double y);
  void touch_move(int device, double x, double y);
  void touch_up(int device);
  // Also works out which keys the regions hold this frame.
  void latch();

  bool held(int device) const;
  bool pressed(int device) const;  // went down this frame
  bool released(int device) const;
  double x(int device) const;
  double y(int device) const;

  RegionId add_region(double x, double y, double width, double height, int key);
  void remove_region(RegionId id);
  void clear_regions();
  int region_count() const { return static_cast<int>(regions_.size()); }
  const Keyboard::KeySet& region_keys() const { return region_keys_; }

 private:
  struct Region {
    RegionId id;
    double left, top, right, bottom;
    int key;
  };
  static bool valid(int device) { return device >= 0 && device < device_count; }
  ButtonStates<device_count> touches_;
  std::array<double, device_count> x_{}, y_{};
  std::vector<Region> regions_;
  RegionId next_region_ = 1;
  Keyboard::KeySet region_keys_{};
};

}  // namespace rt
