/*
 * Places a picture in a window and picks a window size for it, preferring whole-number scales so
 * that each picture pixel covers an equal block.
 */
#include "platform/sdl/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace sdl {

Letterbox fit_picture(int window_width, int window_height, int picture_width, int picture_height) {
  Letterbox box;
  if (window_width <= 0 || window_height <= 0 || picture_width <= 0 || picture_height <= 0) return box;
  // Integer division keeps this whole: a 1000x700 window and a 640x360 picture give 1, so x is 180
  // and y is 170.
  int whole = std::min(window_width / picture_width, window_height / picture_height);
  if (whole >= 1) {
    box.scale = whole;
    box.width = picture_width * whole;
    box.height = picture_height * whole;
  } else {
    // With whole at 0 the tighter side decides: 320x200 gives min(0.5, 0.56), so the box is
    // 320x180 with y at 10.
    box.scale = std::min(static_cast<double>(window_width) / picture_width,
                         static_cast<double>(window_height) / picture_height);
    box.width = std::max(1, static_cast<int>(std::floor(picture_width * box.scale)));
    box.height = std::max(1, static_cast<int>(std::floor(picture_height * box.scale)));
  }
  box.x = (window_width - box.width) / 2;
  box.y = (window_height - box.height) / 2;
  return box;
}

void window_size_for(int desktop_width, int desktop_height, int picture_width, int picture_height, int& width,
                     int& height) {
  // Leave room for the title bar, the panels and the frame.
  constexpr int frame_room = 96;
  // Needs non-zero picture sides. A 1920x1080 desktop gives min(1824/640, 984/360) = 2 for
  // 640x360, hence 1280x720.
  int factor = std::min((desktop_width - frame_room) / picture_width, (desktop_height - frame_room) / picture_height);
  factor = std::max(1, factor);
  width = picture_width * factor;
  height = picture_height * factor;
}

}  // namespace sdl
