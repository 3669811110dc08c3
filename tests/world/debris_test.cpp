/*
 * Steps a room frame by frame to pin down how loose pieces fly, settle, fade and disappear. Launch
 * values are checked as ranges, and those that an exact sum or path depends on are then
 * overwritten. Feathers and grass come to rest on a solid and fade there, while dirt chunks end in
 * a puff on hitting a solid or leaving the room.
 */
#include <gtest/gtest.h>

#include "world/debris.hpp"
#include "world/destructible_blocks.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"
#include "world_room.hpp"

namespace {

class Debris : public test::WorldRoom {
 protected:
  // The solid is 16 px wide at scale 1, so this scale makes it span the room and sideways drift
  // cannot carry a piece past its end.
  o_solid& floor_at(double y) {
    auto& floor = make<o_solid>(0, y);
    floor.xscale = room_width / 16;
    return floor;
  }
};

TEST_F(Debris, APieceIsThrownUpLandsStopsTurningAndFadesAsItSettles) {
  floor_at(300);
  auto& piece = make<o_feather>(200, 250);  // an 8 px sprite: its middle is 4 px above its bottom
  EXPECT_LE(piece.vspeed(), -2);
  EXPECT_GE(piece.vspeed(), -4);
  EXPECT_LE(std::abs(piece.hspeed()), 1);
  EXPECT_LE(std::abs(piece.angle_amount), 8);
  EXPECT_EQ(piece.gravity, 0.2);
  // A fixed spin makes the loss countable at 0.4 a frame: 4.6 after the landing frame, then 0.6
  // ten frames later.
  piece.angle_amount = 5;

  int frames = 0;
  // Alpha first leaves 1 in the landing frame, so the checks below see exactly one frame of
  // settling.
  while (piece.alpha == 1 && frames < 200) {
    h.step();
    ++frames;
  }
  ASSERT_LT(frames, 200) << "it never landed";
  EXPECT_GE(piece.y + 5, 300) << "it rests on the floor";
  EXPECT_NEAR(piece.alpha, 1 - 0.0075, 1e-12);
  EXPECT_NEAR(piece.angle_amount, 4.6, 1e-12);
  EXPECT_NEAR(piece.hspeed(), 0, 1e-12);
  EXPECT_NEAR(piece.vspeed(), 0.2, 1e-12) << "stopped, then one frame of gravity";
  const double resting_y = piece.y;
  h.step(10);
  EXPECT_NEAR(piece.angle_amount, 0.6, 1e-9);
  EXPECT_GT(piece.y, resting_y) << "gravity still presses it into the ground";
  // Speed must be cancelled every frame: ten frames at 0.2 sink it 2 px, whereas speed building up
  // would sink it 11.
  EXPECT_LT(piece.y - resting_y, 3);
  EXPECT_EQ(game.count<o_feather>(), 1);
  h.step(150);
  EXPECT_EQ(game.count<o_feather>(), 0) << "gone at 4 s, before it has faded";
}

TEST_F(Debris, APieceGoesAfterFourSecondsOrOnLeavingTheRoomAndGrassFadesFaster) {
  auto& hanging = make<o_grass_destroy>(200, 100);  // held in the air: it neither lands nor leaves
  hanging.gravity = 0;
  hanging.set_motion(0, 0);
  EXPECT_GE(hanging.frame, 0);
  EXPECT_LT(hanging.frame, hanging.sprite_frames());
  EXPECT_EQ(hanging.frame, std::floor(hanging.frame));
  auto& falling = make<o_feather>(200, 500);
  const rt::InstanceId falling_id = falling.id();
  h.step(60);
  EXPECT_EQ(game.find(falling_id), nullptr) << "fell out of the room";
  // 60 + 179 = 239 frames, one short of 4 s at 60 a second; the next step removes it.
  h.step(179);
  EXPECT_TRUE(hanging.exists());
  h.step();
  EXPECT_EQ(game.count<o_grass_destroy>(), 0);

  floor_at(300);
  auto& grass = make<o_grass_destroy>(200, 296);
  // Without a throw it stays on the floor, so a single step shows one fade of 0.025, against the
  // feather's 0.0075.
  grass.set_motion(0, 0);
  h.step();
  EXPECT_NEAR(grass.alpha, 0.975, 1e-12);
}

TEST_F(Debris, AChunkFliesThroughItsDirtBlockAndVanishesWithAPuffAtAnyOtherSolid) {
  auto& block = make<o_dirt>(192, 192, "Instances");
  block.xscale = block.yscale = 4;  // 64 px square
  // The wall covers x 240 to 256, inside the block's 192 to 256, so the chunk meets it before
  // leaving the dirt.
  auto& wall = make<o_solid>(240, 0);
  wall.yscale = 20;  // down through the block's right edge
  auto& chunk = make<o_dirt_part>(220, 220, "Effects");
  EXPECT_GE(chunk.direction(), 45);
  EXPECT_LE(chunk.direction(), 135);
  EXPECT_GE(chunk.speed(), 1);
  EXPECT_LE(chunk.speed(), 2);
  EXPECT_EQ(chunk.gravity, 0.15);
  chunk.set_motion(2, 0);
  chunk.gravity = 0;
  const rt::InstanceId id = chunk.id();
  // Five frames at 2 px bring it from 220 to 230, still short of the wall.
  h.step(5);
  EXPECT_NE(game.find(id), nullptr) << "inside its dirt block";
  for (int f = 0; f < 20 && game.find(id); ++f) h.step();
  ASSERT_EQ(game.find(id), nullptr) << "stopped by the wall";
  ASSERT_EQ(game.count<o_puff_effect>(), 1);
  const o_puff_effect& puff = *game.first<o_puff_effect>();
  EXPECT_EQ(puff.layer(), "Effects");
  EXPECT_NEAR(puff.x, 237, 3);

  const int puffs = game.count<o_puff_effect>();
  auto& leaving = make<o_dirt_part>(950, 100, "Effects");
  leaving.set_motion(3, 0);
  leaving.gravity = 0;
  // Stopping once the chunk is gone matters because the count below needs the earlier puff to be
  // still there.
  for (int f = 0; f < 8 && game.count<o_dirt_part>() > 0; ++f) h.step();
  EXPECT_EQ(game.count<o_dirt_part>(), 0);
  EXPECT_EQ(game.count<o_puff_effect>(), puffs + 1) << "off the room it leaves a puff too";
}

}  // namespace
