#pragma once
#include <memory>
#include <string>

#include "platform/sdl/sdl_loop.hpp"
#include "runtime/command_line.hpp"
#include "runtime/world.hpp"

namespace sdl {

class Display;
class PictureRenderer;
class TtfFonts;

// The SDL side of one run: fonts, the window (or the off-screen picture for a headless
// screenshot), the painted sprite atlas, the loop and the last frame's screenshot.
class App {
 public:
  App(rt::World& world, rt::RunOptions options, std::string assets_folder);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Starts SDL and opens what the options ask for; false, with the reason, when it cannot.
  bool open(std::string& why);
  // Runs the loop; false, with the reason, when the screenshot could not be written.
  bool run(std::string& why);

  GameLoop& loop() { return *loop_; }
  Display* display() { return display_.get(); }
  // Pages of the sprite atlas painted at open; none without a picture.
  int atlas_pages() const { return atlas_pages_; }

 private:
  rt::World& world_;
  rt::RunOptions options_;
  std::string assets_;
  bool sdl_started_ = false;
  int atlas_pages_ = 0;
  std::unique_ptr<Display> display_;
  std::unique_ptr<TtfFonts> ttf_;
  std::unique_ptr<PictureRenderer> picture_;
  std::unique_ptr<GameLoop> loop_;
};

}  // namespace sdl
