#include "enemies/jumpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies/enemy_bullets.hpp"
#include "walker_room.hpp"
#include "world/water.hpp"

namespace {

using Frog = o_enemy_jumper;
using FrogFinal = o_enemy_jumper_final;
using Swimmer = o_enemy_patient_swimming;
using test::WalkerRoom;

// Steps until the frog leaves the ground, at most `limit` frames; false if it never does.
bool until_airborne(WalkerRoom& r, const Frog& f, int limit = 120) {
  for (int i = 0; i < limit && f.state != Frog::air; ++i) r.step();
  return f.state == Frog::air;
}

template <typename Kind>
Frog& frog_in_sight(WalkerRoom& r, bool water) {
  if (water) r.lay("o_water", 320, 0, 60, 20);  // from the ceiling down to the floor
  r.begin(40);
  Frog& f = r.put<Kind>(600);
  r.player_at_gap(f, 60, -1);  // within either frog's sight, to its left
  return f;
}

// A leap starts at twice the speed up as across, rises about 80 px (the variant about 160),
// falls faster, and slides to a stop in 4 frames (the variant 8); in water it is half as fast
// under a gravity of 0.02.
TEST(Frog, LeapArcsInAndOutOfWater) {
  struct Case {
    const char* name;
    bool final_kind, water;
    double xspeed, yspeed, next_yspeed;
    double rise;   // about, out of water only
    int slide;     // frames standing before it counts as landed
  } cases[] = {
      {"frog", false, false, -2, -4, -3.9, 80, 4},
      {"variant", true, false, -4, -8, -7.8, 160, 8},
      {"frog in water", false, true, -1, -2, -1.98, 0, 0},
      {"variant in water", true, true, -2, -4, -3.98, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    Frog& f = c.final_kind ? frog_in_sight<FrogFinal>(r, c.water) : frog_in_sight<Frog>(r, c.water);
    const double ground_y = f.y;
    ASSERT_TRUE(until_airborne(r, f));
    EXPECT_DOUBLE_EQ(f.xspeed, c.xspeed);
    EXPECT_DOUBLE_EQ(f.yspeed, c.yspeed);
    EXPECT_EQ(f.xscale, 1) << "it faces the way it came until the air turns it";
    r.step();
    EXPECT_NEAR(f.yspeed, c.next_yspeed, 1e-9);
    EXPECT_EQ(f.xscale, -1);
    if (c.water) continue;
    double top = f.y;
    int standing = 0;
    for (int i = 0; i < 400 && f.state == Frog::air; ++i) {
      const bool on_floor = f.overlaps_at<o_solid>(0, 1);
      r.step();
      top = std::min(top, f.y);
      standing += on_floor ? 1 : 0;
    }
    EXPECT_EQ(f.state, Frog::ground);
    EXPECT_NEAR(ground_y - top, c.rise, c.rise * 0.06);
    EXPECT_EQ(standing, c.slide);
    EXPECT_NEAR(f.box().bottom, test::floor_y, 1) << "its pixel steps end within a pixel of the floor";
    EXPECT_DOUBLE_EQ(f.timer[Frog::timer_wait], Frog::landing_wait);
    EXPECT_LT(f.scale_x, 1) << "a tall squash on landing";
  }
}

// With the player in sight it leaps again after its wait; out of sight it sits; shot from
// afar it squats at once and leaps toward the player anyway.
TEST(Frog, WhatMakesItLeap) {
  {
    SCOPED_TRACE("player in sight");
    WalkerRoom r;
    Frog& f = frog_in_sight<Frog>(r, false);
    ASSERT_TRUE(until_airborne(r, f));
    for (int i = 0; i < 400 && f.state == Frog::air; ++i) r.step();
    r.player_at_gap(f, 60, -1);
    int waited = 0;
    const rt::SpriteId idle = f.sprite;
    while (f.sprite == idle && waited < 100) {
      r.step();
      ++waited;
    }
    EXPECT_EQ(waited, 15);
  }
  {
    SCOPED_TRACE("player out of sight");
    WalkerRoom r;
    r.begin(40);
    Frog& f = r.put<Frog>(600);
    r.player_at_gap(f, 121, -1);
    r.step(200);
    EXPECT_EQ(f.state, Frog::ground);
    EXPECT_EQ(f.sprite, r.game.sprites.find("s_enemy_frog_idle"));
  }
  {
    SCOPED_TRACE("shot from afar");
    WalkerRoom r;
    r.begin(40);
    Frog& f = r.put<Frog>(600);
    r.player_at_gap(f, 400, 1);
    const std::size_t from = r.sounds_so_far();
    r.shoot_at(f, 1);
    r.step();
    EXPECT_EQ(f.sprite, r.game.sprites.find("s_enemy_frog"));
    ASSERT_TRUE(until_airborne(r, f));
    EXPECT_GT(f.xspeed, 0) << "toward the player";
    EXPECT_EQ(r.plays("a_frog_jump", from), 1);
  }
}

// A leap into a wall stops at the wall, pixel-exact, and the frog drops straight down.
TEST(Frog, ALeapIntoAWallStopsAtIt) {
  WalkerRoom r;
  r.lay("o_solid", 640, test::floor_y - 160, 1, 10);
  r.begin(40);
  Frog& f = r.put<Frog>(620);
  r.player_at_gap(f, 40, 1);  // beyond the wall
  ASSERT_TRUE(until_airborne(r, f));
  for (int i = 0; i < 30 && f.xspeed != 0; ++i) r.step();
  EXPECT_DOUBLE_EQ(f.box().right, 640);
  const double x = f.x;
  for (int i = 0; i < 200 && f.state == Frog::air; ++i) {
    r.step();
    EXPECT_DOUBLE_EQ(f.x, x);
  }
  EXPECT_EQ(f.state, Frog::ground);
}

// The variant spits four globs up and to the left at every leap, whichever way it leaps.
TEST(Frog, TheVariantSpitsFourGlobsUpToTheLeft) {
  WalkerRoom r;
  r.begin(40);
  Frog& f = r.put<FrogFinal>(600);
  r.player_at_gap(f, 60, 1);
  ASSERT_TRUE(until_airborne(r, f));
  EXPECT_GT(f.xspeed, 0);
  int globs = 0;
  r.game.each<o_enemy_knight_bullet>([&](o_enemy_knight_bullet& g) {
    ++globs;
    EXPECT_GE(g.direction(), 102 - 6 - 1e-9);
    EXPECT_LE(g.direction(), 120 + 6 + 1e-9);
  });
  EXPECT_EQ(globs, 4);
}

// A leap with no player to aim at starts from rest and lands where it began.
TEST(Frog, ALeapWithoutAPlayerLandsInPlace) {
  WalkerRoom r;
  r.begin(40);
  Frog& f = r.put<Frog>(600);
  r.player().destroy();
  f.sprite = r.game.sprites.find("s_enemy_frog");
  const double x = f.x;
  ASSERT_TRUE(until_airborne(r, f));
  r.step(2);
  EXPECT_EQ(f.state, Frog::ground);
  EXPECT_DOUBLE_EQ(f.x, x);
}

// --- Swimmer -------------------------------------------------------------------------

// A swimmer created at a point, its first frame run.
template <typename Room>
Swimmer& put_swimmer(Room& r, double x, double y) {
  auto& s = r.game.template create<Swimmer>(x, y, "Enemies");
  r.step();
  return s;
}

// A pool on the floor: water from x 400 to 880, its surface at 224, banks of solid ground at
// the same height on both sides.
struct PoolRoom : WalkerRoom {
  static constexpr double surface = 224;
  PoolRoom() {
    lay("o_water", 400, surface, 30, 6);
    lay("o_solid", 336, surface, 4, 6);
    lay("o_solid", 880, surface, 4, 6);
  }
  Swimmer& swimmer_at(double x, double y) { return put_swimmer(*this, x, y); }
};

// The states: a lunge up near the surface leaves the water and falls back in; deep down the
// same test ends at once; a lunge down dives; a swimmer out of the water walks, and walks back
// into swimming where water covers a third of it.
TEST(Swimmer, StateTable) {
  {
    SCOPED_TRACE("0 to 1 and back, near the surface");
    PoolRoom r;
    r.lay("o_solid", 560, 150, 5, 1);  // a perch for the player above the pool
    r.begin(600);
    r.player().y = 150 - test::PlayerRoom::feet;
    r.step();
    Swimmer& s = r.swimmer_at(600, PoolRoom::surface - 2);  // its upper third just under
    EXPECT_EQ(s.state, Swimmer::jump);
    EXPECT_DOUBLE_EQ(s.dir, 1);
    EXPECT_DOUBLE_EQ(s.vsp, -5);
    EXPECT_DOUBLE_EQ(std::abs(s.angle), 90);
    double top = s.y;
    for (int i = 0; i < 100 && s.state == Swimmer::jump; ++i) {
      r.step();
      top = std::min(top, s.y);
    }
    EXPECT_EQ(s.state, Swimmer::swim);
    EXPECT_EQ(s.angle, 0);
    EXPECT_LT(top, PoolRoom::surface - 30) << "it left the water";
  }
  {
    SCOPED_TRACE("0 to 1 deep down ends at once");
    PoolRoom r;
    r.lay("o_solid", 560, 200, 5, 1);
    r.begin(600);
    r.player().y = 200 - test::PlayerRoom::feet;
    Swimmer& s = r.swimmer_at(600, 280);
    ASSERT_EQ(s.state, Swimmer::jump);
    r.step();
    EXPECT_EQ(s.state, Swimmer::swim);
  }
  {
    SCOPED_TRACE("a lunge down");
    PoolRoom r;
    r.begin(40);
    Swimmer& s = r.swimmer_at(600, 236);
    r.player().x = 600;
    r.player().y = 300;
    r.step();
    EXPECT_EQ(s.state, Swimmer::jump);
    EXPECT_DOUBLE_EQ(s.dir, -1);
    EXPECT_DOUBLE_EQ(s.vsp, 5);
  }
  {
    SCOPED_TRACE("1 to 2, coming down on land");
    PoolRoom r;
    r.lay("o_solid", 560, 150, 5, 1);
    r.begin(600);
    r.player().y = 150 - test::PlayerRoom::feet;
    r.step();
    Swimmer& s = r.swimmer_at(600, PoolRoom::surface - 2);  // its upper third just under
    r.step(3);
    ASSERT_EQ(s.state, Swimmer::jump);
    s.x = 900;  // over the bank
    for (int i = 0; i < 100 && s.state == Swimmer::jump; ++i) r.step();
    EXPECT_EQ(s.state, Swimmer::hop);
  }
  {
    SCOPED_TRACE("0 to 2 ashore, and 2 to 0 into water again");
    PoolRoom r;
    r.begin(1200);
    Swimmer& s = r.swimmer_at(980, test::floor_y - 12);  // out of the water, just above the ground
    for (int i = 0; i < 60 && s.state == Swimmer::swim; ++i) r.step();
    EXPECT_EQ(s.state, Swimmer::hop);
    EXPECT_DOUBLE_EQ(s.hsp, 0.5) << "toward the player";
    r.step(5);
    EXPECT_EQ(s.sprite, r.game.sprites.find("s_enemy_patient_walking"));
    EXPECT_DOUBLE_EQ(s.box().bottom, test::floor_y);
    const double x = s.x;
    r.step(10);
    EXPECT_NEAR(s.x, x + 5, 1e-9);
    s.x = 600;
    s.y = 300;
    r.step();
    EXPECT_EQ(s.state, Swimmer::swim);
    EXPECT_EQ(s.sprite, r.game.sprites.find("s_enemy_patient_swimming"));
  }
}

// It swims toward its facing side, three times as fast with the player ahead on its line, and
// turns at the pool's wall.
TEST(Swimmer, SwimsAndTurnsAtWalls) {
  PoolRoom r;
  r.begin(40);
  Swimmer& s = r.swimmer_at(600, 300);
  s.xscale = 1;
  double x = s.x;
  r.step();
  EXPECT_DOUBLE_EQ(s.x - x, 0.5);
  r.player().x = 700;
  r.player().y = 300;
  x = s.x;
  r.step();
  EXPECT_DOUBLE_EQ(s.x - x, 1.5);
  r.player().x = 300;  // behind it, within its sight
  r.player().y = test::stand_y;
  s.x = 866;
  r.step(8);
  EXPECT_EQ(s.xscale, -1);
  EXPECT_LE(s.box().right, 880);
}

// It rides moving water by the water's speed, only while that water moves.
TEST(Swimmer, RidesMovingWaterWhileItMoves) {
  for (const bool moving : {false, true}) {
    SCOPED_TRACE(moving);
    WalkerRoom r;
    r.lay("o_water_moving", 400, 224, 30, 6);
    r.begin(300);
    Swimmer& s = put_swimmer(r, 600, 280);
    auto& water = *r.game.first<o_water_moving>();
    test::set_water_moving(water, moving);
    water.spd = -0.5;
    const double y = s.y;
    r.step(4);
    EXPECT_DOUBLE_EQ(s.y, moving ? y - 2 : y);
  }
}

// Beyond its sight it is frozen: not even a killed one is removed until the player comes back.
TEST(Swimmer, FrozenBeyondItsSight) {
  PoolRoom r;
  r.begin(40);
  Swimmer& s = r.swimmer_at(600, 300);
  r.player().x = 1500;
  r.player().y = test::stand_y;
  r.step();
  ASSERT_GE(box_gap(s.box(), r.player().box()), 640);
  s.hp = 0;
  const double x = s.x;
  r.step(10);
  EXPECT_FALSE(s.destroyed());
  EXPECT_DOUBLE_EQ(s.x, x);
  r.player().x = 1000;
  r.step();
  EXPECT_EQ(r.game.count<Swimmer>(), 0);
}

}  // namespace
