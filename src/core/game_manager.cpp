/*
 * Sets up the globals, default bindings and save keys, then leads into the first room and applies
 * the saved settings in stages. on_create empties the maps and starts a timer, on_timer loads the
 * save and reads full screen, and on_room_start reads the language and the keys at every room
 * start. The object is persistent, so its maps outlive the rooms; other code reaches them for
 * settings and for the done flags of the run.
 */
#include "core/game_manager.hpp"

#include <cctype>

#include "core/key_names.hpp"
#include "core/save_keys.hpp"
#include "core/save_system.hpp"

// The position is the action number, shared with key_input, input_string and the prompt table of
// the generic controller, so rows must not be reordered alone. Row 4, for example, is Space with
// face1, and prompt 4 shows "Space".
const std::array<DefaultBinding, input_action_count> default_bindings = {{
    {87, rt::PadButton::dpad_up, "W"},
    {68, rt::PadButton::dpad_right, "D"},
    {83, rt::PadButton::dpad_down, "S"},
    {65, rt::PadButton::dpad_left, "A"},
    {32, rt::PadButton::face1, "Space"},
    {74, rt::PadButton::face3, "J"},
    {16, rt::PadButton::shoulder_left, "Shift"},
    {69, rt::PadButton::trigger_right, "E"},
    {81, rt::PadButton::trigger_left, "Q"},
    {75, rt::PadButton::face2, "K"},
    {80, rt::PadButton::start, "P"},
}};

namespace {

constexpr int japanese_font_size = 12;
constexpr int korean_font_size = 10;
constexpr int chinese_font_size = 10;
constexpr int last_language = 22;
constexpr int key_code_low = -1;  // any mouse button
constexpr int key_code_high = 255;

bool is_mobile(Os os) { return os == Os::android || os == Os::ios; }

std::string upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char may hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void o_game_manager::on_create() {
  persistent = true;
  Globals& g = global();
  // 1. The maps start empty.
  for (rt::ValueMap& map : save_data) map.clear();
  room_save_data.clear();
  // 2.
  g.game_title = "MURVELLINE";
  // 3.
  const std::string key = save_data_get_key(*this);
  // The setting keys share one prefix, so a change to the prefix or a suffix leaves values saved
  // under the old key unread.
  key_fullscreen = key + "fscreen";
  key_vibration_support = key + "vibration_support";
  key_preferred_language = key + "preferred_language";
  // 4.
  g.current_controller_id = 0;
  g.runs_on_console = false;
  g.runs_on_mobile = false;
  g.level = 0;
  // 5. The platform test.
  const Os os = game().setup.os;
  if (is_mobile(os)) {
    g.runs_on_mobile = true;
    g.runs_on_console = false;
  } else if (is_console(os)) {
    g.runs_on_console = true;
  }
  // 6. The three fonts for Japanese, Korean and Chinese text.
  g.f_japanese = game().load_font("NotoSansJP-Thin.ttf", japanese_font_size);
  g.f_korean = game().load_font("NotoSansKR-Thin.ttf", korean_font_size);
  g.f_chinese = game().load_font("NotoSansSC-Thin.ttf", chinese_font_size);
  // 7.
  g.fullscreen = true;
  // 8. The runtime runs at a fixed game_speed frames per second.
  // 9. The default bindings.
  for (int i = 0; i < input_action_count; ++i) {
    const DefaultBinding& d = default_bindings[static_cast<std::size_t>(i)];
    const int pad_button = static_cast<int>(d.pad_button);
    g.def_input_array[static_cast<std::size_t>(i)] = {d.key, pad_button};
    // Action 4 gets the prefix followed by "input4keyboard"; on_room_start looks the saved key
    // code up under this name.
    key_input[static_cast<std::size_t>(i)] = key + "input" + std::to_string(i) + "keyboard";
    game().bindings.register_action(i, d.key, pad_button);
    input_string[static_cast<std::size_t>(i)] = d.display;
  }
  // 10, 11.
  g.language = 0;
  // These are indices into save_data, used unchecked by main_map and achievement_map, so they must
  // stay 0 or 1 and differ for the two maps to be separate.
  save_file = 0;
  save_file_ach = 1;
  // 12. Texture pages are made at start-up; say so as the prefetch would.
  for (int page = 0; page < game().texture_pages; ++page) {
    world().log.debug("Loading texture " + std::to_string(page));
  }
  // 13. The change happens once this room is entered; the steps below still run.
  if (game().setup.first_room.empty()) {
    world().goto_next_room();
  } else {
    world().goto_room(world().rooms.find(game().setup.first_room));
  }
  // 14, 15, 16. An author's first room is entered as Continue enters one, with the HUD shown.
  g.ui_off = game().setup.first_room.empty();
  g.camera_cener_player = true;
  file_name = "Save_data1.sav";
  file_name_ach = "Save_data_ach.sav";
  // Leads to on_timer, where the save is loaded, so the loading happens after this function has
  // finished.
  timer[0] = 1;
}

// The flag is read after load_game because on_create has just emptied the maps; read there, it
// could not reflect a saved choice.
void o_game_manager::on_timer(int n) {
  if (n != 0) return;
  load_game(game());
  global().fullscreen = saved_flag(game(), main_map(), key_fullscreen, true);
  game().window_fullscreen = global().fullscreen;
}

// Only the key of an action is replaced; the pad button registered in on_create is not touched
// here. If 76 is stored for action 5, its key changes from 74 to 76 and its display string to the
// upper-case name of 76.
void o_game_manager::on_room_start() {
  // Vibration is re-applied by the generic controller's own settings read.
  global().language = saved_index(game(), main_map(), key_preferred_language, 0, last_language, 0);
  for (int i = 0; i < input_action_count; ++i) {
    const std::string& k = key_input[static_cast<std::size_t>(i)];
    const std::optional<double> code = checked_index(game(), main_map(), k, key_code_low, key_code_high);
    if (!code) continue;  // absent or unusable: the action keeps its key
    game().bindings.set_key(i, static_cast<int>(*code));
    input_string[static_cast<std::size_t>(i)] = upper(scr_keytostring(static_cast<int>(*code)));
  }
}

void o_game_manager::on_frame() {
  if (world().keyboard.pressed(fullscreen_key)) toggle_fullscreen();
}

// The choice is held in the globals, the window request and the save map. The map must be set
// before save_game, or the file would get the previous value.
void o_game_manager::toggle_fullscreen() {
  global().fullscreen = !global().fullscreen;
  game().window_fullscreen = global().fullscreen;
  main_map().set(key_fullscreen, global().fullscreen);
  save_game(game());
}

// The key is filled in even when there is no manager, so the caller can pass it to store_run_flag
// later. A missing manager or an unset key reads as not done.
bool run_flag(GameObject& self, std::string& key) {
  key = save_data_get_key(self);
  const o_game_manager* manager = self.game().first<o_game_manager>();
  return manager && manager->room_save_data.get_bool(key, false);
}

// Without a manager the flag is dropped silently. Only true is written; the flags go when
// on_create clears room_save_data.
void store_run_flag(Game& game, const std::string& key) {
  if (o_game_manager* manager = game.first<o_game_manager>()) manager->room_save_data.set(key, true);
}

void register_game_manager(Game& game) { game.types.add<o_game_manager, rt::Instance>(); }
