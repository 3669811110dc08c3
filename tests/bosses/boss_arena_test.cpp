#include <gtest/gtest.h>

#include "bosses/boss_parent.hpp"
#include "bosses/boss_playground.hpp"
#include "bosses/boss_twin.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"
#include "world/coins.hpp"
#include "world/locks.hpp"

namespace {

// The playground's boss arena fought through: the locks shut at the trigger, the single boss
// fills its bar and dies into coins, the pair's bar shows only then, and the locks open once
// the pair and their pool are gone, with the player free.
TEST(BossArena, TheArenaIsFoughtThroughBothFights) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_boss";
  h.start();
  Game& g = h.game;
  for (int i = 0; i < 60 && g.room_name() != "rm_lvl1_default_boss"; ++i) h.step();
  h.step(10);
  o_player* p = g.first<o_player>();
  ASSERT_NE(p, nullptr);
  p->x = 264;  // on the trigger
  h.step(2);
  int locks = 0;
  g.each<o_door_locked_enemy>([&](o_door_locked_enemy& lock) {
    ++locks;
    EXPECT_DOUBLE_EQ(lock.x, lock.xstart);
  });
  EXPECT_EQ(locks, 2);
  o_boss_test_dummy* golem = g.first<o_boss_test_dummy>();
  o_boss_twin* pool = g.first<o_boss_twin>();
  ASSERT_NE(golem, nullptr);
  ASSERT_NE(pool, nullptr);
  h.step(static_cast<int>(o_boss_test_dummy::start_hp / o_boss_test_dummy::fill_step) + 2);
  EXPECT_DOUBLE_EQ(golem->hp, golem->max_hp);
  EXPECT_EQ(golem->state, o_boss_test_dummy::state_walk);
  EXPECT_FALSE(pool->can_draw_health);

  golem->hp = 0;
  const rt::InstanceId golem_id = golem->id();
  for (int i = 0; i < 900 && g.find(golem_id); ++i) h.step();
  EXPECT_EQ(g.find(golem_id), nullptr);
  EXPECT_TRUE(g.exists<o_coin_parent>());
  EXPECT_EQ(p->state, o_player::state_walk);
  h.step();
  EXPECT_TRUE(pool->can_draw_health);  // its own pool outlived the first death
  EXPECT_TRUE(g.exists<o_door_locked_enemy>());

  pool->hp = -1;
  for (int i = 0; i < 900 && g.exists<o_boss_test_twin>(); ++i) h.step();
  EXPECT_FALSE(g.exists<o_boss_test_twin>());
  EXPECT_FALSE(g.exists<o_boss_twin>());
  EXPECT_EQ(p->state, o_player::state_walk);
  EXPECT_FALSE(g.global.ui_off);
  h.step();
  EXPECT_FALSE(g.exists<o_door_locked_enemy>());
}

}  // namespace
