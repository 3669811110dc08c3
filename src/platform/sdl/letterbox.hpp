#pragma once

namespace sdl {

// Where the picture goes in the window: scaled by the largest whole factor that fits, centred,
// bars round it. A window smaller than the picture gets it shrunk to fit, keeping its shape.
struct Letterbox {
  double scale = 1;
  int x = 0, y = 0, width = 0, height = 0;
};

Letterbox fit_picture(int window_width, int window_height, int picture_width, int picture_height);

// The window size for a picture at the largest whole factor that fits inside a desktop of the
// given size with room for its frame; at least the picture's own size.
void window_size_for(int desktop_width, int desktop_height, int picture_width, int picture_height, int& width,
                     int& height);

}  // namespace sdl
