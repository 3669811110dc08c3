/*
 * Builds the game from its Setup and resets its state on a restart. The constructor fills the
 * sprite, font, sound and curve catalogues through load_table, which logs problems instead of
 * stopping. The two Os functions sort systems into consoles and console families for the boot and
 * the console support.
 */
#include "core/game.hpp"

#include "core/input.hpp"
#include "runtime/csv.hpp"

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

// Narrower than is_console: other_console is a console there but falls to `other` here, as desktop
// and phones do.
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
  // The world's pointer is the one o_console_support reads; it stays null when the setup brings no
  // service.
  console = setup.console;
  log.debug("data files from " + setup.assets);
  audio.set_sound_folder(setup.assets + "/sounds");
  load_table(*this, "sprites.csv", "its sprites", [&](auto& text, auto& path) { return sprites.load_csv(text, path); });
  load_table(*this, "fonts.csv", "its fonts", [&](auto& text, auto& path) { return fonts.load_table(text, path); });
  load_table(*this, "sounds.csv", "its sounds", [&](auto& text, auto& path) { return audio.load_csv(text, path); });
  set_pad_limits(*this);
  load_table(*this, "curves.csv", "its curves", [&](auto& text, auto& path) { return curves.load_csv(text, path); });
}

// The catalogues and the setup are not touched here, so no data file is read again.
void Game::on_game_restart() {
  global = Globals{};
  bindings = rt::KeyBindings{};
  touch_controls = TouchControlIds{};
  set_pad_limits(*this);
  view = rt::View{};  // a shake frozen by the pause must not leave the port moved
}

rt::FontId Game::load_font(const std::string& file, int size) { return fonts.load(file, size); }
