#include "levels/scene_cast_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/game_harness.hpp"

namespace {

// The dream's cast as rm_dream0 places it, less the kinds a case leaves out.
rt::RoomMap dream_without(const std::vector<std::string>& left_out) {
  const char* cast[] = {"o_player",           "o_npc_skelvin_quiblet_static", "o_npc_pobbel_static",
                        "o_npc_minnarette_static", "o_npc_surgeon_final",  "o_npc_grelm_static",
                        "o_npc_quessa_dream", "o_rocket", "o_npc_quessa_bird_spawner"};
  rt::RoomMap map;
  map.room = rt::RoomDef{"rm_dream0", rt::no_room, 1120, 384, {{"Instances", 0}}, {}};
  for (const char* kind : cast) {
    if (std::find(left_out.begin(), left_out.end(), kind) == left_out.end()) {
      map.room.placed.push_back({kind, 100, 300, "Instances", 1, 1, 0, nullptr});
    }
  }
  return map;
}

// A dream room missing a speaker, the rocket, the spawners or the bird is named with what goes
// wrong; the whole cast, or a room without the scene, passes.
TEST(SceneCastCheck, ADreamRoomMissingPartOfItsCastIsNamed) {
  struct Case {
    const char* what;
    std::vector<std::string> left_out;
    std::vector<std::string> lines;  // a piece of each expected line
  };
  const Case cases[] = {
      {"whole cast", {}, {}},
      {"no spawner",
       {"o_npc_quessa_bird_spawner"},
       {"rm_dream0.tmj: o_npc_quessa_dream needs an o_npc_quessa_bird_spawner: Without a spawner the rocket never "
        "falls and the dream does not end"}},
      {"no rocket", {"o_rocket"}, {"rm_dream0.tmj: o_npc_quessa_dream needs an o_rocket"}},
      {"no grelm", {"o_npc_grelm_static"}, {"o_npc_quessa_dream names o_npc_grelm_static as a speaker"}},
      {"no pobbel",
       {"o_npc_pobbel_static"},
       {"o_npc_skelvin_quiblet_static names o_npc_pobbel_static", "o_npc_quessa_dream names o_npc_pobbel_static"}},
      {"no bird", {"o_npc_quessa_dream"}, {"o_npc_skelvin_quiblet_static needs an o_npc_quessa_dream"}},
      {"no scene", {"o_npc_skelvin_quiblet_static", "o_npc_quessa_dream", "o_rocket", "o_npc_pobbel_static"}, {}},
  };
  test::GameHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> problems = scene_cast_problems(h.game, {dream_without(c.left_out)});
    ASSERT_EQ(problems.size(), c.lines.size()) << testing::PrintToString(problems);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_NE(problems[i].find(c.lines[i]), std::string::npos) << problems[i];
    }
  }
}

// A drive room must end the ride at a door, the car never letting the player go; its giant and
// the speakers of both talks must stand there too.
TEST(SceneCastCheck, ADriveRoomWithoutADoorOrItsGiantIsNamed) {
  struct Case {
    const char* left_out;
    const char* line;
  };
  const Case cases[] = {
      {"", nullptr},
      {"o_door", "rm_drive.tmj: o_npc_car_final needs an o_door: the car never lets the player go"},
      {"o_npc_tollam_final", "rm_drive.tmj: o_npc_car_final needs an o_npc_tollam_final"},
      {"o_npc_grelm_quessa_final", "o_npc_car_final names o_npc_grelm_quessa_final as a speaker"},
  };
  test::GameHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left_out);
    rt::RoomMap map;
    map.room = rt::RoomDef{"rm_drive", rt::no_room, 1600, 416, {{"Instances", 0}}, {}};
    for (const char* kind : {"o_player", "o_npc_car_final", "o_npc_rattlebee_final", "o_npc_surgeon_final",
                             "o_npc_grelm_quessa_final", "o_npc_tollam_final", "o_door"}) {
      if (std::string(kind) != c.left_out) map.room.placed.push_back({kind, 100, 300, "Instances", 1, 1, 0, nullptr});
    }
    const std::vector<std::string> problems = scene_cast_problems(h.game, {map});
    ASSERT_EQ(problems.size(), c.line ? 1u : 0u) << testing::PrintToString(problems);
    if (c.line) {
      EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
    }
  }
}

// The hospital's chain: each talk's speakers, the blast and the friend after the bed talk, the
// grave after the friend's, and a shown wall layer for the blast; a missing one is named once
// for each talk that needs it.
TEST(SceneCastCheck, AHospitalRoomMissingPartOfItsChainIsNamed) {
  struct Case {
    const char* what;
    const char* left_out;
    bool wall_layer;
    bool wall_shown;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"whole chain", "", true, true, {}},
      {"no surgeon",
       "o_npc_surgeon_final",
       true,
       true,
       {"o_npc_skelvin_quiblet_hospital names o_npc_surgeon_final", "o_npc_pobbel_hospital names o_npc_surgeon_final",
        "o_pobbel_grave names o_npc_surgeon_final"}},
      {"no grave", "o_pobbel_grave", true, true, {"rm_hospital.tmj: o_npc_pobbel_hospital needs an o_pobbel_grave"}},
      {"no blast", "o_explosion_hospital", true, true, {"o_npc_skelvin_quiblet_hospital needs an o_explosion_hospital"}},
      {"wall hidden", "", true, false, {"o_explosion_hospital needs a shown layer \"Breakable\""}},
      {"no wall layer", "", false, false, {"o_explosion_hospital needs a shown layer \"Breakable\""}},
  };
  test::GameHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::RoomMap map;
    map.room = rt::RoomDef{"rm_hospital", rt::no_room, 1344, 368, {{"Instances", 0}}, {}};
    if (c.wall_layer) map.room.layers.push_back({"Breakable", -10, c.wall_shown});
    for (const char* kind : {"o_player", "o_npc_rattlebee_final", "o_npc_minnarette_static", "o_npc_surgeon_final",
                             "o_npc_skelvin_quiblet_hospital", "o_npc_pobbel_hospital", "o_explosion_hospital",
                             "o_pobbel_grave"}) {
      if (std::string(kind) != c.left_out) map.room.placed.push_back({kind, 100, 300, "Instances", 1, 1, 0, nullptr});
    }
    const std::vector<std::string> problems = scene_cast_problems(h.game, {map});
    ASSERT_EQ(problems.size(), c.lines.size()) << testing::PrintToString(problems);
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_NE(problems[i].find(c.lines[i]), std::string::npos) << problems[i];
    }
  }
}

}  // namespace
