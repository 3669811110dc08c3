#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "player/player.hpp"
#include "runtime/input_script.hpp"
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
