/*
 * Runs the rumble of the current pad and picks button prompts by device. The three public rumble
 * calls meet in vibrate, which starts the motors and a timer, and on_timer stops them. Prompt
 * look-ups all go through prompt_for, which is a free function and needs no controller instance.
 * The rumble setting is kept in the main save map of o_game_manager.
 */
#include "core/generic_controller.hpp"

#include "core/game_manager.hpp"
#include "core/save_system.hpp"

namespace {

// Prompt indices are input action numbers; 11 is a second index for the action button. The key
// names are the default keys and Esc, which always pauses and skips: they do not follow a rebinding.
struct PromptRow {
  int index;
  const char* glyph;
  const char* key;
};
constexpr PromptRow prompt_table[] = {
    {4, "s_pad_south_xb", "Space"}, {5, "s_pad_west_xb", "J"},  {6, "s_pad_l1_xb", "Shift"},
    {7, "s_pad_r2_xb", "E"},        {8, "s_pad_l2_xb", "Q"},    {10, "s_pad_menu_xb", "Esc"},
    {11, "s_pad_west_xb", "J"},
};
constexpr const char* no_prompt = "None";

// Null for an index without a row, which is the case for actions 0 to 3 and 9.
const PromptRow* prompt_row(int index) {
  for (const PromptRow& row : prompt_table) {
    if (row.index == index) return &row;
  }
  return nullptr;
}

bool controller_supported(const Game& game) { return game.gamepads.connected(game.global.current_controller_id); }

// The prompts depend on the devices only, so they also work while the controller is paused.
ButtonPrompt prompt_for(Game& game, int index) {
  // The type of the result tells the device, even for an unmapped index: 9 gives no_sprite with a
  // pad connected and "None" without one, and logs an error either way.
  const PromptRow* row = prompt_row(index);
  if (controller_supported(game)) {
    if (row) return game.sprites.find(row->glyph);
    game.log.error("key for PC support (gamepad) " + std::to_string(index) + " is not mapped.");
    return rt::no_sprite;
  }
  if (row) return std::string(row->key);
  game.log.error("key for pc " + std::to_string(index) + " is not mapped.");
  return std::string(no_prompt);
}

}  // namespace

void o_generic_controller::on_create() { persistent = true; }

// Read again at each room start, so a value loaded into the map after this object was made still
// takes effect.
void o_generic_controller::on_room_start() {
  o_game_manager& manager = game_manager(game());
  vibration_in_game_enabled = saved_flag(game(), manager.main_map(), manager.key_vibration_support, true);
}

void o_generic_controller::on_timer(int n) {
  if (n != stop_timer) return;
  game().gamepads.set_vibration(global().current_controller_id, 0, 0);
}

bool o_generic_controller::is_controller_supported() const { return controller_supported(game()); }

void o_generic_controller::toggle_vibration_support() {
  vibration_in_game_enabled = !vibration_in_game_enabled;
  o_game_manager& manager = game_manager(game());
  // Only the map changes here; the setting reaches the save file with the next save_game.
  manager.main_map().set(manager.key_vibration_support, vibration_in_game_enabled);
  world().log.debug(vibration_in_game_enabled ? "vibrations are now enabled" : "vibrations are now disabled");
}

// A motor that is not asked for is set to 0, not left as it was, so a left rumble ends a right
// one. set_vibration_left(0.25) gives left 0.5 and right 0, and a timer of 0.25 * 60 = 15 frames.
void o_generic_controller::vibrate(double seconds, std::optional<double> level, bool left, bool right) {
  if (!vibration_in_game_enabled || !is_controller_supported()) return;
  vibration_level = level.value_or(default_vibration_value);
  // A timer set to 0 or less never fires: a rumble with no time stops at once instead.
  if (seconds <= 0) {
    game().gamepads.set_vibration(global().current_controller_id, 0, 0);
    // Cancels the stop still pending from an earlier rumble.
    timer[stop_timer] = -1;
    return;
  }
  game().gamepads.set_vibration(global().current_controller_id, left ? *vibration_level : 0,
                                right ? *vibration_level : 0);
  // Overwrites the pending stop, so an earlier, shorter rumble cannot cut this one off.
  timer[stop_timer] = seconds * frames_per_second;
}

void o_generic_controller::set_vibration_left_rigth(double seconds, std::optional<double> level) {
  vibrate(seconds, level, true, true);
}

void o_generic_controller::set_vibration_left(double seconds, std::optional<double> level) {
  vibrate(seconds, level, true, false);
}

void o_generic_controller::set_vibration_right(double seconds, std::optional<double> level) {
  vibrate(seconds, level, false, true);
}

ButtonPrompt o_generic_controller::get_controller_pad_button(int index) { return prompt_for(game(), index); }

ButtonPrompt o_generic_controller::get_controller_key_pc(int index) { return prompt_for(game(), index); }

// The functions hold a reference to the game, which must outlive them. They test the pad at each
// call, so prompts follow a pad plugged in later. Asking for the kind that does not fit the device
// gives no_sprite or "None".
ButtonPrompts button_prompts(Game& game) {
  return {
      [&game] { return controller_supported(game); },
      [&game](int index) {
        const ButtonPrompt p = prompt_for(game, index);
        const rt::SpriteId* glyph = std::get_if<rt::SpriteId>(&p);
        return glyph ? *glyph : rt::no_sprite;
      },
      [&game](int index) {
        const ButtonPrompt p = prompt_for(game, index);
        const std::string* key = std::get_if<std::string>(&p);
        return key ? *key : std::string(no_prompt);
      },
  };
}

void register_generic_controller(Game& game) {
  game.types.add<o_generic_controller, rt::Instance>();
}
