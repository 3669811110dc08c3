/*
 * Runs the Switch build frame by frame to check which pad is current, which pads have a picker
 * instance, and when the controller applet is asked for. Each table case builds its own run, so no
 * pad, mode or applet count carries over to the next. A test changes the pads or the console mode
 * first, then steps one frame so the game can react, and only then reads the global state, the
 * pickers and the recorded applet calls.
 */
#include <gtest/gtest.h>

#include "core/switch_input.hpp"
#include "support/console_run.hpp"

namespace {

using test::ConsoleRun;

// A started Switch build in the given mode, with no pad connected yet.
struct SwitchRun : ConsoleRun {
  // The mode is set before start(), so the game launches in it; a later change of console.mode is
  // then a docking or undocking during play.
  explicit SwitchRun(const std::string& mode) : ConsoleRun(Os::switch_console) {
    console.mode = mode;
    start();
    step();
  }
  long applets() const { return count_calls("show_controller_applet"); }
  // Null when no picker has the pad. The pointer lasts no longer than the picker, so look it up
  // again after a disconnect.
  o_switchinput_controller* picker(int pad) {
    o_switchinput_controller* found = nullptr;
    game.each<o_switchinput_controller>([&](o_switchinput_controller& p) {
      if (p.mPadId == pad) found = &p;
    });
    return found;
  }
  void connect(int pad) {
    game.gamepads.connect(pad);
    step(2);  // made in one frame, watching from the next
  }
};

TEST(SwitchInput, APadBecomesCurrentWhenUsedUnlessDockedWithAPadCurrent) {
  // A tilt of 0 means the button is pressed and the axis ignored; any other tilt moves the axis
  // and ignores the button. In handheld with pad 0 current, -0.5 from pad 1 takes over but 0.45
  // does not.
  struct Case {
    const char* what;
    const char* mode;
    int current;
    int pad;  // the pad used
    rt::PadButton button;
    rt::PadAxis axis;
    double tilt;
    int expected;
  } cases[] = {
      {"face button, no pad current", "console", -1, 1, rt::PadButton::face1, rt::PadAxis::left_h, 0, 1},
      {"d-pad right, handheld", "handheld", 0, 1, rt::PadButton::dpad_right, rt::PadAxis::left_h, 0, 1},
      {"docked with a pad current", "console", 0, 1, rt::PadButton::face1, rt::PadAxis::left_h, 0, 0},
      {"stick at the threshold", "handheld", 0, 1, rt::PadButton::face1, rt::PadAxis::right_v, -0.5, 1},
      {"stick below the threshold", "handheld", 0, 1, rt::PadButton::face1, rt::PadAxis::left_v, 0.45, 0},
      {"a pulled trigger is its button", "handheld", 0, 1, rt::PadButton::face1, rt::PadAxis::trigger_left, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwitchRun run(c.mode);
    run.connect(0);
    run.connect(1);
    // Set after both connections, so the case starts from this value whatever connecting did to
    // it.
    run.game.global.current_controller_id = c.current;
    rt::Gamepads& pads = run.game.gamepads;
    if (c.tilt == 0) {
      pads.button_down(c.pad, c.button);
    } else {
      // The dead zone of 0.1 lies well under 0.45, so it is not what stops that tilt from
      // counting.
      pads.set_axis_dead_zone(c.pad, 0.1);
      pads.set_axis(c.pad, c.axis, c.tilt);
    }
    run.step();
    EXPECT_EQ(run.game.global.current_controller_id, c.expected);
  }
}

TEST(SwitchInput, OnePickerPerConnectedPadFollowsConnections) {
  SwitchRun run("handheld");
  run.connect(0);
  run.connect(2);
  EXPECT_EQ(run.game.count<o_switchinput_controller>(), 2);
  ASSERT_NE(run.picker(2), nullptr);
  EXPECT_TRUE(run.picker(2)->persistent);
  run.game.global.current_controller_id = 2;
  run.game.gamepads.disconnect(2);
  run.step();
  EXPECT_EQ(run.picker(2), nullptr);
  EXPECT_EQ(run.game.global.current_controller_id, -1);  // its pad was current
  EXPECT_EQ(run.applets(), 0);                           // handheld: no applet
}

TEST(SwitchInput, LosingTheLastPadWhenDockedAsksForOneUnlessItWasPadZero) {
  // With pads 0 and 1, losing pad 1 asks for nothing because pad 0 is still connected.
  struct Case {
    std::vector<int> pads;
    int lost;
    long applets;
  } cases[] = {{{1}, 1, 1}, {{0}, 0, 0}, {{0, 1}, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lost);
    SwitchRun run("console");
    for (int pad : c.pads) run.connect(pad);
    run.game.gamepads.disconnect(c.lost);
    run.step();
    EXPECT_EQ(run.applets(), c.applets);
  }
}

TEST(SwitchInput, DockingAsksForAPadWhenNoneOrOnlyPadZeroIsWatched) {
  struct Case {
    std::vector<int> pads;
    long applets;
  } cases[] = {{{}, 1}, {{0}, 1}, {{1}, 0}, {{0, 1}, 0}};
  for (const Case& c : cases) {
    SwitchRun run("handheld");
    for (int pad : c.pads) run.connect(pad);
    run.console.mode = "console";
    run.step();
    EXPECT_EQ(run.game.global.switch_operating_mode, "console");
    EXPECT_EQ(run.applets(), c.applets) << c.pads.size();
    run.console.mode = "handheld";
    run.step();
    EXPECT_EQ(run.game.global.switch_operating_mode, "handheld");
    EXPECT_EQ(run.applets(), c.applets);  // undocking asks for nothing
  }
}

}  // namespace
