/*
 * Exercises the reading of Tiled JSON into room definitions, from a single map up to a folder with
 * its order file. One good map is built in code; tests read it, enter its room, or break it and
 * look for the exact problem text. A reader returns its problems beside what it could read, so
 * tests check both. Object types and room names are checked in a second step against a world,
 * since reading gets only the tile table and hooks of its context.
 */
#include "runtime/room_map.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "runtime/csv.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace {

using nlohmann::json;

// 6 by 4 tiles of 16 px; tile 0 of the tileset is solid ground, tile 1 a spike.
json fixture_map() {
  // Tiled keeps flip flags in the top bits of a tile id, and 0x80000000 is the horizontal flip.
  // The cell holds 2147483650 but must still read as id 2.
  const std::uint64_t flipped_spike = 2u | 0x80000000u;
  // Tile ids are offset by firstgid: 0 is an empty cell, 1 is tile 0 and 2 is tile 1. The marker
  // stands second in its layer but has order 1, ahead of the door. Tests reach into this value by
  // position, so moving a layer, object or property changes what they break.
  return json{
      {"type", "map"},
      {"orientation", "orthogonal"},
      {"infinite", false},
      {"width", 6},
      {"height", 4},
      {"tilewidth", 16},
      {"tileheight", 16},
      {"tilesets", json::array({{{"firstgid", 1}, {"source", "terrain.tsj"}}})},
      {"layers",
       json::array({
           {{"type", "objectgroup"}, {"name", "Background"}, {"visible", false}, {"objects", json::array()}},
           {{"type", "tilelayer"},
            {"name", "Terrain"},
            {"width", 6},
            {"height", 4},
            {"data", json::array({0, 0, 0, 0, 0, 0,  //
                                  1, 1, 0, 0, 0, 2,  //
                                  1, 1, 0, 0, 0, flipped_spike,  //
                                  1, 1, 1, 1, 1, 1})}},
           {{"type", "objectgroup"},
            {"name", "Objects"},
            {"objects",
             json::array({
                 {{"id", 1},
                  {"type", "door"},
                  {"x", 32},
                  {"y", 16},
                  {"properties", json::array({{{"name", "order"}, {"type", "int"}, {"value", 2}},
                                              {{"name", "settings"},
                                               {"type", "string"},
                                               {"value", "target_room = rm_b; target_x = W"}}})}},
                 {{"id", 2},
                  {"class", "marker"},
                  {"point", true},
                  {"x", 8.5},
                  {"y", 8},
                  {"rotation", 90},
                  {"properties", json::array({{{"name", "order"}, {"type", "int"}, {"value", 1}},
                                              {{"name", "xscale"}, {"type", "float"}, {"value", -1}}})}},
             })}},
           {{"type", "objectgroup"},
            {"name", "Enemies"},
            {"properties", json::array({{{"name", "depth"}, {"type", "int"}, {"value", -50}}})},
            {"objects",
             json::array({{{"id", 5},
                           {"type", "door"},
                           {"x", 64},
                           {"y", 0},
                           {"properties", json::array({{{"name", "order"}, {"type", "int"}, {"value", 3}},
                                                       {{"name", "hook"}, {"type", "string"}, {"value", "lift"}}})}}})}},
       })},
  };
}

// The defaults show whether settings ran: an unconfigured door keeps -1 and 0. A settings text can
// reach these fields only after a test registers them by name with field().
class Door : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "door";
  double target_room = -1, target_x = 0;
};
class Marker : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "marker";
};
class Ground : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "solid";
};
class Spike : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "spike";
};

// Supplies what the map text does not hold: the object type each tile stands for, and the
// functions a hook property may name. Tiles from 2 up are unknown to this table.
std::shared_ptr<rt::RoomMapContext> fixture_context() {
  auto ctx = std::make_shared<rt::RoomMapContext>();
  ctx->tiles = {{0, "solid"}, {1, "spike"}};
  ctx->hooks["lift"] = [](rt::Instance& in) { in.y -= 100; };
  return ctx;
}

