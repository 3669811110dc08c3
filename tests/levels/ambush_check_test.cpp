/*
 * Hands ambush_lock_problems one small hand-built room per case and checks whether it reports the
 * lock. The rooms exist only as maps passed in, so a single harness serves all the cases.
 */
#include "levels/ambush_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_harness.hpp"

namespace {

// The position matters only in the reported case, whose message must quote it; elsewhere it stays
// at the origin.
rt::Placement placed(const std::string& kind, const std::string& layer, double x = 0, double y = 0) {
  return {kind, x, y, layer, 1, 1, 0, nullptr};
}

// Declares both layers that the cases use, as the check depends on which of them a lock or foe is
// placed on.
rt::RoomMap map_of(std::vector<rt::Placement> placements) {
  rt::RoomMap map;
  map.room = rt::RoomDef{"rm_a", rt::no_room, 640, 360, {{"Instances", 0}, {"hidden", 0}}, std::move(placements)};
  return map;
}

// Only a trigger with a lock outside "hidden" and no foe outside it is reported.
TEST(AmbushCheck, ALockThatOpensBeforeItsAmbushIsReported) {
  struct Case {
    const char* name;
    std::vector<rt::Placement> placed;
    bool reported;
  } cases[] = {
      {"lock outside, foes hidden",
       {placed("o_hidden_activate", "Instances"), placed("o_door_locked_enemy", "Instances", 48, 96),
        placed("o_enemy_test_dummy", "hidden")},
       true},
      {"lock hidden with the ambush",
       {placed("o_hidden_activate", "Instances"), placed("o_door_locked_enemy", "hidden"),
        placed("o_enemy_test_dummy", "hidden")},
       false},
      {"an enemy outside keeps the lock",
       {placed("o_hidden_activate", "Instances"), placed("o_door_locked_enemy", "Instances"),
        placed("o_enemy_test_dummy", "Instances")},
       false},
      {"a boss arena",
       {placed("o_hidden_activate", "Instances"), placed("o_door_locked_enemy", "Instances"),
        placed("o_boss_parent", "Instances")},
       false},
      {"no trigger", {placed("o_door_locked_enemy", "Instances"), placed("o_enemy_test_dummy", "hidden")}, false},
  };
  test::GameHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = ambush_lock_problems(h.game, {map_of(c.placed)});
    // An assertion rather than an expectation, because problems[0] is read next and must exist. A
    // boss outside "hidden" keeps the lock shut just as an ordinary enemy does, so it yields no
    // report.
    ASSERT_EQ(problems.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(problems[0].find("rm_a.tmj: the o_door_locked_enemy at (48, 96) on layer \"Instances\""),
                std::string::npos)
          << problems[0];
    }
  }
}

}  // namespace
