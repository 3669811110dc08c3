#include "world/cannon.hpp"

#include <gtest/gtest.h>

#include "player/player_doubles.hpp"
#include "player/player_room.hpp"

namespace {

using test::FlatRoom;
using test::stand_y;

// 4 s after it is made the cannon fires the figure from its mouth, shakes the screen and
// booms, then recoils 48 px over 12 frames.
TEST(Cannon, ItFiresAfterFourSecondsAndRecoils) {
  FlatRoom r;
  r.start(100, stand_y);
  auto& cannon = r.game.create<o_cannon>(200, 200, "Instances");
  r.step(static_cast<int>(o_cannon::fire_frames) - 1);
  EXPECT_EQ(r.game.first<o_player_cannon>(), nullptr);
  EXPECT_EQ(cannon.x, 200);
  r.step();
  const o_player_cannon* shot = r.game.first<o_player_cannon>();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->hspeed(), o_player_cannon::launch_hspeed);
  EXPECT_DOUBLE_EQ(shot->vspeed(), o_player_cannon::launch_vspeed + o_player_cannon::launch_gravity);
  EXPECT_EQ(shot->layer(), cannon.layer());
  r.step(20);
  EXPECT_EQ(cannon.x, 200 - o_cannon::recoil);
}

}  // namespace
