/*
 * Turns key, mouse, pad and touch events into per-frame state, and maps key codes to display
 * names. Event calls such as key_down, button_up and touch_down record into a ButtonStates, and
 * latch then works out what held, pressed and released report. TouchScreen::latch also derives the
 * keys its regions hold, so it has to run before Keyboard::latch is given region_keys() if a touch
 * is to count as a key in the same frame. Events for keys, slots or devices out of range are
 * ignored.
 */
#include "runtime/input.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rt {

// --- Key names -----------------------------------------------------------------------

std::string_view key_name(int code) {
  // These tables hold views of string literals, so a returned name stays valid for the whole run.
  static constexpr std::string_view letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                 "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static constexpr std::string_view digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static constexpr std::string_view numpad[] = {"Num 0", "Num 1", "Num 2", "Num 3", "Num 4",
                                                "Num 5", "Num 6", "Num 7", "Num 8", "Num 9"};
  static constexpr std::string_view functions[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                   "F7", "F8", "F9", "F10", "F11", "F12"};
  static constexpr std::pair<int, std::string_view> others[] = {
      {vk::none, " "},
      {vk::backspace, "Backspace"},
      {vk::tab, "Tab"},
      {vk::enter, "Enter"},
      {vk::shift, "Shift"},
      {vk::pause, "Pause"},
      {vk::caps_lock, "Caps Lock"},
      {vk::space, "Space"},
      {vk::page_up, "Page Up"},
      {vk::page_down, "Page Down"},
      {vk::end, "End"},
      {vk::home, "Home"},
      {vk::left, "Left"},
      {vk::up, "Up"},
      {vk::right, "Right"},
      {vk::down, "Down"},
      {vk::insert, "Insert"},
      {vk::del, "Delete"},
      {vk::left_windows, "L Windows"},
      {vk::right_windows, "R Windows"},
      {vk::multiply, "Num *"},
      {vk::add, "Num +"},
      {vk::subtract, "Num -"},
      {vk::decimal, "Num ."},
      {vk::divide, "Num /"},
      {vk::num_lock, "NumLock"},
      {vk::scroll_lock, "ScrLk"},
      {vk::left_control, "L CTRL"},
      {vk::right_control, "R CTRL"},
      {vk::left_alt, "L ALT"},
      {vk::right_alt, "R ALT"},
      {vk::volume_mute, "Mute"},
      {vk::volume_down, "Volume Down"},
      {vk::volume_up, "Volume Up"},
      {vk::media_play, "Play"},
      {vk::semicolon, ";"},
      {vk::equals, "="},
      {vk::comma, ","},
      {vk::minus, "-"},
      {vk::period, "."},
      {vk::slash, "/"},
      {vk::grave, "`"},
      {vk::left_bracket, "["},
      {vk::backslash, "\\"},
      {vk::right_bracket, "]"},
      {vk::apostrophe, "'"},
  };
  // The contiguous ranges index their tables by offset: 101 gives numpad[5], "Num 5", and 123
  // gives functions[11], "F12". Other codes fall through to the search below.
  if (code >= 'A' && code <= 'Z') return letters[code - 'A'];
  if (code >= '0' && code <= '9') return digits[code - '0'];
  if (code >= vk::numpad_0 && code <= vk::numpad_0 + 9) return numpad[code - vk::numpad_0];
  if (code >= vk::f1 && code <= vk::f1 + 11) return functions[code - vk::f1];
  for (const auto& [c, name] : others) {
    if (c == code) return name;
  }
  // Empty means the code has no name, as for the mouse codes 1 to 3. vk::none differs: its name is
  // a single space.
  return {};
}

// --- Keyboard ------------------------------------------------------------------------

void Keyboard::key_down(int key) {
  if (!valid(key)) return;
  keys_.down(static_cast<std::size_t>(key));
  // Mouse codes 1 to 3 do not count as the last key. Keys held by touch regions arrive through
  // latch instead, so they do not change it either.
  if (key > vk::mouse_middle) last_key_ = key;
}

void Keyboard::key_up(int key) {
  if (valid(key)) keys_.up(static_cast<std::size_t>(key));
}

void Keyboard::latch(const KeySet* virtual_held) { keys_.latch(virtual_held); }

// Starting from a fresh object also drops last_key_ and events not yet latched, and no key reports
// a release.
void Keyboard::clear() { *this = Keyboard(); }

// Runs a single-button test on the three mouse codes. The lambdas below pass those codes back into
// held, pressed or released, so the recursion ends after one level.
template <typename F>
bool Keyboard::any_mouse(F test) const {
  return test(vk::mouse_left) || test(vk::mouse_right) || test(vk::mouse_middle);
}

