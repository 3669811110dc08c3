/*
 * Translates SDL events into calls on the runtime's keyboard, gamepads and touch screen.
 * handle_event() sorts events by type, looks codes up in the tables below and drops what has no
 * match. Pads and fingers carry SDL ids, which are mapped to small slot numbers that stay the same
 * while the pad is connected or the finger is down. Mouse and finger positions go through the
 * picture rectangle, so set_picture_rect() has to follow changes of the window. After each logic
 * frame end_frame() sends changed motor levels back to the pads.
 */
#include "platform/sdl/sdl_input.hpp"

#include <algorithm>
#include <utility>

#include "runtime/draw.hpp"

namespace sdl {

namespace {

// Keys that need an entry of their own, matched by layout keycode. Several keys may share a code,
// as both Enter keys do; vk_of() takes the first match.
constexpr std::pair<SDL_Keycode, int> key_table[] = {
    {SDLK_BACKSPACE, rt::vk::backspace},
    {SDLK_TAB, rt::vk::tab},
    {SDLK_RETURN, rt::vk::enter},
    {SDLK_KP_ENTER, rt::vk::enter},
    {SDLK_LSHIFT, rt::vk::shift},
    {SDLK_RSHIFT, rt::vk::shift},
    {SDLK_LCTRL, rt::vk::left_control},
    {SDLK_RCTRL, rt::vk::right_control},
    {SDLK_LALT, rt::vk::left_alt},
    {SDLK_RALT, rt::vk::right_alt},
    {SDLK_PAUSE, rt::vk::pause},
    {SDLK_CAPSLOCK, rt::vk::caps_lock},
    {SDLK_ESCAPE, rt::vk::escape},
    {SDLK_SPACE, rt::vk::space},
    {SDLK_PAGEUP, rt::vk::page_up},
    {SDLK_PAGEDOWN, rt::vk::page_down},
    {SDLK_END, rt::vk::end},
    {SDLK_HOME, rt::vk::home},
    {SDLK_LEFT, rt::vk::left},
    {SDLK_UP, rt::vk::up},
    {SDLK_RIGHT, rt::vk::right},
    {SDLK_DOWN, rt::vk::down},
    {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, rt::vk::insert},
    {SDLK_DELETE, rt::vk::del},
    {SDLK_LGUI, rt::vk::left_windows},
    {SDLK_RGUI, rt::vk::right_windows},
    {SDLK_APPLICATION, 93},
    {SDLK_KP_MULTIPLY, rt::vk::multiply},
    {SDLK_KP_PLUS, rt::vk::add},
    {SDLK_KP_MINUS, rt::vk::subtract},
    {SDLK_KP_PERIOD, rt::vk::decimal},
    {SDLK_KP_DIVIDE, rt::vk::divide},
    {SDLK_NUMLOCKCLEAR, rt::vk::num_lock},
    {SDLK_SCROLLLOCK, rt::vk::scroll_lock},
    {SDLK_MUTE, rt::vk::volume_mute},
    {SDLK_AUDIOMUTE, rt::vk::volume_mute},
    {SDLK_VOLUMEDOWN, rt::vk::volume_down},
    {SDLK_VOLUMEUP, rt::vk::volume_up},
    {SDLK_AUDIOPLAY, rt::vk::media_play},
    {SDLK_SEMICOLON, rt::vk::semicolon},
    {SDLK_EQUALS, rt::vk::equals},
    {SDLK_COMMA, rt::vk::comma},
    {SDLK_MINUS, rt::vk::minus},
    {SDLK_PERIOD, rt::vk::period},
    {SDLK_SLASH, rt::vk::slash},
    {SDLK_BACKQUOTE, rt::vk::grave},
    {SDLK_LEFTBRACKET, rt::vk::left_bracket},
    {SDLK_BACKSLASH, rt::vk::backslash},
    {SDLK_RIGHTBRACKET, rt::vk::right_bracket},
    {SDLK_QUOTE, rt::vk::apostrophe},
};

// The index is the digit, and vk_of() adds it to numpad_0, so the order must stay 0 to 9.
constexpr SDL_Keycode keypad_digits[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                         SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
// The index is added to f1, so the order must stay F1 to F12.
constexpr SDL_Keycode function_keys[] = {SDLK_F1, SDLK_F2, SDLK_F3,  SDLK_F4,  SDLK_F5,  SDLK_F6,
                                         SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};

// Buttons not listed here give nullopt from pad_button_of(), and their events are dropped.
constexpr std::pair<SDL_GameControllerButton, rt::PadButton> button_table[] = {
    {SDL_CONTROLLER_BUTTON_A, rt::PadButton::face1},
    {SDL_CONTROLLER_BUTTON_B, rt::PadButton::face2},
    {SDL_CONTROLLER_BUTTON_X, rt::PadButton::face3},
    {SDL_CONTROLLER_BUTTON_Y, rt::PadButton::face4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, rt::PadButton::shoulder_left},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, rt::PadButton::shoulder_right},
    {SDL_CONTROLLER_BUTTON_BACK, rt::PadButton::select},
    {SDL_CONTROLLER_BUTTON_START, rt::PadButton::start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, rt::PadButton::stick_left},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, rt::PadButton::stick_right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, rt::PadButton::dpad_up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, rt::PadButton::dpad_down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, rt::PadButton::dpad_left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, rt::PadButton::dpad_right},
};

constexpr std::pair<SDL_GameControllerAxis, rt::PadAxis> axis_table[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, rt::PadAxis::left_h},
    {SDL_CONTROLLER_AXIS_LEFTY, rt::PadAxis::left_v},
    {SDL_CONTROLLER_AXIS_RIGHTX, rt::PadAxis::right_h},
    {SDL_CONTROLLER_AXIS_RIGHTY, rt::PadAxis::right_v},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, rt::PadAxis::trigger_left},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, rt::PadAxis::trigger_right},
};

