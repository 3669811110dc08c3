/*
 * Sets keyboard, mouse, pad and touch state on a running test game and compares which input
 * variables come out true. A test changes a device, steps the game one frame so that the change
 * counts as a press, a hold or a release, and then reads the variables into a list of names. The
 * comparison is on the whole list, so a variable that is true without being expected fails a case
 * just as a missing one does. The fixtures build on one another: the plain one starts the game,
 * and the pad and mobile ones then change that started game.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/input.hpp"
#include "core/touch_controls.hpp"
#include "support/game_harness.hpp"

namespace {

using rt::PadAxis;
using rt::PadButton;
using Var = bool InputVariables::*;

// Pairs a pointer to a member with its name, so one loop can test the flags and a failure prints
// readable names instead of bare booleans.
struct Named {
  Var var;
  const char* name;
};
// The order here is the order of the output, and the expected lists must follow it: a touch shot
// upward is written key_up, key_jump_released, key_action, key_action_held. A variable left out of
// this table would never show up in a list, so a new one needs a row here to be tested.
const Named all_vars[] = {
    {&InputVariables::key_left, "key_left"},
    {&InputVariables::key_right, "key_right"},
    {&InputVariables::key_up, "key_up"},
    {&InputVariables::key_down, "key_down"},
    {&InputVariables::key_left_pressed, "key_left_pressed"},
    {&InputVariables::key_right_pressed, "key_right_pressed"},
    {&InputVariables::key_up_pressed, "key_up_pressed"},
    {&InputVariables::key_down_pressed, "key_down_pressed"},
    {&InputVariables::key_jump, "key_jump"},
    {&InputVariables::key_jump_held, "key_jump_held"},
    {&InputVariables::key_jump_released, "key_jump_released"},
    {&InputVariables::key_dash, "key_dash"},
    {&InputVariables::key_dash_pressed, "key_dash_pressed"},
    {&InputVariables::key_action, "key_action"},
    {&InputVariables::key_action_held, "key_action_held"},
    {&InputVariables::key_change_left, "key_change_left"},
    {&InputVariables::key_change_right, "key_change_right"},
    {&InputVariables::key_ability, "key_ability"},
    {&InputVariables::key_ability_released, "key_ability_released"},
};

// The names of the variables that are true, in a fixed order, with the two globals after them.
std::vector<std::string> true_vars(const InputVariables& v, const Globals& g) {
  std::vector<std::string> out;
  for (const Named& n : all_vars) {
    if (v.*(n.var)) out.emplace_back(n.name);
  }
  // Pause and skip live in the globals rather than in the caller's variables, so they are read
  // from there and come last.
  if (g.key_pause) out.emplace_back("pause");
  if (g.key_skip) out.emplace_back("skip");
  return out;
}

// The braces pick the iterator-range constructor, because a pointer to a const char* cannot
// convert to a string. An empty list gives an empty vector, which stands for "nothing is true".
std::vector<std::string> names(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// A started game in its splash room, with the default bindings.
struct Input : ::testing::Test {
  test::GameHarness h;
  Game& game = h.game;

  // The game starts in the constructor, so the constructors of derived fixtures already work on a
  // started game.
  Input() { h.start(); }
  std::vector<std::string> read() {
    // A new object for each read, so nothing is carried over from an earlier one. No frame is
    // stepped here: two reads in a row look at the same frame.
    InputVariables v;
    v.get_input(game);
    return true_vars(v, game.global);
  }
  // Steps once after the key goes down, so a read straight afterwards sees the press frame.
  void press(int key) {
    game.keyboard.key_down(key);
    h.step();
  }
  // Steps once as well, so the next read sees the release frame, where key_jump_released and
  // key_ability_released show.
  void release(int key) {
    game.keyboard.key_up(key);
    h.step();
  }
  // Each key pressed alone: what is true on its press frame.
  struct KeyCase {
    int key;
    std::vector<std::string> expected;
  };
  void expect_presses(const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
      SCOPED_TRACE(c.key);
      press(c.key);
      EXPECT_EQ(read(), c.expected);
      // The release keeps the cases apart. Its step is the release frame, and the step in the next
      // press moves past it, so key_jump_released after space does not leak into the case for 'J'.
      release(c.key);
    }
  }
};

TEST_F(Input, EachDesktopKeySetsItsOwnVariablesOnThePressFrame) {
  expect_presses({
      {'A', names({"key_left", "key_left_pressed"})},
      {rt::vk::left, names({"key_left", "key_left_pressed"})},
      {'D', names({"key_right", "key_right_pressed"})},
      {rt::vk::right, names({"key_right", "key_right_pressed"})},
      {'W', names({"key_up", "key_up_pressed"})},
      {rt::vk::up, names({"key_up", "key_up_pressed"})},
      {'S', names({"key_down", "key_down_pressed"})},
      {rt::vk::down, names({"key_down", "key_down_pressed"})},
      {rt::vk::space, names({"key_jump", "key_jump_held"})},  // no pad: jump does not skip
      {'J', names({"key_action", "key_action_held"})},
      {rt::vk::shift, names({"key_dash", "key_dash_pressed"})},
      {'E', names({"key_change_right"})},
      {'Q', names({"key_change_left"})},
      {'K', names({"key_ability"})},
      {'P', names({"pause"})},
      {rt::vk::escape, names({"pause", "skip"})},
      {'Z', names({})},
  });
}

// Three frames per key: press() steps the press frame, the extra step makes the held frame, and
// release() steps the release frame. Space, for example, gives key_jump_held on the second and
// key_jump_released on the third, while 'K' gives nothing when held and key_ability_released at
// the end.
TEST_F(Input, HeldAndReleasedFramesAfterThePress) {
  struct Case {
    int key;
    std::vector<std::string> held, released;
  } cases[] = {
      {rt::vk::left, names({"key_left"}), names({})},
      {'S', names({"key_down"}), names({})},
      {rt::vk::space, names({"key_jump_held"}), names({"key_jump_released"})},
      {'J', names({"key_action_held"}), names({})},
      {rt::vk::shift, names({"key_dash"}), names({})},
      {'K', names({}), names({"key_ability_released"})},
      {'P', names({}), names({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    press(c.key);
    h.step();
    EXPECT_EQ(read(), c.held);
    release(c.key);
    EXPECT_EQ(read(), c.released);
  }
}

TEST_F(Input, ARebindingMovesTheActionButArrowsAndEscapeStay) {
  // The new key takes over from the old one, so 'A' must go silent. The arrow and escape work
  // beside the bindings and keep their effect.
  game.bindings.set_key(INPUT_LEFT, 'Z');
  game.bindings.set_key(INPUT_PAUSE, 'O');
  expect_presses({
      {'Z', names({"key_left", "key_left_pressed"})},
      {'A', names({})},
      {rt::vk::left, names({"key_left", "key_left_pressed"})},
      {'O', names({"pause"})},
      {'P', names({})},
      {rt::vk::escape, names({"pause", "skip"})},
  });
}

TEST_F(Input, MouseButtonBindingsReadTheMouse) {
  struct Case {
    int binding;
    int button;
    bool action;
  } cases[] = {
      {rt::vk::mouse_left, rt::vk::mouse_left, true},     {rt::vk::mouse_left, rt::vk::mouse_right, false},
      {rt::vk::mouse_right, rt::vk::mouse_right, true},   {rt::vk::mouse_middle, rt::vk::mouse_middle, true},
      {rt::vk::any_mouse, rt::vk::mouse_middle, true},    {rt::vk::none, rt::vk::mouse_left, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "bound " << c.binding << " button " << c.button);
    // Each case overwrites the binding of the one before. Mouse buttons go through the same
    // key_down call as keys, so press() serves for both.
    game.bindings.set_key(INPUT_ACTION, c.binding);
    press(c.button);
    EXPECT_EQ(read(), c.action ? names({"key_action", "key_action_held"}) : names({}));
    release(c.button);
  }
}

TEST(PadLimits, EverySlotHasTheDeadZoneAndThresholdBeforeTheFirstRoom) {
  test::GameHarness h;
  for (int slot = 0; slot < rt::Gamepads::slot_count; ++slot) {
    EXPECT_DOUBLE_EQ(h.game.gamepads.axis_dead_zone(slot), 0.5) << slot;
    EXPECT_DOUBLE_EQ(h.game.gamepads.button_threshold(slot), 0.5) << slot;
  }
  // The limits must also hold after a restart, the first room and a frame; one slot other than 0
  // stands for the rest here.
  h.game.restart_game();
  h.start();
  h.step();
  EXPECT_DOUBLE_EQ(h.game.gamepads.axis_dead_zone(3), 0.5);
}

// The pad in slot 0, as global.current_controller_id picks it.
struct PadInput : Input {
  // Runs after the base constructor, so the pad is connected to a game that has already started.
  // No step follows; the first one comes with a test's own input.
  PadInput() { game.gamepads.connect(0); }
  void tilt(PadAxis a, double value) {
    game.gamepads.set_axis(0, a, value);
    h.step();
  }
};

// The limit itself does not count: 0.5 gives nothing and 0.55 gives a direction. A stick held up
// or down reports its pressed variable again on the second frame, while a sideways tilt reports
// none on either.
TEST_F(PadInput, SticksCountOnlyPastTheDeadZoneAndUpOrDownPressesEveryFrame) {
  struct Case {
    PadAxis axis;
    double value;
    std::vector<std::string> expected;  // on the first frame and every frame after
  } cases[] = {
      {PadAxis::left_h, -0.45, names({})},
      {PadAxis::left_h, 0.5, names({})},
      {PadAxis::left_h, -0.55, names({"key_left"})},  // never a sideways press
      {PadAxis::left_h, 0.9, names({"key_right"})},
      {PadAxis::left_v, -0.5, names({})},
      {PadAxis::left_v, -0.6, names({"key_up", "key_up_pressed"})},
      {PadAxis::left_v, 0.6, names({"key_down", "key_down_pressed"})},
      {PadAxis::right_h, -1, names({})},  // the right stick moves nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "axis " << static_cast<int>(c.axis) << " at " << c.value);
    tilt(c.axis, c.value);
    EXPECT_EQ(read(), c.expected);
    h.step();
    EXPECT_EQ(read(), c.expected);
    // Back to rest before the next case; a left_h left at 0.9 would add key_right to the left_v
    // cases.
    tilt(c.axis, 0);
  }
}

// Unlike the stick, the d-pad gives its pressed variables on the first frame alone. The held frame
// also separates the lasting variables from the momentary ones: shoulder_left keeps key_dash,
// while trigger_left keeps nothing.
TEST_F(PadInput, FixedButtonsOnThePressHeldAndReleaseFrames) {
  struct Case {
    PadButton button;
    std::vector<std::string> pressed, held, released;
  } cases[] = {
      {PadButton::dpad_left, names({"key_left", "key_left_pressed"}), names({"key_left"}), names({})},
      {PadButton::dpad_right, names({"key_right", "key_right_pressed"}), names({"key_right"}), names({})},
      {PadButton::dpad_up, names({"key_up", "key_up_pressed"}), names({"key_up"}), names({})},
      {PadButton::dpad_down, names({"key_down", "key_down_pressed"}), names({"key_down"}), names({})},
      {PadButton::face1, names({"key_jump", "key_jump_held", "skip"}), names({"key_jump_held"}),
       names({"key_jump_released"})},
      {PadButton::face3, names({"key_action", "key_action_held"}), names({"key_action_held"}), names({})},
      {PadButton::face2, names({"key_ability"}), names({}), names({"key_ability_released"})},
      {PadButton::shoulder_left, names({"key_dash", "key_dash_pressed"}), names({"key_dash"}), names({})},
      {PadButton::trigger_left, names({"key_change_left"}), names({}), names({})},
      {PadButton::trigger_right, names({"key_change_right"}), names({}), names({})},
      {PadButton::start, names({"pause", "skip"}), names({}), names({})},
      {PadButton::face4, names({}), names({}), names({})},
      {PadButton::shoulder_right, names({}), names({}), names({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    game.gamepads.button_down(0, c.button);
    h.step();
    EXPECT_EQ(read(), c.pressed);
    h.step();
    EXPECT_EQ(read(), c.held);
    game.gamepads.button_up(0, c.button);
    h.step();
    EXPECT_EQ(read(), c.released);
  }
}

TEST_F(PadInput, AnalogTriggersChangeGunsFromTheThreshold) {
  tilt(PadAxis::trigger_right, 0.45);
  EXPECT_EQ(read(), names({}));
  tilt(PadAxis::trigger_right, 0.55);
  EXPECT_EQ(read(), names({"key_change_right"}));
}

TEST_F(PadInput, WithAPadAJumpFromTheKeyboardAlsoSkipsAndPadAndKeysAddUp) {
  press(rt::vk::space);
  EXPECT_EQ(read(), names({"key_jump", "key_jump_held", "skip"}));
  release(rt::vk::space);

  // Both devices change before the one step, so both presses fall on the same frame. Opposite
  // directions do not cancel: left from the key and right from the pad are both true.
  game.keyboard.key_down('A');
  game.gamepads.button_down(0, PadButton::dpad_right);
  h.step();
  EXPECT_EQ(read(), names({"key_left", "key_right", "key_left_pressed", "key_right_pressed"}));
}

TEST_F(PadInput, OnlyThePadInTheCurrentSlotIsRead) {
  game.gamepads.connect(1);
  game.gamepads.button_down(1, PadButton::face1);
  h.step();
  EXPECT_EQ(read(), names({}));
  // No step in between: pad 1 is still on its press frame, and the slot is looked up when the
  // variables are read.
  game.global.current_controller_id = 1;
  EXPECT_EQ(read(), names({"key_jump", "key_jump_held", "skip"}));
}

TEST_F(PadInput, IsPressingKeysMeansADirectionAndRefreshesTheCaller) {
  struct Case {
    int key;           // 0: none
    PadAxis axis;      // tilted to -0.9 when tilt is set
    bool tilt;
    bool pressing;
  } cases[] = {
      {rt::vk::space, PadAxis::left_h, false, false}, {'J', PadAxis::left_h, false, false},
      {rt::vk::shift, PadAxis::left_h, false, false}, {'A', PadAxis::left_h, false, true},
      {rt::vk::down, PadAxis::left_h, false, true},   {0, PadAxis::left_h, true, true},
      {0, PadAxis::left_v, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.key << " axis " << static_cast<int>(c.axis));
    if (c.key) game.keyboard.key_down(c.key);
    if (c.tilt) game.gamepads.set_axis(0, c.axis, -0.9);
    h.step();
    InputVariables caller;
    // This call must come before the next check, because it also fills the caller's variables. For
    // space it returns false, yet key_jump_held is true afterwards.
    EXPECT_EQ(caller.is_pressing_keys(game), c.pressing);
    EXPECT_EQ(caller.key_jump_held, c.key == rt::vk::space);
    if (c.key) game.keyboard.key_up(c.key);
    game.gamepads.set_axis(0, c.axis, 0);
    h.step();
  }
}

// An object that reacts to input carries the variables and calls get_input in its frame work.
class Reader : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "test_input_reader";
  std::vector<std::string> seen;
  // Takes its list during the frame, right after its own call, so pause and skip are recorded as
  // they stood then.
  void on_frame() override {
    get_input(game());
    seen = true_vars(*this, global());
  }
};

TEST_F(Input, EveryCallerInAFrameSeesTheSameValuesAndKeepsThemUntilItsNextCall) {
  game.types.add<Reader, rt::Instance>();
  Reader& first = game.create<Reader>(0, 0, "Instances");
  Reader& second = game.create<Reader>(0, 0, "Instances");
  game.gamepads.connect(0);
  game.keyboard.key_down(rt::vk::escape);
  game.gamepads.button_down(0, PadButton::face1);
  h.step();
  EXPECT_EQ(first.seen, names({"key_jump", "key_jump_held", "pause", "skip"}));
  // Reading does not use up a press: the second caller gets the same list as the first.
  EXPECT_EQ(second.seen, first.seen);
  EXPECT_TRUE(first.key_jump);
  // A deactivated object gets no frame work, so it makes no further call. On the next frame face1
  // is merely held, which clears key_jump in the first reader and leaves it standing in the
  // second.
  game.deactivate(second);
  h.step();
  EXPECT_FALSE(first.key_jump);
  EXPECT_TRUE(second.key_jump);  // not called again: the last values stay
}

struct MobileInput : Input {
  MobileInput() { game.global.runs_on_mobile = true; }

  template <typename Control>
  Control& place() {
    return game.create<Control>(0, 0, "Instances");
  }
};

TEST_F(MobileInput, TheTouchControlsFlagsBecomeTheVariables) {
  // References to the flag parts of the controls, so a case can assign a whole set of flags at
  // once and leave the rest of the control alone.
  MovementStickFlags& stick = place<o_joystick>();
  FireStickFlags& fire = place<o_joystick_weapon>();
  DashButtonFlags& dash = place<o_dash_button>();
  // The flags are given by position. The stick's third one holds the jump and its fourth marks the
  // press: {false, false, true, true} gives key_jump and key_jump_held, and with the fourth false
  // key_jump_held remains. The fire stick's first is the shot, followed by up and down; aiming up
  // sets key_up without key_up_pressed.
  struct Case {
    MovementStickFlags stick;
    FireStickFlags fire;
    DashButtonFlags dash;
    std::vector<std::string> expected;
  } cases[] = {
      {{}, {}, {}, names({"key_jump_released"})},  // released on every frame the stick is not up
      {{true, false, false, false}, {}, {}, names({"key_left", "key_jump_released"})},
      {{false, true, false, false}, {}, {}, names({"key_right", "key_jump_released"})},
      {{false, false, true, true}, {}, {}, names({"key_jump", "key_jump_held"})},  // no pad: no skip
      {{false, false, true, false}, {}, {}, names({"key_jump_held"})},
      {{}, {true, true, false}, {}, names({"key_up", "key_jump_released", "key_action", "key_action_held"})},
      {{}, {true, false, true}, {}, names({"key_down", "key_jump_released", "key_action", "key_action_held"})},
      {{}, {}, {true, true}, names({"key_jump_released", "key_dash", "key_dash_pressed"})},
      {{}, {}, {true, false}, names({"key_jump_released", "key_dash"})},
  };
  for (const Case& c : cases) {
    stick = c.stick;
    fire = c.fire;
    dash = c.dash;
    // Read without a step, so the flags just assigned are what counts.
    EXPECT_EQ(read(), c.expected);
  }
}

TEST_F(MobileInput, AnAbsentOrDeactivatedControlReadsFalse) {
  EXPECT_EQ(read(), names({"key_jump_released"}));
  o_joystick& stick = place<o_joystick>();
  static_cast<MovementStickFlags&>(stick) = {true, true, true, true};
  o_dash_button& dash = place<o_dash_button>();
  static_cast<DashButtonFlags&>(dash) = {true, true};
  // With the stick out of play its four set flags count for nothing, and key_jump_released comes
  // back as if there were no stick.
  game.deactivate(stick);
  EXPECT_EQ(read(), names({"key_jump_released", "key_dash", "key_dash_pressed"}));
  // The flags outlast the deactivation: once active again, the stick gives left, right and the
  // jump without being set anew.
  game.activate(stick);
  game.deactivate(dash);
  EXPECT_EQ(read(), names({"key_left", "key_right", "key_jump", "key_jump_held"}));
  dash.destroy();
  stick.destroy();
  // Destroyed controls stop counting at once, with no frame in between.
  EXPECT_EQ(read(), names({"key_jump_released"}));
}

TEST_F(MobileInput, KeysStillPressMenusPauseAndChangeGunsAsPlainKeys) {
  // The rebinding must have no effect here: 'E' still changes guns and 'R' does nothing. There is
  // no stick in this test, so key_jump_released stands in each list, and 'A' gives
  // key_left_pressed without key_left.
  game.bindings.set_key(INPUT_NEXT_WEAPON, 'R');
  expect_presses({
      {'A', names({"key_left_pressed", "key_jump_released"})},  // the menu rooms' touch regions are keys
      {'W', names({"key_up_pressed", "key_jump_released"})},
      {'E', names({"key_jump_released", "key_change_right"})},
      {'R', names({"key_jump_released"})},
      {'Q', names({"key_jump_released", "key_change_left"})},
      {'K', names({"key_jump_released", "key_ability"})},
      {rt::vk::space, names({"key_jump_released"})},
      {rt::vk::escape, names({"key_jump_released", "pause", "skip"})},
  });
}

}  // namespace