bool Keyboard::held(int key) const {
  // vk::any_mouse is -1, which valid rejects, so it has to be handled before that check.
  if (key == vk::any_mouse) return any_mouse([this](int k) { return held(k); });
  return valid(key) && keys_.held(static_cast<std::size_t>(key));
}

bool Keyboard::pressed(int key) const {
  if (key == vk::any_mouse) return any_mouse([this](int k) { return pressed(k); });
  return valid(key) && keys_.pressed(static_cast<std::size_t>(key));
}

bool Keyboard::released(int key) const {
  // True as soon as one button is released, even while another mouse button is still held.
  if (key == vk::any_mouse) return any_mouse([this](int k) { return released(k); });
  return valid(key) && keys_.released(static_cast<std::size_t>(key));
}

bool Keyboard::any_held() const {
  // The scan starts at code 4, past the mouse buttons. Keys held by touch regions do count, since
  // held reads the latched state.
  for (int k = vk::mouse_middle + 1; k < key_count; ++k) {
    if (held(k)) return true;
  }
  return false;
}

bool Keyboard::any_pressed() const {
  for (int k = vk::mouse_middle + 1; k < key_count; ++k) {
    if (pressed(k)) return true;
  }
  return false;
}

// --- Gamepads ------------------------------------------------------------------------

void Gamepads::connect(int slot) {
  Pad* p = at(slot);
  if (!p) return;
  // Saved before the reset, which puts buttons, axes and motors back to their defaults even if the
  // slot was already connected.
  double dead_zone = p->dead_zone, threshold = p->threshold;
  *p = Pad();
  // The limits belong to the slot: a pad plugged in later reads with them too.
  p->dead_zone = dead_zone;
  p->threshold = threshold;
  p->connected = true;
}

void Gamepads::disconnect(int slot) {
  Pad* p = at(slot);
  if (!p) return;
  // The dead zone and threshold stay for the next pad. A button held at this moment gives no
  // released frame, because its state is wiped and the queries also require connected.
  p->connected = false;
  p->buttons.clear();
  p->axes.fill(0);
  p->motors = Vibration{};
}

void Gamepads::button_down(int slot, PadButton b) {
  if (Pad* p = at(slot); p && p->connected) p->buttons.down(static_cast<std::size_t>(b));
}

void Gamepads::button_up(int slot, PadButton b) {
  if (Pad* p = at(slot); p && p->connected) p->buttons.up(static_cast<std::size_t>(b));
}

void Gamepads::set_axis(int slot, PadAxis a, double value) {
  if (Pad* p = at(slot); p && p->connected) {
    // Triggers travel one way from rest: -0.2 is stored as 0 for a trigger but stays -0.2 for a
    // stick.
    bool trigger = a == PadAxis::trigger_left || a == PadAxis::trigger_right;
    p->axes[static_cast<std::size_t>(a)] = std::clamp(value, trigger ? 0.0 : -1.0, 1.0);
  }
}

void Gamepads::latch() {
  for (Pad& p : pads_) {
    // The analog triggers go in as the second source, beside any button_down events for the same
    // trigger buttons. The stored axis is compared, not the dead-zoned value from axis(): with the
    // default threshold of 0.5, a trigger at 0.5 is held and one at 0.49 is not.
    std::array<bool, pad_button_count> triggers{};
    triggers[static_cast<std::size_t>(PadButton::trigger_left)] =
        p.axes[static_cast<std::size_t>(PadAxis::trigger_left)] >= p.threshold;
    triggers[static_cast<std::size_t>(PadButton::trigger_right)] =
        p.axes[static_cast<std::size_t>(PadAxis::trigger_right)] >= p.threshold;
    p.buttons.latch(&triggers);
  }
}

int Gamepads::free_slot() const {
  for (int s = 0; s < slot_count; ++s) {
    if (!pads_[static_cast<std::size_t>(s)].connected) return s;
  }
  return -1;
}

bool Gamepads::connected(int slot) const {
  const Pad* p = at(slot);
  return p && p->connected;
}

bool Gamepads::held(int slot, PadButton b) const {
  const Pad* p = at(slot);
  return p && p->connected && p->buttons.held(static_cast<std::size_t>(b));
}

bool Gamepads::pressed(int slot, PadButton b) const {
  const Pad* p = at(slot);
  return p && p->connected && p->buttons.pressed(static_cast<std::size_t>(b));
}

bool Gamepads::released(int slot, PadButton b) const {
  const Pad* p = at(slot);
  return p && p->connected && p->buttons.released(static_cast<std::size_t>(b));
}

