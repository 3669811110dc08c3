/*
 * Runs the game's room checks over the shipped maps and tries how rooms are loaded and entered.
 * Two tests read the assets folder into a list of maps, one builds a small folder of its own and
 * enters a room from it in a running game, and one climbs a shipped ladder by key press. The last
 * two build a map in memory, so that one check meets known bad placements. Each test makes its own
 * harness, so no game state passes between them.
 */
#include "levels/room_files.hpp"
#include "levels/title_card_check.hpp"
#include "levels/ambush_check.hpp"
#include "levels/door_links.hpp"
#include "levels/duo_floor_check.hpp"
#include "levels/darkness_check.hpp"
#include "levels/level_data_check.hpp"
#include "levels/scene_cast_check.hpp"
#include "levels/pellow_room_check.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/csv.hpp"
#include "runtime/settings.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"
#include "support/temp_dir.hpp"
#include "world/moving_platforms.hpp"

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
    for (const std::string& p : rt::check_room_map(map, h.game, game_settings_names())) ADD_FAILURE() << p;
  }
  // ADD_FAILURE does not stop the test, so one run lists what all of these checks find. They take
  // the whole list of maps, unlike check_room_map, which looks at one map at a time.
  for (const std::string& p : door_arrival_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  for (const std::string& p : ladder_top_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  for (const std::string& p : platform_type_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  for (const std::string& p : ambush_lock_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  for (const std::string& p : title_card_creator_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  for (const std::string& p : scene_cast_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  for (const std::string& p : pellow_room_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  for (const std::string& p : duo_floor_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  for (const std::string& p : darkness_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  // Looping over the data member directly keeps a result returned by value alive for the whole
  // loop; an accessor that returns a reference might not.
  for (const std::string& p : door_table_check(h.game, files.folder.maps).problems) ADD_FAILURE() << p;
  for (const std::string& p : arrival_marker_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  for (const std::string& p : save_key_problems(h.game, files.folder.maps)) ADD_FAILURE() << p;
  // Saves store room numbers: the rooms built in code sit on their own lines of the order.
  rt::RoomOrder order = rt::parse_room_order(*rt::read_text_file((folder / "order.txt").string()), "order.txt");
  // The index in the order is the room's number, counted from 0: the third name must be room 2. A
  // name inserted in the middle would shift the ones after it.
  for (std::size_t line = 0; line < order.names.size(); ++line) {
    EXPECT_EQ(h.game.rooms.find(order.names[line]), static_cast<rt::RoomId>(line)) << order.names[line];
  }
  // The loop above sees only names that are in the order, so one of these rooms dropped from it
  // would go unnoticed without this list.
  for (const char* name : {"rm_lvl1_default", "rm_lvl1_default_climb", "rm_lvl1_default_dash", "rm_lvl1_default_guns"}) {
    EXPECT_NE(h.game.rooms.find(name), rt::no_room) << name;
  }
}

// Pickup ceremonies and scenes reach the pause and the HUD in whatever play room they run in.
TEST(GameRooms, EveryPlayRoomMapPlacesOneHudAndOnePause) {
  test::GameHarness h;
  GameRoomFiles files = read_game_rooms(fs::path(MURVELLINE_ASSETS) / "rooms", h.game.code_rooms);
  // With no maps the loop would check nothing and pass.
  ASSERT_FALSE(files.folder.maps.empty());
  for (const rt::RoomMap& map : files.folder.maps) {
    int huds = 0, pauses = 0;
    for (const rt::Placement& placed : map.room.placed) {
      huds += placed.type == "o_ui" ? 1 : 0;
      pauses += placed.type == "o_pause" ? 1 : 0;
    }
    EXPECT_EQ(huds, 1) << map.room.name;
    EXPECT_EQ(pauses, 1) << map.room.name;
  }
}

TEST(GameRooms, MapsAreReadWhenEnteredAndABadOneIsReportedByFile) {
  test::TempDir dir;
  // rm_tiny names its tileset by the bare file name, so the tileset has to lie beside it.
  fs::copy_file(fs::path(MURVELLINE_ASSETS) / "rooms" / "terrain.tsj", dir.path() / "terrain.tsj");
  // The shipped order, so the game's own rooms keep their numbers, then two more lines.
  const fs::path shipped_order = fs::path(MURVELLINE_ASSETS) / "rooms" / "order.txt";
  const std::string order = *rt::read_text_file(shipped_order.string());
  // The two added lines follow the shipped ones: with 10 shipped names, numbered 0 to 9, rm_broken
  // is 10 and rm_tiny 11. This holds only while the shipped file ends in a line break, or
  // rm_broken would run into its last name.
  const auto tiny_number =
      static_cast<rt::RoomId>(rt::parse_room_order(order, "order.txt").names.size()) + 1;
  // Each of these streams is a temporary that closes at the end of its statement, so the files are
  // complete before load_game_rooms reads them.
  std::ofstream(dir.path() / "order.txt") << order << "rm_broken\nrm_tiny\n";
  std::ofstream(dir.path() / "rm_broken.tmj") << "{\"type\": \"map\", \"width\": ";
  std::ofstream(dir.path() / "rm_tiny.tmj")
      << R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 2, "height": 2,
             "tilewidth": 16, "tileheight": 16, "tilesets": [{"firstgid": 1, "source": "terrain.tsj"}],
             "layers": [{"type": "tilelayer", "name": "Terrain", "width": 2, "height": 2, "data": [0, 0, 0, 0]},
                        {"type": "objectgroup", "name": "Instances", "objects": []}]})";
  test::GameHarness h;
  h.game.log.clear();
  load_game_rooms(h.game, dir.path());
  auto logged_broken = [&] {
    for (const rt::Log::Line& line : h.game.log.lines()) {
      if (line.level == rt::Log::Level::error && line.text.find("rm_broken.tmj") != std::string::npos) return true;
    }
    return false;
  };
  // The start reads only the order: every room has its number, no map is read yet.
  EXPECT_EQ(h.game.rooms.find("rm_tiny"), tiny_number);
  const rt::RoomId broken = h.game.rooms.find("rm_broken");
  EXPECT_EQ(broken, tiny_number - 1);
  EXPECT_FALSE(logged_broken());
  // Asking for the room is enough to have its map read: 2 tiles of 16 px give the width of 32. The
  // broken room is left unasked until the game tries to enter it.
  ASSERT_NE(h.game.rooms.get(tiny_number), nullptr);
  EXPECT_EQ(h.game.rooms.get(tiny_number)->width, 32);
  h.start();  // the game runs on
  h.step();
  const rt::RoomId here = h.game.room();
  h.game.goto_room(broken);
  h.step();
  EXPECT_TRUE(logged_broken());
  EXPECT_EQ(h.game.room(), here) << "a room whose map is bad is no room to go to";
  EXPECT_EQ(h.game.rooms.get(broken), nullptr);
}

// The climb room's ladder, climbed with up held from the floor, takes the player onto the
// platform at its top.
TEST(GameRooms, TheClimbRoomsLadderLeadsOntoItsPlatform) {
  test::GameHarness h;
  h.start();
  h.step();
  h.enter("rm_lvl1_default_climb");
  h.step();
  o_player* p = h.game.first<o_player>();
  ASSERT_NE(p, nullptr);
  const double platform_top = 192;
  p->x = 650;
  p->y = 468;
  // A few steps let the player settle before up is held. The steps after the key is released show
  // that the player stays on the platform and was not merely passing that height.
  h.step(5);
  h.game.keyboard.key_down(rt::vk::up);
  h.step(240);
  h.game.keyboard.key_up(rt::vk::up);
  h.step(30);
  EXPECT_NEAR(p->mask_box().bottom, platform_top, 1) << "the player stopped at y " << p->y;
  EXPECT_FALSE(p->falling);
}

TEST(GameRooms, ALadderWhoseTopASolidBlocksIsNamed) {
  test::GameHarness h;
  rt::RoomMap map;
  map.room.name = "rm_blocked_ladder";
  map.room.width = 320;
  map.room.height = 320;
  map.room.layers = {{"Instances", 0}};
  map.room.placed.push_back({"o_solid", 0, 304, "Instances", 20, 1, 0, nullptr});
  // The sizes fit at 16 px to a unit of scale: 160 + 9 × 16 = 304, so the ladder ends at the
  // floor, and 64 + 16 = 80, so the platform touches its side. The second ladder has the same
  // shape with o_solid_above in place of o_solid, and must not be named.
  map.room.placed.push_back({"o_ladder", 64, 160, "Instances", 1, 9, 0, nullptr});
  map.room.placed.push_back({"o_solid", 80, 160, "Instances", 6, 1, 0, nullptr});  // the platform beside its top
  map.room.placed.push_back({"o_ladder", 192, 160, "Instances", 1, 9, 0, nullptr});
  map.room.placed.push_back({"o_solid_above", 208, 160, "Instances", 6, 1, 0, nullptr});  // a ledge lets a climber by
  const std::vector<std::string> problems = ladder_top_problems(h.game, {map});
  ASSERT_EQ(problems.size(), 1u);
  // rfind with position 0 matches only at the very start, so the rest of the message may change
  // freely.
  EXPECT_EQ(problems[0].rfind("rm_blocked_ladder.tmj: the ladder at (64, 160) cannot be climbed to its top: the "
                              "o_solid at (80, 160)", 0), 0u) << problems[0];
}

// The rising platform (type 2) and the touch-started one (type 3) are not built: a platform or a
// spawner of such a type is named; types 0 and 1 pass.
TEST(GameRooms, APlatformOfATypeThatDoesNotTravelIsNamed) {
  test::GameHarness h;
  rt::RoomMap map;
  map.room.name = "rm_odd_platforms";
  map.room.layers = {{"Instances", 0}};
  // Makes the function for a placement's last field, which sets the number on the instance it is
  // given. The casts let one function serve both kinds and leave an instance of another kind
  // untouched.
  auto typed = [](int type) {
    return [type](rt::Instance& in) {
      if (auto* p = dynamic_cast<o_moving_platform*>(&in)) p->type = type;
      if (auto* s = dynamic_cast<o_moving_platform_spawner*>(&in)) s->type = type;
    };
  };
  map.room.placed.push_back({"o_moving_platform", 100, 100, "Instances", 1, 1, 0, typed(0)});
  map.room.placed.push_back({"o_moving_platform", 200, 100, "Instances", 1, 1, 0, typed(1)});
  map.room.placed.push_back({"o_moving_platform", 300, 100, "Instances", 1, 1, 0, typed(2)});
  map.room.placed.push_back({"o_moving_platform_spawner", 400, 100, "Instances", 1, 1, 0, typed(3)});
  const std::vector<std::string> problems = platform_type_problems(h.game, {map});
  // Lines come in the order of placing: the platform at 300, then the spawner at 400.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "rm_odd_platforms.tmj: the o_moving_platform at (300, 100) has type 2; a platform travels "
                         "by type 0 (in x) or 1 (in y) only");
  EXPECT_EQ(problems[1].rfind("rm_odd_platforms.tmj: the o_moving_platform_spawner at (400, 100) has type 3", 0), 0u)
      << problems[1];
  // Nor is a platform held until something lets it move: a room that sets one is told so.
  const rt::SettingsParse held = rt::parse_settings("can_move = true");
  ASSERT_TRUE(held.program);
  EXPECT_EQ(rt::check_settings(*held.program, h.game, h.game.types.id_of<o_moving_platform>(), rt::SettingsNames{})
                .size(),
            1u);
}

}  // namespace
