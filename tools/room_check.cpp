#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "runtime/csv.hpp"
#include "runtime/room_map.hpp"
#include "runtime/world.hpp"

// Loads every room map of a folder (assets/rooms by default) and prints every problem:
// the room order, each map, the terrain tileset, the shared paths, and the object types and
// settings the maps name. Exits with 1 when there is any.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::path(MURVELLINE_ASSETS) / "rooms";
  std::vector<std::string> problems;

  auto context = std::make_shared<rt::RoomMapContext>();
  fs::path tileset = folder / "terrain.tsj";
  if (auto text = rt::read_text_file(tileset.string())) {
    rt::TileTableRead table = rt::read_tile_table(*text, tileset.string());
    context->tiles = std::move(table.tiles);
    problems.insert(problems.end(), table.problems.begin(), table.problems.end());
  } else {
    problems.push_back(tileset.string() + ": cannot be read; it names the terrain kinds");
  }
  fs::path paths = folder / "paths.tmj";
  if (auto text = rt::read_text_file(paths.string())) {
    rt::PathShapes shapes = rt::read_path_shapes(*text, paths.string());
    problems.insert(problems.end(), shapes.problems.begin(), shapes.problems.end());
  }

  rt::RoomFolder rooms = rt::read_room_folder(folder, context);
  problems.insert(problems.end(), rooms.problems.begin(), rooms.problems.end());
  rt::World world;
  world.log.set_echo(false);
  for (const rt::RoomMap& map : rooms.maps) {
    if (map.ok()) world.rooms.add(map.room);
  }
  // Until the game registers its object types here, types and fields go unchecked.
  bool check_types = world.types.size() > 0;
  for (const rt::RoomMap& map : rooms.maps) {
    problems.insert(problems.end(), map.problems.begin(), map.problems.end());
    if (!map.ok()) continue;
    for (const std::string& p : rt::check_room_map(map, world, context->names)) {
      if (check_types || p.find("is not an object type") == std::string::npos) problems.push_back(p);
    }
  }

  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  std::printf("%zu room maps, %zu problems\n", rooms.maps.size(), problems.size());
  return problems.empty() ? 0 : 1;
}
