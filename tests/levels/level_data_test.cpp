#include "levels/level_data_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "levels/door_table.hpp"
#include "support/game_harness.hpp"
#include "world/doors.hpp"

namespace {

struct Placed {
  std::string kind;
  double x = 0, y = 0;
  std::string name;  // the editor's name
  std::string target;
  double target_x = 0, target_y = 0, fade = DoorKind::default_alpha_value;
};

Placed at(const std::string& kind, double x, double y, const std::string& name = "") {
  return Placed{kind, x, y, name, "", 0, 0, DoorKind::default_alpha_value};
}

Placed door(double x, const std::string& name, const std::string& target, double tx, double ty,
            double fade = DoorKind::default_alpha_value) {
  return Placed{"o_door", x, 272, name, target, tx, ty, fade};
}

// A map as the reader makes it: each placement with its source.
rt::RoomMap map_of(const std::string& room, double width, const std::vector<Placed>& placed) {
  rt::RoomMap map;
  map.room = rt::RoomDef{room, rt::no_room, width, 360, {{"Instances", 0}}, {}};
  for (const Placed& p : placed) {
    rt::Placement place{p.kind, p.x, p.y, "Instances", 1, 1, 0, nullptr};
    if (!p.target.empty()) {
      place.settings = [p](rt::Instance& in) {
        auto& door = static_cast<DoorKind&>(in);
        door.target_room = in.world().rooms.find(p.target);
        door.target_x = p.target_x;
        door.target_y = p.target_y;
        door.alpha_value = p.fade;
      };
    }
    map.room.placed.push_back(place);
    map.sources.push_back({room + ".tmj: object (" + p.kind + ")", nullptr, "", p.name});
  }
  return map;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Rooms that will never be built stand in here, so the fixture does not depend on the shipped maps.
TEST(LevelData, DoorsAreCheckedAgainstTheTableByTargetPointAndFade) {
  test::GameHarness h;
  const std::vector<rt::RoomMap> maps = {
      map_of("rm_lvl7_3", 800, {door(700, "", "rm_lvl7_boss", 5, 0)}),
      map_of("rm_lvl7_boss", 960,
             {door(32, "", "rm_lvl7_3", 0, 0, 0.005), door(900, "", "rm_lvl1_default", 0, 0)}),
  };
  const DoorTableCheck check = door_table_check(h.game, maps);
  EXPECT_EQ(check.problems.size(), 3u) << joined(check.problems);
  // rm_lvl7_3 leads to rm_lvl7_boss at (0, 0), not at (5, 0).
  EXPECT_TRUE(has(check.problems, "rm_lvl7_3: no door leads to rm_lvl7_boss at (0, 0) (0, 0) with fade step 0.025"));
  EXPECT_TRUE(has(check.problems, "rm_lvl7_3: the o_door at (700, 272) leads to rm_lvl7_boss at (5, 0) with fade "
                                  "step 0.025, which is no link of the room"));
  // A door that leads back where no link goes, with a slow fade.
  EXPECT_TRUE(has(check.problems, "rm_lvl7_boss: the o_door at (32, 272) leads to rm_lvl7_3 at (0, 0) with fade "
                                  "step 0.005, which is no link of the room"))
      << joined(check.problems);
  // Its exit leads on to a room not built yet: listed, and the playground door stands in for it.
  EXPECT_TRUE(has(check.missing, "rm_lvl7_boss -> rm_lvl7_up (rm_lvl7_up not built)"));
  EXPECT_TRUE(has(check.missing, "rm_lvl7_2 (not built)"));
  EXPECT_FALSE(has(check.missing, "rm_lvl7_3 (not built)"));
}

// W and H are the door's own room: 1100 here, so the link back from rm_lvl1_1 asks for x 1100.
TEST(LevelData, ALinkPointOfTheRoomsWidthIsThatRoomsWidth) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {{"W", 1100}, {"H", 400}, {"W - 64", 1036}, {"W / 2", 550}, {"810", 810}, {"0", 0}};
  for (const Case& c : cases) EXPECT_EQ(link_coordinate(c.text, 1100, 400), c.expected) << c.text;
  EXPECT_TRUE(std::isnan(link_coordinate("W + 3", 1100, 400)));
  for (const DoorLink& link : door_table()) {
    EXPECT_FALSE(std::isnan(link_coordinate(link.x, 1, 1)) || std::isnan(link_coordinate(link.y, 1, 1)))
        << link.room << " -> " << link.target;
  }
}

// Over every door and every other way, from rm_innit: only the rooms left out by design stay
// unreached. A link lost from the table leaves its room unreached.
TEST(LevelData, EveryRoomIsReachedFromTheStartButThoseLeftOutByDesign) {
  test::GameHarness h;
  EXPECT_TRUE(unreachable_rooms(h.game, false).empty()) << joined(unreachable_rooms(h.game, false));
  int links = 0;
  for (const DoorLink& link : door_table()) links += link.room == "rm_lvl6_16" ? 1 : 0;
  EXPECT_EQ(links, 3);
  EXPECT_TRUE(unreached_by_design("rm_lvl6_17"));
  EXPECT_FALSE(unreached_by_design("rm_lvl6_18"));
}

TEST(LevelData, AnArrivalThatPicksAnotherMarkerThanTheOneNamedIsReported) {
  test::GameHarness h;
  const std::vector<rt::RoomMap> maps = {
      map_of("rm_lvl7_3", 1600,
             {at("o_door_player_position", 96, 308, "first"), at("o_door_player_position", 1500, 308, "east"),
              at("o_checkpoint", 700, 308, "east"), door(1540, "boss", "rm_lvl7_boss", 0, 0)}),
      map_of("rm_lvl7_boss", 960,
             {at("o_door_player_position", 900, 308, "first"), at("o_door_player_position", 96, 308, "boss"),
              door(16, "", "rm_lvl7_3", 2000, 0)}),
  };
  const std::vector<std::string> problems = arrival_marker_problems(h.game, maps);
  // The door named "boss" picks its marker; the rest do not. A room of one marker is not asked.
  EXPECT_EQ(problems.size(), 3u) << joined(problems);
  EXPECT_TRUE(has(problems, "rm_lvl7_3.tmj: object (o_checkpoint) means the marker 'east' of rm_lvl7_3, but its point "
                            "(700, 308) picks the marker at (96, 308) 'first'"));
  EXPECT_TRUE(has(problems, "rm_lvl7_boss.tmj: a first entry means the marker 'first' of rm_lvl7_boss, but its point "
                            "(0, 0) picks the marker at (96, 308) 'boss'"));
  EXPECT_TRUE(has(problems, "rm_lvl7_boss.tmj: object (o_door) names no entry marker; its point (2000, 0) in "
                            "rm_lvl7_3 picks the marker at (1500, 308) 'east'"));
}

TEST(LevelData, TwoKeyedObjectsAtOnePlaceOrAKeyedFractionAreReported) {
  test::GameHarness h;
  const rt::RoomMap map = map_of("rm_keys", 640,
                                 {at("o_coin_sm", 100, 200), at("o_coin_sm", 100, 200), at("o_coin_big", 100, 200),
                                  at("o_checkpoint", 300.5, 308), at("o_backdrop", 0, 0), at("o_backdrop", 0, 0)});
  const std::vector<std::string> problems = save_key_problems(h.game, {map});
  ASSERT_EQ(problems.size(), 2u) << joined(problems);
  EXPECT_EQ(problems[0], "rm_keys.tmj: object (o_coin_sm): another o_coin_sm stands at (100, 200); the two would share "
                         "one done flag");
  EXPECT_EQ(problems[1], "rm_keys.tmj: object (o_checkpoint): keeps a done flag at (300.5, 308); its position must be "
                         "whole numbers");
}

// The controllers' positions are part of every settings key, and the checkpoint stores rooms by
// number: neither may move once saves exist.
TEST(LevelData, TheControllersOfTheFirstRoomAndTheFirstRoomNumbersStayPut) {
  test::GameHarness h;
  struct At {
    const char* kind;
    double x, y;
  } const controllers[] = {
      {"o_game_manager", 0, 0},        {"o_language_manager", 160, 0}, {"o_player_stats", 32, 0},
      {"o_achievement_manager", 64, 0}, {"o_music_manager", 96, 0},    {"o_sound_manager", 128, 0},
      {"o_camera", 224, 0},            {"o_generic_controller", 192, 0}, {"o_mobile_controls", 288, 0},
      {"o_joystick_weapon", 560, 280}, {"o_joystick", 80, 280},         {"o_dash_button", 456, 320},
      {"o_special_ability_button", 456, 256}, {"o_change_weapon_button", 600, 192},
      {"o_change_weapon_button", 528, 192},
  };
  const rt::RoomDef* innit = h.game.rooms.get(h.game.rooms.find("rm_innit"));
  ASSERT_NE(innit, nullptr);
  ASSERT_GE(innit->placed.size(), std::size(controllers));
  for (std::size_t i = 0; i < std::size(controllers); ++i) {
    EXPECT_EQ(innit->placed[i].type, controllers[i].kind) << i;
    EXPECT_EQ(innit->placed[i].x, controllers[i].x) << controllers[i].kind;
    EXPECT_EQ(innit->placed[i].y, controllers[i].y) << controllers[i].kind;
  }
  // The order as it stood when saves began: it only grows.
  const char* frozen[] = {
      "rm_innit", "rm_splashscreen", "rm_lvl1_0", "rm_menu", "rm_menu_final", "rm_lvl1_default",
      "rm_lvl1_default_climb", "rm_lvl1_default_dash", "rm_lvl1_default_guns", "rm_lvl1_default_enemies",
      "rm_lvl1_default_sky", "rm_lvl1_default_street", "rm_lvl1_default_throne", "rm_lvl1_default_gathering",
      "rm_lvl6_0", "rm_lvl1_default_arena", "rm_credits", "rm_lvl1_default_jail", "rm_dream0", "rm_village",
      "rm_flash_warning", "rm_intro", "rm_lvl1_default_chase", "rm_lvl1_default_cave", "rm_lvl1_default_clinic",
      "rm_lvl1_default_breakables", "rm_post_credits", "rm_game_end_secret", "rm_lvl1_default_collect",
      "rm_lvl1_default_boss", "rm_lvl1_default_water", "rm_lvl1_default_flyers", "rm_lvl1_default_ward",
      "rm_lvl1_default_scampel", "rm_wobblethorn_quessa_cutscene", "rm_lvl4_4", "rm_lvl1_default_shops",
      "rm_set_piece_scare", "rm_set_piece_trailer",
  };
  for (std::size_t n = 0; n < std::size(frozen); ++n) {
    EXPECT_EQ(h.game.rooms.find(frozen[n]), static_cast<rt::RoomId>(n)) << frozen[n];
  }
}

}  // namespace
