#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/composition.hpp"
#include "levels/ambush_check.hpp"
#include "levels/duo_floor_check.hpp"
#include "levels/darkness_check.hpp"
#include "levels/door_links.hpp"
#include "levels/level_data_check.hpp"
#include "levels/room_files.hpp"
#include "levels/title_card_check.hpp"
#include "levels/scene_cast_check.hpp"
#include "levels/pellow_room_check.hpp"
#include "runtime/asset_folder.hpp"
#include "runtime/csv.hpp"
#include "runtime/room_map.hpp"
#include "runtime/utf8.hpp"

// Loads every room map of a folder (the rooms of the assets folder by default, which
// MURVELLINE_ASSETS may name) and prints every problem:
// the room order, each map, the terrain tileset, the shared paths, and the object types and
// settings the maps name, checked against the game's own types, where their doors land the
// player, ambushes whose locks would open before them, scenes whose cast the room lacks, and
// title-card triggers without their three settings, darkness drivers without their darkness;
// the doors against the door table, the arrivals' markers and the done flags' keys. Then lists
// the links and rooms not built yet and the built rooms no way reaches yet. Exits with 1 when
// there is any problem.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const rt::AssetFolder assets = rt::find_asset_folder(std::getenv("MURVELLINE_ASSETS"), {}, {}, MURVELLINE_ASSETS);
  if (!assets.error.empty()) {
    std::fprintf(stderr, "room_check: %s\n", rt::printable(assets.error).c_str());
    return 2;
  }
  fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path(assets.folder) / "rooms";

  MurvellineGame game{Setup{}};
  game.log.set_echo(false);
  GameRoomFiles files = read_game_rooms(folder, game.code_rooms);
  std::vector<std::string> problems = files.problems;
  fs::path paths = folder / "paths.tmj";
  if (auto text = rt::read_text_file(paths.string())) {
    rt::PathShapes shapes = rt::read_path_shapes(*text, paths.string());
    problems.insert(problems.end(), shapes.problems.begin(), shapes.problems.end());
  }
  problems.insert(problems.end(), files.folder.problems.begin(), files.folder.problems.end());
  for (const rt::RoomMap& map : files.folder.maps) {
    problems.insert(problems.end(), map.problems.begin(), map.problems.end());
    if (!map.ok()) continue;
    for (const std::string& p : rt::check_room_map(map, game, game_settings_names())) problems.push_back(p);
  }
  for (const std::string& p : door_arrival_problems(game, files.folder.maps)) problems.push_back(p);
  for (const std::string& p : ladder_top_problems(game, files.folder.maps)) problems.push_back(p);
  for (const std::string& p : platform_type_problems(game, files.folder.maps)) problems.push_back(p);
  for (const std::string& p : ambush_lock_problems(game, files.folder.maps)) problems.push_back(p);
  for (const std::string& p : title_card_creator_problems(game, files.folder.maps)) problems.push_back(p);
  for (const std::string& p : scene_cast_problems(game, files.folder.maps)) problems.push_back(p);
  for (const std::string& p : pellow_room_problems(game, files.folder.maps)) problems.push_back(p);
  for (const std::string& p : duo_floor_problems(game, files.folder.maps)) problems.push_back(p);
  for (const std::string& p : darkness_problems(game, files.folder.maps)) problems.push_back(p);
  const DoorTableCheck table = door_table_check(game, files.folder.maps);
  problems.insert(problems.end(), table.problems.begin(), table.problems.end());
  for (const std::string& p : arrival_marker_problems(game, files.folder.maps)) problems.push_back(p);
  for (const std::string& p : save_key_problems(game, files.folder.maps)) problems.push_back(p);

  for (const std::string& m : table.missing) std::printf("not built yet: %s\n", m.c_str());
  for (const std::string& r : unreachable_rooms(game, true)) std::printf("not reached yet: %s\n", r.c_str());

  for (const std::string& p : problems) std::printf("%s\n", rt::printable(p).c_str());
  std::printf("%zu room maps, %zu problems\n", files.folder.maps.size(), problems.size());
  return problems.empty() ? 0 : 1;
}
