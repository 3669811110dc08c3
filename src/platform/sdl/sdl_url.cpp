/*
 * Opens an address through SDL_OpenURL; a failure reaches only the log.
 */
#include "platform/sdl/sdl_url.hpp"

#include <SDL.h>

namespace sdl {

void open_url(const std::string& url, rt::Log& log) {
  if (SDL_OpenURL(url.c_str()) != 0) log.error("cannot open " + url + ": " + SDL_GetError());
}

}  // namespace sdl
