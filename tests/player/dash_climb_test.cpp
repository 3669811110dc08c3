#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "player/player_dash_climb.hpp"
#include "player_room.hpp"
#include "world/small_effects.hpp"

namespace {

using test::FlatRoom;
using test::floor_y;
using test::PlayerRoom;
using test::stand_y;

constexpr int key_dash = rt::vk::shift;  // the default dash binding
constexpr int key_jump = 32;
constexpr int key_right = rt::vk::right;
constexpr int key_left = rt::vk::left;
constexpr int key_up = rt::vk::up;
constexpr int key_down = rt::vk::down;

bool started(Game& game, std::size_t from, const std::string& name) {
  const auto& all = game.audio.started();
  return std::any_of(all.begin() + static_cast<long>(from), all.end(),
                     [&](const rt::PlayRecord& s) { return s.name == name; });
}

// Dashes right, holding the button, and gives the dash speed of every dash frame and the
// distance covered up to the frame the dash ended in.
struct Dash {
  std::vector<double> speeds;
  double distance = 0;
  double height_change = 0;
};
Dash dash_right(PlayerRoom& r) {
  o_player& p = r.player();
  Dash d;
  const double x0 = p.x;
  r.press(key_dash);
  EXPECT_EQ(p.state, o_player::state_dash);
  const double y0 = p.y;
  while (p.state == o_player::state_dash && d.speeds.size() < 40) {
    r.step();
    d.speeds.push_back(p.dash_spd);
  }
  d.distance = p.x - x0;
  d.height_change = p.y - y0;
  r.release(key_dash);
  return d;
}

// The dash builds 20 % of the way to its top speed a frame while it lasts: at most 12 frames
// on land, 17 in water, with no fall; the frame after the last one ends it, still moving. On
// the floor the frame's step-up lifts the player its one pixel, which nothing sets down until
// the walk state's fall.
TEST(PlayerDash, LengthAndSpeedOnLandInTheAirAndInWater) {
  struct Case {
    const char* name;
    bool water;
    double start_y;
    double top;
    int frames;
    double lift;
  } cases[] = {
      {"land", false, stand_y, 11, 12, 1},
      {"air", false, 100, 11, 12, 0},
      {"water", true, stand_y, 6, 17, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRoom r;
    if (c.water) r.lay("o_water", 0, 160, 40, 10);
    o_player& p = r.start(60, c.start_y);
    r.step(2);
    const Dash d = dash_right(r);
    ASSERT_EQ(d.speeds.size(), static_cast<std::size_t>(c.frames + 1));
    double expected = 0, distance = 0;
    for (int f = 0; f < c.frames; ++f) {
      expected += (c.top - expected) * 0.2;
      distance += expected;
      EXPECT_NEAR(d.speeds[static_cast<std::size_t>(f)], expected, 1e-9) << f;
    }
    EXPECT_NEAR(d.speeds.back(), expected, 1e-9);  // the ending frame keeps the speed
    EXPECT_NEAR(d.distance, distance + expected, 1e-9);
    EXPECT_DOUBLE_EQ(d.height_change, -c.lift);
    EXPECT_EQ(p.state, o_player::state_walk);
    EXPECT_DOUBLE_EQ(p.timer[o_player::timer_dash_lock], 9);
  }
}

TEST(PlayerDash, StartsWithItsSoundsAndSquash) {
  FlatRoom r;
  o_player& p = r.start(60, stand_y);
  r.step(2);
  const std::size_t before = r.game.audio.started().size();
  r.press(key_dash);
  EXPECT_TRUE(started(r.game, before, "a_player_dash"));
  EXPECT_TRUE(started(r.game, before, "a_player_punch"));
  EXPECT_FALSE(p.can_dash);
  EXPECT_DOUBLE_EQ(p.scale_x, 0.72);
  r.step();
  EXPECT_GE(r.game.count<o_player_dash_effect>(), 1);
  EXPECT_GE(r.game.count<o_smoke_effect>(), 2);
}

TEST(PlayerDash, LettingGoEndsItAtOnce) {
  FlatRoom r;
  o_player& p = r.start(60, stand_y);
  r.step(2);
  r.press(key_dash);
  r.step(3);
  r.release(key_dash);
  r.step();
  EXPECT_EQ(p.state, o_player::state_walk);
  EXPECT_DOUBLE_EQ(p.dash_lenght, 3);
}

// After a dash on the ground the next one waits out the cooldown: timer 11 at 9 reads 0, and
// so lets a dash through, in the ninth frame after the one that ended the dash.
TEST(PlayerDash, TheCooldownRefusesADashForEightFrames) {
  for (int wait : {8, 9}) {
    SCOPED_TRACE(wait);
    FlatRoom r;
    o_player& p = r.start(60, stand_y);
    r.step(2);
    dash_right(r);
    r.step(wait - 1);
    r.press(key_dash);
    EXPECT_EQ(p.state == o_player::state_dash, wait == 9);
  }
}

// One dash in the air, then none until ground, a wall or the water gives it back.
TEST(PlayerDash, InTheAirOnlyOnceUntilGroundOrAWallGivesItBack) {
  FlatRoom r;
  o_player& p = r.start(60, 60);
  r.step(2);
  dash_right(r);
  r.step(10);
  ASSERT_TRUE(p.falling);
  r.press(key_dash);
  EXPECT_NE(p.state, o_player::state_dash);
  r.release(key_dash);
  while (p.falling) r.step();
  r.step(10);
  EXPECT_TRUE(p.can_dash);
  r.press(key_dash);
  EXPECT_EQ(p.state, o_player::state_dash);
}

// A dash into a plain wall bumps 5 px back with a sound and a squash; into a climbable wall it
// stops without a bump and, the direction still held, the wall is grabbed.
TEST(PlayerDash, APlainWallBumpsAClimbableWallIsGrabbed) {
  for (const char* kind : {"o_solid", "o_solid_wall_climb"}) {
    SCOPED_TRACE(kind);
    const bool climbable = std::string(kind) == "o_solid_wall_climb";
    FlatRoom r;
    r.lay(kind, 160, 0, 1, 20);
    o_player& p = r.start(60, stand_y - 40);  // in the air: the dash keeps the height
    r.step(2);
    r.hold(key_right);
    r.press(key_dash);
    const std::size_t before = r.game.audio.started().size();
    double last_x = p.x;
    while (p.state == o_player::state_dash) {
      last_x = p.x;
      r.step();
    }
    EXPECT_EQ(started(r.game, before, "a_bullet_solid"), !climbable);
    if (!climbable) {
      EXPECT_DOUBLE_EQ(p.x, last_x - 5);
      EXPECT_DOUBLE_EQ(p.dash_spd, 0);
      EXPECT_DOUBLE_EQ(p.scale_x, p.scale_min);
      EXPECT_DOUBLE_EQ(p.scale_y, p.scale_max);
    } else {
      EXPECT_GT(p.x, last_x);
      for (int f = 0; f < 20 && p.state != o_player::state_wall_climb; ++f) r.step();
      ASSERT_EQ(p.state, o_player::state_wall_climb);
      EXPECT_FALSE(p.can_dash);
      r.step();
      EXPECT_TRUE(p.can_dash);  // every frame on the wall gives the dash back
    }
  }
}

// A room with a floor and a climbable wall from the ceiling to the floor, its face at x = 320.
struct WallRoom : FlatRoom {
  static constexpr double face = 320;
  WallRoom() { lay("o_solid_wall_climb", face, 0, 2, 20); }
  // Jumps at the wall from just beside it, holding right and jump, until the wall is grabbed.
  o_player& jump_at_wall() {
    o_player& p = start(face - 18, stand_y);
    step(2);
    hold(key_right);
    press(key_jump);
    for (int f = 0; f < 30 && p.state != o_player::state_wall_climb; ++f) step();
    release(key_right);
    return p;
  }
};

// Grabbed while rising the wall carries the rise on at 1.3 times its speed, capped at 5 px, and
// slows by 0.1 a frame with jump held, 0.24 without; then the slide tops out at 2 px.
TEST(PlayerWall, AGrabWhileRisingCarriesOnUpThenSlides) {
  struct Case {
    const char* name;
    bool hold_jump;
    double slowing;
  } cases[] = {{"jump held", true, 0.1}, {"jump let go", false, 0.24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallRoom r;
    o_player& p = r.jump_at_wall();
    ASSERT_EQ(p.state, o_player::state_wall_climb);
    EXPECT_DOUBLE_EQ(p.facing, -1);  // the back to the wall
    EXPECT_NEAR(p.climb_spd, -1.3 * p.jump_spd, 1e-9);
    if (!c.hold_jump) r.release(key_jump);
    std::vector<double> rise;
    for (int f = 0; f < 4; ++f) {
      const double y = p.y;
      r.step();
      rise.push_back(y - p.y);
    }
    EXPECT_NEAR(rise[0], 5, 1e-9);
    EXPECT_NEAR(rise[1], 5 - c.slowing, 1e-9);
    EXPECT_NEAR(rise[2], 5 - 2 * c.slowing, 1e-9);
    r.release(key_jump);
    r.step(40);
    EXPECT_EQ(p.state, o_player::state_wall_climb);
    EXPECT_DOUBLE_EQ(p.climb_spd, 2);
    // It hangs 2 to 4 px off the wall.
    const double gap = WallRoom::face - p.mask_box().right;
    EXPECT_GE(gap, 2);
    EXPECT_LE(gap, 4);
  }
}

// The grab reaches ahead by the frame's speed: from every approach, a grab that starts must
// hold, not let go the next frame with a free jump.
TEST(PlayerWall, AGrabFromAnyApproachHolds) {
  int grabs = 0;
  for (double speed : {0.5, 1.0, 1.5, 2.0, 2.5, 2.75, 3.0}) {
    for (double distance : {14.0, 18.0, 22.0, 30.0, 40.0, 56.0}) {
      SCOPED_TRACE("speed " + std::to_string(speed) + ", distance " + std::to_string(distance));
      WallRoom r;
      o_player& p = r.start(WallRoom::face - distance, stand_y);
      r.step(2);
      r.hold(key_right);
      p.hsp = speed;
      r.press(key_jump);
      int f = 0;
      for (; f < 60 && p.state != o_player::state_wall_climb; ++f) {
        p.hsp = std::min(p.hsp, speed);
        r.step();
      }
      if (p.state != o_player::state_wall_climb) continue;  // landed short of the wall
      ++grabs;
      r.release(key_right);
      for (int held = 0; held < 6; ++held) {
        r.step();
        ASSERT_EQ(p.state, o_player::state_wall_climb) << "let go " << held + 1 << " frames after the grab";
      }
    }
  }
  EXPECT_GE(grabs, 40);  // most approaches reach the wall
}

TEST(PlayerWall, AGrabWhileFallingStartsAtRest) {
  WallRoom r;
  o_player& p = r.start(WallRoom::face - 18, 100);
  r.step(2);
  r.hold(key_right);
  for (int f = 0; f < 30 && p.state != o_player::state_wall_climb; ++f) r.step();
  ASSERT_EQ(p.state, o_player::state_wall_climb);
  EXPECT_DOUBLE_EQ(p.climb_spd, 0);
}

// On the wall a jump press with the direction away held jumps off; without it the player runs up
// the wall again.
TEST(PlayerWall, AJumpPressRunsUpOrJumpsAway) {
  struct Case {
    const char* name;
    int key;
    int state;
  } cases[] = {{"away from the wall", key_left, o_player::state_jump}, {"no direction", 0, o_player::state_wall_climb}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallRoom r;
    o_player& p = r.jump_at_wall();
    r.release(key_jump);
    r.step(30);  // sliding down by now
    ASSERT_EQ(p.state, o_player::state_wall_climb);
    ASSERT_GT(p.climb_spd, 0);
    if (c.key) r.hold(c.key);
    const double x = p.x;
    r.press(key_jump);
    EXPECT_EQ(p.state, c.state);
    if (c.state == o_player::state_jump) {
      EXPECT_NEAR(p.x, x - 4, 2);  // pushed 4 px off, the hang correction aside
      EXPECT_DOUBLE_EQ(p.hsp, p.max_hsp);
    } else {
      EXPECT_NEAR(p.climb_spd, -3 * p.jump_spd, 1e-9);
      const double y = p.y;
      r.step();
      EXPECT_NEAR(y - p.y, 5, 1e-9);  // held to 5 px by the clamp
    }
  }
}

// Sliding onto the floor lets go of the wall, which then cannot be grabbed for 24 frames.
TEST(PlayerWall, LeavingAtTheFloorLocksTheWallFor24Frames) {
  WallRoom r;
  o_player& p = r.jump_at_wall();
  r.release(key_jump);
  for (int f = 0; f < 300 && p.state == o_player::state_wall_climb; ++f) r.step();
  ASSERT_EQ(p.state, o_player::state_walk);
  EXPECT_DOUBLE_EQ(p.wall_check, 24);
  r.hold(key_right);  // back toward the wall
  int frames = 0;
  while (p.state != o_player::state_wall_climb && frames < 60) {
    r.step();
    ++frames;
  }
  EXPECT_EQ(frames, 24);
}

// A wall that ends above the climber: the rise carries the player over its top with a jump.
TEST(PlayerWall, RisingPastTheTopJumpsOverIt) {
  FlatRoom r;
  r.lay("o_solid_wall_climb", 320, 240, 2, 5);
  o_player& p = r.start(302, stand_y);
  r.step(2);
  r.hold(key_right);
  r.press(key_jump);
  int climbed = 0;
  for (int f = 0; f < 60; ++f) {
    r.step();
    if (p.state == o_player::state_wall_climb) ++climbed;
    if (climbed && p.state != o_player::state_wall_climb) break;
  }
  ASSERT_GT(climbed, 0);
  EXPECT_EQ(p.state, o_player::state_jump);
  EXPECT_DOUBLE_EQ(p.wall_check, 24);
  EXPECT_LT(p.mask_box().bottom, 240 + 16);
}

// A ladder from y = 160 down to the floor, its line at x = 200.
struct LadderRoom : FlatRoom {
  static constexpr double top = 160;
  static constexpr double line = 200;
  LadderRoom() { lay("o_ladder", line - 8, top, 1, 10); }
  o_player& on_ladder() {
    o_player& p = start(line + 5, stand_y);
    step(2);
    press(key_up);
    return p;
  }
};

// Up on the floor lifts the player 8 px onto the ladder; it climbs 1.5 px a frame and is drawn
// toward its hanging point beside the line by a quarter of the gap a frame.
TEST(PlayerLadder, GrabbedFromTheFloorAndClimbed) {
  LadderRoom r;
  o_player& p = r.on_ladder();
  ASSERT_EQ(p.state, o_player::state_ladder);
  EXPECT_DOUBLE_EQ(p.y, stand_y - 8);
  const double hang_x = LadderRoom::line + p.w() / 3;
  const double gap = hang_x - p.x;
  double y = p.y;
  r.step();
  EXPECT_DOUBLE_EQ(y - p.y, 1.5);
  EXPECT_NEAR(hang_x - p.x, gap * 0.75, 1e-9);
  y = p.y;
  r.release(key_up);
  r.step(5);
  EXPECT_DOUBLE_EQ(p.y, y);  // no gravity on the ladder
  EXPECT_EQ(r.game.first<o_player>()->sprite, r.game.sprites.find("s_player_ladder_climb"));
}

// Leaving a ladder: over the top without down held, by a jump press, or off the bottom with down
// held; each locks the ladder for a while.
TEST(PlayerLadder, LeavingAtItsEndsAndByAJump) {
  struct Case {
    const char* name;
    int key;
    int state;
    double lock;
  } cases[] = {
      {"over the top", key_up, o_player::state_jump, 20},
      {"jump", key_jump, o_player::state_jump, 20},
      {"off the bottom", key_down, o_player::state_idle, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LadderRoom r;
    o_player& p = r.on_ladder();
    r.step(26);  // 40 px up the ladder
    r.release(key_up);
    r.step();
    ASSERT_EQ(p.state, o_player::state_ladder);
    r.hold(c.key);
    int frames = 0;
    while (p.state == o_player::state_ladder && frames < 200) {
      r.step();
      ++frames;
    }
    EXPECT_EQ(p.state, c.state);
    EXPECT_DOUBLE_EQ(p.timer[o_player::timer_ladder], c.lock);
    if (c.key == key_up) {
      EXPECT_LE(p.mask_box().bottom, LadderRoom::top + 2);
    }
  }
}

// After stepping off the bottom with down held, the ladder takes no grab for 30 frames.
TEST(PlayerLadder, TheReGrabLockAfterTheBottom) {
  LadderRoom r;
  o_player& p = r.on_ladder();
  r.release(key_up);
  r.hold(key_down);
  for (int f = 0; f < 40 && p.state == o_player::state_ladder; ++f) r.step();
  ASSERT_EQ(p.state, o_player::state_idle);
  int frames = 0;
  while (p.state != o_player::state_ladder && frames < 60) {
    r.step();
    ++frames;
  }
  EXPECT_EQ(frames, 30);  // the timer reads 0, idle, in the 30th frame
}

// The ladder check runs in the idle state only: with a direction held the player walks past.
TEST(PlayerLadder, NotGrabbedWhileWalking) {
  LadderRoom r;
  o_player& p = r.start(LadderRoom::line - 30, stand_y);
  r.step(2);
  r.hold(key_right);
  r.hold(key_up);
  for (int f = 0; f < 30; ++f) {
    r.step();
    EXPECT_NE(p.state, o_player::state_ladder) << f;
  }
  EXPECT_GT(p.x, LadderRoom::line + 10);
}

}  // namespace
