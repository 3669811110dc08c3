#include "core/game.hpp"

#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/screen_effects.hpp"
#include "levels/core_rooms.hpp"
#include "player/player.hpp"
#include "runtime/csv.hpp"
#include "ui/menu_manager.hpp"
#include "world/ambient_dust.hpp"
#include "world/debris.hpp"
#include "world/particle_emitter.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/weather.hpp"

namespace {

// A missing file or a bad row is reported; the game runs on with the rows it could read.
template <typename Catalogue>
void load_catalogue(Game& game, Catalogue& catalogue, const std::string& path, const std::string& what) {
  std::optional<std::string> text = rt::read_text_file(path);
  if (!text) {
    game.log.error(path + ": cannot be read; the game runs without its " + what);
    return;
  }
  for (const std::string& problem : catalogue.load_csv(*text, path)) game.log.error(problem);
}

}  // namespace

Game::Game(Setup setup_in) : setup(setup_in) {
  load_catalogue(*this, sprites, setup.assets + "/sprites.csv", "sprites");
  load_catalogue(*this, curves, setup.assets + "/curves.csv", "curves");
  register_game_manager(*this);
  register_language_manager(*this);
  register_player_stats(*this);
  register_achievement_manager(*this);
  register_camera(*this);
  register_screen_effects(*this);
  register_player(*this);
  register_menu_manager(*this);
  register_terrain(*this);
  register_sparks_lights(*this);
  register_particle_emitter(*this);
  register_weather(*this);
  register_small_effects(*this);
  register_debris(*this);
  register_ambient_dust(*this);
  add_core_rooms(*this);
}

void Game::on_game_restart() {
  global = Globals{};
  bindings = rt::KeyBindings{};
  view = rt::View{};  // a shake frozen by the pause must not leave the port moved
}

rt::FontId Game::load_font(const std::string& file, int size) {
  log.once("font " + file + " at size " + std::to_string(size) + ": no font service in this build");
  return rt::no_font;
}