// Scales SDL's signed 16-bit axis values: 32767 becomes 1.0 and 16384 about 0.5.
constexpr double axis_full = 32767;
constexpr Uint32 longest_rumble_ms = 0xFFFF;

}  // namespace

// Tries the layout's keycode first and the physical position last, so a key the layout names keeps
// that name.
int vk_of(const SDL_Keysym& key) {
  SDL_Keycode k = key.sym;
  // SDL's letter keycodes are lower case and consecutive: SDLK_c is 2 past SDLK_a and gives 'C'.
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + static_cast<int>(k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + static_cast<int>(k - SDLK_0);
  for (int i = 0; i < 10; ++i) {
    if (k == keypad_digits[i]) return rt::vk::numpad_0 + i;
  }
  for (int i = 0; i < 12; ++i) {
    if (k == function_keys[i]) return rt::vk::f1 + i;
  }
  for (auto [sdl_key, code] : key_table) {
    if (k == sdl_key) return code;
  }
  // Reached when the keycode matched nothing, as with Cyrillic letters: the key in the Q position
  // then gives 'Q'.
  SDL_Scancode s = key.scancode;
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return 'A' + static_cast<int>(s - SDL_SCANCODE_A);
  // SDL orders the digit scancodes 1 to 9 and then 0, so 0 needs its own test.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return '1' + static_cast<int>(s - SDL_SCANCODE_1);
  if (s == SDL_SCANCODE_0) return '0';
  return rt::vk::none;
}

// Shift gets the same code here as from vk_of(), while Control and Alt have separate sided codes
// there; key() treats the two cases differently.
int shared_vk_of(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return rt::vk::shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return rt::vk::control;
    case SDLK_LALT:
    case SDLK_RALT: return rt::vk::alt;
    default: return rt::vk::none;
  }
}

std::optional<rt::PadButton> pad_button_of(Uint8 sdl_button) {
  for (auto [b, pad] : button_table) {
    if (b == sdl_button) return pad;
  }
  return std::nullopt;
}

std::optional<rt::PadAxis> pad_axis_of(Uint8 sdl_axis) {
  for (auto [a, pad] : axis_table) {
    if (a == sdl_axis) return pad;
  }
  return std::nullopt;
}

SdlInput::SdlInput(rt::Keyboard& keyboard, rt::Gamepads& pads, rt::TouchScreen& touch, rt::Log& log)
    : keyboard_(keyboard), pads_(pads), touch_(touch), log_(log) {}

// Controllers are closed while their subsystem is still running.
SdlInput::~SdlInput() {
  for (Pad& p : slots_) {
    if (p.controller) SDL_GameControllerClose(p.controller);
  }
  if (open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Only gamepads depend on this; when it fails, keyboard, mouse and touch events are still handled.
bool SdlInput::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log_.error(std::string("no gamepads: ") + SDL_GetError());
    return false;
  }
  open_ = true;
  return true;
}

