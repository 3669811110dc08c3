/*
 * Checks how argument lists become run options or an error text, how output files are tried before
 * a run, and how elapsed time becomes whole frames. Parsing returns options and error together,
 * and an empty error means success. The frame clock carries unused time from call to call, so the
 * order of its checks matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/command_line.hpp"
#include "runtime/frame_clock.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(CommandLine, ReadsEveryOption) {
  rt::ParsedOptions p = rt::parse_command_line(
      {"--headless", "--frames", "120", "--room", "rm_lvl1_0", "--seed", "42", "--save-dir", "/tmp/s", "--input",
       "in.txt", "--record", "rec.txt", "--dump-state", "state.json", "--screenshot", "shot.png", "--mobile",
       "--console"});
  ASSERT_EQ(p.error, "");
  const rt::RunOptions& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.room, "rm_lvl1_0");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.save_dir, "/tmp/s");
  EXPECT_EQ(o.input_file, "in.txt");
  EXPECT_EQ(o.record_file, "rec.txt");
  EXPECT_EQ(o.dump_state_file, "state.json");
  EXPECT_EQ(o.screenshot_file, "shot.png");
  EXPECT_TRUE(o.mobile);
  EXPECT_TRUE(o.console);
  EXPECT_FALSE(o.windowed);
  EXPECT_FALSE(o.help);
  // With no arguments, frames stays at -1 and seed holds no value. A negative count such as -5 is
  // refused when given, so -1 cannot be mistaken for a request.
  rt::RunOptions none = rt::parse_command_line({}).options;
  EXPECT_EQ(none.frames, -1);
  EXPECT_FALSE(none.seed.has_value());
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
  // The error is only a part that must occur in the message, so some cases give just its beginning
  // or middle. An option standing where a value belongs counts as a missing value, and the option
  // before it gets the blame.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--fly"}, "unknown option '--fly'"},
      {{"headless"}, "unknown option 'headless'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames: 'ten' is not a whole number"},
      {{"--frames", "-5"}, "--frames: '-5' is not a whole number"},
      {{"--frames", "10x"}, "--frames: '10x'"},
      {{"--seed", "-1"}, "--seed: '-1'"},
      {{"--room", ""}, "--room needs a value"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--headless", "--windowed"}, "cannot go together"},
      {{"--save-dir", "--headless"}, "--save-dir needs a value, not the option '--headless'"},
      {{"--input", "-h"}, "--input needs a value"},
      {{"--frames", "--seed", "3"}, "--frames needs a value"},
  };
  for (const Case& c : cases) {
    rt::ParsedOptions p = rt::parse_command_line(c.args);
    EXPECT_NE(p.error.find(c.error), std::string::npos) << c.args[0] << " gave: '" << p.error << "'";
  }
}

TEST(CommandLine, TryingTheOutputsLeavesNoFileBehindAndKeepsOldOnes) {
  test::TempDir temp;
  const std::filesystem::path fresh = temp.path() / "shot.png", old = temp.path() / "state.json";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // check opens the file.
  std::ofstream(old) << "kept";
  rt::RunOptions o;
  o.screenshot_file = fresh.string();
  o.dump_state_file = old.string();
  EXPECT_EQ(rt::check_run_files(o), "");
  EXPECT_FALSE(std::filesystem::exists(fresh));
  std::ifstream in(old);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "kept");
}

TEST(FrameClock, FixedStepsWithACatchUpCap) {
  rt::FrameClock clock(60, 4);
  const double step = 1.0 / 60;
  // In steps, 0.5 is too little; adding 0.6 makes 1.1, so one frame runs and 0.1 stays; adding 2.0
  // makes 2.1, so two run.
  EXPECT_EQ(clock.advance(step * 0.5), 0);
  EXPECT_EQ(clock.advance(step * 0.6), 1);  // the halves add up
  EXPECT_EQ(clock.advance(step * 2.0), 2);
  // A long stall runs at most four frames and forgets the rest: no burst of speed after it.
  EXPECT_EQ(clock.advance(1.0), 4);
  // One second was 60 steps and four ran. Had the other 56 been kept, this call would run four
  // more.
  EXPECT_EQ(clock.advance(step * 0.5), 0);
  EXPECT_EQ(clock.advance(-1.0), 0);  // a clock that goes back changes nothing
  int total = 0;
  for (int i = 0; i < 600; ++i) total += clock.advance(step);
  // The tolerance of one allows for the half step carried in and for rounding at step boundaries.
  EXPECT_NEAR(total, 600, 1);
}

}  // namespace
