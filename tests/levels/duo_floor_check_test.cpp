#include "levels/duo_floor_check.hpp"
#include "levels/final_room_check.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/settings.hpp"
#include "support/game_harness.hpp"

namespace {

struct Placed {
  std::string kind;
  double x = 0, y = 0, xscale = 1;
  std::string settings;
};

rt::RoomMap map_of(const std::vector<Placed>& placed) {
  rt::RoomMap map;
  map.room = rt::RoomDef{"rm_a", rt::no_room, 960, 368, {{"Instances", 0}}, {}};
  for (const Placed& p : placed) {
    map.room.placed.push_back({p.kind, p.x, p.y, "Instances", p.xscale, 1, 0, nullptr});
    rt::PlacedSource source;
    if (!p.settings.empty()) {
      source.settings = std::make_shared<const rt::SettingsProgram>(*rt::parse_settings(p.settings).program);
    }
    map.sources.push_back(source);
  }
  return map;
}

TEST(DuoFloorCheck, ASurgeonFightNeedsTheIntroFloorUnderTheCentre) {
  const Placed surgeon_trigger{"o_enemy_trigger", 288, 256, 1, "target_enemy = o_boss_surgeon; target_y = -250"};
  struct Case {
    const char* name;
    std::vector<Placed> placed;
    bool reported;
  } cases[] = {
      {"floor under the centre", {surgeon_trigger, {"o_fenwhistle_intro_collision", 432, 320, 6, ""}}, false},
      {"no floor", {surgeon_trigger}, true},
      {"floor beside the centre", {surgeon_trigger, {"o_fenwhistle_intro_collision", 100, 320, 6, ""}}, true},
      {"floor above the drop point", {surgeon_trigger, {"o_fenwhistle_intro_collision", 432, -100, 6, ""}}, true},
      {"a trigger for another boss", {{"o_enemy_trigger", 288, 256, 1, "target_enemy = o_boss_pellow"}}, false},
  };
  test::GameHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = duo_floor_problems(h.game, {map_of(c.placed)});
    ASSERT_EQ(problems.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(problems[0].find("rm_a.tmj: the o_enemy_trigger at (288, 256)"), std::string::npos);
    }
  }
}

// The final boss's chain names the sun and the tentacles and drops Pellow at the centre.
TEST(FinalRoomCheck, TheChainNeedsItsSunTentaclesAndAFloorUnderTheDrop) {
  const Placed chain_trigger{"o_enemy_trigger", 450, 271, 1, "target_enemy = o_wobblethorn_final; spd = 0"};
  const Placed sun{"o_sun_final_cutscene", 320, 96, 1, ""};
  const Placed tentacle{"o_final_boss_tentacle", 100, 500, 1, ""};
  const Placed floor{"o_solid_baby", 400, 320, 10, ""};
  struct Case {
    const char* name;
    std::vector<Placed> placed;
    std::vector<std::string> reported;  // a word of each line
  } cases[] = {
      {"all there", {chain_trigger, sun, tentacle, floor}, {}},
      {"nothing but the trigger", {chain_trigger}, {"o_sun_final_cutscene", "o_final_boss_tentacle", "o_solid_baby"}},
      {"floor beside the centre", {chain_trigger, sun, tentacle, {"o_solid_baby", 600, 320, 4, ""}}, {"o_solid_baby"}},
      {"a plain solid counts", {chain_trigger, sun, tentacle, {"o_solid", 400, 320, 10, ""}}, {}},
      {"no chain in the room", {tentacle}, {}},
  };
  test::GameHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = final_room_problems(h.game, {map_of(c.placed)});
    ASSERT_EQ(problems.size(), c.reported.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_NE(problems[i].find("rm_a.tmj"), std::string::npos);
      EXPECT_NE(problems[i].find(c.reported[i]), std::string::npos) << problems[i];
    }
  }
}

}  // namespace
