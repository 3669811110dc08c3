#include <gtest/gtest.h>

#include <set>
#include <string>

#include "player/bullets.hpp"
#include "player/player.hpp"
#include "support/replay.hpp"

namespace {

// Crosses the guns playground from its arrival to its exit: every gun at the targets, the
// flame up the climbable wall, the minigun's recoil, over the wall, under the overhang, the
// bubble and the pistol in the pool, out of the pool and through the door back.
constexpr const char* across_the_guns_room =
    "20-59 J            # the pistol at the low target\n"
    "60 E\n"
    "62-89 J            # bubbles\n"
    "111-185 Right\n"
    "128-140 Right Space\n"
    "200-240 J Up       # bubbles up at the high target\n"
    "241-260 Right\n"
    "262 E\n"
    "264-300 J          # flames up the wall\n"
    "301 E\n"
    "303-340 J          # the minigun pushes back\n"
    "341-500 Right\n"
    "360-385 Right Space\n"
    "425-440 Right Space  # up the wall and over\n"
    "501 E\n"
    "503-530 J Up       # the pistol at the overhang\n"
    "531 E\n"
    "533-560 J\n"
    "561 E\n"
    "563-590 J          # flames under the overhang\n"
    "591-660 Right      # into the pool\n"
    "661 Q\n"
    "663-690 J          # bubbles float up\n"
    "691 Q\n"
    "693-710 J          # the pistol, slow in water\n"
    "711-745 Right\n"
    "720-722 Right Space\n"
    "750-800 Space      # a stroke straight up\n"
    "775-800 Right Space  # out of the pool\n"
    "801-850 Right      # through the door\n";

TEST(PlaygroundReplay, TheGunsRoomIsCrossedWithEveryGun) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_guns";
  h.start();
  std::set<std::string> fired;
  std::set<rt::InstanceId> seen;
  bool swam = false, back = false;
  test::play_replay(h, across_the_guns_room, 1000, [&] {
    h.game.each<o_bullet_player_parent>([&](o_bullet_player_parent& b) {
      if (seen.insert(b.id()).second) fired.insert(b.type_name_of());
    });
    const o_player* p = h.game.first<o_player>();
    if (!p) return true;
    swam = swam || p->in_water;
    back = h.game.room_name() == "rm_lvl1_default" && p->state != o_player::state_immovable;
    return !back;
  });
  EXPECT_EQ(fired, (std::set<std::string>{"o_bullet", "o_bullet_bubble", "o_bullet_fire", "o_bullet_minigun"}));
  EXPECT_TRUE(swam);
  ASSERT_TRUE(back) << "still in " << h.game.room_name() << " at x " << h.game.first<o_player>()->x;
  const o_player& p = *h.game.first<o_player>();
  EXPECT_DOUBLE_EQ(p.x, 80);
  EXPECT_DOUBLE_EQ(p.y, 468);
}

}  // namespace
