#include "core/game.hpp"

#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/generic_controller.hpp"
#include "core/input.hpp"
#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/screen_effects.hpp"
#include "levels/core_rooms.hpp"
#include "levels/room_files.hpp"
#include "player/player.hpp"
#include "runtime/csv.hpp"
#include "ui/menu_manager.hpp"
#include "world/doors.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

// A missing file or a bad row is reported; the game runs on with the sprites it could read.
void load_sprites(Game& game, const std::string& path) {
  std::optional<std::string> text = rt::read_text_file(path);
  if (!text) {
    game.log.error(path + ": cannot be read; the game runs without its sprites");
    return;
  }
  for (const std::string& problem : game.sprites.load_csv(*text, path)) game.log.error(problem);
}

}  // namespace

Game::Game(Setup setup_in) : setup(setup_in) {
  load_sprites(*this, setup.assets + "/sprites.csv");
  set_pad_limits(*this);
  register_game_manager(*this);
  register_language_manager(*this);
  register_player_stats(*this);
  register_achievement_manager(*this);
  register_generic_controller(*this);
  register_camera(*this);
  register_screen_effects(*this);
  register_terrain(*this);
  register_water(*this);
  register_doors(*this);
  register_player(*this);
  register_menu_manager(*this);
  add_core_rooms(*this);
  load_game_rooms(*this, std::filesystem::path(setup.assets) / "rooms");
}

void Game::on_game_restart() {
  global = Globals{};
  bindings = rt::KeyBindings{};
  set_pad_limits(*this);
  view = rt::View{};  // a shake frozen by the pause must not leave the port moved
}

rt::FontId Game::load_font(const std::string& file, int size) {
  log.once("font " + file + " at size " + std::to_string(size) + ": no font service in this build");
  return rt::no_font;
}
