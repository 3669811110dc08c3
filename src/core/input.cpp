/*
 * Merges the keyboard, the touch controls and one gamepad into a single set of flags, so that game
 * code can ask for a jump or a dash without knowing the device. get_input first assigns the flags
 * from the keyboard or, on mobile, mostly from the touch controls; the pad of
 * global.current_controller_id can then turn flags on but not off. Pause and skip go to Globals,
 * where each call overwrites them for everybody. set_pad_limits passes the dead zone and the
 * button threshold through the binding service to the pad slots.
 */
#include "core/input.hpp"

namespace {

using rt::PadAxis;
using rt::PadButton;
namespace vk = rt::vk;

// The left stick counts sideways from 0.1 (in practice from the dead zone) and up or down from 0.5.
constexpr double stick_sideways = 0.1;
constexpr double stick_vertical = 0.5;

// The control's flags, or all false while the kept control is gone or deactivated.
template <typename Flags>
Flags touch_control(const Game& game, rt::InstanceId id) {
  // dynamic_cast gives null both for a null pointer and for an object without the Flags base, so
  // an id of the wrong kind also ends in the default flags.
  const auto* flags = dynamic_cast<const Flags*>(game.find(id));
  return flags ? *flags : Flags{};
}

}  // namespace

void InputVariables::get_input(Game& game) {
  const rt::Keyboard& keys = game.keyboard;
  const rt::KeyBindings& bindings = game.bindings;
  Globals& global = game.global;
  auto held = [&](int action) { return bindings.held(keys, action); };
  auto pressed = [&](int action) { return bindings.pressed(keys, action); };
  auto released = [&](int action) { return bindings.released(keys, action); };

  // 1. The keyboard through the bindings, the arrow keys besides them.
  if (!global.runs_on_mobile) {
    // These are plain assignments, which wipe the values of the previous call. The pad step relies
    // on that, since it only adds to them.
    key_left = held(INPUT_LEFT) || keys.held(vk::left);
    key_right = held(INPUT_RIGHT) || keys.held(vk::right);
    key_up = held(INPUT_UP) || keys.held(vk::up);
    key_down = held(INPUT_DOWN) || keys.held(vk::down);
    key_jump = pressed(INPUT_JUMP);
    key_jump_released = released(INPUT_JUMP);
    key_jump_held = held(INPUT_JUMP);
    key_dash = held(INPUT_DASH);
    key_dash_pressed = pressed(INPUT_DASH);
    key_action_held = held(INPUT_ACTION);
    key_action = pressed(INPUT_ACTION);
    key_change_right = pressed(INPUT_NEXT_WEAPON);
    key_change_left = pressed(INPUT_PREV_WEAPON);
  } else {
    // 2. The touch sticks and the dash button; the gun keys as plain keys.
    const TouchControlIds& controls = game.touch_controls;
    const auto stick = touch_control<MovementStickFlags>(game, controls.joystick);
    const auto fire = touch_control<FireStickFlags>(game, controls.joystick_weapon);
    const auto dash = touch_control<DashButtonFlags>(game, controls.dash_button);
    key_left = stick.move_left;
    key_right = stick.move_right;
    key_up = fire.hold_up;
    key_down = fire.hold_down;
    key_jump = stick.move_up_pressed;
    key_jump_held = stick.move_up;
    // This is a state and not an event: it is true in every frame in which the stick is not up,
    // even if no jump came before.
    key_jump_released = !stick.move_up;
    key_dash = dash.dash;
    key_dash_pressed = dash.dash_pressed;
    key_action_held = fire.attack;
    key_action = fire.attack;
    key_change_left = keys.pressed('Q');
    key_change_right = keys.pressed('E');
  }
  // 3. Every platform.
  key_ability = pressed(INPUT_ABILITY);
  key_ability_released = released(INPUT_ABILITY);
  global.key_pause = pressed(INPUT_PAUSE) || keys.pressed(vk::escape);
  global.key_skip = keys.pressed(vk::escape);
  // Read outside the branch, so on mobile a keyboard arrow sets the pressed flags although
  // key_left and its kind follow the touch sticks there.
  key_left_pressed = pressed(INPUT_LEFT) || keys.pressed(vk::left);
  key_right_pressed = pressed(INPUT_RIGHT) || keys.pressed(vk::right);
  key_up_pressed = pressed(INPUT_UP) || keys.pressed(vk::up);
  key_down_pressed = pressed(INPUT_DOWN) || keys.pressed(vk::down);

  // 4. The pad adds to what the steps above found; its buttons are fixed.
  const rt::Gamepads& pads = game.gamepads;
  const int pad = global.current_controller_id;
  if (!pads.connected(pad)) return;
  const double stick_x = pads.axis(pad, PadAxis::left_h);
  const double stick_y = pads.axis(pad, PadAxis::left_v);
  // Negative values mean left and up: -0.6 on the horizontal axis sets key_left, and -0.6 on the
  // vertical axis sets key_up.
  key_left = key_left || pads.held(pad, PadButton::dpad_left) || stick_x < -stick_sideways;
  key_left_pressed = key_left_pressed || pads.pressed(pad, PadButton::dpad_left);
  key_right = key_right || pads.held(pad, PadButton::dpad_right) || stick_x > stick_sideways;
  key_right_pressed = key_right_pressed || pads.pressed(pad, PadButton::dpad_right);
  key_up = key_up || pads.held(pad, PadButton::dpad_up) || stick_y < -stick_vertical;
  // The stick counts here as a state, so key_up_pressed stays true for as long as the stick is
  // held up, while the d-pad sets it only on the press. The sideways pressed flags take no stick
  // at all.
  key_up_pressed = key_up_pressed || pads.pressed(pad, PadButton::dpad_up) || stick_y < -stick_vertical;
  key_down = key_down || pads.held(pad, PadButton::dpad_down) || stick_y > stick_vertical;
  key_down_pressed = key_down_pressed || pads.pressed(pad, PadButton::dpad_down) || stick_y > stick_vertical;
  key_jump = key_jump || pads.pressed(pad, PadButton::face1);
  key_jump_held = key_jump_held || pads.held(pad, PadButton::face1);
  key_jump_released = key_jump_released || pads.released(pad, PadButton::face1);
  key_action = key_action || pads.pressed(pad, PadButton::face3);
  key_action_held = key_action_held || pads.held(pad, PadButton::face3);
  key_dash = key_dash || pads.held(pad, PadButton::shoulder_left);
  key_dash_pressed = key_dash_pressed || pads.pressed(pad, PadButton::shoulder_left);
  key_change_left = key_change_left || pads.pressed(pad, PadButton::trigger_left);
  key_change_right = key_change_right || pads.pressed(pad, PadButton::trigger_right);
  key_ability = key_ability || pads.pressed(pad, PadButton::face2);
  key_ability_released = key_ability_released || pads.released(pad, PadButton::face2);
  global.key_pause = global.key_pause || pads.pressed(pad, PadButton::start);
  // Has to come after key_jump is complete: with a pad connected, a jump from the keyboard or the
  // touch stick skips too. Without a pad the early return leaves Escape as the only skip key.
  global.key_skip = global.key_skip || pads.pressed(pad, PadButton::start) || key_jump;
}

// Opposite directions held together still give true. Like get_input, the call also rewrites the
// global pause and skip flags.
bool InputVariables::is_pressing_keys(Game& game) {
  get_input(game);
  return key_left || key_right || key_up || key_down;
}

void set_pad_limits(Game& game) {
  // The binding service gets the limits first, because the loop reads them back from it for each
  // slot.
  game.bindings.set_pad_limits(pad_dead_zone, pad_button_threshold);
  for (int slot = 0; slot < rt::Gamepads::slot_count; ++slot) {
    game.gamepads.set_axis_dead_zone(slot, game.bindings.dead_zone());
    game.gamepads.set_button_threshold(slot, game.bindings.threshold());
  }
}
