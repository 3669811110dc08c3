#include "core/game.hpp"

#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/console_support.hpp"
#include "core/game_manager.hpp"
#include "core/generic_controller.hpp"
#include "core/input.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/music_triggers.hpp"
#include "core/player_stats.hpp"
#include "core/screen_effects.hpp"
#include "core/switch_input.hpp"
#include "levels/core_rooms.hpp"
#include "levels/splash_stand_in.hpp"
#include "levels/room_files.hpp"
#include "player/player.hpp"
#include "runtime/csv.hpp"
#include "ui/menu_manager.hpp"
#include "world/ambient_dust.hpp"
#include "world/debris.hpp"
#include "world/doors.hpp"
#include "world/particle_emitter.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"
#include "world/weather.hpp"

namespace {

// A missing file or a bad row is reported; the game runs on with the rows it could read.
template <typename Load>
void load_table(Game& game, const std::string& name, std::string_view without, Load load) {
  const std::string path = game.setup.assets + "/" + name;
  std::optional<std::string> text = rt::read_text_file(path);
  if (!text) {
    game.log.error(path + ": cannot be read; the game runs without " + std::string(without));
    return;
  }
  for (const std::string& problem : load(*text, path)) game.log.error(problem);
}

}  // namespace

bool is_console(Os os) {
  return os == Os::switch_console || os == Os::ps4 || os == Os::ps5 || os == Os::xbox_one ||
         os == Os::xbox_series || os == Os::other_console;
}

rt::ConsoleFamily console_family(Os os) {
  switch (os) {
    case Os::switch_console: return rt::ConsoleFamily::nintendo_switch;
    case Os::ps4:
    case Os::ps5: return rt::ConsoleFamily::playstation;
    case Os::xbox_one:
    case Os::xbox_series: return rt::ConsoleFamily::xbox;
    default: return rt::ConsoleFamily::other;
  }
}

Game::Game(Setup setup_in) : setup(setup_in) {
  console = setup.console;
  log.debug("data files from " + setup.assets);
  audio.set_sound_folder(setup.assets + "/sounds");
  load_table(*this, "sprites.csv", "its sprites", [&](auto& text, auto& path) { return sprites.load_csv(text, path); });
  load_table(*this, "fonts.csv", "its fonts", [&](auto& text, auto& path) { return fonts.load_table(text, path); });
  load_table(*this, "sounds.csv", "its sounds", [&](auto& text, auto& path) { return audio.load_csv(text, path); });
  set_pad_limits(*this);
  load_table(*this, "curves.csv", "its curves", [&](auto& text, auto& path) { return curves.load_csv(text, path); });
  register_game_manager(*this);
  register_language_manager(*this);
  register_player_stats(*this);
  register_achievement_manager(*this);
  register_generic_controller(*this);
  register_camera(*this);
  register_music(*this);
  register_screen_effects(*this);
  register_terrain(*this);  // before the player, whose collision events name its kinds
  register_water(*this);
  register_player(*this);
  register_doors(*this);  // after the player, whose contact the doors act on
  register_music_triggers(*this);
  register_menu_manager(*this);
  register_console_support(*this);
  register_switch_input(*this);
  register_sparks_lights(*this);
  register_particle_emitter(*this);
  register_weather(*this);
  register_small_effects(*this);
  register_debris(*this);
  register_ambient_dust(*this);
  register_splash_stand_in(*this);
  add_core_rooms(*this);
  load_game_rooms(*this, std::filesystem::path(setup.assets) / "rooms");
}

void Game::on_game_restart() {
  global = Globals{};
  bindings = rt::KeyBindings{};
  set_pad_limits(*this);
  view = rt::View{};  // a shake frozen by the pause must not leave the port moved
}

rt::FontId Game::load_font(const std::string& file, int size) { return fonts.load(file, size); }
