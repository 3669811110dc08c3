#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/game.hpp"
#include "core/language.hpp"

// A button prompt: the pad glyph while a pad is in use, the key name otherwise. A pad prompt
// that has no glyph is no_sprite, which draws nothing.
using ButtonPrompt = std::variant<rt::SpriteId, std::string>;

// The gamepad services that outlive every room: rumble with its in-game setting, and the
// button prompts that show a pad glyph or a key name.
class o_generic_controller : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_generic_controller";
  static constexpr int stop_timer = 0;
  static constexpr double frames_per_second = 60;

  double default_vibration_value = 0.5;
  bool vibration_in_game_enabled = true;
  std::optional<double> vibration_level;  // of the latest rumble; none before the first

  void on_create() override;
  void on_room_start() override;
  void on_timer(int n) override;

  // Pads are supported everywhere; the one in the current slot must be connected.
  bool is_controller_supported() const;
  void toggle_vibration_support();

  // Rumble for a time at a level (default_vibration_value when none is given); the latest call
  // wins. Nothing happens while the setting is off or no pad is connected.
  void set_vibration_left_rigth(double seconds, std::optional<double> level = std::nullopt);
  void set_vibration_left(double seconds, std::optional<double> level = std::nullopt);
  void set_vibration_right(double seconds, std::optional<double> level = std::nullopt);

  // Either gives the glyph while a pad is in use and the key name otherwise.
  ButtonPrompt get_controller_pad_button(int index);
  ButtonPrompt get_controller_key_pc(int index);

 private:
  void vibrate(double seconds, std::optional<double> level, bool left, bool right);
};

// The prompt look-ups as the text routine takes them; without the controller (paused, or not
// yet made) they read as keyboard prompts.
ButtonPrompts button_prompts(Game& game);

void register_generic_controller(Game& game);
