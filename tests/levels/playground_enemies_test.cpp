#include <gtest/gtest.h>

#include "core/player_stats.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/player.hpp"
#include "support/replay.hpp"
#include "world/chest.hpp"

namespace {

// Crosses the enemy gallery from its arrival to its exit: the three placed coins, the three
// standing enemies shot down from one spot (the harmless one and the one without coins among
// them), the walker's death on its spike, a jump over the floor spikes, the chest shot open
// and its coins, and the door back.
constexpr const char* across_the_enemy_gallery =
    "20-90 Right          # the placed coins\n"
    "100-260 J            # the three standing enemies\n"
    "270-470 Right        # their coins, under the walker's ledge\n"
    "480-540 J            # the chest, over the floor spikes\n"
    "560-660 Right\n"
    "572-592 Right Space  # over the spikes\n"
    "661-720 Right        # the chest's coins and the door\n";

TEST(PlaygroundReplay, TheEnemyGalleryIsCrossed) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_enemies";
  h.start();
  bool chest_opened = false, back = false;
  int dummies = -1, walkers = -1;
  test::play_replay(h, across_the_enemy_gallery, 1000, [&] {
    if (h.game.room_name() == "rm_lvl1_default_enemies") {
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
  EXPECT_GE(h.game.first<o_player_stats>()->coins, 65 + 140 / 2);
  ASSERT_TRUE(back) << "still in " << h.game.room_name() << " at x " << h.game.first<o_player>()->x;
  const o_player& p = *h.game.first<o_player>();
  EXPECT_EQ(p.hp, p.max_hp);  // no enemy and no spike touched on the way
}

}  // namespace
