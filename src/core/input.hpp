#pragma once
#include <string_view>

#include "core/game.hpp"

// Input actions, as the key-binding service numbers them.
enum InputAction {
  INPUT_UP = 0,
  INPUT_RIGHT = 1,
  INPUT_DOWN = 2,
  INPUT_LEFT = 3,
  INPUT_JUMP = 4,
  INPUT_ACTION = 5,
  INPUT_DASH = 6,
  INPUT_NEXT_WEAPON = 7,
  INPUT_PREV_WEAPON = 8,
  INPUT_ABILITY = 9,
  INPUT_PAUSE = 10,
};

// The flags of the phone's touch controls that get_input reads. Each control carries its
// set as a base (o_joystick the movement stick's, o_joystick_weapon the fire stick's,
// o_dash_button the dash button's, core/touch_controls.hpp); a control that is absent or
// deactivated reads as all false.
struct MovementStickFlags {
  bool move_left = false;
  bool move_right = false;
  bool move_up = false;
  bool move_up_pressed = false;
};
struct FireStickFlags {
  bool attack = false;
  bool hold_up = false;
  bool hold_down = false;
  double facing = 1;  // the last side aimed at: 1 right, -1 left
};
struct DashButtonFlags {
  bool dash = false;
  bool dash_pressed = false;
};

// The input variables of an object that reacts to input. get_input recomputes them all from
// the devices, so every call within one frame gives the same values; between calls they keep
// the last ones.
struct InputVariables {
  bool key_left = false;
  bool key_right = false;
  bool key_up = false;
  bool key_down = false;
  bool key_left_pressed = false;
  bool key_right_pressed = false;
  bool key_up_pressed = false;
  bool key_down_pressed = false;
  bool key_jump = false;  // pressed
  bool key_jump_held = false;
  bool key_jump_released = false;
  bool key_dash = false;  // held
  bool key_dash_pressed = false;
  bool key_action = false;  // pressed
  bool key_action_held = false;
  bool key_change_left = false;   // previous gun, pressed
  bool key_change_right = false;  // next gun, pressed
  bool key_ability = false;       // pressed
  bool key_ability_released = false;

  // Also writes global.key_pause and global.key_skip.
  void get_input(Game& game);
  // Refreshes the variables; true when a direction is held.
  bool is_pressing_keys(Game& game);
};

// The pads' axis dead zone and button threshold, set on slots 0 to 3 before the first room.
constexpr double pad_dead_zone = 0.5;
constexpr double pad_button_threshold = 0.5;
void set_pad_limits(Game& game);
