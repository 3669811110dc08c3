/*
 * Sets up a renderer for a window or for an off-screen surface, and shows the finished picture
 * scaled and letterboxed in the window. Both open functions fill a Display step by step and return
 * null with a reason on failure, leaving the destructor to release whatever was already made. An
 * off-screen Display has no window, so presenting, sizing, centring and fullscreen do nothing
 * there. The letterbox is computed afresh from the current size whenever it is needed.
 */
#include "platform/sdl/sdl_window.hpp"

#include <SDL.h>

#include "platform/sdl/letterbox.hpp"
#include "runtime/draw.hpp"

namespace sdl {

namespace {
constexpr int picture_width = static_cast<int>(rt::screen_width);
constexpr int picture_height = static_cast<int>(rt::screen_height);
}  // namespace

// The renderer goes first, because it draws into the window or the surface freed after it. Video
// is shut down only if this object started it.
Display::~Display() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (offscreen_) SDL_FreeSurface(offscreen_);
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<Display> Display::open_window(const std::string& title, bool fullscreen, rt::Log& log, std::string& why) {
  std::unique_ptr<Display> d(new Display());
  // Set before the renderer makes textures, since SDL reads the scale quality when a texture is
  // created.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  d->video_ = true;
  // Twice the picture's size stands if the desktop size cannot be read.
  int w = picture_width * 2, h = picture_height * 2;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) window_size_for(desktop.w, desktop.h, picture_width, picture_height, w, h);
  d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!d->window_) {
    why = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(d->window_, picture_width / 2, picture_height / 2);
  d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                      SDL_RENDERER_TARGETTEXTURE);
  if (!d->renderer_) {
    log.debug(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
    // The second attempt does not ask for vsync, but still needs target textures, because the
    // picture is one.
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!d->renderer_) {
    why = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(d->renderer_, &info) == 0) {
    // Records what the renderer reports, not what was asked for.
    d->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log.debug(std::string("renderer ") + info.name + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
  }
  // Last, because it needs the window; if SDL refuses, the window simply stays windowed and
  // opening still succeeds.
  d->set_fullscreen(fullscreen);
  return d;
}

std::unique_ptr<Display> Display::open_offscreen(std::string& why) {
  std::unique_ptr<Display> d(new Display());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The software renderer does not own this surface, so the Display keeps it and frees it itself.
  d->offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, picture_width, picture_height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (d->offscreen_) d->renderer_ = SDL_CreateSoftwareRenderer(d->offscreen_);
  if (!d->renderer_) {
    why = std::string("cannot draw off screen: ") + SDL_GetError();
    return nullptr;
  }
  return d;
}

// Works in window units, while present works in output pixels. On a high-DPI display the two
// differ, for example 1280×720 against 2560×1440, so this rectangle does not fit drawing there.
SDL_Rect Display::picture_rect(int& window_width, int& window_height) const {
  window_width = window_height = 0;
  if (window_) SDL_GetWindowSize(window_, &window_width, &window_height);
  Letterbox box = fit_picture(window_width, window_height, picture_width, picture_height);
  return SDL_Rect{box.x, box.y, box.width, box.height};
}

void Display::present(SDL_Texture* picture) {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Letterbox box = fit_picture(w, h, picture_width, picture_height);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Paints the bars around the picture as well as the area behind it.
  SDL_RenderClear(renderer_);
  SDL_Rect dst{box.x, box.y, box.width, box.height};
  // Copied without blending, since subtract can leave the picture's alpha below 255 and the black
  // behind would then darken it. The blend mode is put back after the copy.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(picture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture, 255);
  SDL_RenderCopy(renderer_, picture, nullptr, &dst);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_RenderPresent(renderer_);
}

void Display::set_fullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  // The flag follows SDL's answer, so after a failure the same request can be tried again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Display::set_window_size(int width, int height) {
  if (window_ && !fullscreen_) SDL_SetWindowSize(window_, width, height);
}

void Display::follow_size_request(int width, int height) {
  // Acts on a changed request only, so repeating 1280×720 every frame does not undo a resize by
  // the player. In fullscreen the request is not recorded, so one repeated after leaving it still
  // takes effect.
  if (!window_ || fullscreen_ || (width == requested_width_ && height == requested_height_)) return;
  requested_width_ = width;
  requested_height_ = height;
  set_window_size(width, height);
}

void Display::centre() {
  if (window_ && !fullscreen_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool Display::handle(const SDL_Event& event) {
  // Events for another window, or without a window here, are left to other handlers.
  if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_)) return false;
  // The letterbox is worked out afresh at every present; a size change only needs a redraw.
  return true;
}

}  // namespace sdl
