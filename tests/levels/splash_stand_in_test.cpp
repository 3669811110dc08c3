#include <gtest/gtest.h>

#include "core/language.hpp"
#include "support/game_harness.hpp"

namespace {

TEST(SplashStandIn, ShowsTheTitleAndAKeyOtherThanF1OpensThePlayground) {
  test::GameHarness h;
  h.start();
  h.step(2);
  ASSERT_EQ(h.game.room_name(), "rm_splashscreen");
  bool titled = false;
  for (const rt::DrawCmd& d : h.game.draw.commands()) titled |= d.kind == rt::DrawKind::text && d.text == "MURVELLINE";
  EXPECT_TRUE(titled);

  struct Press {
    int key;
    const char* room;
  } presses[] = {{rt::vk::space, "rm_splashscreen"},  // too early: a key held from the start
                 {rt::vk::f1, "rm_splashscreen"},     // full screen only
                 {rt::vk::space, "rm_lvl1_default"}};
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    if (i == 1) h.step(40);
    h.game.keyboard.key_down(presses[i].key);
    h.step();
    h.game.keyboard.key_up(presses[i].key);
    h.step();
    EXPECT_EQ(h.game.room_name(), presses[i].room) << i;
  }
}

// The hint is a translated text: in Chinese, Japanese and Korean it takes that language's font,
// whose glyphs the UI font lacks (it would draw empty boxes).
TEST(SplashStandIn, TheHintIsDrawnInTheLanguagesFont) {
  struct Case {
    int language;
    rt::FontId Globals::*font;
  } cases[] = {{language_chinese, &Globals::f_chinese}, {language_japanese, &Globals::f_japanese},
               {language_korean, &Globals::f_korean}, {0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    test::GameHarness h;
    h.start();
    h.step(2);
    h.game.global.language = c.language;
    h.step();
    const std::string hint = text(h.game, "press_any_button");
    const rt::FontId expected = c.font ? h.game.global.*c.font : h.game.fonts.find("fnt_ui");
    ASSERT_NE(expected, rt::no_font);
    int drawn = 0;
    for (const rt::DrawCmd& d : h.game.draw.commands()) {
      if (d.kind != rt::DrawKind::text || d.text != hint) continue;
      ++drawn;
      EXPECT_EQ(d.font, expected);
    }
    EXPECT_EQ(drawn, 2);  // the shadow and the text
  }
}

}  // namespace
