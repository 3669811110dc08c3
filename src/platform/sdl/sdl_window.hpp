#pragma once
#include <memory>
#include <string>

#include "runtime/log.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace sdl {

// Where the picture is shown: a window with its renderer, or (headless) a software
// renderer over a picture in memory that needs no display at all.
class Display {
 public:
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // A window sized to the largest whole multiple of the picture the desktop holds, centred,
  // with vsync where the driver offers it. Nothing, with the reason, when video cannot start.
  static std::unique_ptr<Display> open_window(const std::string& title, bool fullscreen, rt::Log& log, std::string& why);
  static std::unique_ptr<Display> open_offscreen(std::string& why);

  SDL_Renderer* renderer() const { return renderer_; }
  bool windowed() const { return window_ != nullptr; }
  bool vsync() const { return vsync_; }
  // Where the picture lies in the window, in window pixels, and the window's size.
  SDL_Rect picture_rect(int& window_width, int& window_height) const;
  // Shows the picture scaled by a whole factor, centred with black bars.
  void present(SDL_Texture* picture);

  bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool on);  // the desktop's full screen, not a mode change
  void set_window_size(int width, int height);
  // The game's asked-for window size, followed each time it changes (in a window; full screen
  // leaves the request for later), so the player's own resizing holds in between.
  void follow_size_request(int width, int height);
  void centre();
  // The window's own events (size changes); true when the event was the window's.
  bool handle(const SDL_Event& event);

 private:
  Display() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* offscreen_ = nullptr;
  bool fullscreen_ = false;
  bool video_ = false;
  bool vsync_ = false;
  int requested_width_ = 0, requested_height_ = 0;
};

}  // namespace sdl
