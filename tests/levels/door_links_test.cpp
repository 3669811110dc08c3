#include "levels/door_links.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_harness.hpp"
#include "world/doors.hpp"

namespace {

rt::Placement door(const std::string& kind, double x, double y, std::string to, double tx, double ty) {
  return {kind, x, y, "Instances", 1, 1, 0, [to, tx, ty](rt::Instance& in) {
            auto& d = dynamic_cast<DoorKind&>(in);
            d.target_room = in.world().rooms.find(to);
            d.target_x = tx;
            d.target_y = ty;
          }};
}
rt::Placement marker(double x, double y) { return {"o_door_player_position", x, y, "Instances", 1, 1, 0, nullptr}; }

rt::RoomMap map_of(const std::string& name, std::vector<rt::Placement> placed) {
  rt::RoomMap map;
  map.room = rt::RoomDef{name, rt::no_room, 640, 360, {{"Instances", 0}}, std::move(placed)};
  return map;
}

// A door leads from rm_a to the point (300, 140) of rm_b, where a door stands from (290, 100)
// to (322, 148): whether the player lands there depends on the kind and on rm_b's markers.
TEST(DoorLinks, AnArrivalInsideADoorIsReportedByFileAndDoor) {
  struct Case {
    const char* name;
    const char* kind;
    bool target_marker;
    std::vector<std::string> expected;  // fragments of the one problem, or none
  } cases[] = {
      {"walk-in door, markers decide", "o_door", true, {}},
      {"walk-in door, no markers", "o_door", false, {"rm_a.tmj", "o_door at (0, 0)", "(300, 140) in rm_b", "o_door at (290, 100)"}},
      {"press-to-enter door, markers or not", "o_menu_door", true, {"rm_a.tmj", "o_menu_door at (0, 0)", "in rm_b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameHarness h;
    std::vector<rt::Placement> b = {door("o_door", 290, 100, "rm_a", 40, 300)};
    if (c.target_marker) b.push_back(marker(500, 300));
    std::vector<rt::RoomMap> maps = {map_of("rm_a", {door(c.kind, 0, 0, "rm_b", 300, 140), marker(40, 300)}),
                                     map_of("rm_b", b)};
    const std::vector<std::string> problems = door_arrival_problems(h.game, maps);
    ASSERT_EQ(problems.size(), c.expected.empty() ? 0u : 1u) << (problems.empty() ? "" : problems[0]);
    for (const std::string& fragment : c.expected) EXPECT_NE(problems[0].find(fragment), std::string::npos) << problems[0];
  }
}

// The player's mask standing on a marker that touches a door counts; one clear of it by the
// mask's width does not.
TEST(DoorLinks, AnEntryMarkerInsideADoorIsReported) {
  test::GameHarness h;
  std::vector<rt::RoomMap> maps = {
      map_of("rm_a", {door("o_door", 100, 100, "rm_a", 0, 0), marker(134, 140), marker(140, 140)})};
  const std::vector<std::string> problems = door_arrival_problems(h.game, maps);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("rm_a.tmj: the entry marker at (134, 140) lies in the o_door at (100, 100)"),
            std::string::npos)
      << problems[0];
}

// A checked map replaces the game's own room of its name.
TEST(DoorLinks, TheCheckedMapsTakeThePlaceOfTheGamesRooms) {
  test::GameHarness h;
  const rt::RoomId own = h.game.rooms.find("rm_lvl1_default");
  ASSERT_NE(own, rt::no_room);
  std::vector<rt::RoomMap> maps = {map_of("rm_lvl1_default", {door("o_door", 100, 100, "rm_a", 0, 0), marker(116, 120)})};
  EXPECT_EQ(door_arrival_problems(h.game, maps).size(), 1u);
  EXPECT_EQ(h.game.rooms.find("rm_lvl1_default"), own);
}

}  // namespace
