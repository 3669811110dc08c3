#include "enemies/hider.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "walker_room.hpp"
#include "world/debris.hpp"
#include "world/small_effects.hpp"

namespace {

using Hider = o_enemy_hider;
using test::WalkerRoom;

// A hider walking on the floor at x with the given speed, the player far to the left.
Hider& walking_hider(WalkerRoom& r, double x, double hsp) {
  r.begin(40);
  Hider& h = r.put<Hider>(x);
  h.state = Hider::walk;
  h.sprite = r.game.sprites.find("s_enemy_hider_walk");
  h.hsp = hsp;
  h.set_vspeed(0);
  h.gravity = 0;
  return h;
}

// It leaps out of hiding for the player within its sight, for a shot, or with no ground
// under it; the grass and the sound come only when it springs out by itself.
TEST(Hider, WhatBringsItOutOfHiding) {
  enum class Cause { none, near, shot, no_ground };
  struct Case {
    const char* name;
    Cause cause;
    bool leaps;
    int grass, sounds;
  } cases[] = {
      {"player beyond sight", Cause::none, false, 0, 0},
      {"player within sight", Cause::near, true, 4, 1},
      {"shot", Cause::shot, true, 0, 0},
      {"nothing below", Cause::no_ground, true, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    const std::size_t from = r.sounds_so_far();
    Hider& h = c.cause == Cause::no_ground ? r.put<Hider>(600, test::floor_y - 40) : r.put<Hider>(600);
    EXPECT_DOUBLE_EQ(h.hp, 6);
    const double y = h.y;
    if (c.cause == Cause::near) r.player_at_gap(h, 120, 1);
    if (c.cause == Cause::none) r.player_at_gap(h, 130, 1);
    if (c.cause == Cause::shot) r.shoot_at(h, 1);
    r.step();
    EXPECT_EQ(h.state == Hider::jump, c.leaps);
    EXPECT_EQ(r.game.count<o_grass_destroy>(), c.grass);
    EXPECT_EQ(r.plays("a_hider_jump", from), c.sounds);
    if (c.leaps) {
      EXPECT_LT(h.y, y) << "it springs up";
      EXPECT_EQ(h.angle, 0);
    } else {
      EXPECT_DOUBLE_EQ(h.y, y);
    }
  }
}

// A leap ends on the floor: walking, a flat squash, the walking look, heading for the player.
TEST(Hider, LandsAndWalksTowardThePlayer) {
  WalkerRoom r;
  r.begin(40);
  Hider& h = r.put<Hider>(600);
  r.player_at_gap(h, 100, 1);
  r.step();
  ASSERT_EQ(h.state, Hider::jump);
  r.player().x = 1200;
  r.step();
  EXPECT_EQ(h.sprite, r.game.sprites.find("s_enemy_hider_jump"));
  for (int i = 0; i < 200 && h.state == Hider::jump; ++i) r.step();
  ASSERT_EQ(h.state, Hider::walk);
  EXPECT_EQ(h.sprite, r.game.sprites.find("s_enemy_hider_walk"));
  EXPECT_GT(h.scale_x, 1);
  EXPECT_GT(r.game.count<o_smoke_effect>(), 0);
  const double x = h.x;
  r.step(20);
  EXPECT_GT(h.x, x);
  EXPECT_EQ(h.xscale, -1) << "its picture faces left at 1";
}

// Walking, it leaps at a wall or a ledge ahead and at the player close by, and not on open floor.
TEST(Hider, WalkingItLeapsAtAWallALedgeOrThePlayer) {
  enum class Ahead { open, wall, ledge, player };
  struct Case {
    const char* name;
    Ahead ahead;
    bool leaps;
  } cases[] = {
      {"open floor", Ahead::open, false},
      {"wall", Ahead::wall, true},
      {"ledge", Ahead::ledge, true},
      {"player close", Ahead::player, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.room.placed.clear();
    r.lay("o_solid", 0, test::floor_y, c.ahead == Ahead::ledge ? 40 : 100, 2);  // the ledge at 640
    if (c.ahead == Ahead::wall) r.lay("o_solid", 640, test::floor_y - 64, 2, 4);
    Hider& h = walking_hider(r, 628, 1);
    h.xscale = -1;  // facing right
    if (c.ahead == Ahead::player) r.player_at_gap(h, 40, 1);
    const std::size_t from = r.sounds_so_far();
    r.step();
    EXPECT_EQ(h.state == Hider::jump, c.leaps);
    EXPECT_EQ(r.plays("a_hider_jump", from), c.leaps ? 1 : 0);
    if (c.leaps) {
      const double leap = h.vspeed() - h.gravity;  // the motion has already pulled it once
      EXPECT_TRUE(std::abs(leap + 5) < 1e-9 || std::abs(leap + 4.5) < 1e-9) << leap;
      EXPECT_NEAR(h.gravity, 0.2, 1e-9);
      EXPECT_DOUBLE_EQ(h.hsp_jump, 1);
    }
  }
}

// The walking snap: down to a floor a little below, up out of one it sank into, and with no
// floor in the room it stays put and falls instead of searching past the room's bottom.
TEST(Hider, WalkingSnapFindsTheFloorOrFalls) {
  struct Case {
    const char* name;
    bool floor;
    double offset;  // how far above the floor its feet are put
    double rests;   // where the bottom of its box ends
  } cases[] = {{"floor below", true, 5, test::floor_y},
               {"sunk in the floor", true, -3, test::floor_y + 1},  // lifted while its last row is not yet clear
               {"no floor", false, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    if (!c.floor) {
      r.room.placed.clear();
      r.lay("o_solid", 0, test::floor_y, 40, 2);  // it ends at 640
    }
    Hider& h = walking_hider(r, 1000, 0);
    h.y -= h.box().bottom - (test::floor_y - c.offset);
    const double y = h.y;
    const std::size_t from = r.sounds_so_far();
    r.step();
    if (c.floor) {
      EXPECT_EQ(h.state, Hider::walk);
      EXPECT_DOUBLE_EQ(h.box().bottom, c.rests);
    } else {
      EXPECT_EQ(h.state, Hider::jump);
      EXPECT_DOUBLE_EQ(h.y, y + h.vspeed()) << "only its fall moved it";
      EXPECT_EQ(r.plays("a_hider_jump", from), 0);
      r.step(5);
      EXPECT_GT(h.y, y);
    }
  }
}

// Stopped dead (speed 0) it keeps the side it faced instead of a zero scale that would hide
// its picture and its mask.
TEST(Hider, StoppedItKeepsItsLastFacing) {
  for (const double side : {-1.0, 1.0}) {
    SCOPED_TRACE(side);
    WalkerRoom r;
    Hider& h = walking_hider(r, 600, 0);
    h.xscale = side;
    r.step();
    EXPECT_EQ(h.xscale, side);
    EXPECT_GT(h.box().right - h.box().left, 0);
  }
}

}  // namespace
