#include "world/moving_platforms.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../player/player_room.hpp"
#include "world/destructible_blocks.hpp"
#include "world_room.hpp"

namespace {

using test::PlayerRoom;

// A platform's room settings: its type and half travel, and a step for both ways when given.
std::function<void(rt::Instance&)> platform_settings(int type, double radius, double step = 0) {
  return [=](rt::Instance& in) {
    auto& platform = static_cast<o_moving_platform&>(in);
    platform.type = type;
    platform.radius = radius;
    if (step != 0) platform.spd = platform.vsp = platform.hsp = step;
  };
}

// --- Conveyors ------------------------------------------------------------------------------

class Conveyor : public test::WorldRoom {
 protected:
  // A row of belt pieces from x 160 along the floor's top row, all at one speed.
  std::vector<o_moving_ground*> belt(int pieces, double spd, double from_x = 160) {
    std::vector<o_moving_ground*> row;
    for (int i = 0; i < pieces; ++i) {
      auto& piece = make<o_moving_ground>(from_x + 16 * i, 300);
      piece.spd = spd;
      row.push_back(&piece);
    }
    return row;
  }
  std::string look(const o_moving_ground& piece) const { return game.sprites.get(piece.sprite)->name; }
};

// One frame after creation each piece takes its picture from the sign of `spd` and its
// neighbours: a lone piece is a left end, and 0 counts as leftward.
TEST_F(Conveyor, EachPieceLooksByItsDirectionAndItsNeighbours) {
  struct Case {
    double spd;
    int pieces;
    std::vector<std::string> looks;
  };
  const Case cases[] = {
      {1, 3, {"s_moving_ground_to_right_end2", "s_moving_ground_to_right", "s_moving_ground_to_right_end1"}},
      {-0.7, 3, {"s_moving_ground_to_left_end1", "s_moving_ground_to_left", "s_moving_ground_to_left_end2"}},
      {0, 2, {"s_moving_ground_to_left_end1", "s_moving_ground_to_left_end2"}},
      {0.5, 1, {"s_moving_ground_to_right_end2"}},
  };
  for (const Case& c : cases) {
    enter("rm_test");
    std::vector<o_moving_ground*> row = belt(c.pieces, c.spd);
    h.step();
    for (int i = 0; i < c.pieces; ++i) EXPECT_EQ(look(*row[i]), c.looks[i]) << "spd " << c.spd << ", piece " << i;
  }
}

// A player across two pieces moves by both; a dashing or dead one is not pushed, and there is no
// wall test.
TEST_F(Conveyor, APlayerAcrossTwoPiecesMovesTwiceAndNotWhileDashingOrDead) {
  belt(2, 0.75);
  make<o_solid>(184, 260).yscale = 2;  // a wall the push ignores
  struct Case {
    int state;
    double moved;
  };
  for (const Case c : {Case{o_player::state_idle, 1.5}, Case{o_player::state_dash, 0}, Case{o_player::state_dead, 0},
                       Case{o_player::state_walk, 1.5}}) {
    o_player& p = player(176, 300 - 12, c.state);
    const double before = p.x;
    h.step();
    EXPECT_DOUBLE_EQ(p.x - before, c.moved) << "state " << c.state;
    p.destroy();
  }
}

// --- Boxes on belts -------------------------------------------------------------------------

// A box on a belt slides into a wall without stopping, and carries its rider where no belt does.
TEST_F(Conveyor, ABoxOnABeltSlidesIntoAWallCarryingItsRider) {
  make<o_solid>(0, 300).xscale = 60;
  belt(3, 1, 160);
  make<o_solid>(180, 200).yscale = 6;  // a wall just past the box's right side
  o_box& box = make<o_box>(160, 284);
  o_player& rider = player(168, 284 - 12);
  h.step(20);
  EXPECT_DOUBLE_EQ(box.x, 180);
  EXPECT_DOUBLE_EQ(rider.x, 188) << "the rider went along, through the belt's end and into the wall";
  EXPECT_TRUE(box.overlaps_at<o_solid>(0, 0));
}

// --- Platforms ------------------------------------------------------------------------------

class Platform : public test::WorldRoom {};

// `spd` becomes both steps at creation and is read no later; rooms steer through `vsp`.
TEST_F(Platform, ItsSpeedIsCopiedAtCreationOnly) {
  auto speed_three = [](rt::Instance& in) {
    static_cast<o_moving_platform&>(in).type = o_moving_platform::type_vertical;
    static_cast<o_moving_platform&>(in).spd = 3;
  };
  auto upward = [](rt::Instance& in) {
    static_cast<o_moving_platform&>(in).type = o_moving_platform::type_vertical;
    static_cast<o_moving_platform&>(in).vsp = -1;
  };
  game.rooms.add(room("rm_platforms", {{"o_moving_platform", 200, 200, "Instances", 1, 1, 0, speed_three},
                                       {"o_moving_platform", 400, 200, "Instances", 1, 1, 0, upward}}));
  enter("rm_platforms");
  h.step();
  std::vector<o_moving_platform*> made;
  game.each<o_moving_platform>([&](o_moving_platform& p) { made.push_back(&p); });
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->hsp, 1);
  EXPECT_EQ(made[0]->vsp, 1);
  EXPECT_DOUBLE_EQ(made[0]->y, 201) << "one frame down at the default step";
  EXPECT_DOUBLE_EQ(made[1]->y, 199) << "started upward";
  o_moving_platform& fresh = make<o_moving_platform>(600, 100);
  EXPECT_EQ(fresh.hsp, 1);
  EXPECT_EQ(fresh.vsp, 1);
  const rt::Instance* floor = game.find(fresh.collider);
  ASSERT_NE(floor, nullptr);
  EXPECT_TRUE(floor->is_a<o_moving_platform_collision>());
  EXPECT_EQ(floor->x, -64);
}

