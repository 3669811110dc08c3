#include "ui/boot_screens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/save_system.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"

namespace {

namespace vk = rt::vk;

struct Stay {
  std::string room;
  int frames;
};

// The rooms the boot passes through and the frames run in each, until `last` is entered.
std::vector<Stay> boot_rooms(test::GameHarness& h, const std::string& last, int hold_key = vk::none) {
  std::vector<Stay> stays;
  h.start();
  for (int f = 0; f < 2000; ++f) {
    // Keys pressed again and again, which no boot screen heeds.
    if (hold_key != vk::none && f % 2 == 0) h.game.keyboard.key_down(hold_key);
    if (hold_key != vk::none && f % 2 == 1) h.game.keyboard.key_up(hold_key);
    const std::string room = h.game.room_name();  // the room this frame runs in
    if (room == last) break;
    if (stays.empty() || stays.back().room != room) stays.push_back({room, 0});
    stays.back().frames += 1;
    h.step();
  }
  return stays;
}

// The splash lasts 5 s and the warning 3.4 s, each with its 20 frames of fade-out, and keys do
// not shorten them.
TEST(BootScreens, TheSplashAndTheWarningLastTheirTimeWhateverIsPressed) {
  for (int key : {vk::none, vk::escape, vk::space, vk::enter}) {
    SCOPED_TRACE(key);
    test::GameHarness h;
    const std::vector<Stay> stays = boot_rooms(h, "rm_intro", key);
    ASSERT_EQ(stays.size(), 2u);
    EXPECT_EQ(stays[0].room, "rm_splashscreen");
    EXPECT_EQ(stays[0].frames, 5 * 60 + 20);
    EXPECT_EQ(stays[1].room, "rm_flash_warning");
    EXPECT_EQ(stays[1].frames, 204 + 20);
    EXPECT_EQ(h.game.room_name(), "rm_intro");
  }
}

// Fading in, full, fading out: the splash in 100 frames at 0.01, the warning in 50 at 0.02.
TEST(BootScreens, EachScreenFadesInHoldsAndFadesOut) {
  test::GameHarness h;
  h.start();
  h.step();
  auto* splash = h.game.first<o_splashscreen>();
  ASSERT_NE(splash, nullptr);
  h.step(49);
  EXPECT_NEAR(splash->alpha, 0.5, 1e-9);
  h.step(60);
  EXPECT_DOUBLE_EQ(splash->alpha, 1);
  // The held player of the splash room waits for the menu.
  ASSERT_EQ(h.game.count<o_player>(), 1);
  EXPECT_EQ(h.game.first<o_player>()->state, o_player::state_immovable);
  while (h.game.room_name() == "rm_splashscreen") h.step();
  auto* warning = h.game.first<o_flashing_warning>();
  ASSERT_NE(warning, nullptr);
  h.step(25);
  EXPECT_NEAR(warning->alpha, 0.5, 1e-9);
}

// The splash draws its four parts at its alpha, centred; the warning its title in red and its
// message in white, wrapped at 400 px with 20 px between rows.
TEST(BootScreens, TheScreensDrawTheirLinesCentred) {
  test::GameHarness h;
  h.start();
  h.step(150);
  std::vector<std::string> lines;
  for (const rt::DrawCmd& d : h.game.draw.commands_for(rt::Target::screen)) {
    if (d.kind == rt::DrawKind::text && d.color == 65535) lines.push_back(d.text);
    if (d.kind == rt::DrawKind::text) {
      EXPECT_DOUBLE_EQ(d.x, 320 + (d.color == 65535 ? 0 : 1));
    }
  }
  EXPECT_EQ(lines, (std::vector<std::string>{o_splashscreen::series_line, o_splashscreen::author_line}));
  while (h.game.room_name() != "rm_flash_warning") h.step();
  h.step(100);
  bool title = false, message = false;
  for (const rt::DrawCmd& d : h.game.draw.commands_for(rt::Target::screen)) {
    if (d.kind != rt::DrawKind::text) continue;
    title |= d.color == 255 && d.y == 128 && d.text == text(h.game, "warning");
    message |= d.color == rt::c_white && d.y == 150 && d.wrap_width == 400 && d.line_sep == 20;
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(message);
}

// Japanese has no spaces to wrap at: one goes at the start and then before every 15th
// character of the growing text.
TEST(BootScreens, TheJapaneseWarningGainsSpacesToWrapAt) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"abc", " abc"},
      {"abcdefghijklmnopqrstuvwxyz", " abcdefghijklm nopqrstuvwxyz"},
      {"\xE3\x81\x82\xE3\x81\x84", " \xE3\x81\x82\xE3\x81\x84"},  // counted in characters
  };
  for (const Case& c : cases) EXPECT_EQ(spaced_for_wrapping(c.in), c.out) << c.in;
  // Only Japanese is spaced.
  for (double language : {0.0, 12.0}) {
    test::GameHarness h;
    h.start();
    h.step();
    game_manager(h.game).main_map().set(game_manager(h.game).key_preferred_language, language);
    h.game.global.language = language;  // the warning is made before its room start reads the map
    while (h.game.room_name() != "rm_flash_warning") h.step();
    const std::string& message = h.game.first<o_flashing_warning>()->message;
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message[0] == ' ', language == 12) << message;
  }
}

}  // namespace
