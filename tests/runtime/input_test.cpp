/*
 * Covers input from raw events up to what game code reads in a frame. Keys, pad buttons and
 * touches share one rhythm: events arrive between frames, a latch closes the frame, and held,
 * pressed and released then describe it. The first tests call latch themselves; those built on the
 * harness let step run the frame. Touch regions feed the keyboard as a further source, so several
 * tests check how two sources of one key combine.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/input.hpp"
#include "support/harness.hpp"

namespace {

using rt::PadAxis;
using rt::PadButton;

// Per frame: what happened between frames, then what the frame reads.
struct Frame {
  const char* events;  // d = down, u = up, in order
  bool extra;          // the second source holds the button this frame
  bool held, pressed, released;
};

TEST(ButtonStates, PressedHeldAndReleasedOverFrames) {
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  const Case cases[] = {
      {"hold and let go", {{"d", false, true, true, false}, {"", false, true, false, false}, {"u", false, false, false, true},
                           {"", false, false, false, false}}},
      {"a tap within one frame", {{"du", false, true, true, true}, {"", false, false, false, false}}},
      {"let go and back within a frame", {{"d", false, true, true, false}, {"ud", false, true, true, true}}},
      {"a second source", {{"", true, true, true, false}, {"", true, true, false, false}, {"", false, false, false, true}}},
      {"the key goes up while the second source holds",
       {{"d", false, true, true, false}, {"", true, true, false, false}, {"u", true, true, false, false},
        {"", false, false, false, true}}},
      {"repeated downs are one press", {{"d", false, true, true, false}, {"d", false, true, false, false}}},
  };
  // Fresh states for each case, so a button left down by one row cannot leak into the next.
  for (const Case& c : cases) {
    rt::ButtonStates<1> b;
    int n = 0;
    for (const Frame& f : c.frames) {
      // Replays the events in order before the frame is latched; the order matters, since "du"
      // ends up and "ud" ends down.
      for (const char* e = f.events; *e; ++e) {
        if (*e == 'd') b.down(0);
        if (*e == 'u') b.up(0);
      }
      std::array<bool, 1> extra{f.extra};
      // Folds the events since the previous latch and the second source into the three flags.
      // After "du" the button is up again, yet all three read true for that frame, so a tap
      // shorter than a frame is still seen.
      b.latch(&extra);
      EXPECT_EQ(b.held(0), f.held) << c.name << ", frame " << n;
      EXPECT_EQ(b.pressed(0), f.pressed) << c.name << ", frame " << n;
      EXPECT_EQ(b.released(0), f.released) << c.name << ", frame " << n;
      ++n;
    }
  }
}

TEST(Keyboard, MouseButtonsAreKeysOneToThreeAndDoNotCountAsLastKey) {
  rt::Keyboard k;
  k.key_down('W');
  // Pressed after W on purpose: if mouse buttons counted, last_key would now name this one.
  k.key_down(rt::vk::mouse_right);
  k.latch();
  EXPECT_TRUE(k.held(rt::vk::any_mouse));
  EXPECT_TRUE(k.pressed(rt::vk::mouse_right));
  EXPECT_FALSE(k.held(rt::vk::mouse_left));
  EXPECT_EQ(k.last_key(), 'W');
  EXPECT_FALSE(k.held(0));
  // A code beyond the key table reads as not held.
  EXPECT_FALSE(k.held(999));
}

TEST(KeyNames, TheDisplayTableHasItsHundredAndFourCodes) {
  const std::pair<int, const char*> samples[] = {
      {'A', "A"},       {'Z', "Z"},          {'0', "0"},         {96, "Num 0"},        {105, "Num 9"},   {112, "F1"},
      {123, "F12"},     {0, " "},            {16, "Shift"},      {20, "Caps Lock"},    {46, "Delete"},   {106, "Num *"},
      {145, "ScrLk"},   {162, "L CTRL"},     {165, "R ALT"},     {174, "Volume Down"}, {179, "Play"},    {192, "`"},
      {220, "\\"},      {222, "'"},
  };
  for (auto [code, name] : samples) EXPECT_EQ(rt::key_name(code), name) << code;
  int named = 0;
  // Runs past both ends of the table, so codes outside it must give an empty name as well. Code 0
  // is named by a single space, which is not empty and therefore counts.
  for (int code = -10; code < 300; ++code) named += !rt::key_name(code).empty();
  EXPECT_EQ(named, 104);
  EXPECT_TRUE(rt::key_name(17).empty()) << "the shared Control code has no name of its own";
}

TEST(Gamepads, SticksReadZeroInsideTheDeadZone) {
  rt::Gamepads pads;
  pads.set_axis_dead_zone(0, 0.5);
  pads.connect(0);  // the slot's dead zone stays for the pad plugged into it
  // The limit itself still reads zero: 0.5 gives 0, 0.51 passes. What passes is not rescaled from
  // the edge of the zone, so 0.51 stays 0.51, and 2.0 is clamped to 1.0.
  const std::pair<double, double> cases[] = {{0.3, 0}, {0.5, 0}, {0.51, 0.51}, {-0.49, 0}, {-0.8, -0.8}, {2.0, 1.0}};
  for (auto [raw, read] : cases) {
    pads.set_axis(0, PadAxis::left_h, raw);
    EXPECT_DOUBLE_EQ(pads.axis(0, PadAxis::left_h), read) << raw;
  }
  EXPECT_DOUBLE_EQ(pads.axis(1, PadAxis::left_h), 0) << "no pad in slot 1";
  EXPECT_DOUBLE_EQ(pads.axis(7, PadAxis::left_h), 0);
}

TEST(Gamepads, TriggersAreButtonsPastTheThreshold) {
  rt::Gamepads pads;
  pads.connect(2);
  pads.set_button_threshold(2, 0.5);
  // Frame is reused for its three expected flags; the events and the second source stay unused.
  // The value rises past 0.5, stays above it and falls back, giving one press, one hold and one
  // release.
  const std::pair<double, Frame> frames[] = {
      {0.3, {"", false, false, false, false}},
      {0.6, {"", false, true, true, false}},
      {0.9, {"", false, true, false, false}},
      {0.1, {"", false, false, false, true}},
  };
  for (auto [value, f] : frames) {
    // No button event is sent: the trigger's button state comes from the axis value when the pads
    // are latched.
    pads.set_axis(2, PadAxis::trigger_left, value);
    pads.latch();
    EXPECT_EQ(pads.held(2, PadButton::trigger_left), f.held) << value;
    EXPECT_EQ(pads.pressed(2, PadButton::trigger_left), f.pressed) << value;
    EXPECT_EQ(pads.released(2, PadButton::trigger_left), f.released) << value;
  }
  EXPECT_FALSE(pads.held(2, PadButton::trigger_right));
}

TEST(Gamepads, UnpluggingLetsGoOfEverythingAndFreesTheSlot) {
  rt::Gamepads pads;
  pads.connect(0);
  pads.connect(1);
  EXPECT_EQ(pads.free_slot(), 2);
  pads.button_down(0, PadButton::dpad_right);
  pads.set_axis(0, PadAxis::left_h, -1);
  pads.set_vibration(0, 0.5, 1.5);
  pads.latch();
  EXPECT_TRUE(pads.held(0, PadButton::dpad_right));
  // The right motor was set to 1.5 and is clamped to 1.0.
  EXPECT_DOUBLE_EQ(pads.vibration(0).right, 1.0);
  pads.disconnect(0);
  // The button was never let go by an event, so the disconnect itself has to clear it before this
  // latch.
  pads.latch();
  EXPECT_FALSE(pads.connected(0));
  EXPECT_FALSE(pads.held(0, PadButton::dpad_right));
  EXPECT_DOUBLE_EQ(pads.axis(0, PadAxis::left_h), 0);
  EXPECT_DOUBLE_EQ(pads.vibration(0).left, 0);
  // Slot 2 is free too, but the lowest free slot is handed out first.
  EXPECT_EQ(pads.free_slot(), 0);
  pads.connect(0);
  pads.latch();
  EXPECT_FALSE(pads.held(0, PadButton::dpad_right)) << "a new pad starts with nothing held";
}

TEST(Touch, ATouchIsHeldWentDownAndHasAScreenPosition) {
  test::Harness<> h;
  h.add_room("rm_test");
  h.start();
  h.touch(100, 50, 1);
  h.step();
  EXPECT_TRUE(h.world.touch.held(1));
  EXPECT_TRUE(h.world.touch.pressed(1));
  EXPECT_DOUBLE_EQ(h.world.touch.x(1), 100);
  // A move updates the position without starting a new touch, so held stays true and pressed turns
  // false in the next frame.
  h.world.touch.touch_move(1, 120, 60);
  h.step();
  EXPECT_TRUE(h.world.touch.held(1));
  EXPECT_FALSE(h.world.touch.pressed(1));
  EXPECT_DOUBLE_EQ(h.world.touch.y(1), 60);
  h.lift(1);
  h.step();
  EXPECT_FALSE(h.world.touch.held(1));
  EXPECT_TRUE(h.world.touch.released(1));
  // Touch 0 was never put down; each touch index keeps its own state.
  EXPECT_FALSE(h.world.touch.held(0));
}

TEST(Touch, RegionsPressTheirKeysOnTheRightFrames) {
  test::Harness<> h;
  h.add_room("rm_menu");
  h.add_room("rm_next");
  h.start("rm_menu");
  rt::Keyboard& k = h.world.keyboard;
  // Two regions that overlap on the left strip, as in the menu.
  h.world.touch.add_region(0, 0, 640, 160, 'W');
  h.world.touch.add_region(0, 100, 100, 180, 'A');
  // Covers the touch point used below, so Q would be held if removal by id did not work.
  h.world.touch.remove_region(h.world.touch.add_region(0, 0, 640, 360, 'Q'));
  // The point (50, 150) lies in both remaining regions, x 0 to 100 and y 100 to 160 being their
  // overlap, so one touch presses two keys.
  h.touch(50, 150);
  h.step();
  EXPECT_TRUE(k.pressed('W'));
  EXPECT_TRUE(k.pressed('A'));
  EXPECT_FALSE(k.held('Q')) << "a removed region presses nothing";
  h.world.touch.touch_move(0, 300, 150);  // slides off the strip, still in the band
  h.step();
  EXPECT_TRUE(k.held('W'));
  EXPECT_FALSE(k.pressed('W'));
  EXPECT_TRUE(k.released('A'));
  h.lift();
  h.step();
  EXPECT_TRUE(k.released('W'));
  EXPECT_FALSE(k.held('W'));
  // Touching outside every region presses nothing; edges are half open.
  h.touch(640, 10);
  h.step();
  EXPECT_FALSE(k.any_held());
  h.lift();
  // A region acts only in the room that laid it.
  h.world.goto_room(h.world.rooms.find("rm_next"));
  h.step();
  EXPECT_EQ(h.world.touch.region_count(), 0);
  h.touch(50, 50);
  h.step();
  EXPECT_FALSE(k.held('W'));
  EXPECT_EQ(h.world.touch.add_region(0, 0, 0, 10, 'W'), -1) << "an empty region is refused";
  EXPECT_EQ(h.world.touch.add_region(0, 0, 10, 10, 400), -1) << "a key outside the table is refused";
}

TEST(Touch, ARegionKeyAndTheSameKeyOnTheKeyboardAreOneKey) {
  test::Harness<> h;
  h.add_room("rm_test");
  h.start();
  h.world.touch.add_region(0, 0, 640, 360, rt::vk::escape);
  h.hold(rt::vk::escape);
  h.step();
  // The key is already down from the keyboard, so the touch joins a held key and gives no second
  // press.
  h.touch(10, 10);
  h.step();
  EXPECT_FALSE(h.world.keyboard.pressed(rt::vk::escape));
  h.release(rt::vk::escape);
  h.step();
  EXPECT_TRUE(h.world.keyboard.held(rt::vk::escape)) << "the touch still holds it";
  // The release is reported once the last source lets go, and the touch is still down.
  EXPECT_FALSE(h.world.keyboard.released(rt::vk::escape));
}

TEST(PadsInWorld, TheHarnessHoldsPadButtonsAndAxesPerFrame) {
  test::Harness<> h;
  h.add_room("rm_test");
  h.start();
  h.connect_pad(0);
  h.hold_pad(PadButton::face1);
  h.tilt(PadAxis::left_v, -0.7);
  h.step();
  EXPECT_TRUE(h.world.gamepads.pressed(0, PadButton::face1));
  EXPECT_DOUBLE_EQ(h.world.gamepads.axis(0, PadAxis::left_v), -0.7);
  // A second step with no new input: pressed lasts one frame, while held goes on until the
  // release.
  h.step();
  EXPECT_FALSE(h.world.gamepads.pressed(0, PadButton::face1));
  EXPECT_TRUE(h.world.gamepads.held(0, PadButton::face1));
  h.release_pad(PadButton::face1);
  h.step();
  EXPECT_TRUE(h.world.gamepads.released(0, PadButton::face1));
}

}  // namespace
