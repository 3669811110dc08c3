/*
 * Checks sparks, lights and the glow by reading the draw commands each frame leaves behind, rather
 * than by looking at pixels. The helpers pick out one kind of command and reduce a glow to two
 * numbers, its total alpha and its widest radius, so the tests hold for a glow made of one disc or
 * several. Random settings are either checked against their ranges or replaced by fixed values
 * that make positions and lifetimes exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "world/sparks_lights.hpp"
#include "world_room.hpp"

namespace {

using SparksLights = test::WorldRoom;

constexpr int orange = 26367;

std::vector<rt::DrawCmd> of_kind(const std::vector<rt::DrawCmd>& all, rt::DrawKind kind) {
  std::vector<rt::DrawCmd> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const rt::DrawCmd& c) { return c.kind == kind; });
  return out;
}

// The glow's discs add up to its centre's share of the colour; the widest is its radius.
double glow_amount(const std::vector<rt::DrawCmd>& rings) {
  return std::accumulate(rings.begin(), rings.end(), 0.0, [](double sum, const rt::DrawCmd& c) { return sum + c.alpha; });
}
// An empty list gives radius 0, the same as no glow.
double glow_radius(const std::vector<rt::DrawCmd>& rings) {
  double r = 0;
  for (const rt::DrawCmd& c : rings) r = std::max(r, c.radius);
  return r;
}

TEST_F(SparksLights, ASparkWithoutSettingsHasTheDefaultsInTheirRanges) {
  // The values are random, so many sparks are sampled; each is destroyed before the next and none
  // is ever stepped.
  for (int i = 0; i < 200; ++i) {
    auto& s = make<o_spark>(100, 100);
    EXPECT_GE(s.direction(), 0);
    EXPECT_LT(s.direction(), 360);
    EXPECT_GE(s.speed(), 2);
    EXPECT_LT(s.speed(), 15);
    EXPECT_GE(s.dir_change, -20);
    EXPECT_LE(s.dir_change, 20);
    EXPECT_GE(s.speed_decay, 0.87);
    EXPECT_LE(s.speed_decay, 0.98);
    s.destroy();
  }
  auto& s = make<o_spark>(100, 100);
  EXPECT_EQ(s.line_width, 4);
  EXPECT_EQ(s.dir_change_decay, 0.93);
  EXPECT_EQ(s.col_head, rt::c_black);
  EXPECT_EQ(s.col_tail, rt::c_black);
  EXPECT_EQ(s.intensity, 20);
  EXPECT_EQ(s.xp, 100);
  EXPECT_EQ(s.ypp, 100);
}

TEST_F(SparksLights, ASparksHeadSpansTwoFramesOfTravelItsTailTheOneBeforeAndItThinsAsItSlows) {
  auto& s = make<o_spark>(100, 50);
  s.col_head = orange;
  s.col_tail = rt::c_white;
  s.line_width = 6;
  // With no turn and direction 0 the spark moves along x only, so the table needs no y values.
  s.dir_change = 0;
  s.set_direction(0);
  s.set_speed(4);
  s.speed_decay = 0.5;

  // The spark stands at 104, 106, 107 after three frames. In the third the head runs from 104, two
  // frames back, to 107, and the tail from 100 to 104. Width is the set 6 times the speed, capped
  // at 6: speed 0.5 gives 3. The glow's radius is the speed itself.
  struct Frame {
    double head_from, head_to, tail_from, tail_to, width, glow;
  };
  // Speeds drawn: 4, 2, 1, 0.5, 0.25, 0.125; after the last draw 0.0625 is below 0.1.
  const Frame frames[] = {
      {100, 104, 100, 100, 6, 4},       {100, 106, 100, 100, 6, 2},       {104, 107, 100, 104, 6, 1},
      {106, 107.5, 104, 106, 3, 0.5},   {107, 107.75, 106, 107, 1.5, 0.25}, {107.5, 107.875, 107, 107.5, 0.75, 0.125},
  };
  const rt::InstanceId id = s.id();
  for (const Frame& f : frames) {
    ASSERT_NE(game.find(id), nullptr);
    h.step();
    std::vector<rt::DrawCmd> lines = of_kind(draws(), rt::DrawKind::line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, f.head_from);
    EXPECT_EQ(lines[0].x2, f.head_to);
    EXPECT_EQ(lines[0].color, orange);
    EXPECT_EQ(lines[1].x, f.tail_from);
    EXPECT_EQ(lines[1].x2, f.tail_to);
    EXPECT_EQ(lines[1].color, rt::c_white);
    for (const rt::DrawCmd& l : lines) {
      EXPECT_EQ(l.width, f.width);
      EXPECT_EQ(l.blend, rt::Blend::add);
      EXPECT_EQ(l.y, 50);  // no turn: it flies straight
    }
    std::vector<rt::DrawCmd> rings = of_kind(draws(), rt::DrawKind::circle);
    EXPECT_EQ(glow_radius(rings), f.glow);
    // The intensity of 20 is the default, left unset here. Even the slowest row gives 0.125 × 20 =
    // 2.5, so the cap of 1 applies in every frame.
    EXPECT_DOUBLE_EQ(glow_amount(rings), std::min(1.0, f.glow * 20));
    for (const rt::DrawCmd& ring : rings) EXPECT_EQ(ring.rim_color, rt::c_black);  // it fades out at its rim
  }
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_EQ(game.draw.blend(), rt::Blend::normal);
}

TEST_F(SparksLights, ASparksTurnDecaysAndABlackSparkStillLivesItsLife) {
  auto& s = make<o_spark>(100, 100);
  s.set_direction(90);
  s.set_speed(10);
  // The turn is applied first and decayed afterwards: 90 + 10, then + 5, then + 2.5. The colours
  // keep their black default, which adds nothing to the picture but must not shorten the life.
  s.dir_change = 10;
  s.dir_change_decay = 0.5;
  s.speed_decay = 0.9;
  h.step();
  EXPECT_DOUBLE_EQ(s.direction(), 100);
  h.step();
  EXPECT_DOUBLE_EQ(s.direction(), 105);
  h.step();
  EXPECT_DOUBLE_EQ(s.direction(), 107.5);
  // 10 × 0.9^n falls below 0.1 at n = 44: its 44th draw is its last.
  const rt::InstanceId id = s.id();
  // Three frames are already spent, so this reaches the 43rd, where the speed is about 0.108; one
  // more brings it to about 0.097, under the limit.
  h.step(40);
  EXPECT_NE(game.find(id), nullptr);
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
}

TEST_F(SparksLights, AFlickeringLightSwingsWithinItsRangeAndASteadyOneDoesNot) {
  auto& flicker = make<o_light_bullet>(200, 100);
  flicker.col = orange;
  flicker.radius = 20;
  flicker.intensity = 0.5;
  auto& steady = make<o_light_bullet>(400, 100);
  steady.col = orange;
  steady.radius = 20;
  steady.intensity = 2;
  steady.flickering = false;

  // Both start outside the possible range of 22 to 24, so the first frame replaces them.
  double smallest = 100, largest = 0;
  for (int f = 0; f < 300; ++f) {
    h.step();
    std::vector<rt::DrawCmd> rings = of_kind(draws(), rt::DrawKind::circle);
    std::vector<rt::DrawCmd> left, right;
    // The two lights share one command list and are told apart by the x they were placed at.
    for (const rt::DrawCmd& c : rings) (c.x == 200 ? left : right).push_back(c);
    ASSERT_FALSE(left.empty());
    const double r = glow_radius(left), a = glow_amount(left);
    // Flicker only ever adds: a radius of 20 is drawn at 22 up to 24, and an intensity of 0.5 at
    // 0.5 up to 0.7.
    EXPECT_GE(r, 22);
    EXPECT_LT(r, 24);
    EXPECT_GE(a, 0.5 - 1e-12);
    EXPECT_LT(a, 0.7);
    smallest = std::min(smallest, r);
    largest = std::max(largest, r);
    EXPECT_EQ(glow_radius(right), 20);
    EXPECT_DOUBLE_EQ(glow_amount(right), 1);  // past 1 the centre is the full colour
    for (const rt::DrawCmd& c : rings) {
      EXPECT_EQ(c.blend, rt::Blend::add);
      EXPECT_EQ(c.color, orange);
    }
  }
  // The bounds inside the loop would also pass for a light stuck at one size; these two demand
  // that it really swings across most of the range.
  EXPECT_LT(smallest, 22.5);
  EXPECT_GT(largest, 23.5);
  EXPECT_EQ(flicker.x, 200);  // a light never moves itself
}

TEST_F(SparksLights, AGlowFadesFromItsCentreToBlackAtTheEdge) {
  game.draw.begin_frame();
  // A blend other than normal is set first, because a glow that merely reset the blend to normal
  // would otherwise pass the check below.
  game.draw.set_blend(rt::Blend::subtract);
  draw_glow(game.draw, 10, 20, 8, orange, 0.6);
  std::vector<rt::DrawCmd> rings = game.draw.commands();
  ASSERT_EQ(rings.size(), 1u);  // one disc whose colour runs out to black, not rings with edges
  EXPECT_EQ(rings[0].radius, 8);
  EXPECT_EQ(rings[0].color, orange);
  EXPECT_EQ(rings[0].rim_color, rt::c_black);
  EXPECT_DOUBLE_EQ(glow_amount(rings), 0.6);
  EXPECT_EQ(game.draw.blend(), rt::Blend::subtract);  // the caller's blend comes back
  // Starts an empty command list; the disc drawn above would otherwise still be in it.
  game.draw.begin_frame();
  draw_glow(game.draw, 10, 20, 0, orange, 1);  // a stopped spark has no glow
  EXPECT_TRUE(game.draw.commands().empty());
}

}  // namespace
