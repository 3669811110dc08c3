#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "runtime/value_map.hpp"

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

// Fixed pad buttons, in the order the pad service numbers them.
namespace pad {
constexpr int face1 = 0, face2 = 1, face3 = 2, face4 = 3;
constexpr int shoulder_left = 4, shoulder_right = 5, trigger_left = 6, trigger_right = 7;
constexpr int select = 8, start = 9, stick_left = 10, stick_right = 11;
constexpr int dpad_up = 12, dpad_down = 13, dpad_left = 14, dpad_right = 15;
}  // namespace pad

// The first object of the game: the save maps, the globals, the bindings and full screen.
class o_game_manager : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_game_manager";
  static constexpr double game_speed = 60;
  static constexpr int fullscreen_key = 112;  // F1

  std::array<rt::ValueMap, 2> save_data;
  int save_file = 0;
  int save_file_ach = 1;
  rt::ValueMap room_save_data;
  std::string file_name;
  std::string file_name_ach;
  std::string key_fullscreen;
  std::string key_vibration_support;
  std::string key_preferred_language;
  std::array<std::string, input_action_count> key_input;
  std::array<std::string, input_action_count> input_string;

  rt::ValueMap& main_map() { return save_data[static_cast<std::size_t>(save_file)]; }
  rt::ValueMap& achievement_map() { return save_data[static_cast<std::size_t>(save_file_ach)]; }

  void on_create() override;
  void on_timer(int n) override;
  void on_room_start() override;
  void on_frame() override;

 private:
  void toggle_fullscreen();
};

// The default binding table: [keyboard key code, pad button] and the display string per action.
struct DefaultBinding {
  int key;
  int pad_button;
  const char* display;
};
extern const std::array<DefaultBinding, input_action_count> default_bindings;

void register_game_manager(Game& game);
