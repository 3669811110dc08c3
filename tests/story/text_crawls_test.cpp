#include "story/text_crawls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/save_system.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"

namespace {

namespace vk = rt::vk;

// A game booted through the splash and the warning into the intro, the crawl just made.
struct Intro {
  test::GameHarness h;
  Game& game = h.game;

  void boot(double level = 0, double language = 0) {
    rt::ValueMap save;
    save.set("rm_innito_player_stats320level", level);
    h.put_save("Save_data1.sav", save);
    h.start();
    h.step(2);
    game_manager(game).main_map().set(game_manager(game).key_preferred_language, language);
    for (int f = 0; f < 1000 && game.room_name() != "rm_intro"; ++f) h.step();
    ASSERT_EQ(game.room_name(), "rm_intro");
  }
  o_textbox_cutscene& crawl() { return *game.first<o_textbox_cutscene>(); }
  o_camera& camera() { return *game.first<o_camera>(); }
  int plays(const std::string& sound) const {
    const rt::SoundId id = game.audio.find(sound);
    return static_cast<int>(std::count_if(game.audio.started().begin(), game.audio.started().end(),
                                          [&](const rt::PlayRecord& r) { return r.sound == id; }));
  }
  // Frames until the crawl has left the intro for the menu.
  int frames_to_menu(int limit) {
    int f = 0;
    while (f < limit && game.room_name() == "rm_intro") {
      h.step();
      ++f;
    }
    return f;
  }
};

// A complete page holds its full alpha for `hold` frames, then fades by `fade` a frame until it
// hides; returns the frames of the pause before the next page.
template <typename Crawl>
int hold_fade_and_pause(test::GameHarness& h, Crawl& c, int hold, double fade) {
  const double full = c.alpha;
  h.step(hold - 1);
  EXPECT_DOUBLE_EQ(c.alpha, full);
  h.step();
  EXPECT_NEAR(c.alpha, full - fade, 1e-9);
  while (c.appear) h.step();
  EXPECT_LE(c.alpha, 0);
  EXPECT_TRUE(c.shown_text().empty());
  int pause = 0;
  for (const int page = c.page; c.page == page; ++pause) h.step();
  return pause;
}

// Page 0 fades in from 0.1 at 0.004 a frame (225 frames), waits 1 s at full opacity, types 0.3
// characters a frame with its voice-over at the first, holds 3.5 s, fades out at 0.02, and after
// a 0.5 s pause page 1 fades in at 0.02 from below zero.
TEST(IntroCrawl, APageFadesInWaitsTypesHoldsAndFadesOut) {
  Intro r;
  test::GameHarness& h = r.h;
  Game& game = r.game;
  r.boot();
  o_textbox_cutscene& c = r.crawl();
  EXPECT_DOUBLE_EQ(c.alpha, 0.1);
  EXPECT_EQ(game.first<o_player>()->state, o_player::state_immovable);
  EXPECT_TRUE(game.global.ui_off);
  ASSERT_EQ(c.my_text.size(), 7u);
  const double length = c.page_length();
  ASSERT_GT(length, 0);

  h.step(224);
  EXPECT_LT(c.alpha, 1);
  h.step();
  EXPECT_NEAR(c.alpha, 1, 1e-9);
  EXPECT_EQ(c.text_count, 1);  // the first of the 60 frames at full opacity
  h.step(58);
  EXPECT_EQ(c.char_count, 0);
  EXPECT_EQ(r.plays("a_intro0"), 0);
  h.step();
  EXPECT_NEAR(c.char_count, 0.3, 1e-9);
  ASSERT_EQ(r.plays("a_intro0"), 1);
  EXPECT_EQ(game.audio.started().back().priority, o_textbox_cutscene::voice_priority);
  int typing = 1;
  while (c.char_count < length) {
    h.step();
    ++typing;
  }
  EXPECT_NEAR(typing, length / 0.3, 1);
  EXPECT_EQ(r.plays("a_intro0"), 1);  // once per page

  EXPECT_EQ(hold_fade_and_pause(h, c, 210, 0.02), 30);
  EXPECT_TRUE(c.appear);
  EXPECT_EQ(c.char_count, 0);
  EXPECT_LT(c.alpha, 0);  // it kept falling through the pause
  const double from = c.alpha;
  h.step();
  EXPECT_NEAR(c.alpha, from + 0.02, 1e-9);
}

// Chinese, Japanese and Korean type at half the rate.
TEST(IntroCrawl, CjkPagesTypeAtHalfTheRate) {
  Intro r;
  r.boot(0, 12);
  o_textbox_cutscene& c = r.crawl();
  test::GameHarness& h = r.h;
  while (c.char_count == 0) h.step();
  EXPECT_NEAR(c.char_count, 0.15, 1e-9);
}

// The skip on the crawl's first frame still fades to black at 0.01 a frame, the text at 0.055,
// then destroys the held player and opens the menu of the chapter reached.
TEST(IntroCrawl, ASkipFadesToBlackAndOpensTheMenuOfTheChapter) {
  struct Case {
    double level;
    const char* menu;
  } cases[] = {{0, "rm_menu"}, {5, "rm_menu"}, {6, "rm_menu_final"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Intro r;
    Game& game = r.game;
    test::GameHarness& h = r.h;
    r.boot(c.level);
    game.keyboard.key_down(vk::escape);
    h.step();
    game.keyboard.key_up(vk::escape);
    ASSERT_EQ(game.room_name(), "rm_intro");
    ASSERT_NE(game.first<o_textbox_cutscene>(), nullptr);
    EXPECT_TRUE(r.crawl().destroy);
    EXPECT_DOUBLE_EQ(r.camera().alpha_value, 0.01);
    EXPECT_NEAR(r.crawl().alpha, 0.1 - 0.055, 1e-9);
    const rt::InstanceId held = game.first<o_player>()->id();
    // The room's own fade-in runs out first at that step, then the fade to black.
    const int frames = r.frames_to_menu(400);
    EXPECT_NEAR(frames, 200, 2);
    EXPECT_EQ(game.room_name(), c.menu);
    EXPECT_EQ(game.count<o_player>(), 1);
    EXPECT_NE(game.first<o_player>()->id(), held);
    EXPECT_DOUBLE_EQ(r.camera().alpha_value, 0.05);
  }
}

// Without a skip the last page ends the crawl 1 s after it is complete, at the slower fade.
TEST(IntroCrawl, TheLastPageLeadsToTheMenuBySlowFade) {
  Intro r;
  test::GameHarness& h = r.h;
  r.boot();
  o_textbox_cutscene& c = r.crawl();
  while (!(c.last_page() && c.char_count >= c.page_length())) h.step();
  EXPECT_EQ(c.count, 1);  // counted from the frame it became complete
  h.step(58);
  EXPECT_FALSE(r.camera().transport);
  h.step();
  EXPECT_TRUE(r.camera().transport);
  EXPECT_DOUBLE_EQ(r.camera().alpha_value, 0.005);
  const int frames = r.frames_to_menu(400);
  EXPECT_NEAR(frames, 200, 2);
  EXPECT_EQ(r.game.room_name(), "rm_menu");
  EXPECT_DOUBLE_EQ(r.camera().alpha_value, 0.025);
}

// The final crawl's cycle: fade in at 0.03, a 2 s hold, fade out at 0.03, an 18-frame pause.
TEST(FinalCrawl, ThePagesRunOnTheShorterCycle) {
  test::GameHarness h;
  h.start();
  h.step();
  h.enter("rm_lvl1_0");
  h.step();
  auto& c = h.game.create<o_textbox_cutscene_final>(0, 0, "Instances");
  EXPECT_TRUE(h.game.global.ui_off);
  ASSERT_EQ(c.my_text.size(), 3u);
  h.step(30);
  EXPECT_NEAR(c.alpha, 1, 1e-9);
  // Typing steps of 0.3 add up to a little under the length; the crawl counts that as complete.
  while (!at_least(c.char_count, c.page_length())) h.step();
  EXPECT_EQ(hold_fade_and_pause(h, c, 120, 0.03), 18);
  for (const rt::DrawCmd& d : h.game.draw.commands_for(rt::Target::screen)) {
    if (d.kind == rt::DrawKind::text) {
      EXPECT_EQ(d.color, rt::c_black);
    }
  }
}

}  // namespace
