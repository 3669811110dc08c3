#include "bosses/pellow_letters.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bosses/pellow.hpp"
#include "core/player_stats.hpp"
#include "enemies/death_effects.hpp"
#include "levels/pellow_room_check.hpp"
#include "runtime/room_map.hpp"
#include "runtime/settings.hpp"
#include "world/coins.hpp"
#include "world/scenery_sky.hpp"
#include "world/sparks_lights.hpp"
#include "world/world_room.hpp"

namespace {

class PellowLetters : public test::WorldRoom {
 protected:
  template <typename T>
  int count() const {
    return game.count<T>();
  }
};

// Shot down while still at least half its size a letter bursts; smaller it vanishes quietly;
// either way it pays no stamina and no coins.
TEST_F(PellowLetters, OnlyALetterAboveHalfItsSizeBursts) {
  o_player& p = player(60, 300);
  struct Case {
    double target_scale;
    bool bursts;
  } cases[] = {{1, true}, {0.6, true}, {0.5, false}, {0.3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target_scale);
    auto& letter = launch_letter(game, 400, 200, "Effects", 400, 600);
    letter.target_scale = c.target_scale;
    const int explosions = count<o_enemy_explosion>(), blood = count<o_enemy_blood>(), sparks = count<o_spark>();
    const double stamina = p.stamina;
    letter.destroy();
    const int new_explosions = count<o_enemy_explosion>() - explosions;
    const int new_blood = count<o_enemy_blood>() - blood;
    const int new_sparks = count<o_spark>() - sparks;
    if (c.bursts) {
      EXPECT_GE(new_explosions, 2);
      EXPECT_LE(new_explosions, 3);
      EXPECT_GE(new_blood, 12);
      EXPECT_LE(new_blood, 16);
      EXPECT_GE(new_sparks, 9);
      EXPECT_LE(new_sparks, 14);
    } else {
      EXPECT_EQ(new_explosions + new_blood + new_sparks, 0);
    }
    EXPECT_EQ(count<o_coin_parent>(), 0);
    EXPECT_DOUBLE_EQ(p.stamina, stamina);
  }
}

// A letter flies at its speed to its goal, then shrinks away there without a burst; each new
// letter's plop is shared among the letters alive, itself included.
TEST_F(PellowLetters, LettersFlyToTheirGoalShrinkAwayAndPlopQuietlyInSwarms) {
  player(60, 300);
  for (int i = 0; i < 19; ++i) launch_letter(game, 100, 100 + i, "Effects", 100, 100 + i);
  const std::size_t before = game.audio.started().size();
  auto& letter = launch_letter(game, 400, 100, "Effects", 400, 160, 3);
  ASSERT_EQ(game.audio.started().size(), before + 1);
  EXPECT_EQ(game.audio.started().back().name, "a_fish_plop");
  EXPECT_DOUBLE_EQ(game.audio.started().back().gain, 1.0 / 20);
  EXPECT_DOUBLE_EQ(letter.hp, 4);
  const rt::InstanceId id = letter.id();
  h.step();
  EXPECT_NEAR(letter.y, 103, 1e-9);
  const int explosions = count<o_enemy_explosion>();
  int frames = 0;
  for (; frames < 200 && game.find(id); ++frames) h.step();
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_LT(frames, 60);
  EXPECT_EQ(count<o_enemy_explosion>(), explosions);
}

// The rain: the first letter at 30 frames, then one every 12 to 21, from above the room
// between x 32 and W - 64, falling straight to H + 32; the spawner is gone at 180 frames.
TEST_F(PellowLetters, TheRainDropsLettersFromAboveForThreeSeconds) {
  player(60, 300);
  auto& rain = make<o_boss_pellow_fly_spawner>(0, 0, "Enemies");
  rain.spd = 5;
  const rt::InstanceId rain_id = rain.id();
  std::vector<int> made_at;
  std::set<rt::InstanceId> seen;
  for (int frame = 1; frame <= 200; ++frame) {
    h.step();
    game.each<o_boss_pellow_fly>([&](o_boss_pellow_fly& letter) {
      if (!seen.insert(letter.id()).second) return;
      made_at.push_back(frame);
      EXPECT_GE(letter.xstart, 32);
      EXPECT_LE(letter.xstart, room_width - 64);
      EXPECT_GE(letter.ystart, -48);
      EXPECT_LE(letter.ystart, -24);
      EXPECT_DOUBLE_EQ(letter.x, letter.xstart);  // straight down
      EXPECT_DOUBLE_EQ(letter.target_y, room_height + 32);
      EXPECT_DOUBLE_EQ(letter.spd, 5);
      EXPECT_EQ(letter.layer(), "Enemies");
    });
    if (frame == 180) {
      EXPECT_EQ(game.find(rain_id), nullptr);
    }
  }
  ASSERT_FALSE(made_at.empty());
  EXPECT_EQ(made_at.front(), 30);
  for (std::size_t i = 1; i < made_at.size(); ++i) {
    EXPECT_GE(made_at[i] - made_at[i - 1], 12);
    EXPECT_LE(made_at[i] - made_at[i - 1], 21);
  }
  EXPECT_GE(made_at.size(), 8u);
  EXPECT_LE(made_at.size(), 13u);
}

// The suction line is 1 px wide at 12 px from the boss and 5 at 400; its colour runs from
// purple to blue and stays blue beyond 150 px.
TEST_F(PellowLetters, TheSuctionLineWidensAndTurnsBlueWithDistance) {
  EXPECT_DOUBLE_EQ(o_pellow_wind_effect::width_at(12), 1);
  EXPECT_DOUBLE_EQ(o_pellow_wind_effect::width_at(400), 5);
  EXPECT_EQ(o_pellow_wind_effect::colour_at(10), o_pellow_wind_effect::near_col);
  EXPECT_EQ(o_pellow_wind_effect::colour_at(80), merge_colour(o_pellow_wind_effect::near_col,
                                                               o_pellow_wind_effect::far_col, 0.5));
  for (double far : {150.0, 300.0, 600.0}) EXPECT_EQ(o_pellow_wind_effect::colour_at(far), o_pellow_wind_effect::far_col);

  // It flies to the boss's mouth and fades once its life is over.
  player(60, 300);
  auto& boss = make<o_boss_pellow2>(600, 300, "Enemies");
  auto& line = make<o_pellow_wind_effect>(300, 300, "Effects");
  const rt::InstanceId id = line.id();
  h.step();
  EXPECT_NEAR(line.x, 303, 0.1);
  EXPECT_LT(line.y, 300);
  EXPECT_LT(boss.x - line.x, 300);
  int frames = 0;
  for (; frames < 100 && game.find(id); ++frames) h.step();
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_GE(frames, 18 - 2);
}

// The room checker keeps "hidden" empty where the level-1 boss lands: its landing wakes that layer.
TEST(PellowRooms, ARoomOfTheLevelBossMayPutNothingOnHidden) {
  test::GameHarness h;
  h.start();
  auto placed = [](std::string kind, double x, std::string layer) {
    rt::Placement p;
    p.type = std::move(kind);
    p.x = x;
    p.layer = std::move(layer);
    return p;
  };
  auto trigger_settings = [](const char* text) {
    rt::SettingsParse parse = rt::parse_settings(text);
    return std::make_shared<const rt::SettingsProgram>(*parse.program);
  };
  struct Case {
    const char* name;
    const char* trigger;
    std::string hidden_kind;  // empty: nothing on "hidden"
    bool reported;
  } cases[] = {
      {"pellow room with a hidden lock", "target_enemy = o_boss_pellow; spd = 0", "o_door_locked_enemy", true},
      {"pellow room, hidden empty", "target_enemy = o_boss_pellow", "", false},
      {"another boss's room", "target_enemy = o_boss_pellow2", "o_door_locked_enemy", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::RoomMap map;
    map.room.name = "rm_fixture";
    map.room.placed.push_back(placed("o_enemy_trigger", 10, "Instances"));
    map.sources.push_back(rt::PlacedSource{"rm_fixture.tmj: object 1 (o_enemy_trigger)", trigger_settings(c.trigger), "", ""});
    if (!c.hidden_kind.empty()) {
      map.room.placed.push_back(placed(c.hidden_kind, 50, "hidden"));
      map.sources.push_back(rt::PlacedSource{"rm_fixture.tmj: object 2 (" + c.hidden_kind + ")", nullptr, "", ""});
    }
    const std::vector<std::string> problems = pellow_room_problems(h.game, {map});
    ASSERT_EQ(problems.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_NE(problems.front().find("rm_fixture.tmj: object 2"), std::string::npos);
    }
  }
}

}  // namespace
