#pragma once
#include <array>
#include <cstdint>

namespace rt {

// Edge and corner tiles for laid-out terrain. A tile's neighbours are eight bits, one per
// direction, set where a tile of the same terrain lies. A corner neighbour only counts where
// both sides next to it are filled too, which leaves 47 tiles: every floor top, wall side,
// outer and inner corner. A sprite painted with motion=edges has these as its frames.
namespace edge {
constexpr unsigned n = 1, ne = 2, e = 4, se = 8, s = 16, sw = 32, w = 64, nw = 128;
}
constexpr int edge_tile_count = 47;

// The frame for a set of neighbours (any eight bits).
int edge_tile(unsigned neighbours);

// The neighbours a frame stands for, with the corners that do not count left out.
unsigned edge_tile_pattern(int frame);

}  // namespace rt