double Gamepads::axis(int slot, PadAxis a) const {
  const Pad* p = at(slot);
  if (!p || !p->connected) return 0;
  double v = p->axes[static_cast<std::size_t>(a)];
  // The value is read live rather than latched. The dead zone includes its limit and the rest is
  // not rescaled: with 0.15, readings of 0.15 and -0.1 give 0, while 0.2 stays 0.2. Triggers go
  // through the same test.
  return std::abs(v) <= p->dead_zone ? 0 : v;
}

void Gamepads::set_axis_dead_zone(int slot, double dead_zone) {
  // Works on an empty slot too, so the limit can be set before a pad is plugged in.
  if (Pad* p = at(slot)) p->dead_zone = std::clamp(dead_zone, 0.0, 1.0);
}

void Gamepads::set_button_threshold(int slot, double threshold) {
  if (Pad* p = at(slot)) p->threshold = std::clamp(threshold, 0.0, 1.0);
}

double Gamepads::axis_dead_zone(int slot) const {
  const Pad* p = at(slot);
  return p ? p->dead_zone : default_dead_zone;
}

double Gamepads::button_threshold(int slot) const {
  const Pad* p = at(slot);
  return p ? p->threshold : default_threshold;
}

void Gamepads::set_vibration(int slot, double left, double right) {
  // Levels for an empty slot are dropped, and a pad connected later starts with its motors at 0.
  if (Pad* p = at(slot); p && p->connected) p->motors = Vibration{std::clamp(left, 0.0, 1.0), std::clamp(right, 0.0, 1.0)};
}

Vibration Gamepads::vibration(int slot) const {
  const Pad* p = at(slot);
  return p ? p->motors : Vibration{};
}

// --- Touch ---------------------------------------------------------------------------

void TouchScreen::touch_down(int device, double px, double py) {
  if (!valid(device)) return;
  touches_.down(static_cast<std::size_t>(device));
  // The position is stored along with the press, so the next latch does not test a new touch at
  // the place of an older one.
  touch_move(device, px, py);
}

void TouchScreen::touch_move(int device, double px, double py) {
  if (!valid(device)) return;
  x_[static_cast<std::size_t>(device)] = px;
  y_[static_cast<std::size_t>(device)] = py;
}

void TouchScreen::touch_up(int device) {
  // The position is left as it was, so it can still be read on the released frame, and a tap that
  // began and ended between two latches is still tested against the regions there.
  if (valid(device)) touches_.up(static_cast<std::size_t>(device));
}

void TouchScreen::latch() {
  // Comes first because the region test below reads this frame's held. The region keys are then
  // rebuilt from nothing, so a key drops once its touch leaves or its region is removed.
  touches_.latch();
  region_keys_.fill(false);
  for (const Region& r : regions_) {
    for (std::size_t d = 0; d < device_count; ++d) {
      // The left and top edges belong to the region, the right and bottom ones do not. With left 0
      // and width 100, a touch at 99.5 is inside and one at 100 is outside, so regions laid edge
      // to edge do not both react.
      if (touches_.held(d) && x_[d] >= r.left && x_[d] < r.right && y_[d] >= r.top && y_[d] < r.bottom) {
        region_keys_[static_cast<std::size_t>(r.key)] = true;
      }
    }
  }
}

bool TouchScreen::held(int device) const { return valid(device) && touches_.held(static_cast<std::size_t>(device)); }

bool TouchScreen::pressed(int device) const {
  return valid(device) && touches_.pressed(static_cast<std::size_t>(device));
}

bool TouchScreen::released(int device) const {
  return valid(device) && touches_.released(static_cast<std::size_t>(device));
}

double TouchScreen::x(int device) const { return valid(device) ? x_[static_cast<std::size_t>(device)] : 0; }
double TouchScreen::y(int device) const { return valid(device) ? y_[static_cast<std::size_t>(device)] : 0; }

TouchScreen::RegionId TouchScreen::add_region(double px, double py, double width, double height, int key) {
  // latch uses the key as an index into region_keys_, so only 1 to 255 may pass. An empty
  // rectangle could never hold a touch.
  if (key <= 0 || key >= Keyboard::key_count || width <= 0 || height <= 0) return -1;
  // clear_regions does not reset the counter, so an id from before it does not match a region
  // added afterwards.
  RegionId id = next_region_++;
  regions_.push_back(Region{id, px, py, px + width, py + height, key});
  return id;
}

void TouchScreen::remove_region(RegionId id) {
  // An unknown id, including the -1 of a refused region, removes nothing. A key the region held
  // stays in region_keys_ until the next latch.
  std::erase_if(regions_, [id](const Region& r) { return r.id == id; });
}

void TouchScreen::clear_regions() { regions_.clear(); }

}  // namespace rt
