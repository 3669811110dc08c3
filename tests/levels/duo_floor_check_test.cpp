/*
 * Builds small room maps in memory and runs duo_floor_problems on them, one map per case. A Placed
 * row becomes a placement plus its source, and the harness supplies the game that the check asks
 * for.
 */
#include "levels/duo_floor_check.hpp"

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
    // Settings text is parsed into a shared program; with an empty string the pointer stays null.
    if (!p.settings.empty()) {
      source.settings = std::make_shared<const rt::SettingsProgram>(*rt::parse_settings(p.settings).program);
    }
    // Pushed for every placement, with or without settings, so sources[i] always belongs to
    // placed[i].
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
    // An assertion rather than an expectation, because problems[0] is read next and must exist.
    // Comparing with exactly one also catches a trigger that is reported twice.
    ASSERT_EQ(problems.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(problems[0].find("rm_a.tmj: the o_enemy_trigger at (288, 256)"), std::string::npos);
    }
  }
}

}  // namespace
