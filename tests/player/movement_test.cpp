#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "player/player_movement.hpp"
#include "player_room.hpp"

namespace {

using test::PlayerRoom;
constexpr int key_jump = 32;  // Space, the default jump binding
constexpr int key_right = rt::vk::right;

using test::FlatRoom;
using test::floor_y;
using test::stand_y;


// The rise, frame by frame, of a standing jump: held for the whole rise or tapped (released
// in the frame after the press). Jump time 21 with timers that reach 0 in the timer phase and
// are idle from 0 on: the hold ends after the frame in which the timer reads 0, so a held jump
// rises at full speed in 21 frames, not 22. The first rising frame also lifts the player the
// one pixel of the step-up, since it still stands on the floor at that moment.
TEST(PlayerJump, HeldAndTappedRiseAsTheTimerConventionGives) {
  struct Case {
    const char* name;
    bool held;
    int full_frames;
  } cases[] = {{"held", true, 21}, {"tapped", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRoom r;
    o_player& p = r.start(100, stand_y);
    r.step(3);
    ASSERT_DOUBLE_EQ(p.y, stand_y);
    r.press(key_jump);
    ASSERT_EQ(p.state, o_player::state_jump);
    if (!c.held) r.release(key_jump);
    std::vector<double> rise;
    double last = p.y;
    while (p.state == o_player::state_jump) {
      r.step();
      rise.push_back(last - p.y);
      last = p.y;
      ASSERT_LT(rise.size(), 100u);
    }
    std::vector<double> expected;
    for (int i = 0; i < c.full_frames; ++i) expected.push_back(4.5);
    expected[0] += 1;  // the step-up off the floor
    for (double v = 4.1; v > 0.05; v -= 0.4) expected.push_back(v);
    expected.push_back(0);  // the frame that hands over to the fall
    ASSERT_EQ(rise.size(), expected.size());
    for (std::size_t i = 0; i < rise.size(); ++i) EXPECT_NEAR(rise[i], expected[i], 1e-9) << "frame " << i;

    // The fall: two frames without motion, then the step grows by 0.6 px a frame; the last
    // approach goes a pixel a frame, so the player comes to rest within a pixel of the floor.
    std::vector<double> fall;
    while (p.y < stand_y - 1 && fall.size() < 200) {
      last = p.y;
      r.step();
      fall.push_back(p.y - last);
    }
    ASSERT_GE(fall.size(), 5u);
    EXPECT_DOUBLE_EQ(fall[0], 0);
    EXPECT_DOUBLE_EQ(fall[1], 0);
    EXPECT_NEAR(fall[2], 0.6, 1e-9);
    EXPECT_NEAR(fall[3], 1.2, 1e-9);
    r.step(3);
    const double rest = p.y;
    EXPECT_GT(rest, stand_y - 1);
    EXPECT_LE(rest, stand_y);
    r.step(10);
    EXPECT_DOUBLE_EQ(p.y, rest);
    EXPECT_FALSE(p.falling);
  }
}

TEST(PlayerJump, AJumpCarriesTheStretchAndLandsWithASquash) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(2);
  r.press(key_jump);
  EXPECT_DOUBLE_EQ(p.scale_x, 0.6);
  EXPECT_NEAR(p.scale_y, 1.4 * 1.15, 1e-12);
  EXPECT_DOUBLE_EQ(p.timer[o_player::timer_jump], 21);
  r.release(key_jump);
  while (p.state == o_player::state_jump) r.step();
  while (!p.solid_at(0, 8)) r.step();
  r.step();
  EXPECT_NEAR(p.scale_x, 1.4, 0.25);  // squashed on landing, recovering 16.5 % a frame
  EXPECT_FALSE(p.can_stretch);
}

TEST(PlayerJump, ALowCeilingJustAheadRefusesTheJump) {
  FlatRoom r;
  r.lay("o_solid", 96, stand_y - 12 - 16 - 6, 4, 1);  // its bottom 6 px above the head
  o_player& p = r.start(100, stand_y);
  r.step(2);
  r.press(key_jump);
  EXPECT_EQ(p.state, o_player::state_idle);
}

// Walking right from rest, then letting go: the speed builds by 0.175 a frame to 2.75 and the
// slide loses 0.25 a frame on the ground.
TEST(PlayerWalk, SpeedBuildsToTheTopAndTheSlideStops) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(2);
  r.hold(key_right);
  std::vector<double> moves;
  for (int f = 0; f < 20; ++f) {
    const double before = p.x;
    r.step();
    moves.push_back(p.x - before);
  }
  EXPECT_DOUBLE_EQ(moves[0], 0);  // idle turns into walk; the walk starts moving next frame
  for (int f = 1; f < 16; ++f) EXPECT_NEAR(moves[static_cast<std::size_t>(f)], 0.175 * f, 1e-9) << f;
  EXPECT_DOUBLE_EQ(moves[16], 2.75);
  EXPECT_DOUBLE_EQ(moves[19], 2.75);

