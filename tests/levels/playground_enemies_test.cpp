/*
 * Replays the way through the enemy gallery, sampling enemies and chest while the player is in
 * that room, then checks kills, coins and health after the exit.
 */
#include <gtest/gtest.h>

#include "core/player_stats.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/player.hpp"
#include "support/replay.hpp"
#include "world/chest.hpp"

namespace {

TEST(PlaygroundReplay, TheEnemyGalleryIsCrossed) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_enemies";
  h.start();
  bool chest_opened = false, back = false;
  // Starts at -1 so that a gallery that was never sampled cannot pass for one that was cleared.
  int dummies = -1, walkers = -1;
  test::play_replay(h, test::replay_text("rm_lvl1_default_enemies.to_default"), 1000, [&] {
    if (h.game.room_name() == "rm_lvl1_default_enemies") {
      // Overwritten on each sample, so the last count taken before leaving the gallery is the one
      // checked.
      dummies = h.game.count<o_enemy_test_dummy>();
      walkers = h.game.count<o_enemy_test_walker>();
      if (const o_chest* chest = h.game.first<o_chest>()) chest_opened = chest_opened || chest->can_destroy;
    }
    const o_player* p = h.game.first<o_player>();
    back = p && h.game.room_name() == "rm_lvl1_default" && p->state != o_player::state_immovable;
    return !back;
  });
  EXPECT_EQ(dummies, 0);
  EXPECT_EQ(walkers, 0);
  EXPECT_TRUE(chest_opened);
  // At least 65 + 70 = 135 coins.
  EXPECT_GE(h.game.first<o_player_stats>()->coins, 65 + 140 / 2);
  ASSERT_TRUE(back) << "still in " << h.game.room_name() << " at x " << h.game.first<o_player>()->x;
  const o_player& p = *h.game.first<o_player>();
  EXPECT_EQ(p.hp, p.max_hp);  // no enemy and no spike touched on the way
}

}  // namespace
