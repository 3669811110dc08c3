#include <gtest/gtest.h>

#include <cmath>

#include "support/harness.hpp"

namespace {

class Saw : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "saw";
};

struct PathTest : ::testing::Test {
  test::Harness<> h;
  rt::PathId across = rt::no_path;
  void SetUp() override {
    h.world.types.add<Saw, rt::Instance>();
    across = h.world.paths.add(rt::Path("p_across", {{0, 0}, {64, 0}}, false, false));
    h.add_room("rm_a");
    h.start();
  }
};

// A saw placed at (100, 50) on a path from (0, 0) to (64, 0) at 2 px per frame: 32 frames
// take it from one end to the other.
TEST_F(PathTest, EndActionsAndRelativeStarts) {
  struct Case {
    const char* what;
    rt::PathEnd end;
    int frames;
    double x;
    bool following;
  };
  const Case cases[] = {
      {"reverse: half way", rt::PathEnd::reverse, 16, 132, true},
      {"reverse: at the far end", rt::PathEnd::reverse, 32, 164, true},
      {"reverse: turned back", rt::PathEnd::reverse, 33, 162, true},
      {"reverse: home again", rt::PathEnd::reverse, 64, 100, true},
      {"reverse: turned out again", rt::PathEnd::reverse, 65, 102, true},
      {"stop: stays at the end", rt::PathEnd::stop, 40, 164, false},
      {"restart: back at the start", rt::PathEnd::restart, 32, 100, true},
      {"restart: on again", rt::PathEnd::restart, 33, 102, true},
      {"carry on: from the end", rt::PathEnd::carry_on, 33, 166, true},
      {"carry on: a second length", rt::PathEnd::carry_on, 64, 228, true},
  };
  for (const Case& c : cases) {
    auto& saw = h.create<Saw>(100, 50);
    saw.start_path(across, 2, c.end, true);
    h.step(c.frames);
    EXPECT_DOUBLE_EQ(saw.x, c.x) << c.what;
    EXPECT_DOUBLE_EQ(saw.y, 50) << c.what;
    EXPECT_EQ(saw.path_follow.path != rt::no_path, c.following) << c.what;
    saw.destroy();
    h.step();
  }
}

// A path whose length is no whole number of steps still turns on its end point, reading
// position 1 there; steps of a fraction that adds up with rounding (192 px at 2) meet the end
// on time.
TEST_F(PathTest, ReversingTurnsOnTheEndPoint) {
  struct Case {
    double length;
    int frames_to_end;
  };
  for (const Case c : {Case{63, 32}, Case{192, 96}}) {
    rt::PathId line = h.world.paths.add(rt::Path("p_line", {{0, 0}, {c.length, 0}}, false, false));
    auto& saw = h.create<Saw>(100, 50);
    saw.start_path(line, 2, rt::PathEnd::reverse, true);
    h.step(c.frames_to_end - 1);
    EXPECT_LT(saw.path_position(), 1) << c.length;
    h.step();
    EXPECT_EQ(saw.path_position(), 1) << c.length;
    EXPECT_DOUBLE_EQ(saw.x, 100 + c.length) << c.length;
    h.step();
    EXPECT_NEAR(saw.x, 100 + c.length - 2, 1e-9) << c.length;
    saw.destroy();
    h.step();
  }
}

TEST_F(PathTest, StoppingAtTheEndReadsPositionOne) {
  auto& saw = h.create<Saw>(100, 50);
  saw.start_path(across, 2, rt::PathEnd::stop, true);
  h.step(31);
  EXPECT_LT(saw.path_position(), 1);
  h.step();
  EXPECT_EQ(saw.path_position(), 1);
  EXPECT_DOUBLE_EQ(saw.xprevious, 162);
}

TEST_F(PathTest, AbsoluteAndBackwardStarts) {
  rt::PathId bend = h.world.paths.add(rt::Path("p_bend", {{0, 0}, {30, 40}, {30, 100}}, false, false));
  auto& saw = h.create<Saw>(500, 500);
  saw.start_path(bend, 5, rt::PathEnd::stop, false);
  EXPECT_EQ(saw.x, 0);  // placed on the path's start at once
  EXPECT_EQ(saw.y, 0);
  h.step(10);  // 50 px: the corner
  EXPECT_NEAR(saw.x, 30, 1e-9);
  EXPECT_NEAR(saw.y, 40, 1e-9);

  auto& back = h.create<Saw>(0, 0);
  back.start_path(bend, -10, rt::PathEnd::stop, true);  // from the end, the end point at (0, 0)
  EXPECT_EQ(back.path_position(), 1);
  h.step(6);
  EXPECT_NEAR(back.x, 0, 1e-9);
  EXPECT_NEAR(back.y, -60, 1e-9);
  h.step(6);
  EXPECT_EQ(back.path_position(), 0);
  EXPECT_NEAR(back.x, -30, 1e-9);
  EXPECT_NEAR(back.y, -100, 1e-9);
}

TEST_F(PathTest, LengthsOfStraightSmoothAndClosedPaths) {
  rt::Path open("p_open", {{0, 0}, {30, 40}, {30, 100}}, false, false);
  EXPECT_DOUBLE_EQ(open.length(), 110);
  rt::Path closed("p_closed", {{0, 0}, {30, 40}, {30, 100}}, false, true);
  EXPECT_NEAR(closed.length(), 110 + std::hypot(30, 100), 1e-9);
  EXPECT_EQ(closed.at(1).x, 0);

  // A smooth path runs through its points, and a bend makes it longer than a straight chord.
  rt::Path smooth("p_smooth", {{0, 0}, {50, 50}, {100, 0}}, true, false);
  EXPECT_EQ(smooth.at(0).x, 0);
  EXPECT_EQ(smooth.at(1).x, 100);
  EXPECT_NEAR(smooth.at(0.5).x, 50, 1e-9);
  EXPECT_NEAR(smooth.at(0.5).y, 50, 1e-9);
  EXPECT_GT(smooth.length(), 100);
  rt::Path ring("p_ring", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, true);
  EXPECT_EQ(ring.at(1).x, 0);
  EXPECT_EQ(ring.at(1).y, 0);
  EXPECT_GT(ring.length(), 300);

  rt::Path single("p_single", {{7, 8}}, false, false);
  EXPECT_EQ(single.length(), 0);
  EXPECT_EQ(single.at(0.5).x, 7);
}

TEST_F(PathTest, AnUnknownPathIsReportedAndIgnored) {
  auto& saw = h.create<Saw>(10, 20);
  saw.start_path(42, 2, rt::PathEnd::stop, true);
  h.step();
  EXPECT_EQ(saw.x, 10);
  EXPECT_TRUE(h.world.log.contains("no path number 42"));
}

}  // namespace
