#include <gtest/gtest.h>

#include "world/fire_effects.hpp"
#include "world_room.hpp"

namespace {

using FireEffects = test::WorldRoom;

// s_fire_effect and s_surgeon_fire play 5 frames at a quarter of a frame a step: 20 frames.
constexpr int animation_frames = 20;

int frames_until_gone(test::GameHarness& h, const rt::Instance& in) {
  const rt::InstanceId id = in.id();
  for (int f = 1; f <= 100; ++f) {
    h.step();
    if (!h.game.find(id)) return f;
  }
  return -1;
}

TEST_F(FireEffects, AFlameRisesSlowlyAndIsGoneWithItsAnimation) {
  for (int i = 0; i < 20; ++i) {
    auto& flame = make<o_fire_effect>(100, 100, "Effects");
    EXPECT_DOUBLE_EQ(flame.direction(), 90);
    EXPECT_GE(flame.speed(), 0.4);
    EXPECT_LE(flame.speed(), 1);
  }
  auto& flame = make<o_fire_effect>(100, 100, "Effects");
  const double speed = flame.speed();
  h.step();
  EXPECT_NEAR(flame.y, 100 - speed, 1e-9);
  EXPECT_EQ(frames_until_gone(h, flame) + 1, animation_frames);
}

// The creator sets the way after making it; the flame waits a frame for that, then flies.
TEST_F(FireEffects, AnAimedFlameWaitsAFrameThenFliesTheWayItWasGiven) {
  auto& fresh = make<o_surgeon_fire>(100, 100, "Effects");
  EXPECT_DOUBLE_EQ(fresh.dir, 90);
  EXPECT_GE(fresh.spd, 0.5);
  EXPECT_LE(fresh.spd, 1.5);
  fresh.dir = 180;
  fresh.spd = 2;
  h.step();
  EXPECT_DOUBLE_EQ(fresh.x, 98);
  EXPECT_DOUBLE_EQ(fresh.y, 100);
  h.step();
  EXPECT_DOUBLE_EQ(fresh.x, 96);
  EXPECT_EQ(frames_until_gone(h, fresh) + 2, animation_frames);
}

}  // namespace
