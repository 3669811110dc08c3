/*
 * Loads curves from CSV text and samples them by position and channel name. The first two tests
 * use small tables written in place, for the shape of the curves and for the reporting of bad
 * rows; the last loads the game's own curve file and checks the values its curves must keep.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/csv.hpp"
#include "runtime/curve.hpp"

namespace {

TEST(Curves, SampleLinearAndSmoothChannelsByName) {
  rt::CurveRegistry curves;
  auto problems = curves.load_csv(
      "curve,channel,kind,position,value\n"
      "c_two,x,linear,0,10\n"
      "c_two,x,linear,0.5,20\n"
      "c_two,x,linear,1,0\n"
      "c_two,y,smooth,0.2,1\n"
      "c_two,y,smooth,0.6,3\n"
      "c_two,y,smooth,1,2\n",
      "curves.csv");
  EXPECT_TRUE(problems.empty());
  const rt::Curve* c = curves.get("c_two");
  ASSERT_NE(c, nullptr);
  EXPECT_DOUBLE_EQ(c->sample(0), 10);  // the first channel when none is named
  // Halfway between (0, 10) and (0.5, 20), hence 15.
  EXPECT_DOUBLE_EQ(c->sample(0.25, "x"), 15);
  EXPECT_DOUBLE_EQ(c->sample(0.5, "x"), 20);
  EXPECT_DOUBLE_EQ(c->sample(1, "x"), 0);
  EXPECT_DOUBLE_EQ(c->sample(0, "y"), 1);  // before the first point
  EXPECT_DOUBLE_EQ(c->sample(0.6, "y"), 3);
  EXPECT_DOUBLE_EQ(c->sample(1.5, "y"), 2);
  // Smooth, yet never past its points' values.
  for (int i = 0; i <= 100; ++i) {
    double v = c->sample(i / 100.0, "y");
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 3);
  }
  // 0.4 is halfway between the points at 0.2 and 0.6, where a straight line would give exactly 2.
  EXPECT_GT(c->sample(0.4, "y"), 2);  // eases, so it is not a straight line through (0.4, 2)
  // An unknown channel gives 0 rather than falling back to the first one.
  EXPECT_EQ(c->sample(0.5, "nothing"), 0);
}

TEST(Curves, BadRowsAreReportedByLineAndGoodOnesKept) {
  rt::CurveRegistry curves;
  auto problems = curves.load_csv(
      "curve,channel,kind,position,value\n"
      "c_a,v,linear,0,1\n"
      "c_a,v,bouncy,0.5,1\n"
      "c_a,v,linear,1.5,1\n"
      "c_a,v,linear,0,2\n"
      "c_a,v,smooth,0.7,2\n"
      "c_a,v,linear,0.8,high\n"
      "c_a,v\n"
      ",v,linear,0.9,1\n"
      "c_a,v,linear,1,3\n",
      "curves.csv");
  ASSERT_EQ(problems.size(), 7u);
  for (std::size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(problems[i].rfind("curves.csv:" + std::to_string(i + 3) + ":", 0), 0u) << problems[i];
  }
  EXPECT_NE(problems[2].find("must grow"), std::string::npos);
  EXPECT_NE(problems[3].find("already linear"), std::string::npos);
  // Only (0, 1) and (1, 3) survive, so the middle is 2.
  EXPECT_DOUBLE_EQ(curves.get("c_a")->sample(0.5), 2);
}

// The sun and the saw sway on "c_sun"; the title card slides in on "card" and out again.
TEST(Curves, TheGameCurvesLoadFromTheAssets) {
  auto text = rt::read_text_file(std::string(MURVELLINE_ASSETS) + "/curves.csv");
  ASSERT_TRUE(text.has_value());
  rt::CurveRegistry curves;
  EXPECT_TRUE(curves.load_csv(*text, "curves.csv").empty());
  const rt::Curve* sun = curves.get("c_sun");
  const rt::Curve* card = curves.get("card");
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(card, nullptr);
  // Zero at both ends and in the middle, above zero in the first half and below in the second: one
  // full swing that can repeat without a jump.
  EXPECT_EQ(sun->sample(0, "c_sun"), 0);
  EXPECT_EQ(sun->sample(0.5, "c_sun"), 0);
  EXPECT_EQ(sun->sample(1, "c_sun"), 0);
  EXPECT_GT(sun->sample(0.25, "c_sun"), 0);
  EXPECT_LT(sun->sample(0.75, "c_sun"), 0);
  EXPECT_EQ(card->sample(0, "card"), 0);
  EXPECT_EQ(card->sample(0.5, "card"), 1);
  EXPECT_EQ(card->sample(1, "card"), 0);
  for (int i = 0; i <= 100; ++i) {
    EXPECT_GE(card->sample(i / 100.0), 0);
    EXPECT_LE(card->sample(i / 100.0), 1);
  }
}

}  // namespace