// Goes through text with dump(), so the parser is exercised as well. The room name comes from the
// file name without its extension, and 4 is the room number handed in.
rt::RoomMap read(const json& map, std::shared_ptr<const rt::RoomMapContext> ctx = fixture_context()) {
  return rt::read_room_map(map.dump(), "rm_a.tmj", 4, std::move(ctx));
}

TEST(RoomMap, ATiledMapBecomesARoom) {
  rt::RoomMap map = read(fixture_map());
  // The message is evaluated only on failure, so problems[0] is not touched when the list is
  // empty.
  ASSERT_TRUE(map.ok()) << map.problems[0];
  const rt::RoomDef& room = map.room;
  EXPECT_EQ(room.name, "rm_a");
  EXPECT_EQ(room.number, 4);
  EXPECT_EQ(room.width, 96);
  EXPECT_EQ(room.height, 64);

  ASSERT_EQ(room.layers.size(), 4u);
  // Without a depth property the depths fall by 100 from layer to layer, here 300, 200 and 100.
  // The property on Enemies overrides this with -50.
  const std::vector<std::pair<std::string, double>> layers = {
      {"Background", 300}, {"Terrain", 200}, {"Objects", 100}, {"Enemies", -50}};
  for (std::size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(room.layers[i].name, layers[i].first);
    EXPECT_EQ(room.layers[i].depth, layers[i].second);
    EXPECT_EQ(room.layers[i].visible, i != 0) << "hidden in the editor: " << layers[i].first;
  }

  // Terrain first, merged into rectangles, row by row; then the objects by their order.
  struct Expect {
    std::string type;
    double x, y, xscale, yscale;
    std::string layer;
  };
  // Positions are pixels and scales count tiles. The four solid cells in rows 1 and 2 make one 2
  // by 2 block at (0, 16). The bottom row is wider, so it stays a rectangle of its own, 6 by 1 at
  // y 48. The spikes in column 5 (x 80) merge into one 1 by 2, although the lower one is flipped.
  // The objects follow by order 1, 2, 3, whatever their layer.
  const std::vector<Expect> placed = {
      {"solid", 0, 16, 2, 2, "Terrain"},  {"spike", 80, 16, 1, 2, "Terrain"}, {"solid", 0, 48, 6, 1, "Terrain"},
      {"marker", 8.5, 8, -1, 1, "Objects"}, {"door", 32, 16, 1, 1, "Objects"}, {"door", 64, 0, 1, 1, "Enemies"},
  };
  ASSERT_EQ(room.placed.size(), placed.size());
  // sources runs parallel to room.placed: entry i tells where placement i came from. Both sizes
  // are asserted before anything is indexed.
  ASSERT_EQ(map.sources.size(), placed.size());
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(i);
    const rt::Placement& p = room.placed[i];
    EXPECT_EQ(p.type, placed[i].type);
    EXPECT_EQ(p.x, placed[i].x);
    EXPECT_EQ(p.y, placed[i].y);
    EXPECT_EQ(p.xscale, placed[i].xscale);
    EXPECT_EQ(p.yscale, placed[i].yscale);
    EXPECT_EQ(p.layer, placed[i].layer);
  }
  EXPECT_EQ(room.placed[3].angle, -90);  // the editor turns clockwise
  EXPECT_FALSE(room.placed[0].settings);
  EXPECT_FALSE(room.placed[3].settings);
  EXPECT_TRUE(room.placed[4].settings);
  EXPECT_EQ(map.sources[4].where, "rm_a.tmj: object 1 (door) on layer 'Objects'");
  EXPECT_EQ(map.sources[5].hook, "lift");
}

