#pragma once
#include <functional>
#include <vector>

#include "runtime/frame_clock.hpp"
#include "runtime/world.hpp"

union SDL_Event;

namespace sdl {

class Display;
class PictureRenderer;

// What an input backend plugs into the loop: every SDL event as it comes, and the start and
// end of every logic frame.
class InputHandler {
 public:
  virtual ~InputHandler() = default;
  virtual void handle_event(const SDL_Event& event) = 0;
  virtual void begin_frame() {}  // before the world's frame
  virtual void end_frame() {}    // after it
};

struct LoopSettings {
  long frames = -1;      // stop after this many frames; -1 runs until the window closes
  bool realtime = true;  // false: frames back to back, as a headless run wants
};

// The main loop. Game logic runs at a fixed 60 frames a second whatever the display does;
// every frame that ran is drawn into the picture, and the picture is shown once per pass
// that ran frames.
class GameLoop {
 public:
  GameLoop(rt::World& world, Display* display, PictureRenderer* renderer);

  void add_input(InputHandler& handler) { inputs_.push_back(&handler); }
  // Runs after every logic frame, before the picture is drawn.
  std::function<void()> after_frame;

  // The number of frames run.
  long run(const LoopSettings& settings);
  // Pictures shown in the window so far.
  long presents() const { return presents_; }

 private:
  void poll_events();
  void logic_frame();
  void show();
  void write_world_pictures();

  rt::World& world_;
  Display* display_;
  PictureRenderer* renderer_;
  std::vector<InputHandler*> inputs_;
  rt::FrameClock clock_;
  bool quit_ = false;
  bool redraw_ = false;
  long presents_ = 0;
};

}  // namespace sdl
