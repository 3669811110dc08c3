#include "levels/room_files.hpp"
#include "levels/door_links.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/csv.hpp"
#include "support/game_harness.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

TEST(GameRooms, TheShippedMapsLoadCleanlyAndKeepTheNumbersOfTheirLines) {
  test::GameHarness h;
  const fs::path folder = fs::path(MURVELLINE_ASSETS) / "rooms";
  GameRoomFiles files = read_game_rooms(folder, h.game.code_rooms);
  EXPECT_TRUE(files.problems.empty());
  EXPECT_TRUE(files.folder.problems.empty()) << files.folder.problems[0];
  for (const rt::RoomMap& map : files.folder.maps) {
    EXPECT_TRUE(map.ok()) << map.problems[0];
    for (const std::string& p : rt::check_room_map(map, h.game, rt::SettingsNames{})) ADD_FAILURE() << p;
  }
  for (const std::string& p : door_arrival_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  // Saves store room numbers: the rooms built in code sit on their own lines of the order.
  rt::RoomOrder order = rt::parse_room_order(*rt::read_text_file((folder / "order.txt").string()), "order.txt");
  for (std::size_t line = 0; line < order.names.size(); ++line) {
    EXPECT_EQ(h.game.rooms.find(order.names[line]), static_cast<rt::RoomId>(line)) << order.names[line];
  }
  for (const char* name : {"rm_lvl1_default", "rm_lvl1_default_climb", "rm_lvl1_default_dash", "rm_lvl1_default_guns"}) {
    EXPECT_NE(h.game.rooms.find(name), rt::no_room) << name;
  }
}

TEST(GameRooms, ABadMapIsReportedByFileAndTheOthersStillLoad) {
  test::TempDir dir;
  fs::copy_file(fs::path(MURVELLINE_ASSETS) / "rooms" / "terrain.tsj", dir.path() / "terrain.tsj");
  // The shipped order, so the game's own rooms keep their numbers, then two more lines.
  const fs::path shipped_order = fs::path(MURVELLINE_ASSETS) / "rooms" / "order.txt";
  const std::string order = *rt::read_text_file(shipped_order.string());
  const auto tiny_number =
      static_cast<rt::RoomId>(rt::parse_room_order(order, "order.txt").names.size()) + 1;
  std::ofstream(dir.path() / "order.txt") << order << "rm_broken\nrm_tiny\n";
  std::ofstream(dir.path() / "rm_broken.tmj") << "{\"type\": \"map\", \"width\": ";
  std::ofstream(dir.path() / "rm_tiny.tmj")
      << R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 2, "height": 2,
             "tilewidth": 16, "tileheight": 16, "tilesets": [],
             "layers": [{"type": "objectgroup", "name": "Instances", "objects": []}]})";
  test::GameHarness h;
  h.game.log.clear();
  load_game_rooms(h.game, dir.path());
  EXPECT_EQ(h.game.rooms.find("rm_tiny"), tiny_number);
  EXPECT_EQ(h.game.rooms.find("rm_broken"), rt::no_room);
  bool named = false;
  for (const rt::Log::Line& line : h.game.log.lines()) {
    named = named || (line.level == rt::Log::Level::error && line.text.find("rm_broken.tmj") != std::string::npos);
  }
  EXPECT_TRUE(named);
  h.start();  // the game runs on
  h.step();
}

}  // namespace