void SdlInput::set_picture_rect(const SDL_Rect& picture, int window_width, int window_height) {
  picture_ = picture;
  // Kept at 1 or more, so a window reported with no size still has a usable extent.
  window_w_ = std::max(1, window_width);
  window_h_ = std::max(1, window_height);
}

// Shifts by the picture's left edge, then scales. With the picture at x 100 and 1280 wide, window
// x 740 gives half of screen_width. Points on the bars fall outside 0 to screen_width and are not
// clamped.
double SdlInput::screen_x(double window_x) const {
  return (window_x - picture_.x) * rt::screen_width / std::max(1, picture_.w);
}

double SdlInput::screen_y(double window_y) const {
  return (window_y - picture_.y) * rt::screen_height / std::max(1, picture_.h);
}

void SdlInput::handle_event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Repeats from a held key are dropped, so one press is one key_down.
      if (!e.key.repeat) key(e.key, true);
      break;
    case SDL_KEYUP:
      key(e.key, false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int code = e.button.button == SDL_BUTTON_LEFT     ? rt::vk::mouse_left
                 : e.button.button == SDL_BUTTON_RIGHT  ? rt::vk::mouse_right
                 : e.button.button == SDL_BUTTON_MIDDLE ? rt::vk::mouse_middle
                                                        : rt::vk::none;
      if (code == rt::vk::none) break;
      if (down) {
        keyboard_.key_down(code);
      } else {
        keyboard_.key_up(code);
      }
      // Real touches already arrive as fingers; only a real mouse stands in for one.
      if (mouse_as_touch_ && code == rt::vk::mouse_left && e.button.which != SDL_TOUCH_MOUSEID) {
        if (down) {
          touch_.touch_down(0, screen_x(e.button.x), screen_y(e.button.y));
        } else {
          touch_.touch_up(0);
        }
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // Motion is passed on whether or not a button is held. Mouse events that SDL makes out of
      // touches are skipped, since the finger cases handle those.
      if (mouse_as_touch_ && e.motion.which != SDL_TOUCH_MOUSEID) touch_.touch_move(0, screen_x(e.motion.x), screen_y(e.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may claim a device; motion or release of an unknown finger gives
      // -1 and is ignored.
      int device = finger_device(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (device < 0) break;
      // SDL gives finger positions as fractions of the window, so they become window pixels before
      // the picture mapping.
      double x = screen_x(static_cast<double>(e.tfinger.x) * window_w_);
      double y = screen_y(static_cast<double>(e.tfinger.y) * window_h_);
      if (e.type == SDL_FINGERDOWN) {
        touch_.touch_down(device, x, y);
      } else if (e.type == SDL_FINGERMOTION) {
        touch_.touch_move(device, x, y);
      } else {
        // touch_up() takes no position, so the release point is sent as a last move.
        touch_.touch_move(device, x, y);
        touch_.touch_up(device);
        // Frees the device number for the next finger.
        fingers_[static_cast<std::size_t>(device)].used = false;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      pad_added(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      pad_removed(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int slot = slot_of(e.cbutton.which);
      std::optional<rt::PadButton> b = pad_button_of(e.cbutton.button);
      // Events from a pad without a slot, such as one refused when all were taken, end here.
      if (slot < 0 || !b) break;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        pads_.button_down(slot, *b);
      } else {
        pads_.button_up(slot, *b);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int slot = slot_of(e.caxis.which);
      std::optional<rt::PadAxis> a = pad_axis_of(e.caxis.axis);
      if (slot >= 0 && a) pads_.set_axis(slot, *a, e.caxis.value / axis_full);
      break;
    }
    default:
      break;
  }
}

// Sends up to two codes per key: its own and the one shared by both sides. held_sided_ records
// which sided keys are down, so that releasing one side does not release a shared code the other
// still holds.
void SdlInput::key(const SDL_KeyboardEvent& e, bool down) {
  int code = vk_of(e.keysym);
  int shared = shared_vk_of(e.keysym.sym);
  if (down) {
    // The shared code first, so the last key is the one with a name of its own.
    if (shared != rt::vk::none) {
      keyboard_.key_down(shared);
      if (std::find(held_sided_.begin(), held_sided_.end(), e.keysym.sym) == held_sided_.end()) {
        held_sided_.push_back(e.keysym.sym);
      }
    }
    if (code != rt::vk::none) keyboard_.key_down(code);
    return;
  }
  // Removed before the search below, which must find only the other side.
  std::erase(held_sided_, e.keysym.sym);
  // A code both sides share stays down while either side is.
  bool other_side_down = shared != rt::vk::none && std::any_of(held_sided_.begin(), held_sided_.end(), [&](SDL_Keycode k) {
                           return shared_vk_of(k) == shared;
                         });
  // With both Shifts held, releasing the left sends nothing, as its only code is the shared one;
  // releasing the right then sends the key_up.
  if (code != rt::vk::none && !(code == shared && other_side_down)) keyboard_.key_up(code);
  // For Control or Alt the sided code has already gone up; the shared one follows when the last
  // side is released.
  if (shared != rt::vk::none && code != shared && !other_side_down) keyboard_.key_up(shared);
}

void SdlInput::pad_added(int device_index) {
  if (!SDL_IsGameController(device_index)) return;
  // The added event carries a device index, while later events carry an instance id, so the id is
  // what gets stored.
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // A pad that already has a slot is not opened a second time.
  if (slot_of(id) >= 0) return;
  int slot = pads_.free_slot();
  if (slot < 0) {
    log_.once("four pads are in use: a further pad is not read");
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (!controller) {
    log_.error(std::string("a pad could not be opened: ") + SDL_GetError());
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  // Starts with a fresh record of sent motor levels, so nothing carries over from an earlier pad
  // in this slot.
  slots_[static_cast<std::size_t>(slot)] = Pad{controller, id, {}};
  pads_.connect(slot);
  log_.debug("pad " + std::to_string(slot) + " connected: " + (name ? name : "pad"));
}

void SdlInput::pad_removed(SDL_JoystickID id) {
  int slot = slot_of(id);
  if (slot < 0) return;
  Pad& p = slots_[static_cast<std::size_t>(slot)];
  SDL_GameControllerClose(p.controller);
  // Clearing the controller pointer makes slot_of() pass over this slot.
  p = Pad{};
  pads_.disconnect(slot);
  log_.debug("pad " + std::to_string(slot) + " disconnected");
}

// Linear search over the occupied slots; -1 means the pad is not being read.
int SdlInput::slot_of(SDL_JoystickID id) const {
  for (int s = 0; s < rt::Gamepads::slot_count; ++s) {
    if (slots_[static_cast<std::size_t>(s)].controller && slots_[static_cast<std::size_t>(s)].id == id) return s;
  }
  return -1;
}

// Looks for the finger's present device first, so one finger never holds two. With claim set, a
// new finger takes the lowest free device: if 0 and 2 are in use, it gets 1.
int SdlInput::finger_device(SDL_FingerID id, bool claim) {
  for (int d = 0; d < rt::TouchScreen::device_count; ++d) {
    const Finger& f = fingers_[static_cast<std::size_t>(d)];
    if (f.used && f.id == id) return d;
  }
  if (!claim) return -1;
  for (int d = 0; d < rt::TouchScreen::device_count; ++d) {
    Finger& f = fingers_[static_cast<std::size_t>(d)];
    if (!f.used) {
      f = Finger{true, id};
      return d;
    }
  }
  return -1;  // a fifth finger is not read
}

void SdlInput::end_frame() {
  for (int s = 0; s < rt::Gamepads::slot_count; ++s) {
    Pad& p = slots_[static_cast<std::size_t>(s)];
    rt::Vibration want = pads_.vibration(s);
    // Sends only changes, so steady levels cost no call to the controller each frame.
    if (!p.controller || (want.left == p.sent.left && want.right == p.sent.right)) continue;
    // Expects levels from 0 to 1: 0.5 becomes 32767 and 1.0 becomes 65535, the top of a Uint16.
    auto level = [](double v) { return static_cast<Uint16>(v * 0xFFFF); };
    // A new call replaces the rumble in progress, and two zero levels stop it.
    SDL_GameControllerRumble(p.controller, level(want.left), level(want.right), longest_rumble_ms);
    p.sent = want;
  }
}

}  // namespace sdl