// Settings and hooks work on instances, so their effects show only once the room is entered. The
// types and the target room are registered before the check, which would otherwise report them.
TEST(RoomMap, EnteringTheRoomRunsSettingsAndHooks) {
  test::Harness<> h;
  h.world.types.add<Door, rt::Instance>().field("target_room", &Door::target_room).field("target_x", &Door::target_x);
  h.world.types.add<Marker, rt::Instance>();
  h.world.types.add<Ground, rt::Instance>();
  h.world.types.add<Spike, rt::Instance>();
  h.world.rooms.add(rt::RoomDef{"rm_b", 7, 640, 360, {}, {}});
  rt::RoomMap map = read(fixture_map());
  ASSERT_TRUE(map.ok());
  EXPECT_TRUE(rt::check_room_map(map, h.world, {}).empty());
  h.world.rooms.add(map.room);
  h.start("rm_a");
  std::vector<Door*> doors;
  h.world.each<Door>([&](Door& d) { doors.push_back(&d); });
  ASSERT_EQ(doors.size(), 2u);
  // The doors arrive in creation order, so doors[0] has order 2 and the settings, while doors[1]
  // has order 3 and only a hook.
  EXPECT_EQ(doors[0]->target_room, 7);
  EXPECT_EQ(doors[0]->target_x, 96);  // W: the width of the room being entered
  EXPECT_EQ(doors[0]->depth, 100);
  EXPECT_EQ(doors[1]->y, -100);  // moved by its hook
  EXPECT_EQ(doors[1]->target_room, -1);
  // Ten solid cells become two instances, the 2 by 2 block and the bottom row.
  EXPECT_EQ(h.world.count<Ground>(), 2);
  EXPECT_FALSE(h.world.layer("Background")->visible);
  EXPECT_TRUE(h.world.layer("Objects")->visible);
  EXPECT_TRUE(h.world.log.lines().empty());
}

// Leaves out Marker, the field target_x and the room rm_b. The map still reads as ok, because
// these names can be judged only against a world.
TEST(RoomMap, CheckingNamesUnknownTypesAndSettings) {
  test::Harness<> h;
  h.world.types.add<Door, rt::Instance>().field("target_room", &Door::target_room);
  h.world.types.add<Ground, rt::Instance>();
  h.world.types.add<Spike, rt::Instance>();
  rt::RoomMap map = read(fixture_map());
  ASSERT_TRUE(map.ok());
  // Columns count from 1: in 'target_room = rm_b; target_x = W' the name rm_b begins at 15 and
  // target_x at 21. One wrong name does not end the check of that text, so both are reported.
  // Problems follow placement order, which puts the marker first.
  EXPECT_EQ(rt::check_room_map(map, h.world, {}),
            (std::vector<std::string>{
                "rm_a.tmj: object 2 (marker) on layer 'Objects': 'marker' is not an object type",
                "rm_a.tmj: object 1 (door) on layer 'Objects': settings, column 15: unknown name 'rm_b'",
                "rm_a.tmj: object 1 (door) on layer 'Objects': settings, column 21: door has no variable 'target_x'"}));
}