// The spawner's first platform comes 3 s after its creation whatever `time` says; then every
// `time`. A spawned vertical platform with `dis` 1700 and step -1 rises for 1700 frames and is
// removed, with its collider, when it reaches start y - 1700.
TEST_F(Platform, TheSpawnersFirstPlatformAfterThreeSecondsThenOneThatRisesItsWholeWay) {
  auto& spawner = make<o_moving_platform_spawner>(300, 400, "Instances");
  spawner.type = o_moving_platform::type_vertical;
  spawner.dis = 1700;
  spawner.spd = -1;
  spawner.time = 60;
  h.step(179);
  EXPECT_EQ(game.count<o_moving_platform>(), 0);
  h.step();
  ASSERT_EQ(game.count<o_moving_platform>(), 1);
  o_moving_platform& platform = *game.first<o_moving_platform>();
  EXPECT_EQ(platform.layer(), "Objects");
  EXPECT_TRUE(platform.destroy_at_turn);
  EXPECT_EQ(platform.radius, 1700);
  const rt::InstanceId id = platform.id(), floor = platform.collider;
  h.step(60);
  EXPECT_EQ(game.count<o_moving_platform>(), 2) << "the next one `time` later";
  spawner.destroy();
  // Made in the timer phase, it moved first in that frame's frame event.
  int frames = 60 + 1;
  while (game.find(id) && frames < 2000) {
    EXPECT_DOUBLE_EQ(game.find_as<o_moving_platform>(id)->y, 400 - frames);
    h.step();
    ++frames;
  }
  EXPECT_EQ(frames, 1701) << "rose 1700 frames, removed on the next";
  EXPECT_EQ(game.find(floor), nullptr);
}

// --- Riding platforms with the real player --------------------------------------------------

class Riding : public ::testing::Test {
 protected:
  PlayerRoom room;
  static constexpr double platform_x = 200, platform_y = 240;

  o_moving_platform& platform() { return *room.game.first<o_moving_platform>(); }
  double feet_gap() { return platform().box().top - room.player().box().bottom; }
};

// A horizontal and a vertical platform each carry a standing player through a whole loop, the
// player's feet keeping one height over the top and its place along it in every frame; and the
// player still walks on it.
TEST_F(Riding, APlatformCarriesItsRiderWithoutJitterThroughAWholeLoop) {
  for (const int type : {o_moving_platform::type_horizontal, o_moving_platform::type_vertical}) {
    PlayerRoom r;
    r.room.placed.push_back({"o_moving_platform", platform_x, platform_y, "Instances", 1, 1, 0,
                             platform_settings(type, 40)});
    o_player& p = r.start(platform_x + 24, platform_y - 30);
    o_moving_platform& pf = *r.game.first<o_moving_platform>();
    r.step(30);  // lands
    const double gap = pf.box().top - p.box().bottom;
    ASSERT_GE(gap, 0) << "type " << type;
    ASSERT_LT(gap, 1) << "type " << type;
    const double offset = p.x - pf.x;
    for (int f = 0; f < 170; ++f) {
      r.step();
      ASSERT_NEAR(pf.box().top - p.box().bottom, gap, 1e-9) << "type " << type << ", frame " << f;
      ASSERT_NEAR(p.x - pf.x, offset, 1e-9) << "type " << type << ", frame " << f;
      ASSERT_EQ(p.state, o_player::state_idle);
    }
    r.hold(39);
    r.step(10);
    r.release(39);
    EXPECT_GT(p.x - pf.x, offset + 2) << "type " << type;
    EXPECT_LT(pf.box().top - p.box().bottom, 1) << "type " << type;
  }
}

// At the lower turning point a player sunk into the platform is lifted out before it turns.
TEST_F(Riding, AtTheLowerTurningPointTheRiderIsLiftedOut) {
  room.room.placed.push_back({"o_moving_platform", platform_x, platform_y, "Instances", 1, 1, 0,
                              platform_settings(o_moving_platform::type_vertical, 10)});
  o_player& p = room.start(platform_x + 24, 100);
  o_moving_platform& pf = platform();
  pf.y = pf.ystart + 10;
  p.state_array.fill("");
  p.y = pf.y + 4 - 12;  // 4 px sunk
  room.step();
  EXPECT_EQ(pf.vsp, -1);
  EXPECT_DOUBLE_EQ(p.box().bottom, pf.ystart + 10) << "out of it, then the platform rose 1 px";
}

// A rising platform that meets a ceiling stops being a floor: the rider drops rather than
// being crushed.
TEST_F(Riding, UnderACeilingTheRiderDropsInsteadOfBeingCrushed) {
  room.room.placed.push_back({"o_moving_platform", platform_x, platform_y, "Instances", 1, 1, 0,
                              platform_settings(o_moving_platform::type_vertical, 200, -1)});
  room.lay("o_solid", 160, 160, 8, 1);  // a ceiling 80 px above the platform
  o_player& p = room.start(platform_x + 24, platform_y - 12);
  o_moving_platform& pf = platform();
  room.step(3);
  ASSERT_DOUBLE_EQ(feet_gap(), 0);
  for (int f = 0; f < 60; ++f) {
    room.step();
    ASSERT_FALSE(p.overlaps_at<o_solid>(0, 0)) << "frame " << f;
  }
  EXPECT_LT(pf.box().top, p.box().top) << "the platform rose past the player's head";
  EXPECT_EQ(room.game.find(pf.collider)->x, o_moving_platform::parked_at);
  EXPECT_NE(p.state, o_player::state_dead);
}

}  // namespace
