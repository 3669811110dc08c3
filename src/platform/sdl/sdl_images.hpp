#pragma once
#include <optional>
#include <string>

#include "runtime/image.hpp"

struct SDL_Surface;

namespace sdl {

// PNG files through SDL_image, as the runtime's pictures.
std::optional<rt::Image> load_png(const std::string& path, std::string& message);
bool save_png(const rt::Image& image, const std::string& path, std::string& message);

rt::Image image_from_surface(SDL_Surface* surface);
// A new surface holding the picture (ARGB8888); the caller frees it.
SDL_Surface* surface_from_image(const rt::Image& image);

}  // namespace sdl
