#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "support/game_harness.hpp"

namespace test {

// A page callback that notes the page it was run on.
inline std::vector<int>& callback_pages() {
  static std::vector<int> pages;
  return pages;
}
inline void note_page(o_textbox_bubble& bubble) { callback_pages().push_back(bubble.page); }

// A running game in a room of its own for conversations: keys pressed for one frame, the
// voice blips and the callbacks of each frame recorded.
class StoryRoom : public ::testing::Test {
 protected:
  static constexpr double room_width = 1280;
  static constexpr double room_height = 720;
  static constexpr int key_jump = ' ';
  static constexpr int key_action = 'J';
  static constexpr int key_down = 'S';

  GameHarness h;
  Game& game = h.game;

  StoryRoom() {
    callback_pages().clear();
    game.scripts.add("test_note_page", note_page);
    game.rooms.add(rt::RoomDef{"rm_story_test", rt::no_room, room_width, room_height,
                               {{"Instances", 0}, {"Objects", 0}, {"System", -1000}}, {}});
    h.start();
    game.goto_room(game.rooms.find("rm_story_test"));
    h.step();
  }

  template <typename T>
  T& make(double x, double y, std::string_view layer = "Instances") {
    return game.create<T>(x, y, layer);
  }
  // The real player, whose states run no script: it stays where the test puts it.
  o_player& player(double x, double y, int state = 0) {
    o_player& p = make<o_player>(x, y);
    p.state_array.fill("");
    p.state = state;
    return p;
  }
  // A bubble as a creator opens one: pages filled in the creating step.
  o_textbox_bubble& bubble(std::vector<std::string> pages, bool skippable = false) {
    auto& b = make<o_textbox_bubble>(100, 100, "System");
    b.my_text = std::move(pages);
    b.can_be_skipped = skippable;
    return b;
  }
  // One frame with the key pressed in it.
  void press(int key) {
    game.keyboard.key_down(key);
    h.step();
    game.keyboard.key_up(key);
  }
  // Voice blips (priority 3) started so far.
  std::size_t blips() const {
    std::size_t n = 0;
    for (const rt::PlayRecord& r : game.audio.started()) n += r.priority == o_textbox_bubble::voice_priority ? 1 : 0;
    return n;
  }
  // The text the bubble drew last frame (its front copy, not the shadow).
  std::string drawn_text() const {
    std::string last;
    for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::world)) {
      if (c.kind == rt::DrawKind::text) last = c.text;
    }
    return last;
  }
};

}  // namespace test
