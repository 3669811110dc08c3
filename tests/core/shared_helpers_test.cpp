/*
 * Checks the small shared helpers with plain numbers and a bare draw list, without starting a
 * game.
 */
#include "core/shared_helpers.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SharedHelpers, ApproachStepsWithoutOvershoot) {
  struct Case {
    double value, target, step, expected;
  } cases[] = {
      {5, 5, 1, 5}, {4.95, 5, 0.1, 5}, {0, -3, 1, -1}, {0, 1, 0.05, 0.05}, {2, 0, 0.1, 1.9}, {3, 3.5, 0, 3},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Approach(c.value, c.target, c.step), c.expected) << c.value << " -> " << c.target;
  }
}

TEST(SharedHelpers, MapRangeIsLinearAndUnclamped) {
  EXPECT_DOUBLE_EQ(map_range(6800, 1, 6800, 2.1, 0.7), 0.7);
  EXPECT_DOUBLE_EQ(map_range(1, 1, 6800, 2.1, 0.7), 2.1);
  // 20 lies twice as far out as the input range reaches, so the result is 200, not 100.
  EXPECT_DOUBLE_EQ(map_range(20, 0, 10, 0, 100), 200);
  EXPECT_DOUBLE_EQ(map_range(-5, 0, 10, 0, 100), -50);
}

TEST(SharedHelpers, TextShadowLiesOneRightOneDownUnderTheText) {
  rt::DrawList draw;
  draw.begin_frame();
  draw.set_font(3);
  draw.set_halign(rt::Align::middle);
  draw_text_shadow(draw, 10, 20, "Coins", rt::c_black, rt::c_white, 0.5);
  const auto& cmds = draw.commands();
  ASSERT_EQ(cmds.size(), 2u);
  // The shadow must come first, since later commands are drawn over earlier ones.
  EXPECT_EQ(cmds[0].x, 11);
  EXPECT_EQ(cmds[0].y, 21);
  EXPECT_EQ(cmds[0].color, rt::c_black);
  EXPECT_EQ(cmds[1].x, 10);
  EXPECT_EQ(cmds[1].y, 20);
  EXPECT_EQ(cmds[1].color, rt::c_white);
  for (const auto& c : cmds) {
    EXPECT_EQ(c.alpha, 0.5);
    EXPECT_EQ(c.font, 3);
    EXPECT_EQ(c.halign, rt::Align::middle);
    EXPECT_EQ(c.text, "Coins");
  }
}

}  // namespace
