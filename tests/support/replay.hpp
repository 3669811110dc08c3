#pragma once
#include <algorithm>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/input_script.hpp"
#include "support/game_harness.hpp"

namespace test {

// The text of a replay in tests/replays, the scripts the executable also plays across the rooms.
inline std::string replay_text(const std::string& name) {
  std::ifstream in(std::string(MURVELLINE_REPLAYS) + "/" + name + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Plays an input script on the game, a frame at a time, holding the keys each frame names;
// after each frame `after` looks at the game and may end the run early by returning false.
inline void play_replay(GameHarness& h, const std::string& script_text, long frames, const std::function<bool()>& after) {
  std::vector<std::string> problems;
  const std::optional<rt::InputScript> script = rt::InputScript::parse(script_text, "replay", problems);
  ASSERT_TRUE(script) << problems.front();
  std::vector<int> holding;
  for (long frame = 0; frame < frames; ++frame) {
    const std::vector<int> now = script->held_at(h.game.frame_count());
    for (int key : holding) {
      if (std::find(now.begin(), now.end(), key) == now.end()) h.game.keyboard.key_up(key);
    }
    for (int key : now) {
      if (std::find(holding.begin(), holding.end(), key) == holding.end()) h.game.keyboard.key_down(key);
    }
    holding = now;
    h.step();
    if (!after()) return;
  }
}

}  // namespace test
