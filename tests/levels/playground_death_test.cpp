/*
 * Drives the player into a pit with a short inline script and follows the death, the coin burst
 * and the return to the starting point.
 */
#include <gtest/gtest.h>

#include "player/player.hpp"
#include "support/replay.hpp"
#include "world/coins.hpp"

namespace {

// Runs right through the first playground room, over its blocks, and drops into the pit.
constexpr const char* into_the_pit =
    "0-316 Right\n"
    "30-48 Right Space\n80-98 Right Space\n130-148 Right Space\n180-198 Right Space\n230-248 Right Space\n";

TEST(PlaygroundReplay, ThePitKillsAndThePlayerComesBackWhereItStarted) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default";
  h.start();
  bool died = false, burst = false, back = false;
  test::play_replay(h, into_the_pit, 900, [&] {
    const o_player* p = h.game.first<o_player>();
    if (!p) return true;
    died |= p->state == o_player::state_dead;
    burst |= h.game.count<o_coin_death>() > 0;
    // Requiring died first matters: the player begins alive in this very room, so without it the
    // run would stop before the fall.
    back = died && p->state != o_player::state_dead && h.game.room_name() == "rm_lvl1_default";
    if (back) {
      EXPECT_DOUBLE_EQ(p->x, 80);
      EXPECT_DOUBLE_EQ(p->y, 468);
      EXPECT_DOUBLE_EQ(p->hp, p->max_hp);
    }
    // Returning false ends the replay early; 900 is the limit otherwise.
    return !back;
  });
  EXPECT_TRUE(died);
  EXPECT_TRUE(burst);
  EXPECT_TRUE(back);
}

}  // namespace
