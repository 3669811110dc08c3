#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/world_room.hpp"

namespace test {

// A page callback that notes the page it was run on.
inline std::vector<int>& callback_pages() {
  static std::vector<int> pages;
  return pages;
}
inline void note_page(o_textbox_bubble& bubble) { callback_pages().push_back(bubble.page); }

// The world's test room, for conversations: keys pressed for one frame, the voice blips and
// the texts drawn read back.
class StoryRoom : public WorldRoom {
 protected:
  static constexpr int key_jump = ' ';
  static constexpr int key_action = 'J';
  static constexpr int key_down = 'S';
  static constexpr int key_up = 'W';

  StoryRoom() {
    callback_pages().clear();
    game.scripts.add("test_note_page", note_page);
  }

  // A bubble as a creator opens one: pages filled in the creating step.
  o_textbox_bubble& bubble(std::vector<std::string> pages, bool skippable = false) {
    auto& b = make<o_textbox_bubble>(100, 100, "System");
    b.my_text = std::move(pages);
    b.can_be_skipped = skippable;
    return b;
  }
  // Voice blips (priority 3) started so far.
  std::size_t blips() const {
    std::size_t n = 0;
    for (const rt::PlayRecord& r : game.audio.started()) n += r.priority == o_textbox_bubble::voice_priority ? 1 : 0;
    return n;
  }
  // Sounds of this name started so far.
  int sounds(std::string_view name) const {
    int n = 0;
    for (const rt::PlayRecord& r : game.audio.started()) n += r.name == name ? 1 : 0;
    return n;
  }
  int bubbles() const { return game.count<o_textbox_bubble>(); }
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
