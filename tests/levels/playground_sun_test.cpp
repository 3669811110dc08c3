#include <gtest/gtest.h>

#include "bosses/boss_twin.hpp"
#include "bosses/final_fight.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"

namespace {

// The final arena's trigger brings the sun boss in, and an emptied pool flies the player out
// through the exit at the top, back into the boss arena.
TEST(PlaygroundSun, TheTriggerStartsTheFightAndItsEndFliesThePlayerOutAtTheTop) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_sun";
  h.start();
  h.step();
  ASSERT_EQ(h.game.room_name(), "rm_lvl1_default_sun");
  o_player* p = h.game.first<o_player>();
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 200 && !h.game.exists<o_boss_wobblethorn>(); ++i) {
    h.game.keyboard.key_down(39);  // right
    h.step();
  }
  h.game.keyboard.key_up(39);
  ASSERT_TRUE(h.game.exists<o_boss_wobblethorn>());
  for (int i = 0; i < 600 && h.game.first<o_boss_wobblethorn>()->state != o_boss_wobblethorn::state_idle; ++i) h.step();
  ASSERT_EQ(h.game.first<o_boss_wobblethorn>()->state, o_boss_wobblethorn::state_idle);
  o_boss_twin* pool = h.game.first<o_boss_twin>();
  ASSERT_NE(pool, nullptr);
  EXPECT_DOUBLE_EQ(pool->max_hp, 600);
  pool->hp = 0;
  bool flew = false;
  for (int i = 0; i < 900 && h.game.room_name() == "rm_lvl1_default_sun"; ++i) {
    h.step();
    if (const o_player* q = h.game.first<o_player>()) flew = flew || q->state == o_player::state_fly;
  }
  EXPECT_TRUE(flew);
  EXPECT_EQ(h.game.room_name(), "rm_lvl1_default_boss");
}

}  // namespace
