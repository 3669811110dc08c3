#include "core/game.hpp"

#include "core/achievements.hpp"
#include "core/game_manager.hpp"
#include "core/player_stats.hpp"
#include "levels/core_rooms.hpp"

Game::Game(Platform platform_in) : platform(platform_in) {
  register_game_manager(*this);
  register_player_stats(*this);
  register_achievement_manager(*this);
  add_core_rooms(*this);
}

void Game::on_game_restart() {
  global = Globals{};
  bindings = rt::KeyBindings{};
}

rt::FontId Game::load_font(const std::string& file, int size) { return fonts.load(file, size); }
