#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/language.hpp"
#include "story/speech_bubble.hpp"
#include "support/fire_stick.hpp"
#include "story_room.hpp"

namespace {

using SpeechBubble = test::StoryRoom;
using test::callback_pages;

constexpr double time_on_page = o_textbox_bubble::default_time_on_page;
constexpr int close_frames = static_cast<int>(o_textbox_bubble::close_frames);

// A bubble left alone: each page types at half a character a frame with a blip on its first
// frame and every second character, stays time_on_page frames once complete (an empty page at
// once), and the last closes 120 frames after it is complete; each callback runs on its page.
TEST_F(SpeechBubble, APageTableRunsFrameByFrame) {
  o_textbox_bubble& b = bubble({"abcdefg", "", "xy"});
  b.my_script = {"test_note_page", "test_note_page", "test_note_page"};
  const rt::InstanceId id = b.id();
  // Page 0: 7 characters typed in frames 1 to 14, blips on characters 0, 2, 4 and 6.
  const std::vector<int> blip_frames = {1, 5, 9, 13, 614};
  const int page0_left = 14 + static_cast<int>(time_on_page);      // counted from frame 15
  const int page1_left = page0_left + static_cast<int>(time_on_page);  // empty: counted from the next frame
  const int page2_complete = page1_left + 4;                       // typed in 4 frames, seen in the next
  const int closed = page2_complete + 1 + close_frames - 1;
  std::vector<int> heard;
  std::vector<std::pair<int, int>> callbacks;  // frame, page
  for (int frame = 1; frame <= closed + 5; ++frame) {
    const std::size_t before = blips();
    const std::size_t calls = callback_pages().size();
    h.step();
    if (blips() > before) heard.push_back(frame);
    if (callback_pages().size() > calls) callbacks.emplace_back(frame, callback_pages().back());
    if (frame == 4) {
      EXPECT_EQ(drawn_text(), "ab");
    }
    if (frame == closed - 1) {
      ASSERT_NE(game.find(id), nullptr) << "the last page still shows a frame before its time";
      EXPECT_EQ(b.page, 2);
    }
  }
  EXPECT_EQ(heard, blip_frames);
  const std::vector<std::pair<int, int>> expected = {{page0_left, 0}, {page1_left, 1}, {closed, 2}};
  EXPECT_EQ(callbacks, expected);
  EXPECT_EQ(game.find(id), nullptr);
}

// The first skip press on an unfinished page shows it whole; the next leaves it with its
// callback; the last page's callback runs once, by the press that closes the bubble.
TEST_F(SpeechBubble, TheFirstSkipPressOnlyCompletesAnUnfinishedPage) {
  for (const int key : {key_action, key_jump}) {
    callback_pages().clear();
    o_textbox_bubble& b = bubble({"abcdefg", "xyz"}, true);
    b.my_script = {"test_note_page", "test_note_page"};
    const rt::InstanceId id = b.id();
    h.step(2);
    press(key);
    EXPECT_EQ(b.page, 0);
    EXPECT_EQ(drawn_text(), "abcdefg");
    EXPECT_TRUE(callback_pages().empty());
    h.step(3);
    press(key);
    EXPECT_EQ(b.page, 1);
    EXPECT_EQ(callback_pages(), std::vector<int>{0});
    press(key);
    ASSERT_NE(game.find(id), nullptr);
    press(key);
    EXPECT_EQ(game.find(id), nullptr);
    EXPECT_EQ(callback_pages(), (std::vector<int>{0, 1}));
    h.step(close_frames + 5);
    EXPECT_EQ(callback_pages().size(), 2u) << "the close timer adds no second run";
  }
}

// An unskippable bubble ignores the keys; a new time holds from the next frame, and a page
// whose time is lowered below the count it has reached leaves at once instead of never.
TEST_F(SpeechBubble, ANewTimeOnPageHoldsAtOnceEvenBelowTheCountReached) {
  o_textbox_bubble& b = bubble({"ab", "cd", "ef"});
  h.step(3);
  press(key_action);
  press(key_jump);
  EXPECT_EQ(b.page, 0);
  b.time_on_page = 6;
  h.step(6);
  EXPECT_EQ(b.page, 1) << "6 frames after complete";
  b.time_on_page = time_on_page;
  h.step(4 + 50);
  EXPECT_EQ(b.page, 1);
  EXPECT_GT(b.text_count, 40);
  b.time_on_page = 20;
  h.step();
  EXPECT_EQ(b.page, 2);
}

TEST_F(SpeechBubble, ABubbleDestroyedFromOutsideRunsNoCallback) {
  o_textbox_bubble& b = bubble({"abc", "def"}, true);
  b.my_script = {"test_note_page", "test_note_page"};
  h.step(3);
  b.destroy();
  h.step(400);
  EXPECT_TRUE(callback_pages().empty());
}

// A creator that forgot its pages gets a bubble that closes by itself, not one that stays.
TEST_F(SpeechBubble, ABubbleWithNoPagesClosesAtItsSetUp) {
  o_textbox_bubble& b = bubble({});
  const rt::InstanceId id = b.id();
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_EQ(blips(), 0u);
}

// Chinese, Japanese and Korean pages are broken for the wrapping draw at set-up, losing no
// character, and type at a quarter character a frame with a blip every 8 frames.
TEST_F(SpeechBubble, CjkPagesArePreBrokenAndTypeAtHalfSpeed) {
  const std::string line = "ここには噛みつくものはいないよ。この庭は練習用だよ。もう一度聞きたくなったら話しかけてね。";
  for (const double language : {2.0, 12.0, 13.0}) {
    game.global.language = language;
    const std::size_t heard_before = blips();
    o_textbox_bubble& b = bubble({line});
    h.step();
    ASSERT_EQ(b.my_text.size(), 1u);
    std::string unbroken = b.my_text[0];
    std::erase(unbroken, ' ');
    EXPECT_EQ(unbroken, line) << language;
    EXPECT_NE(b.my_text[0], line) << language << ": break points added";
    EXPECT_GT(game.fonts.layout(b.my_font[0], b.my_text[0], b.text_width).lines.size(), 1u) << language;
    EXPECT_EQ(b.my_font[0], set_language_fonts(game, game.fonts.find("fnt_dialogue")));
    h.step(15);
    EXPECT_DOUBLE_EQ(b.char_count, 16 * o_textbox_bubble::cjk_type_step) << language;
    EXPECT_EQ(blips() - heard_before, 2u) << language << ": frames 1 and 9";
    b.destroy();
  }
  game.global.language = 0;
  o_textbox_bubble& plain = bubble({line});
  h.step();
  EXPECT_EQ(plain.my_text[0], line) << "other languages keep their text";
}

// On a phone a skippable bubble lays one touch region that turns a touch into Enter, and
// takes it away when it goes, so later touches in the room are no Enter.
TEST_F(SpeechBubble, ThePhoneSkipRegionGoesWithTheBubble) {
  game.global.runs_on_mobile = true;
  o_textbox_bubble& quiet = bubble({"abc"});
  h.step(3);
  EXPECT_EQ(game.touch.region_count(), 0) << "an unskippable bubble lays none";
  quiet.destroy();
  o_textbox_bubble& b = bubble({"abcdefg", "xy"}, true);
  h.step();
  EXPECT_EQ(game.touch.region_count(), 1);
  EXPECT_FALSE(b.can_be_skipped_mobile);
  press(key_action);
  EXPECT_LT(b.char_count, 7) << "the attack control no longer skips";
  game.touch.touch_down(0, 300, 200);
  h.step();
  game.touch.touch_up(0);
  EXPECT_GE(b.char_count, 7) << "a touch anywhere completes the page";
  b.destroy();
  EXPECT_EQ(game.touch.region_count(), 0);
  game.touch.touch_down(0, 300, 200);
  h.step();
  EXPECT_FALSE(game.keyboard.held(rt::vk::enter));
}

// However a bubble goes on a phone (here from outside, mid-page), the fire stick lets go, so the
// press that ends a conversation fires no shot.
TEST_F(SpeechBubble, OnAPhoneTheFireStickLetsGoWhenTheBubbleGoes) {
  o_joystick_weapon& stick = test::place_fire_stick(game);
  for (const bool mobile : {false, true}) {
    game.global.runs_on_mobile = mobile;
    stick.joy_x = 0.5;
    stick.joy_y = -0.7;
    stick.attack = stick.hold_up = stick.hold_down = true;
    o_textbox_bubble& b = bubble({"abcdefg"}, true);
    h.step(2);
    b.destroy();
    EXPECT_EQ(stick.joy_x, mobile ? 0 : 0.5);
    EXPECT_EQ(stick.joy_y, mobile ? 0 : -0.7);
    EXPECT_EQ(stick.attack, !mobile);
    EXPECT_EQ(stick.hold_up, !mobile);
    EXPECT_EQ(stick.hold_down, !mobile);
  }
}

TEST_F(SpeechBubble, DrawsItsFrameAndTheTypedTextWithAShadowAtThePagesCorner) {
  o_textbox_bubble& b = bubble({"hello", "there"});
  b.my_position[0] = {40, 500};
  b.my_position[1] = {60, 300};
  h.step(4);
  std::vector<rt::DrawCmd> texts;
  bool framed = false;
  for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::world)) {
    if (c.kind == rt::DrawKind::text) texts.push_back(c);
    framed = framed || (c.kind == rt::DrawKind::sprite && c.sprite == b.sprite && c.x == 40 && c.y == 60);
  }
  EXPECT_TRUE(framed);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].color, rt::c_black);
  EXPECT_EQ(texts[0].x, 40 + o_textbox_bubble::shadow_x);
  EXPECT_EQ(texts[0].y, 60 + o_textbox_bubble::shadow_y);
  EXPECT_EQ(texts[1].color, rt::c_white);
  EXPECT_EQ(texts[1].x, 40 + o_textbox_bubble::text_inset_x);
  EXPECT_EQ(texts[1].text, "he");
  EXPECT_EQ(texts[1].wrap_width, 312);
  EXPECT_EQ(texts[1].line_sep, 20);
}

}  // namespace
