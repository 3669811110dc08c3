/*
 * Replays the crossing of the guns room and gathers the type names of the bullets that appear,
 * together with whether the player was ever in water.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "player/bullets.hpp"
#include "player/player.hpp"
#include "support/replay.hpp"

namespace {

TEST(PlaygroundReplay, TheGunsRoomIsCrossedWithEveryGun) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_guns";
  h.start();
  std::set<std::string> fired;
  std::set<rt::InstanceId> seen;
  bool swam = false, back = false;
  test::play_replay(h, test::replay_text("rm_lvl1_default_guns.to_default"), 1000, [&] {
    h.game.each<o_bullet_player_parent>([&](o_bullet_player_parent& b) {
      // insert reports true only for a new id, so a bullet that lives for many frames has its type
      // recorded once.
      if (seen.insert(b.id()).second) fired.insert(b.type_name_of());
    });
    const o_player* p = h.game.first<o_player>();
    if (!p) return true;
    swam = swam || p->in_water;
    back = h.game.room_name() == "rm_lvl1_default" && p->state != o_player::state_immovable;
    return !back;
  });
  // The sets must be equal: a gun left unfired fails, and so does a bullet of an unlisted type.
  EXPECT_EQ(fired, (std::set<std::string>{"o_bullet", "o_bullet_bubble", "o_bullet_fire", "o_bullet_minigun"}));
  EXPECT_TRUE(swam);
  ASSERT_TRUE(back) << "still in " << h.game.room_name() << " at x " << h.game.first<o_player>()->x;
  const o_player& p = *h.game.first<o_player>();
  EXPECT_DOUBLE_EQ(p.x, 80);
  EXPECT_DOUBLE_EQ(p.y, 468);
}

}  // namespace
