#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bindings.hpp"
#include "runtime/achievements.hpp"
#include "runtime/console_services.hpp"
#include "runtime/save_files.hpp"
#include "runtime/world.hpp"

// The operating system the game was built for; the boot tells phones and consoles apart by it.
enum class Os { desktop, android, ios, switch_console, ps4, ps5, xbox_one, xbox_series, other_console };
bool is_console(Os os);
// The console family the console support serves on this system; `other` for the rest.
rt::ConsoleFamily console_family(Os os);

// What the executable knows before the first room: where saves go and which platform runs.
struct Setup {
  Os os = Os::desktop;
  rt::SaveFolder* saves = nullptr;
  rt::AchievementService* store = nullptr;
  std::string assets = MURVELLINE_ASSETS;  // the folder of sprites.csv and the other data files
  rt::ConsoleServices* console = nullptr;  // the console's services on a console build
  std::string first_room{};  // for authors: the boot goes here instead of the next room
  // Opens a web or store-client address in the platform's handler; none where there is none.
  std::function<void(const std::string& url)> open_url{};
};

constexpr int input_action_count = 11;

// The shared globals of the game, reached as `global` by game code.
struct Globals {
  std::string game_title;
  int current_controller_id = 0;
  bool runs_on_mobile = false;
  bool runs_on_console = false;
  double level = 0;
  bool new_game_plus = false;  // enemies are tougher
  rt::FontId f_japanese = rt::no_font;
  rt::FontId f_korean = rt::no_font;
  rt::FontId f_chinese = rt::no_font;
  bool fullscreen = true;
  // [keyboard key code, pad button] per input action.
  std::array<std::array<int, 2>, input_action_count> def_input_array{};
  double language = 0;
  bool ui_off = true;
  bool camera_cener_player = true;
  // Written by every get_input call: pause pressed, skip pressed.
  bool key_pause = false;
  bool key_skip = false;
  double badges_total = 0;
  double max_badges = 13;
  // Console builds only.
  std::optional<std::string> savebuff;  // the serialised main map while a save is in flight
  std::optional<std::string> loadbuff;  // the buffer a load fills
  std::string switch_operating_mode;    // "console" when docked
  std::optional<std::string> xboxone_user_id;
  // The translation table: its rows of cells as loaded, and the first row of each key.
  std::vector<std::vector<std::string>> locData;
  std::map<std::string, int, std::less<>> translations;
  // Music: tracks are sound ids of the catalogue, -4 for silence.
  rt::SoundId music_to_play = rt::no_sound;
  rt::SoundId music_playing = rt::no_sound;
  double music_time_to_change = 1000;  // ms
  rt::SoundId music_level = rt::no_sound;
  double music_volume = 1;
  double sound_volume = 1;
};

// The phone's touch controls, kept by id as each is made; a stale id finds none.
struct TouchControlIds {
  rt::InstanceId joystick = rt::noone;
  rt::InstanceId joystick_weapon = rt::noone;
  rt::InstanceId dash_button = rt::noone;
  std::vector<rt::InstanceId> buttons;  // every touch button, in creation order
};

// One run of the game: the runtime's world plus the globals, the bindings and the platform.
class Game : public rt::World {
 public:
  explicit Game(Setup setup);

  Globals global;
  rt::KeyBindings bindings;
  Setup setup;
  // The window as the game asks for it; the backend follows these.
  bool window_fullscreen = false;
  double window_width = rt::screen_width;
  double window_height = rt::screen_height;
  bool window_centre = false;  // centre the window on the screen once; the backend clears it
  std::vector<std::string> code_rooms;  // the rooms built in code rather than read from maps
  TouchControlIds touch_controls;

  // A font from the font folder (or the system's); a missing file is reported when first drawn.
  rt::FontId load_font(const std::string& file, int size);
  // Pages of the texture atlas the sprites are painted into, as the backend that paints it
  // reports them before the first room; none without a picture.
  int texture_pages = 0;

 protected:
  void on_game_restart() override;
};

// The root of the game's own object types: the game and its globals at hand.
class GameObject : public rt::Instance {
 public:
  Game& game() const { return static_cast<Game&>(world()); }
  Globals& global() const { return game().global; }
};
