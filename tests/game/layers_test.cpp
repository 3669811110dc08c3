#include <gtest/gtest.h>

#include "world/world_room.hpp"

namespace {

using Layers = test::WorldRoom;

// Layer names are matched exactly: "objects" in lower case is a layer of its own, with its own
// depth, and stopping "Objects" leaves what stands on it running.
TEST_F(Layers, LowerCaseObjectsIsALayerOfItsOwn) {
  rt::Instance& lower = game.create(game.types.id_of<o_player>(), 100, 100, "objects");
  rt::Instance& upper = game.create(game.types.id_of<o_player>(), 200, 100, "Objects");
  EXPECT_EQ(lower.layer(), "objects");
  EXPECT_EQ(upper.layer(), "Objects");
  EXPECT_DOUBLE_EQ(game.ensure_layer("objects").depth, 50);
  EXPECT_DOUBLE_EQ(game.ensure_layer("Objects").depth, 0);
  game.deactivate_layer("Objects");
  EXPECT_TRUE(lower.active());
  EXPECT_FALSE(upper.active());
}

}  // namespace
