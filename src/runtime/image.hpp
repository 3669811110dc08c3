#pragma once
#include <cstdint>
#include <vector>

namespace rt {

// A picture in memory, pixels row by row as 0xAARRGGBB.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  std::uint32_t at(int x, int y) const { return inside(x, y) ? pixels[index(x, y)] : 0; }
  void set(int x, int y, std::uint32_t argb) {
    if (inside(x, y)) pixels[index(x, y)] = argb;
  }
  // Copies the picture in with its top-left corner at (x, y), pixel for pixel.
  void paste(const Image& from, int x, int y);
  // The part of the picture at (x, y) of the given size.
  Image crop(int x, int y, int w, int h) const;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
};

constexpr std::uint32_t argb(int r, int g, int b, int a = 255) {
  return (static_cast<std::uint32_t>(a) << 24) | (static_cast<std::uint32_t>(r) << 16) |
         (static_cast<std::uint32_t>(g) << 8) | static_cast<std::uint32_t>(b);
}
constexpr int alpha_of(std::uint32_t c) { return static_cast<int>(c >> 24); }

}  // namespace rt
