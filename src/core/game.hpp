#pragma once
#include <array>
#include <optional>
#include <string>

#include "runtime/bindings.hpp"
#include "runtime/value_map.hpp"
#include "runtime/world.hpp"

class AchievementService;

// Where the save files of one player live, by file name.
class SaveStorage {
 public:
  virtual ~SaveStorage() = default;
  virtual bool exists(const std::string& name) const = 0;
  // The map in the file; nothing when the file is absent or unusable (which is reported).
  virtual std::optional<rt::ValueMap> read(const std::string& name) = 0;
  virtual bool write(const std::string& name, const rt::ValueMap& map) = 0;
  virtual bool remove(const std::string& name) = 0;
};

// The operating system the game was built for; the boot tells phones and consoles apart by it.
enum class Os { desktop, android, ios, switch_console, ps4, ps5, xbox_one, xbox_series, other_console };

// What the executable knows before the first room: where saves go and which platform runs.
struct Platform {
  Os os = Os::desktop;
  SaveStorage* saves = nullptr;
  AchievementService* store = nullptr;
};

constexpr int input_action_count = 11;

// The shared globals of the game, reached as `global` by game code.
struct Globals {
  std::string game_title;
  int current_controller_id = 0;
  bool runs_on_mobile = false;
  bool runs_on_console = false;
  double level = 0;
  rt::FontId f_japanese = rt::no_font;
  rt::FontId f_korean = rt::no_font;
  rt::FontId f_chinese = rt::no_font;
  bool fullscreen = true;
  // [keyboard key code, pad button] per input action.
  std::array<std::array<int, 2>, input_action_count> def_input_array{};
  double language = 0;
  bool ui_off = true;
  bool camera_cener_player = true;
  double badges_total = 0;
  double max_badges = 13;
};

// One run of the game: the runtime's world plus the globals, the bindings and the platform.
class Game : public rt::World {
 public:
  explicit Game(Platform platform);

  Globals global;
  rt::KeyBindings bindings;
  Platform platform;
  bool window_fullscreen = false;  // the window's state, which the backend follows

  // A font from the font folder (or the system's); a missing file is reported when first drawn.
  rt::FontId load_font(const std::string& file, int size);
  // Pages of the texture atlas the sprites are painted into.
  int texture_pages() const { return 1; }

 protected:
  void on_game_restart() override;
};

// The root of the game's own object types: the game and its globals at hand.
class GameObject : public rt::Instance {
 public:
  Game& game() const { return static_cast<Game&>(world()); }
  Globals& global() const { return game().global; }
};
