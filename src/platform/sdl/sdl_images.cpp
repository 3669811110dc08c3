/*
 * Converts between SDL surfaces and the runtime's images, and builds PNG loading and saving on
 * top. ARGB8888 is the common format both ways, so pixels are copied as they are, four bytes each.
 * Failures come back as an empty result or false with a message.
 */
#include "platform/sdl/sdl_images.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace sdl {

// Works on a converted copy, so the caller still owns and frees the surface passed in. A failed
// conversion gives an empty image, which load_png() recognises by its width of 0.
rt::Image image_from_surface(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return {};
  rt::Image img(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are copied one at a time because a surface's pitch can be larger than width * 4.
    const auto* row = static_cast<const unsigned char*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch;
    std::memcpy(&img.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width)], row,
                static_cast<std::size_t>(img.width) * 4);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return img;
}

SDL_Surface* surface_from_image(const rt::Image& image) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < image.height; ++y) {
    auto* row = static_cast<unsigned char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    std::memcpy(row, &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)],
                static_cast<std::size_t>(image.width) * 4);
  }
  SDL_UnlockSurface(s);
  return s;
}

std::optional<rt::Image> load_png(const std::string& path, std::string& message) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    message = std::string("cannot read it as a picture: ") + IMG_GetError();
    return std::nullopt;
  }
  rt::Image img = image_from_surface(s);
  SDL_FreeSurface(s);
  if (img.width == 0) {
    message = "cannot convert its pixels";
    return std::nullopt;
  }
  return img;
}

bool save_png(const rt::Image& image, const std::string& path, std::string& message) {
  SDL_Surface* s = surface_from_image(image);
  if (!s) {
    message = SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  // Freed before the result is checked, so both outcomes release it.
  SDL_FreeSurface(s);
  if (rc != 0) {
    message = std::string("cannot write ") + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace sdl
