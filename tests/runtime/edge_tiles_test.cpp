/*
 * Checks both directions of the mapping between eight-neighbour masks and tile frames: edge_tile
 * reduces a mask to a frame, and edge_tile_pattern gives back the mask a frame stands for. One
 * test walks the frames and then all 256 masks, the other pins chosen masks to the pattern they
 * reduce to.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/edge_tiles.hpp"

namespace {

using namespace rt::edge;

TEST(EdgeTiles, FortySevenTilesEachStandingForItsOwnPattern) {
  std::set<unsigned> patterns;
  for (int frame = 0; frame < rt::edge_tile_count; ++frame) {
    const unsigned pattern = rt::edge_tile_pattern(frame);
    // The round trip only holds if a frame's pattern is already in reduced form, and it means that
    // two frames cannot share one.
    EXPECT_EQ(rt::edge_tile(pattern), frame) << "frame " << frame;
    patterns.insert(pattern);
  }
  EXPECT_EQ(patterns.size(), 47u);
  for (unsigned bits = 0; bits < 256; ++bits) {
    const int frame = rt::edge_tile(bits);
    ASSERT_GE(frame, 0);
    ASSERT_LT(frame, rt::edge_tile_count);
  }
}

TEST(EdgeTiles, TheTableOfNeighbourPatterns) {
  struct Case {
    const char* what;
    unsigned neighbours, pattern;
  };
  const Case cases[] = {
      {"a lone tile", 0, 0},
      {"deep inside a mass", 0xff, 0xff},
      {"a floor's top", e | s | w | se | sw, e | s | w | se | sw},
      {"a floor's top with air above its corners", e | s | w | se | sw | ne | nw, e | s | w | se | sw},
      {"a wall's left side", n | ne | e | se | s, n | ne | e | se | s},
      {"an outer corner, top left", e | s | se, e | s | se},
      {"an inner corner, top right", 0xff & ~ne, 0xff & ~ne},
      {"two inner corners below a notch", 0xff & ~ne & ~nw, 0xff & ~ne & ~nw},
      {"a corner neighbour alone does not count", ne | sw, 0},
      {"a one-tile ledge's middle", e | w, e | w},
      {"a ledge's left end", e, e},
  };
  for (const Case& c : cases) {
    // Comparing patterns keeps frame numbers out of the table. With ne | sw neither corner has the
    // sides next to it set, so both bits drop and the pattern is 0.
    EXPECT_EQ(rt::edge_tile_pattern(rt::edge_tile(c.neighbours)), c.pattern) << c.what;
  }
  EXPECT_NE(rt::edge_tile(0xff), rt::edge_tile(0xff & ~ne)) << "an inner corner has a tile of its own";
  EXPECT_NE(rt::edge_tile(e | s | se), rt::edge_tile(w | s | sw)) << "left and right corners differ";
  EXPECT_EQ(rt::edge_tile(0), 0) << "frame 0 is the lone tile, shown where no neighbours are known";
}

}  // namespace
