#pragma once
#include <SDL.h>

#include "platform/sdl/sdl_loop.hpp"

#include <array>
#include <optional>
#include <vector>

#include "runtime/input.hpp"
#include "runtime/log.hpp"

namespace sdl {

// The virtual-key code of a key, 0 for a key the game has no code for. Letters and
// digits follow the layout; on a layout without Latin letters their position counts.
int vk_of(const SDL_Keysym& key);
// For a sided modifier (left or right Shift, Control, Alt) the code both sides share.
int shared_vk_of(SDL_Keycode key);
std::optional<rt::PadButton> pad_button_of(Uint8 sdl_button);
std::optional<rt::PadAxis> pad_axis_of(Uint8 sdl_axis);

// Turns SDL's events into the runtime's keyboard, pads and touch screen. The runtime
// latches them at the start of each frame; end_frame() sends the pads' motor levels.
class SdlInput : public InputHandler {
 public:
  SdlInput(rt::Keyboard& keyboard, rt::Gamepads& pads, rt::TouchScreen& touch, rt::Log& log);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens the game-controller subsystem; pads already plugged in arrive as events.
  bool open();
  // With --mobile on a desktop the mouse is touch device 0 as well.
  void set_mouse_as_touch(bool on) { mouse_as_touch_ = on; }
  // Where the 640×360 picture lies in the window, in window pixels.
  void set_picture_rect(const SDL_Rect& picture, int window_width, int window_height);

  void handle_event(const SDL_Event& event) override;
  void end_frame() override;

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    rt::Vibration sent;
  };
  struct Finger {
    bool used = false;
    SDL_FingerID id = 0;
  };
  void key(const SDL_KeyboardEvent& e, bool down);
  void pad_added(int device_index);
  void pad_removed(SDL_JoystickID id);
  int slot_of(SDL_JoystickID id) const;
  int finger_device(SDL_FingerID id, bool claim);
  // Window pixels to the screen layer.
  double screen_x(double window_x) const;
  double screen_y(double window_y) const;

  rt::Keyboard& keyboard_;
  rt::Gamepads& pads_;
  rt::TouchScreen& touch_;
  rt::Log& log_;
  bool open_ = false;
  bool mouse_as_touch_ = false;
  std::array<Pad, rt::Gamepads::slot_count> slots_{};
  std::array<Finger, rt::TouchScreen::device_count> fingers_{};
  std::vector<SDL_Keycode> held_sided_;  // sided modifiers down now
  SDL_Rect picture_{0, 0, 640, 360};
  int window_w_ = 640, window_h_ = 360;
};

}  // namespace sdl
