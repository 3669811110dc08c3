/*
 * Builds one table on first use, listing in rising order the neighbour patterns that corner
 * reduction leaves unchanged, then looks up both ways in it: neighbour bits to frame, and frame to
 * bits.
 */
#include "runtime/edge_tiles.hpp"

#include <algorithm>

namespace rt {

namespace {

// Drops each corner bit whose two sides are not both set: it cannot change the picture.
unsigned reduced(unsigned bits) {
  using namespace edge;
  bits &= 0xffu;
  const auto keep = [&](unsigned corner, unsigned a, unsigned b) {
    if ((bits & a) == 0 || (bits & b) == 0) bits &= ~corner;
  };
  keep(ne, n, e);
  keep(se, s, e);
  keep(sw, s, w);
  keep(nw, n, w);
  return bits;
}

struct Table {
  std::array<unsigned, edge_tile_count> patterns{};
  std::array<std::uint8_t, 256> frame_of{};

  Table() {
    int count = 0;
    for (unsigned bits = 0; bits < 256; ++bits) {
      // Rising order numbers the frames: 0 is frame 0 and n alone is frame 1. Bits 3, n with ne,
      // lose the corner and share frame 1.
      if (reduced(bits) == bits) patterns[static_cast<std::size_t>(count++)] = bits;
    }
    for (unsigned bits = 0; bits < 256; ++bits) {
      const auto* at = std::find(patterns.begin(), patterns.end(), reduced(bits));
      frame_of[bits] = static_cast<std::uint8_t>(at - patterns.begin());
    }
  }
};

const Table& table() {
  static const Table t;
  return t;
}

}  // namespace

int edge_tile(unsigned neighbours) { return table().frame_of[neighbours & 0xffu]; }

unsigned edge_tile_pattern(int frame) {
  return table().patterns[static_cast<std::size_t>(std::clamp(frame, 0, edge_tile_count - 1))];
}

}  // namespace rt
