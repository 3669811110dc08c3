#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "player/player.hpp"
#include "runtime/input_script.hpp"
#include "support/game_harness.hpp"
#include "support/scripted_keys.hpp"
#include "world/coins.hpp"

namespace {

// Runs right through the first playground room, over its blocks, and drops into the pit.
constexpr const char* into_the_pit =
    "0-316 Right\n"
    "30-48 Right Space\n80-98 Right Space\n130-148 Right Space\n180-198 Right Space\n230-248 Right Space\n";

TEST(PlaygroundReplay, ThePitKillsAndThePlayerComesBackWhereItStarted) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default";
  std::vector<std::string> problems;
  const std::optional<rt::InputScript> script = rt::InputScript::parse(into_the_pit, "into_the_pit", problems);
  ASSERT_TRUE(script) << problems.front();
  h.start();
  std::vector<int> holding;
  bool died = false, burst = false, back = false;
  for (long frame = 0; frame < 900 && !back; ++frame) {
    test::hold_scripted_keys(h.game, *script, holding);
    h.step();
    const o_player* p = h.game.first<o_player>();
    if (!p) continue;
    died |= p->state == o_player::state_dead;
    burst |= h.game.count<o_coin_death>() > 0;
    back = died && p->state != o_player::state_dead && h.game.room_name() == "rm_lvl1_default";
    if (back) {
      EXPECT_DOUBLE_EQ(p->x, 80);
      EXPECT_DOUBLE_EQ(p->y, 468);
      EXPECT_DOUBLE_EQ(p->hp, p->max_hp);
    }
  }
  EXPECT_TRUE(died);
  EXPECT_TRUE(burst);
  EXPECT_TRUE(back);
}

}  // namespace