// Each case spoils a fresh copy of the fixture. Messages are compared whole, so a change of
// wording in the reader needs the same change here.
TEST(RoomMap, EveryBrokenMapSaysWhatWasWrong) {
  struct Case {
    const char* problem;
    std::function<void(json&)> breakit;
  };
  // The index counts from 0 while messages count layers from 1, so layer(m, 1) is 'layer 2' in a
  // problem. The helpers return references, which lets a case edit the map in place.
  auto layer = [](json& m, int i) -> json& { return m["layers"][static_cast<std::size_t>(i)]; };
  auto object = [&](json& m, int l, int o) -> json& { return layer(m, l)["objects"][static_cast<std::size_t>(o)]; };
  // On each object of the fixture, property 0 is order. Property 1 is settings on door 1, xscale
  // on the marker and hook on door 5.
  auto prop = [&](json& m, int l, int o, int p) -> json& {
    return object(m, l, o)["properties"][static_cast<std::size_t>(p)];
  };
  const std::vector<Case> cases = {
      {"expected an orthogonal map, found 'isometric'", [](json& m) { m["orientation"] = "isometric"; }},
      {"expected a map of fixed size, not an infinite one", [](json& m) { m["infinite"] = true; }},
      {"expected \"type\": \"map\"", [](json& m) { m["type"] = "tileset"; }},
      {"map: expected 'width' as a whole number above 0", [](json& m) { m["width"] = 0; }},
      {"map: expected 'tileheight' as a whole number above 0", [](json& m) { m["tileheight"] = "16"; }},
      {"expected 'layers' as a list", [](json& m) { m["layers"] = 3; }},
      {"layer 2: expected a name", [&](json& m) { layer(m, 1).erase("name"); }},
      {"layer 3 'Terrain': a second layer of that name; room layers are found by name", [&](json& m) { layer(m, 2)["name"] = "Terrain"; }},
      {"layer 3 'Terrain': a second tile layer; the terrain is one tile layer",
       [&](json& m) {
         // A separate copy is needed, because the insert shifts the elements of the same list. Its
         // new name avoids the duplicate-name problem. Placed at the front, it becomes the first
         // tile layer and pushes the original to third place, hence 'layer 3' in the message.
         json copy = layer(m, 1);
         copy["name"] = "Terrain2";
         m["layers"].insert(m["layers"].begin(), copy);
       }},
      {"layer 1 'Background': a layer of kind 'imagelayer'; expected a tile layer or an object layer",
       [&](json& m) { layer(m, 0)["type"] = "imagelayer"; }},
      {"layer 4 'Enemies': expected 'depth' as a number", [&](json& m) { layer(m, 3)["properties"][0]["value"] = "x"; }},
      {"layer 4 'Enemies': unknown property 'parallax' (expected depth, a number)",
       [&](json& m) { layer(m, 3)["properties"][0]["name"] = "parallax"; }},
      {"tile layer 'Terrain': expected 24 tiles (6 by 4), found 23", [&](json& m) { layer(m, 1)["data"].erase(0); }},
      {"tile layer 'Terrain': expected 'data' as a list of tile ids (save the map with the CSV tile layer format)",
       [&](json& m) { layer(m, 1)["data"] = "AAAAAA=="; }},
      {"tile layer 'Terrain': tile at column 1, row 0: tile 8 of the tileset is not in the game's tile table (2 cells)",
       [&](json& m) {
         // Id 9 minus firstgid 1 is tile 8, beyond the two entries of the table. Two cells hold
         // it, and the expected message names the first.
         layer(m, 1)["data"][1] = 9;
         layer(m, 1)["data"][3] = 9;
       }},
      {"tile layer 'Terrain': tile at column 2, row 0: expected a tile id, a whole number from 0",
       [&](json& m) { layer(m, 1)["data"][2] = -3; }},
      {"tile layer 'Terrain': the map has no tileset for its tiles", [](json& m) { m.erase("tilesets"); }},
      {"expected one tileset (the terrain's), found 2", [](json& m) { m["tilesets"].push_back(m["tilesets"][0]); }},
      {"object 1 on layer 'Objects': expected a class naming its object type",
       [&](json& m) { object(m, 2, 0).erase("type"); }},
      {"object 1 (door) on layer 'Objects': expected 'x' and 'y' as numbers from -1000000 to 1000000",
       [&](json& m) { object(m, 2, 0).erase("x"); }},
      {"object 1 (door) on layer 'Objects': expected 'x' and 'y' as numbers from -1000000 to 1000000",
       [&](json& m) { object(m, 2, 0)["y"] = 1e300; }},
      {"object 2 (marker) on layer 'Objects': expected 'x' and 'y' as numbers from -1000000 to 1000000",
       [&](json& m) { object(m, 2, 1)["x"] = "8"; }},
      {"expected a tile layer for the terrain; the map has none", [&](json& m) { m["layers"].erase(1); }},
      {"expected an object layer for the placed instances (\"Instances\"); the map has none",
       [&](json& m) { m["layers"] = json::array({layer(m, 1)}); }},
      {"object 1 (door) on layer 'Objects': expected an 'order' property (int): its place in the creation order",
       [&](json& m) { object(m, 2, 0)["properties"].erase(0); }},
      {"object 1 (door) on layer 'Objects': expected 'order' as a whole number",
       [&](json& m) { prop(m, 2, 0, 0)["value"] = 2.5; }},
      {"order 2 is given twice: object 1 (door) on layer 'Objects' and object 5 (door) on layer 'Enemies'",
       [&](json& m) { prop(m, 3, 0, 0)["value"] = 2; }},
      {"object 1 (door) on layer 'Objects': settings, column 15: expected a value, found ';'",
       [&](json& m) { prop(m, 2, 0, 1)["value"] = "target_room = ; x = 1"; }},
      {"object 1 (door) on layer 'Objects': expected 'settings' as a string",
       [&](json& m) { prop(m, 2, 0, 1)["value"] = 5; }},
      {"object 5 (door) on layer 'Enemies': hook 'nope' is not a function the game registered",
       [&](json& m) { prop(m, 3, 0, 1)["value"] = "nope"; }},
      {"object 2 (marker) on layer 'Objects': unknown property 'colour' (expected order, settings, hook, xscale or "
       "yscale)",
       [&](json& m) { prop(m, 2, 1, 1)["name"] = "colour"; }},
      {"object 2 (marker) on layer 'Objects': a property without a name or a value",
       [&](json& m) { prop(m, 2, 1, 1).erase("value"); }},
      {"object 2 (marker) on layer 'Objects': expected 'properties' as a list",
       [&](json& m) { object(m, 2, 1)["properties"] = "order=1"; }},
      {"object layer 'Objects': expected 'objects' as a list", [&](json& m) { layer(m, 2)["objects"] = json(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    json m = fixture_map();
    c.breakit(m);
    rt::RoomMap map = read(m);
    EXPECT_FALSE(map.ok());
    bool found = false;
    // One match is enough, since a single breakage may bring further messages. The file name is
    // added here, which keeps it out of the table.
    for (const std::string& p : map.problems) found = found || p == std::string("rm_a.tmj: ") + c.problem;
    std::string all;
    for (const std::string& p : map.problems) all += "\n  " + p;
    EXPECT_TRUE(found) << "problems:" << all;
  }
  // Text that does not parse and valid JSON of another kind get the same single problem, with no
  // follow-up messages about missing keys.
  for (const char* text : {"", "{", "[1, 2]", "null", "\"map\""}) {
    rt::RoomMap map = rt::read_room_map(text, "rm_a.tmj", 0, fixture_context());
    ASSERT_EQ(map.problems.size(), 1u) << text;
    EXPECT_EQ(map.problems[0], "rm_a.tmj: not a Tiled map in JSON form (the text is not a JSON object)");
  }
}

// A tile's class is read from 'type' or 'class'. Ids are kept as given, so 3 stays 3 though it is
// second in the list. Bad tiles are reported without losing the good ones.
TEST(TileTable, FromTheTilesetsClasses) {
  json tileset = {{"type", "tileset"},
                  {"tiles", json::array({{{"id", 0}, {"type", "solid"}},
                                         {{"id", 3}, {"class", "spike"}},
                                         {{"id", 4}},
                                         {{"type", "hole"}}})}};
  rt::TileTableRead read = rt::read_tile_table(tileset.dump(), "terrain.tsj");
  EXPECT_EQ(read.tiles, (rt::TileTable{{0, "solid"}, {3, "spike"}}));
  EXPECT_EQ(read.problems, (std::vector<std::string>{"terrain.tsj: tile 4: expected a class naming its object kind",
                                                     "terrain.tsj: a tile without an id, a whole number from 0"}));
}

TEST(RoomOrder, NamesTakeNumbersByLine) {
  rt::RoomOrder order = rt::parse_room_order("# rooms\nrm_innit\r\n\nrm_menu\nrm_innit\nbad name\n", "order.txt");
  // The repeated and the malformed name stay in the list, so names after them would keep their
  // positions.
  EXPECT_EQ(order.names, (std::vector<std::string>{"rm_innit", "rm_menu", "rm_innit", "bad name"}));
  EXPECT_EQ(order.problems, (std::vector<std::string>{"order.txt:5: room 'rm_innit' is listed already on line 2",
                                                      "order.txt:6: expected one room name, found 'bad name'"}));
}

TEST(RoomFolder, EveryMapOfTheOrderIsReadAndEveryProblemReported) {
  test::TempDir dir;
  dir.write("order.txt", "rm_a\nrm_gone\nrm_c\n");
  json map = fixture_map();
  dir.write("rm_a.tmj", map.dump());
  map["width"] = -1;
  dir.write("rm_c.tmj", map.dump());
  dir.write("rm_stray.tmj", fixture_map().dump());
  // Also a .tmj outside the order, yet it must not be reported as a stray room.
  dir.write("paths.tmj", "{}");
  dir.write("terrain.tsj", "{}");
  rt::RoomFolder folder = rt::read_room_folder(dir.path(), fixture_context());
  // A room without a file gets no entry, so an index into maps is not the room number.
  ASSERT_EQ(folder.maps.size(), 2u);
  EXPECT_TRUE(folder.maps[0].ok()) << folder.maps[0].problems[0];
  EXPECT_EQ(folder.maps[0].room.number, 0);
  EXPECT_EQ(folder.maps[1].room.number, 2);  // the missing room keeps its number
  EXPECT_FALSE(folder.maps[1].ok());
  // Only problems of the folder stand here; the bad width of rm_c stays in that map's own list.
  EXPECT_EQ(folder.problems,
            (std::vector<std::string>{(dir / "rm_gone.tmj").string() + ": room 'rm_gone' is in order.txt but has no map",
                                      (dir / "rm_stray.tmj").string() +
                                          ": the map is not in order.txt, so it has no room number"}));

  rt::RoomRegistry rooms;
  rt::Log log;
  log.set_echo(false);
  // Only rm_a is added and counted. The broken rm_c is left out, and its problem goes to the log.
  EXPECT_EQ(rt::add_rooms(folder, rooms, log), 1);
  EXPECT_EQ(rooms.find("rm_a"), 0);
  EXPECT_EQ(rooms.find("rm_c"), rt::no_room);
  EXPECT_TRUE(log.contains("rm_c.tmj: map: expected 'width'"));

  std::filesystem::remove(dir / "terrain.tsj");
  rt::RoomFolder without_tileset = rt::read_room_folder(dir.path(), fixture_context());
  ASSERT_FALSE(without_tileset.maps[0].ok());
  EXPECT_EQ(without_tileset.maps[0].problems.back(),
            (dir / "rm_a.tmj").string() + ": tileset 1: its file 'terrain.tsj' is not there, so the map does not open "
                                          "in the editor");
}

TEST(PathShapes, PolylinesAndPolygonsByName) {
  json paths = {
      {"type", "map"},
      {"layers",
       json::array({{{"type", "objectgroup"},
                     {"name", "Paths"},
                     {"objects",
                      json::array({{{"id", 1},
                                    {"name", "p_line"},
                                    {"x", 100},
                                    {"y", 50},
                                    {"polyline", json::array({{{"x", 0}, {"y", 0}}, {{"x", 10}, {"y", -5}}})},
                                    {"properties", json::array({{{"name", "smooth"}, {"type", "bool"}, {"value", true}}})}},
                                   {{"id", 2},
                                    {"name", "p_loop"},
                                    {"x", 0},
                                    {"y", 0},
                                    {"polygon", json::array({{{"x", 1}, {"y", 2}}, {{"x", 3}, {"y", 4}}, {{"x", 5}, {"y", 6}}})}},
                                   {{"id", 3}, {"name", "p_line"}, {"x", 0}, {"y", 0}, {"polyline", json::array()}},
                                   {{"id", 4}, {"name", "no_points"}, {"x", 0}, {"y", 0}}})}}})}};
  rt::PathShapes shapes = rt::read_path_shapes(paths.dump(), "paths.tmj");
  // The repeated p_line is reported but still listed, which makes three; the object without points
  // is dropped.
  ASSERT_EQ(shapes.paths.size(), 3u);
  EXPECT_EQ(shapes.paths[0].name, "p_line");
  // Points are relative to their object and come out absolute: (100, 50) plus (10, -5) gives (110,
  // 45).
  EXPECT_EQ(shapes.paths[0].points, (std::vector<std::pair<double, double>>{{100, 50}, {110, 45}}));
  EXPECT_TRUE(shapes.paths[0].smooth);
  EXPECT_FALSE(shapes.paths[0].closed);
  EXPECT_TRUE(shapes.paths[1].closed);
  EXPECT_EQ(shapes.problems,
            (std::vector<std::string>{"paths.tmj: object 'p_line': a second path of that name",
                                      "paths.tmj: object 'no_points': expected a named polyline or polygon object "
                                      "with x and y"}));
}

}  // namespace
