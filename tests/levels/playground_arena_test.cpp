/*
 * Plays a recorded input script from the arena and watches the game through a callback after which
 * the replay goes on or stops. Passing events are latched into flags, since they can no longer be
 * seen once the player has left.
 */
#include <gtest/gtest.h>

#include "core/player_stats.hpp"
#include "player/player.hpp"
#include "support/replay.hpp"
#include "world/checkpoint.hpp"
#include "world/locks.hpp"

namespace {

// The arena crossed: the checkpoint raised, the ambush locks standing, both switches out, and
// back in the gallery unhurt with the respawn point at the checkpoint.
TEST(PlaygroundReplay, TheArenaIsCrossed) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_arena";
  h.start();
  bool raised = false, locked_in = false, switches_out = false, back = false;
  test::play_replay(h, test::replay_text("rm_lvl1_default_arena.to_enemies"), 1000, [&] {
    if (h.game.room_name() == "rm_lvl1_default_arena") {
      if (const o_checkpoint* cp = h.game.first<o_checkpoint>()) raised = raised || cp->is_colliding;
      int in_place = 0;
      // Each comparison adds 0 or 1, so a sum of 2 means two locks stood at their start x in the
      // same frame.
      h.game.each<o_door_locked_enemy>([&](o_door_locked_enemy& lock) { in_place += lock.x == lock.xstart; });
      locked_in = locked_in || in_place == 2;
      // Read only inside the arena: a room that has no such locks would also count 0.
      switches_out = switches_out || h.game.count<o_door_locked_hidden>() == 0;
    }
    const o_player* p = h.game.first<o_player>();
    back = p && h.game.room_name() == "rm_lvl1_default_enemies" && p->state != o_player::state_immovable;
    return !back;
  });
  EXPECT_TRUE(raised);
  EXPECT_TRUE(locked_in);
  EXPECT_TRUE(switches_out);
  ASSERT_TRUE(back) << "still in " << h.game.room_name() << " at x " << h.game.first<o_player>()->x;
  const o_player& p = *h.game.first<o_player>();
  EXPECT_EQ(p.hp, p.max_hp);
  EXPECT_EQ(p.respawn_x, 192);
  EXPECT_EQ(h.game.rooms.name(p.respawn_room), "rm_lvl1_default_arena");
}

}  // namespace
