#include <gtest/gtest.h>

#include <algorithm>

#include "player/player_movement.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "player_room.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

using test::PlayerRoom;
using test::FlatRoom;
using test::floor_y;
using test::stand_y;
constexpr int key_jump = 32;


TEST(PlayerSpike, AContactHitThenTheKnockBackAndTheFlash) {
  struct Case {
    const char* name;
    bool mobile;
    int state;
    double hp_after;
  } cases[] = {
      {"desktop", false, o_player::state_idle, 90},
      {"phone", true, o_player::state_idle, 93.5},
      {"held in a scene", false, o_player::state_immovable, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRoom r;
    r.lay("o_spike", 96, floor_y - 16, 2, 1);  // on the floor, where the player stands
    o_player& p = r.start(60, stand_y);
    r.game.global.runs_on_mobile = c.mobile;
    r.step(2);  // past the refill two frames after creation
    p.state = c.state;
    p.x = 104;
    r.step();
    const double amount = 100 - c.hp_after;
    EXPECT_DOUBLE_EQ(p.hp, c.hp_after);
    EXPECT_EQ(p.state, o_player::state_recovery);
    EXPECT_TRUE(p.hurt);
    EXPECT_TRUE(p.recovery);
    EXPECT_DOUBLE_EQ(p.timer[o_player::timer_hurt], 90);
    EXPECT_GE(r.game.count<o_spark>(), 12);
    EXPECT_LE(r.game.count<o_spark>(), 18);
    EXPECT_TRUE(main_save_map(r.game).get_bool(r.game.first<o_player_stats>()->key_damage, false));
    // The knock-back throws the player up 3 px a frame (the first frame also has the
    // one-pixel step-up off the floor) for at most 15 frames.
    r.step();
    const double before = p.y;
    r.step();
    EXPECT_DOUBLE_EQ(before - p.y, 3);
    r.step(20);
    EXPECT_NE(p.state, o_player::state_recovery);
    EXPECT_FALSE(p.recovery);
    r.step(89 - 22);
    EXPECT_DOUBLE_EQ(p.hp, c.hp_after);  // still on the spike, but flashing: no second hit
    r.step(2);
    EXPECT_DOUBLE_EQ(p.hp, c.hp_after - amount);  // the flash is over and the spike bites again
  }
}

TEST(PlayerHole, APitLiftsThePlayerByHalfItsHeightAndKillsIt) {
  PlayerRoom r;
  r.room.height = 1000;
  r.lay("o_hole", 0, 600, 40, 1);
  o_player& p = r.start(100, 500);
  int frames = 0;
  while (p.hp > 0 && frames < 200) {
    r.step();
    ++frames;
  }
  ASSERT_LE(p.hp, -99000);
  EXPECT_LT(p.mask_box().bottom, 600 + 12);
  r.step();
  EXPECT_EQ(p.state, o_player::state_dead);  // noticed by the free-movement state
  EXPECT_FALSE(r.game.global.camera_cener_player);
}

// The ledge has a shape only while the player is above it and neither rising nor climbing.
TEST(PlayerLedge, RisesThroughAOneWayLedgeAndLandsOnIt) {
  FlatRoom r;
  const double ledge_y = floor_y - 64;
  r.lay("o_solid_above", 64, ledge_y, 6, 1);
  o_player& p = r.start(100, stand_y);
  r.step(2);
  r.press(key_jump);
  bool passed_above = false;
  for (int f = 0; f < 80; ++f) {
    r.step();
    if (p.mask_box().bottom < ledge_y) passed_above = true;
  }
  EXPECT_TRUE(passed_above);
  EXPECT_NEAR(p.mask_box().bottom, ledge_y, 1);  // standing on the ledge
  EXPECT_FALSE(p.falling);

  // A jump from the ledge makes it shapeless for the whole rise: an enemy on it would drop.
  r.release(key_jump);
  r.step();
  r.press(key_jump);
  r.step();
  ASSERT_EQ(p.state, o_player::state_jump);
  const o_solid_above& ledge = *r.game.first<o_solid_above>();
  EXPECT_EQ(ledge.sprite, rt::no_sprite);
}

// A fall gains up to 12 px a frame; whatever the height it starts from, the feet that cross the
// ledge's top in a frame land on it.
TEST(PlayerLedge, ADropFromAnyHeightLandsOnTheLedge) {
  const double ledge_y = 260;
  std::vector<int> fell_through;
  for (int drop = 0; drop <= 240; ++drop) {
    PlayerRoom r;
    r.lay("o_solid_above", 64, ledge_y, 6, 1);
    r.lay("o_solid", 0, 340, 40, 1);
    o_player& p = r.start(100, ledge_y - PlayerRoom::feet - drop);
    r.step(90);
    if (std::abs(p.mask_box().bottom - ledge_y) > 1 || p.falling) fell_through.push_back(drop);
  }
  EXPECT_TRUE(fell_through.empty()) << fell_through.size() << " drops fell through, the first from "
                                    << fell_through.front() << " px";
}

TEST(PlayerLedge, ALadderClimbAndAPlayerBelowLeaveItShapeless) {
  struct Case {
    const char* name;
    double player_y;
    int state;
    bool shaped;
  } cases[] = {
      {"standing above", 200, o_player::state_idle, true},
      {"below", 300, o_player::state_idle, false},
      {"on a ladder above", 200, o_player::state_ladder, false},
      {"rising above", 200, o_player::state_jump, false},
      {"overlapping it", 252, o_player::state_immovable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRoom r;
    r.lay("o_solid_above", 64, 256, 6, 1);
    o_player& p = r.start(100, c.player_y);
    p.state = c.state;
    p.can_fall = false;
    r.step();
    p.state = c.state;
    p.y = c.player_y;
    r.step();
    EXPECT_EQ(r.game.first<o_solid_above>()->sprite != rt::no_sprite, c.shaped);
    // Shaped or not, the player sees the ledge.
    const rt::SpriteId picture = r.game.sprites.find("s_solid_above");
    const auto& cmds = r.game.draw.commands();
    EXPECT_TRUE(std::any_of(cmds.begin(), cmds.end(), [&](const rt::DrawCmd& d) { return d.sprite == picture; }));
  }
}

}  // namespace
