#include "platform/sdl/sdl_loop.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_images.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace sdl {

GameLoop::GameLoop(rt::World& world, Display* display, PictureRenderer* renderer)
    : world_(world), display_(display), renderer_(renderer) {}

void GameLoop::poll_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (display_ && display_->handle(e)) redraw_ = true;
    // Keys, pads, touch and the mouse belong to the input backends.
    for (InputHandler* h : inputs_) h->handle_event(e);
  }
}

void GameLoop::logic_frame() {
  for (InputHandler* h : inputs_) h->begin_frame();
  world_.step();
  for (InputHandler* h : inputs_) h->end_frame();
  if (after_frame) after_frame();
}

void GameLoop::show() {
  if (!world_.world_pictures.empty()) write_world_pictures();
  if (!renderer_) return;
  renderer_->render(world_.draw, world_.view, world_.sprites);
}

void GameLoop::write_world_pictures() {
  std::optional<rt::Image> shot;
  if (renderer_) {
    renderer_->render(world_.draw, world_.view, world_.sprites, true);
    shot = renderer_->read_picture();
  }
  for (const std::string& path : world_.world_pictures) {
    std::string why;
    if (!shot) {
      world_.log.error("no picture to write to " + path);
    } else if (!save_png(*shot, path, why)) {
      world_.log.error(why);
    }
  }
  world_.world_pictures.clear();
}

long GameLoop::run(const LoopSettings& settings) {
  long ran = 0;
  auto more = [&] { return !quit_ && !world_.ended() && (settings.frames < 0 || ran < settings.frames); };
  if (!settings.realtime) {
    while (more()) {
      logic_frame();
      ++ran;
      show();
    }
    return ran;
  }
  const double ticks_per_second = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (more()) {
    poll_events();
    Uint64 now = SDL_GetPerformanceCounter();
    int due = clock_.advance(static_cast<double>(now - last) / ticks_per_second);
    last = now;
    // Every frame is drawn, shown or not, so surfaces miss nothing drawn into them.
    for (int i = 0; i < due && more(); ++i) {
      logic_frame();
      ++ran;
      show();
    }
    // A picture is shown once for the frames that made it (or again after a window event);
    // with nothing new to show the loop sleeps until the next frame is due, whether or not
    // the driver's vsync would have paced it.
    if ((due > 0 || redraw_) && display_ && renderer_) {
      display_->present(renderer_->picture());
      ++presents_;
      redraw_ = false;
    } else if (due == 0) {
      SDL_Delay(static_cast<Uint32>(std::max(1.0, clock_.until_next() * 1000)));
    }
  }
  return ran;
}

}  // namespace sdl
