/*
 * Exercises the text form of held keys per frame: parsing it, reporting bad lines, and writing a
 * recording that parses back to the same keys.
 */
#include "runtime/input_script.hpp"

#include <gtest/gtest.h>

namespace {

TEST(InputScript, FramesAndKeysByNameOrCode) {
  std::vector<std::string> problems;
  auto script = rt::InputScript::parse("# walk right, then jump\n0-9 Right\n5 space  # mid-walk\n12 39 Page_Up\n",
                                       "walk.txt", problems);
  ASSERT_TRUE(script) << problems.front();
  struct Case {
    long frame;
    std::vector<int> keys;
  } cases[] = {{0, {39}}, {5, {32, 39}}, {9, {39}}, {10, {}}, {12, {33, 39}}, {400, {}}};
  // Frame 5 lies in the range 0-9 and has a line of its own, so it holds both keys, in ascending
  // code order. Frames in a gap or past the last line hold nothing.
  for (const Case& c : cases) EXPECT_EQ(script->held_at(c.frame), c.keys) << c.frame;
}

TEST(InputScript, BadLinesAreReportedByLine) {
  std::vector<std::string> problems;
  auto script = rt::InputScript::parse("0 Right\n9-3 Left\nten Up\n4 Jumpkey\n5 300\n", "bad.txt", problems);
  // One bad line is enough to refuse the script, yet parsing goes on so that each of the four is
  // reported.
  EXPECT_FALSE(script);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_EQ(problems[0].rfind("bad.txt:2:", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("bad.txt:3:", 0), 0u) << problems[1];
  EXPECT_NE(problems[2].find("'Jumpkey'"), std::string::npos) << problems[2];
  EXPECT_NE(problems[3].find("'300'"), std::string::npos) << problems[3];
}

TEST(InputScript, ARecordingReadsBackAsTheSameKeys) {
  rt::InputScript rec;
  std::vector<std::vector<int>> frames = {{}, {39}, {39}, {39, 32}, {189}, {}, {33}};
  for (std::size_t f = 0; f < frames.size(); ++f) rec.record(static_cast<long>(f), frames[f]);
  // Equal neighbouring frames fold into one range, empty frames 0 and 5 get no line, and keys come
  // in code order (32 before 39). Code 189 is written as a number.
  EXPECT_EQ(rec.text(), "1-2 Right\n3 Space Right\n4 189\n6 Page_Up\n");
  std::vector<std::string> problems;
  auto back = rt::InputScript::parse(rec.text(), "rec.txt", problems);
  ASSERT_TRUE(back);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    std::vector<int> want = frames[f];
    // held_at gives sorted codes, while frame 3 was recorded as 39, 32.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(back->held_at(static_cast<long>(f)), want) << f;
  }
}

}  // namespace
