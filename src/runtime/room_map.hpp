#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/log.hpp"
#include "runtime/room.hpp"
#include "runtime/settings.hpp"

namespace rt {

class World;

// Rooms from Tiled maps in JSON form (.tmj), one map per room, named after its file.
//
// - The map's size in tiles times its tile size is the room's size in pixels.
// - Every layer is a room layer of the same name. Its depth is its `depth` property, or else
//   follows the stacking in the editor: the top layer at 0, each one below 100 deeper. A layer
//   hidden in the editor starts hidden: its instances run but are not drawn.
// - At most one tile layer: the terrain. Each tile stands for the object kind the game's tile
//   table names for its index in the map's one tileset. Runs of equal tiles are merged into
//   rectangles, each one instance at the rectangle's top-left corner with xscale and yscale
//   set to its width and height in tiles (a terrain kind's sprite is one tile). The terrain is
//   created first, row by row.
// - Object layers hold the placed instances: an object's class (its "type" in the editor) names
//   its object type, its x and y are the instance's position, its rotation (clockwise in the
//   editor) the angle. Properties: `order` (int, required: the creation order across the whole
//   map, each number once), `settings` (string: see settings.hpp), `hook` (string: a function
//   the game registered, run after the settings for what they cannot say), `xscale` and `yscale`.
// - Every problem names the file, the layer, object or tile, and what was expected. A map
//   with problems gives no room.

// Object kinds of the terrain tiles, by tile index in the tileset (the first tile is 0).
using TileTable = std::unordered_map<int, std::string>;
using SettingsHook = std::function<void(Instance&)>;

// The tile table from a Tiled tileset in JSON form (.tsj): each tile's class (its "type" in
// the editor) names the object kind it stands for.
struct TileTableRead {
  TileTable tiles;
  std::vector<std::string> problems;
};
TileTableRead read_tile_table(std::string_view json_text, const std::string& file_name);

// What the game supplies to the loader; the placed instances keep a share of it.
struct RoomMapContext {
  TileTable tiles;
  std::unordered_map<std::string, SettingsHook> hooks;
  SettingsNames names;
};

// Where a placed instance came from, for checks and messages.
struct PlacedSource {
  std::string where;                                // "rm_a.tmj: object 12 (o_door)"
  std::shared_ptr<const SettingsProgram> settings;  // null without settings
  std::string hook;                                 // empty without a hook
  std::string name;                                 // the object's name in the editor, often empty
};

struct RoomMap {
  RoomDef room;
  std::vector<PlacedSource> sources;  // one per room.placed, in the same order
  std::vector<std::string> problems;
  std::string tileset_file;  // the tileset's file as the map names it, beside the map
  bool ok() const { return problems.empty(); }
};

RoomMap read_room_map(std::string_view json_text, const std::string& file_name, RoomId number,
                      std::shared_ptr<const RoomMapContext> context);

// The problems the map's instances would meet in this world: object types it does not know,
// and for each settings list the problems of check_settings.
std::vector<std::string> check_room_map(const RoomMap& map, World& world, const SettingsNames& names);

// The room order file: one room name per line, its line among the names giving the room's
// number (blank lines and lines starting with '#' do not count). Saves store room numbers,
// so the list only ever grows: a room that is dropped keeps its line.
struct RoomOrder {
  std::vector<std::string> names;
  std::vector<std::string> problems;
};
RoomOrder parse_room_order(std::string_view text, const std::string& file_name);

// A named point list from the shared paths map: a polyline (open) or a polygon (closed)
// object, named by its name, with an optional bool property `smooth`. Points are in room pixels.
struct PathShape {
  std::string name;
  std::vector<std::pair<double, double>> points;
  bool closed = false;
  bool smooth = false;
};
struct PathShapes {
  std::vector<PathShape> paths;
  std::vector<std::string> problems;
};
PathShapes read_path_shapes(std::string_view json_text, const std::string& file_name);

// The rooms of a folder by name and number, from order.txt and the maps present, without
// reading the maps: a map missing from the order and a named room without a map are
// reported. paths.tmj, the shared paths, is not a room. Rooms the game builds in code hold
// their line in the order without a map.
struct IndexedMap {
  std::string name;
  RoomId number = no_room;
  std::string path;
};
struct RoomFolderIndex {
  std::vector<IndexedMap> maps;  // in room order
  std::vector<std::string> problems;
};
RoomFolderIndex index_room_folder(const std::filesystem::path& folder, const std::vector<std::string>& built_in = {});

// Every room of a folder: order.txt, then each map it names. A map missing from the order, a
// named room without a map, and every problem of every map are reported. paths.tmj, the
// shared paths, is not a room. Rooms the game builds in code hold their line in the order
// without a map.
struct RoomFolder {
  std::vector<RoomMap> maps;  // in room order, the good and the bad
  std::vector<std::string> problems;  // of the order file and of the folder as a whole
};
RoomFolder read_room_folder(const std::filesystem::path& folder, std::shared_ptr<const RoomMapContext> context,
                            const std::vector<std::string>& built_in = {});

// Adds the good rooms to the registry and logs one error per problem; returns how many were added.
int add_rooms(const RoomFolder& folder, RoomRegistry& rooms, Log& log);
// Adds every indexed room to the registry, its map read when the room is first asked for;
// the problems of the index are logged now, those of a map when it is read (the room is
// then no room).
void add_rooms_when_entered(const RoomFolderIndex& index, std::shared_ptr<const RoomMapContext> context,
                            RoomRegistry& rooms, Log& log);

}  // namespace rt
