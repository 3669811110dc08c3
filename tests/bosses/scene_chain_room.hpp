#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "core/voice_sets.hpp"
#include "story/story_room.hpp"

namespace test {

// A story room for the chained boss scenes: steps until a condition holds, talks through
// bubbles, and tells which speaker each page of a bubble stands over.
class SceneChainRoom : public StoryRoom {
 protected:
  // Steps until the condition holds; the frames it took, or -1 past the limit.
  template <typename F>
  int until(F done, int limit = 3000) {
    for (int i = 0; i <= limit; ++i) {
      if (done()) return i;
      h.step();
    }
    return -1;
  }
  // Steps a number of frames given as a timer's length.
  void wait(double frames) { h.step(static_cast<int>(frames)); }
  void skip_all() {
    for (int i = 0; i < 80 && bubbles() > 0; ++i) press(key_action);
  }
  // The table names kinds the game knows, voices it has and scripts it runs.
  void expect_whole(const PageTable& table) const {
    SCOPED_TRACE(std::string(table.talker));
    EXPECT_NE(game.types.find(table.talker), rt::no_type);
    for (const PageRow& row : table.rows) {
      if (row.speaker != self_speaker) {
        EXPECT_NE(game.types.find(row.speaker), rt::no_type) << row.speaker;
      }
      EXPECT_FALSE(audio_setup(game.audio, row.voice).empty()) << row.voice;
      if (!row.callback.empty()) {
        EXPECT_TRUE(game.scripts.has(row.callback)) << row.callback;
      }
    }
  }
  o_textbox_bubble* open_bubble() { return game.first<o_textbox_bubble>(); }
  // Per page, the letter of the speaker it is centred over (kept in the room sideways), '?' for none.
  struct Named {
    const rt::Instance* who;
    char letter;
  };
  std::string speakers(const o_textbox_bubble& b, std::vector<Named> named, bool clamp_x = true) const {
    const double w = o_textbox_bubble::width(game);
    std::string out;
    for (std::size_t i = 0; i < b.page_count(); ++i) {
      char c = '?';
      for (const Named& n : named) {
        const double left = clamp_x ? std::clamp(n.who->x - w / 2, 0.0, room_width - w) : n.who->x - w / 2;
        if (b.page_x(i) == left) c = n.letter;
      }
      out += c;
    }
    return out;
  }
};

}  // namespace test
