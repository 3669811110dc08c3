/*
 * Builds one room per case from kinds and settings text and checks the line, if any, that
 * darkness_problems returns for it. The settings are parsed into programs as part of the map,
 * because a trigger names the enemy it brings in there and not in its kind.
 */
#include "levels/darkness_check.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/settings.hpp"
#include "support/game_harness.hpp"

namespace {

struct Placed {
  std::string kind;
  std::string settings;
};

// Keeps map.sources parallel to map.room.placed: each placement pushes one source at the same
// index, left without settings when its text is empty.
rt::RoomMap map_of(const std::vector<Placed>& placed) {
  rt::RoomMap map;
  map.room = rt::RoomDef{"rm_a", rt::no_room, 640, 368, {{"Instances", 0}}, {}};
  for (const Placed& p : placed) {
    map.room.placed.push_back({p.kind, 0, 0, "Instances", 1, 1, 0, nullptr});
    rt::PlacedSource source;
    if (!p.settings.empty()) {
      // The parsed program is dereferenced unchecked, so settings written in a case must be valid.
      source.settings = std::make_shared<const rt::SettingsProgram>(*rt::parse_settings(p.settings).program);
    }
    map.sources.push_back(source);
  }
  return map;
}

// The bird fight and the jumpscare need the held darkness in their room, the background bird
// the cycling one; the wrong darkness counts as none.
TEST(DarknessCheck, ADarknessDriverNeedsItsDarknessInTheRoom) {
  // Both triggers share one kind and differ in target_enemy, so the kind alone cannot tell which
  // darkness is needed.
  const Placed fight{"o_enemy_trigger", "target_enemy = o_boss_quessa_bird; target_x = 460; spd = 0"};
  const Placed scare{"o_enemy_trigger", "target_enemy = o_quessa_bird_jumpscare; spd = 0"};
  const Placed backdrop{"o_quessa_bird_bg", "size_increase = 0.1"};
  const Placed held{"o_dark_light", ""}, cycling{"o_dark_light_final", "time_to_shine = 240"};
  struct Case {
    const char* name;
    std::vector<Placed> placed;
    std::string line;  // a piece of the one expected line, or empty for none
  } cases[] = {
      {"fight with its darkness", {fight, held}, ""},
      {"fight in the dark", {fight}, "a trigger brings in o_boss_quessa_bird, but the room places no o_dark_light"},
      {"fight beside the cycling darkness", {fight, cycling}, "o_boss_quessa_bird"},
      {"jumpscare with its darkness", {scare, held}, ""},
      {"jumpscare in the dark", {scare}, "o_quessa_bird_jumpscare, but the room places no o_dark_light"},
      {"background bird with its darkness", {backdrop, cycling}, ""},
      {"background bird beside the held darkness", {backdrop, held},
       "o_quessa_bird_bg, but the room places no o_dark_light_final"},
      {"another trigger", {{"o_enemy_trigger", "target_enemy = o_boss_surgeon"}}, ""},
  };
  test::GameHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> problems = darkness_problems(h.game, {map_of(c.placed)});
    if (c.line.empty()) {
      // The message is evaluated only when the expectation fails, so front() is never called on an
      // empty list.
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      // Exactly one line is required, which also guards the reads of problems[0] below.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find("rm_a.tmj: "), std::string::npos) << problems[0];
      EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
    }
  }
}

}  // namespace
