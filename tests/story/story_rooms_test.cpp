#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/player.hpp"
#include "runtime/input_script.hpp"
#include "core/player_stats.hpp"
#include "story/level_npcs.hpp"
#include "support/game_harness.hpp"
#include "support/replay.hpp"
#include "world/terrain.hpp"

namespace {

// The street is crossed from its arrival to its far door, freeing the captive on the way: its
// wall opens.
TEST(StoryRooms, TheStreetIsCrossedAndTheCaptiveFreedOnTheWay) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_street";
  h.start();
  bool freed = false;
  test::play_replay(h, test::replay_text("rm_lvl1_default_street.to_default"), 1300, [&] {
    if (const auto* captive = h.game.first<o_npc_grelm_kidnapped>()) {
      freed |= captive->sprite == h.game.sprites.find("s_grelm_free");
    }
    return h.game.room_name() != "rm_lvl1_default";
  });
  EXPECT_TRUE(freed);
  EXPECT_EQ(h.game.room_name(), "rm_lvl1_default");
}

}  // namespace

namespace {

// The lever steps the chapter 0 to 6 and round, restarting the room so that its gates show;
// the chapter lasts while the room does and is never saved.
TEST(StoryRooms, TheChapterLeverStepsTheChapterForTheRoomOnly) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_street";
  h.start();
  for (int i = 0; i < 10 && h.game.room_name() != "rm_lvl1_default_street"; ++i) h.step();
  auto press_lever = [&] {
    const rt::Instance* lever = h.game.first_named("o_chapter_lever");
    ASSERT_NE(lever, nullptr);
    o_player* p = h.game.first<o_player>();
    p->x = lever->x;
    p->y = lever->y;
    h.step();
    h.game.keyboard.key_down('W');
    h.step();
    h.game.keyboard.key_up('W');
    h.step(2);
  };
  for (int step = 1; step <= 7; ++step) {
    press_lever();
    const double level = step % 7;
    EXPECT_EQ(h.game.global.level, level) << step;
    EXPECT_EQ(h.game.first<o_npc_fenwhistle_jail>() != nullptr, level >= 3 && level <= 5) << step;
  }
  press_lever();
  press_lever();
  EXPECT_EQ(h.game.global.level, 2);
  EXPECT_FALSE(h.saves.read_save("Save_data1.sav").has_value() &&
               h.saves.read_save("Save_data1.sav")->get_number(h.game.first<o_player_stats>()->key_level, 0) != 0);
  h.enter("rm_lvl1_default");
  h.step(2);
  EXPECT_EQ(h.game.global.level, 0) << "the saved chapter comes back";
}

}  // namespace