  r.release(key_right);
  std::vector<double> slide;
  for (int f = 0; f < 16; ++f) {
    const double before = p.x;
    r.step();
    slide.push_back(p.x - before);
  }
  EXPECT_DOUBLE_EQ(slide[0], 2.75);  // the walk's last step
  for (int f = 1; f <= 11; ++f) EXPECT_NEAR(slide[static_cast<std::size_t>(f)], 2.75 - 0.25 * (f - 1), 1e-9) << f;
  for (std::size_t f = 12; f < slide.size(); ++f) EXPECT_DOUBLE_EQ(slide[f], 0) << f;
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_FALSE(p.stopped);
}

TEST(PlayerWalk, TurningAtFullSpeedDropsToHalfAPixel) {
  FlatRoom r;
  o_player& p = r.start(200, stand_y);
  r.step(2);
  r.hold(key_right);
  r.step(25);
  ASSERT_DOUBLE_EQ(p.hsp, 2.75);
  r.release(key_right);
  r.hold(rt::vk::left);
  r.step();
  EXPECT_EQ(p.facing, -1);
  EXPECT_NEAR(p.hsp, 0.5, 1e-9);
}

TEST(PlayerWalk, AWallStopsTheWalkAnimationOnItsFirstFrame) {
  FlatRoom r;
  r.lay("o_solid", 160, floor_y - 64, 1, 4);
  o_player& p = r.start(120, stand_y);
  r.step(2);
  r.hold(key_right);
  r.step(60);
  EXPECT_DOUBLE_EQ(p.hsp, 0);
  EXPECT_DOUBLE_EQ(p.frame, 0);
  EXPECT_DOUBLE_EQ(p.frame_speed, 0);
  EXPECT_LE(p.mask_box().right, 160);
}

TEST(PlayerWalk, PressingDirectionAndJumpTogetherInIdleJumps) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(2);
  r.hold(key_right);
  r.press(key_jump);
  EXPECT_EQ(p.state, o_player::state_jump);
}

// Walking off a ledge over a deep drop: the window opens each frame on the ground and
// closes 10 frames after the last frame that armed it.
TEST(PlayerWalk, CoyoteFramesAfterLeavingALedge) {
  auto run = [](int jump_at, int& last_armed) {
    PlayerRoom r;
    r.room.height = 2000;
    r.lay("o_solid", 0, 200, 10, 1);
    o_player& p = r.start(100, 200 - PlayerRoom::feet);
    r.step(2);
    r.hold(key_right);
    last_armed = -1;
    for (int f = 0; f < 80; ++f) {
      if (f == jump_at) r.hold(key_jump);
      r.step();
      if (f == jump_at) return p.state == o_player::state_jump;
      if (p.timer[o_player::timer_coyote] == 10) last_armed = f;
    }
    return false;
  };
  int last_armed = -1;
  run(1000, last_armed);
  ASSERT_GT(last_armed, 0);
  struct Case {
    int after;
    bool jumps;
  } cases[] = {{1, true}, {5, true}, {10, true}, {11, false}, {14, false}};
  for (const Case& c : cases) {
    int unused = 0;
    EXPECT_EQ(run(last_armed + c.after, unused), c.jumps) << c.after << " frames after";
  }
}

// A player whose feet end inside the ground (a fast fall, a carrier) rises out one pixel a
// frame and then stays on it; a floor one pixel higher is stepped onto in one frame.
TEST(PlayerStepUp, RisesOutOfTheGroundOnePixelAFrame) {
  struct Case {
    double sunk;
    int frames;
  } cases[] = {{1, 1}, {3, 3}, {5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sunk);
    FlatRoom r;
    o_player& p = r.start(100, stand_y + c.sunk);
    for (int f = 0; f < c.frames; ++f) {
      r.step();
      EXPECT_DOUBLE_EQ(p.y, stand_y + c.sunk - (f + 1));
    }
    r.step(5);
    EXPECT_DOUBLE_EQ(p.y, stand_y);
  }
}

TEST(PlayerStepUp, StepsOntoAOnePixelLipUnderItsFeet) {
  FlatRoom r;
  // A one-pixel lip on the floor that the player's feet straddle.
  r.lay("o_solid", 96, floor_y - 1, 2, 1.0 / 16);
  o_player& p = r.start(100, stand_y);
  r.step();
  EXPECT_DOUBLE_EQ(p.y, stand_y - 1);
  r.step(10);
  EXPECT_DOUBLE_EQ(p.y, stand_y - 1);
}

TEST(PlayerFall, TopFallSpeedIsTwelveOnDesktopAndTenOnPhones) {
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile);
    PlayerRoom r;
    r.room.height = 5000;
    r.lay("o_solid", 0, 4800, 40, 1);
    o_player& p = r.start(100, 100);
    r.game.global.runs_on_mobile = mobile;
    p.max_grav = p.default_max_grav = mobile ? o_player::mobile_max_grav : o_player::land_max_grav;
    double fastest = 0;
    for (int f = 0; f < 80; ++f) {
      const double before = p.y;
      r.step();
      fastest = std::max(fastest, p.y - before);
    }
    EXPECT_NEAR(fastest, mobile ? 10 : 12, 1e-9);
  }
}

}  // namespace
