/*
 * Copies pixels through the bounds-checked at and set, so paste drops what falls outside and crop
 * fills it with 0.
 */
#include "runtime/image.hpp"

namespace rt {

void Image::paste(const Image& from, int x, int y) {
  for (int j = 0; j < from.height; ++j) {
    for (int i = 0; i < from.width; ++i) set(x + i, y + j, from.at(i, j));
  }
}

Image Image::crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) out.set(i, j, at(x + i, y + j));
  }
  return out;
}

}  // namespace rt
