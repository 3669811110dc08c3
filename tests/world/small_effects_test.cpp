/*
 * Checks frame by frame how short-lived effects move, fade, shrink and vanish, and when an
 * instance counts as outside its room. The effect tests share one pattern: create an instance,
 * replace random settings with fixed ones, then step the harness, so a lifetime becomes an exact
 * frame count. The count starts at the call that waits for the end, so frames stepped before it
 * must be subtracted. The last test needs no effects and builds its own small world.
 */
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "world/small_effects.hpp"
#include "world_room.hpp"

namespace {

using SmallEffects = test::WorldRoom;

// Steps until the instance is gone; the number of frames it took (or `limit` + 1).
int frames_until_gone(test::GameHarness& h, rt::InstanceId id, int limit = 400) {
  // The step comes before the lookup, so an instance removed by the very first step counts as 1,
  // and limit + 1 can only mean that it outlived the wait.
  for (int f = 1; f <= limit; ++f) {
    h.step();
    if (!h.game.find(id)) return f;
  }
  return limit + 1;
}

TEST_F(SmallEffects, AOneShotPlaysOnceThenHoldsItsLastFrameGrowingAndFadingForFiveFrames) {
  game.sprites.add(rt::Sprite{"test_one_frame", 1, 8, 8, 4, 4, 0, 0, 8, 8, 1, ""});
  struct Case {
    const char* sprite;
    int playing_frames;  // until the animation has ended
    double held_frame;
  };
  // Playing and closing are stepped apart: 12 frames of animation, then five closing frames, make
  // 17 for the first case. With 0 playing frames the closing starts at the first step.
  for (const Case& c : {Case{"s_puff_effect", 12, 5.5}, Case{"test_one_frame", 1, 0}, Case{"", 0, 0}}) {
    auto& puff = make<o_puff_effect>(100, 100, "Effects");
    if (std::string_view(c.sprite) != "s_puff_effect") puff.sprite = game.sprites.find(c.sprite);
    const rt::InstanceId id = puff.id();
    h.step(c.playing_frames);
    if (c.playing_frames > 0) {
      EXPECT_TRUE(puff.animation_done) << c.sprite;
    }
    for (int f = 1; f <= 4; ++f) {
      h.step();
      // Stops the test before the reads through the puff reference if the instance has gone too
      // early.
      ASSERT_NE(game.find(id), nullptr) << c.sprite << " closing frame " << f;
      EXPECT_NEAR(puff.alpha, 1 - 0.2 * f, 1e-12) << c.sprite;
      EXPECT_NEAR(puff.xscale, 1 + 0.05 * f, 1e-12) << c.sprite;
      EXPECT_NEAR(puff.yscale, 1 + 0.05 * f, 1e-12) << c.sprite;
      EXPECT_EQ(puff.frame, c.held_frame) << c.sprite;
    }
    h.step();
    EXPECT_EQ(game.find(id), nullptr) << c.sprite << ": gone on the fifth closing frame";
  }
}

TEST_F(SmallEffects, DustShrinksAwayAtItsOwnRate) {
  struct Case {
    double scale, rand;
    int frames;
  };
  // Lifetime is scale divided by rate, rounded up: 1 / 0.1 gives 10 frames, 0.5 / 0.1 gives 5, and
  // 1.5 / 0.04 = 37.5 gives 38.
  for (const Case& c : {Case{1, 0.1, 10}, Case{0.5, 0.1, 5}, Case{1.5, 0.04, 38}}) {
    auto& dust = make<o_dust_effect>(100, 100);
    EXPECT_GE(dust.rand, 0.04);
    EXPECT_LE(dust.rand, 0.1);
    EXPECT_EQ(dust.xscale, dust.yscale);
    dust.xscale = dust.yscale = c.scale;
    dust.rand = c.rand;
    dust.set_hspeed(2);
    EXPECT_EQ(frames_until_gone(h, dust.id()), c.frames) << c.scale << " by " << c.rand;
  }
  auto& moving = make<o_dust_effect>(100, 100);
  moving.set_motion(2, -1);
  h.step();
  EXPECT_EQ(moving.x, 102);
  EXPECT_EQ(moving.y, 99);
}

TEST_F(SmallEffects, SmokeTrailsBehindThePlayerEitherWayAndComesToRest) {
  for (double facing : {1.0, -1.0}) {
    o_player& pl = player(200, 200);
    pl.facing = facing;
    pl.hsp = 3;
    auto& smoke = make<o_smoke_effect>(200, 200);
    smoke.alpha_dec = 0.04;
    // Without its own upward speed only the sideways drift is left to measure.
    smoke.set_speed(0);
    h.step();
    EXPECT_EQ(smoke.hsp, 3) << "inside the player it takes the player's speed";
    pl.x = 400;  // the player moves on
    const double x0 = smoke.x;
    h.step();
    EXPECT_EQ(smoke.x, x0 - 3 * facing) << "it drifts against the facing";
    EXPECT_EQ(smoke.hsp, 2.75);
    // Each frame moves by the current speed and then takes 0.25 off it. From 3 that is 12 moves,
    // one above and 11 here, adding up to 19.5 px.
    h.step(11);
    EXPECT_EQ(smoke.hsp, 0);
    EXPECT_EQ(smoke.x, x0 - facing * (3 + 2.75 + 2.5 + 2.25 + 2 + 1.75 + 1.5 + 1.25 + 1 + 0.75 + 0.5 + 0.25));
    h.step();
    EXPECT_EQ(smoke.hsp, 0) << "never negative";
    // Both go before the second facing is tried, so that the new smoke meets only the new player.
    smoke.destroy();
    pl.destroy();
  }
  for (double dec : {0.04, 0.08}) {
    auto& smoke = make<o_smoke_effect>(100, 100);
    EXPECT_EQ(smoke.direction(), 90);
    EXPECT_GE(smoke.speed(), 0.5);
    EXPECT_LE(smoke.speed(), 1.5);
    smoke.alpha_dec = dec;
    // From full alpha, 1 / 0.04 is 25 frames, and 1 / 0.08 = 12.5 rounds up to 13.
    EXPECT_EQ(frames_until_gone(h, smoke.id()), dec == 0.04 ? 25 : 13);
  }
}

TEST_F(SmallEffects, GooShrinksEvenlyAndAfterImagesFadeTintedAndGrowing) {
  auto& goo = make<o_goo>(100, 100);
  EXPECT_GE(goo.xscale, 1);
  EXPECT_LE(goo.xscale, 1.7);
  EXPECT_TRUE(goo.frame == 0 || goo.frame == 1);
  goo.xscale = 1.5;
  h.step();
  EXPECT_NEAR(goo.xscale, 1.47, 1e-12);
  EXPECT_EQ(goo.yscale, goo.xscale);
  // The loss is a fixed 0.03 a frame, not a share of the size: 1.47 / 0.03 leaves 49 frames after
  // the one already stepped.
  EXPECT_EQ(frames_until_gone(h, goo.id()), 49);

  auto& shade = make<o_player_shade_effect>(100, 100);
  EXPECT_EQ(shade.alpha, 0.7);
  shade.sprite = game.sprites.find("s_puff_effect");
  shade.col = 255;
  shade.sc_change = 0.1;
  h.step();
  EXPECT_NEAR(shade.alpha, 0.675, 1e-12);
  EXPECT_NEAR(shade.xscale, 1.1, 1e-12);
  bool drawn = false;
  for (const rt::DrawCmd& c : draws()) {
    if (c.kind == rt::DrawKind::sprite && c.sprite == shade.sprite && c.x == 100) {
      drawn = true;
      EXPECT_EQ(c.color, 255);
      EXPECT_NEAR(c.alpha, 0.675, 1e-12);
    }
  }
  EXPECT_TRUE(drawn);
  EXPECT_EQ(frames_until_gone(h, shade.id()), 27);  // 28 frames from 0.7

  auto& faint = make<o_player_shade_effect>(100, 100);
  faint.alpha = 0.5;
  // The fade is 0.025 a frame whatever the starting alpha, so 0.5 lasts 20 frames.
  EXPECT_EQ(frames_until_gone(h, faint.id()), 20);
}

class Thing : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "thing";
};

TEST(OutsideRoom, ABoxCountsOnlyWhenItIsWhollyOutside) {
  test::Harness<> w;
  w.add_room("rm", 100, 100);
  rt::SpriteId box = w.add_sprite("box", 10, 10);
  w.world.types.add<Thing, rt::Instance>();
  w.start();
  struct Case {
    double x, y;
    bool with_box, outside;
  };
  // The box is 10 px wide in a room of 100. At x 95 it still overlaps and at 100 it only touches
  // the edge, which counts as outside; likewise -9 leaves 1 px inside and -10 none. Without a
  // sprite the position alone decides: y 99 is inside, 100 is outside.
  for (const Case& c : {Case{95, 50, true, false}, Case{100, 50, true, true}, Case{-9, 50, true, false},
                        Case{-10, 50, true, true}, Case{50, -10, true, true}, Case{50, 99, false, false},
                        Case{50, 100, false, true}}) {
    auto& t = w.create<Thing>(c.x, c.y);
    if (c.with_box) t.sprite = box;
    EXPECT_EQ(outside_room(t), c.outside) << c.x << ", " << c.y;
  }
}

}  // namespace
