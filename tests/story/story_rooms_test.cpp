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

struct Replay {
  const char* room;
  const char* script;  // frames counted from the room's first frame
  const char* exit_to;
  long frames;
};

// Each story playground room crossed from its arrival to its far door. In the street the
// captive is freed on the way (up), its talk skipped (action), and its wall opens.
const Replay replays[] = {
    {"rm_lvl1_default_throne", "0-400 Right\n", "rm_lvl1_default_street", 600},
    {"rm_lvl1_default_gathering", "0-400 Right\n", "rm_lvl1_default_street", 600},
    {"rm_lvl6_0", "0-300 Right\n", "rm_lvl1_default_street", 500},
    {"rm_lvl1_default_street",
     "0-553 Right\n580-581 W\n"
     "720-721 J\n730-731 J\n740-741 J\n750-751 J\n760-761 J\n770-771 J\n780-781 J\n"
     "790-791 J\n800-801 J\n810-811 J\n820-821 J\n830-831 J\n840-841 J\n850-851 J\n"
     "870-1100 Right\n",
     "rm_lvl1_default", 1300},
};

TEST(StoryRooms, EachPlaygroundRoomIsCrossedToItsFarDoor) {
  for (const Replay& r : replays) {
    SCOPED_TRACE(r.room);
    test::GameHarness h;
    h.game.setup.first_room = r.room;
    std::vector<std::string> problems;
    const std::optional<rt::InputScript> script = rt::InputScript::parse(r.script, r.room, problems);
    ASSERT_TRUE(script) << problems.front();
    h.start();
    for (int i = 0; i < 10 && h.game.room_name() != r.room; ++i) h.step();
    ASSERT_EQ(h.game.room_name(), r.room);
    const long start = h.game.frame_count();
    std::vector<int> holding;
    bool freed_way = std::string(r.room) != "rm_lvl1_default_street";
    for (long frame = 0; frame < r.frames && h.game.room_name() == r.room; ++frame) {
      test::hold_script_keys(h.game, *script, h.game.frame_count() - start, holding);
      h.step();
      if (const auto* captive = h.game.first<o_npc_grelm_kidnapped>()) {
        freed_way |= captive->sprite == h.game.sprites.find("s_grelm_free");
      }
    }
    for (int i = 0; i < 120 && h.game.room_name() == r.room; ++i) h.step();
    EXPECT_TRUE(freed_way);
    EXPECT_EQ(h.game.room_name(), r.exit_to);
  }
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
  h.game.goto_room(h.game.rooms.find("rm_lvl1_default"));
  h.step(2);
  EXPECT_EQ(h.game.global.level, 0) << "the saved chapter comes back";
}

}  // namespace
