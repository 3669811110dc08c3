#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"
#include "runtime/value_map.hpp"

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
  rt::PadButton pad_button;
  const char* display;
};
extern const std::array<DefaultBinding, input_action_count> default_bindings;

// A one-shot placed object's done flag for this run: its instance key, and whether the run
// already stored true under it.
bool run_flag(GameObject& self, std::string& key);
void store_run_flag(Game& game, const std::string& key);

void register_game_manager(Game& game);
