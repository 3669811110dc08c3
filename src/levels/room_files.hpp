#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"
#include "runtime/settings.hpp"

// The room maps of a folder (assets/rooms), read with the terrain tile table of its
// terrain.tsj. The rooms the game builds in code (built_in) keep their lines in order.txt.
struct GameRoomFiles {
  rt::RoomFolder folder;
  std::vector<std::string> problems;  // of the tileset
};
GameRoomFiles read_game_rooms(const std::filesystem::path& folder, const std::vector<std::string>& built_in);

// Adds the rooms of the folder to the game by name and number, next to those it has built in
// code so far (which it keeps in Game::code_rooms); each map is read when its room is first
// entered. Every problem is logged with its file, a map's when it is read.
void load_game_rooms(Game& game, const std::filesystem::path& folder);

// The names and functions the game's settings may use beyond the runtime's own.
rt::SettingsNames game_settings_names();

// The shared paths of the folder's paths.tmj, by name, numbered in the order the file holds
// them. A path the file gets wrong is reported and left out.
void load_shared_paths(Game& game, const std::filesystem::path& folder);
