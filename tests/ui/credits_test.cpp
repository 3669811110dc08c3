#include "ui/credits.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/camera.hpp"
#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "player/player.hpp"
#include "story/playground_npc.hpp"
#include "support/game_harness.hpp"
#include "ui/pause_menu.hpp"

namespace {

namespace vk = rt::vk;

// A booted game in the first level room, which holds the HUD and the pause.
struct Credits : ::testing::Test {
  test::GameHarness h;
  Game& game = h.game;

  void SetUp() override {
    h.start();
    h.step(2);
    h.enter("rm_lvl1_0");
    h.step();
  }
  // The story's roll, as the last card creates it, or the menu's, placed in its room.
  o_credits& roll(bool menu) {
    // Held, as the menu and the story's last scene hold it.
    if (o_player* player = game.first<o_player>()) {
      player->state = o_player::state_immovable;
      player->can_fall = false;
    }
    if (!menu) return game.create<o_credits>(0, 0, "System");
    h.enter("rm_credits");
    h.step();
    return *game.first<o_credits_main_menu>();
  }
  o_camera& camera() { return *game.first<o_camera>(); }
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  // Frames run while the test holds, at most `limit`.
  template <typename F>
  int run_while(F holds, int limit) {
    int frames = 0;
    while (holds() && frames < limit) {
      h.step();
      ++frames;
    }
    return frames;
  }
};

// Without a skip: 3 s still, 7300 frames of rising to 3650 px above the start, 3 s at rest, 19
// frames of fade; then 4 s of black before the after-credits scene, or 2.5 s before the menu of
// the chapter reached, with the camera left to fade the menu in.
TEST_F(Credits, TheWholeRollAndBothEndings) {
  const struct Case {
    bool menu;
    double level;
    const char* next_room;
    double last_count;
  } cases[] = {
      {false, 2, "rm_post_credits", 241},
      {true, 5, "rm_menu", 151},
      {true, 6, "rm_menu_final", 151},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next_room);
    o_credits& r = roll(c.menu);
    game.global.level = c.level;
    const std::string room = game.room_name();
    const double start = r.y;
    camera().override = true;
    EXPECT_EQ(r.roll_length(), 3650);
    EXPECT_EQ(run_while([&] { return r.y == start; }, 1000), 180);
    EXPECT_EQ(run_while([&] { return r.y > start - 3650; }, 8000), 7300 - 1);
    EXPECT_EQ(r.y, start - 3650);
    EXPECT_EQ(run_while([&] { return !r.destroy; }, 1000), 180);
    EXPECT_EQ(r.y, start - 3650);  // the roll rests at its end
    EXPECT_EQ(run_while([&] { return r.alpha > 0; }, 1000), 19 - 1);
    EXPECT_EQ(r.count, 0);
    const int hold = run_while([&] { return game.room_name() == room; }, 1000);
    EXPECT_EQ(hold, static_cast<int>(c.last_count));
    EXPECT_EQ(game.room_name(), c.next_room);
    EXPECT_FALSE(camera().override);
    if (c.menu) {
      EXPECT_EQ(camera().alpha_value, o_credits_main_menu::menu_fade_in_step);
      EXPECT_FALSE(camera().transport);
      h.step();
      EXPECT_DOUBLE_EQ(camera().transport_alpha, 1 - o_credits_main_menu::menu_fade_in_step);
    }
    h.enter("rm_lvl1_0");
    h.step();
  }
}

// One frame after its creation either roll gives way to the secret ending from 3 newspapers on,
// with every sound stopped; with fewer it rolls on.
TEST_F(Credits, ThreeNewspapersLeadToTheSecretEndingInTheSecondFrame) {
  for (const bool menu : {false, true}) {
    for (const double news : {2.0, 3.0}) {
      SCOPED_TRACE(std::to_string(menu) + " " + std::to_string(news));
      o_credits& r = roll(menu);
      stats().news = news;
      const std::string room = game.room_name();
      const rt::VoiceId voice = game.audio.play("a_chest_collect", 1);
      h.step();
      if (news >= 3) {
        EXPECT_EQ(game.room_name(), "rm_game_end_secret");
        EXPECT_FALSE(game.audio.playing(voice));
      } else {
        EXPECT_EQ(game.room_name(), room);
        EXPECT_TRUE(game.audio.playing(voice));
        EXPECT_FALSE(r.destroy);
        h.step(10);
        EXPECT_EQ(game.room_name(), room);
      }
      h.enter("rm_lvl1_0");
      h.step();
    }
  }
}

// The pause key, any mouse button or a touch skips from the delay, the rise or the rest straight
// to the fade and the black; more presses then change nothing; the background stays opaque.
TEST_F(Credits, ASkipInAnyPhaseGoesToTheFadeAndFurtherPressesChangeNothing) {
  enum class Input { pause_key, mouse, touch };
  const struct Case {
    const char* phase;
    int at;
    Input input;
    bool rising;
  } cases[] = {
      {"delay", 60, Input::pause_key, false},
      {"rise", 1000, Input::mouse, true},
      {"rest", 7500, Input::touch, false},
  };
  auto press = [&](Input input) {
    if (input == Input::pause_key) game.keyboard.key_down(vk::escape);
    if (input == Input::mouse) game.keyboard.key_down(vk::mouse_right);
    if (input == Input::touch) game.touch.touch_down(1, 100, 100);
    h.step();
    game.keyboard.key_up(vk::escape);
    game.keyboard.key_up(vk::mouse_right);
    game.touch.touch_up(1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    o_credits& r = game.create<o_credits>(0, 0, "System");
    h.step(c.at - 1);
    EXPECT_FALSE(r.destroy);
    press(c.input);
    EXPECT_TRUE(r.destroy);
    EXPECT_EQ(game.global.music_to_play, rt::no_sound);
    EXPECT_EQ(game.global.music_time_to_change, o_credits::silence_ms);
    h.step(8);
    press(Input::pause_key);  // in the fade
    EXPECT_GT(r.alpha, 0);
    const double y = r.y;
    int fading = 0;
    for (; r.alpha > 0; ++fading) {
      // The black stays opaque under the fading lines.
      bool black = false;
      for (const rt::DrawCmd& cmd : game.draw.commands()) {
        if (cmd.kind == rt::DrawKind::rect && cmd.color == rt::c_black && cmd.alpha == 1 && cmd.x2 == 640 && cmd.y2 == 360)
          black = true;
        if (cmd.kind == rt::DrawKind::text && cmd.text == r.credits[0]) {
          ASSERT_EQ(cmd.alpha, r.alpha);
        }
      }
      ASSERT_TRUE(black);
      h.step();
    }
    EXPECT_EQ(fading, 19 - 10);  // the frame of the skip, 8 more and the second press faded already
    EXPECT_EQ(r.y < y, c.rising);   // the roll moves on under the fade
    h.step(100);
    press(Input::mouse);  // in the black
    EXPECT_EQ(r.count, 101);
    h.step(139);
    EXPECT_EQ(game.room_name(), "rm_lvl1_0");
    h.step();
    EXPECT_EQ(game.room_name(), "rm_post_credits");
    h.enter("rm_lvl1_0");
    h.step();
  }
}

// While the roll runs the talkers and the pause stand still, and the pause key skips the roll
// instead of pausing.
TEST_F(Credits, TalkersAndThePauseStandStillAndThePauseKeySkips) {
  auto& npc = game.create<o_npc_parent>(200, 288, "Instances");
  auto& guide = game.create<o_npc_playground>(260, 288, "Instances");
  o_pause& pause = *game.first<o_pause>();
  o_credits& r = game.create<o_credits>(0, 0, "System");
  EXPECT_FALSE(npc.active());
  EXPECT_FALSE(guide.active());
  EXPECT_FALSE(pause.active());
  EXPECT_EQ(game.first<o_pause>(), nullptr);
  EXPECT_EQ(game.global.music_to_play, game.audio.find(o_credits::menu_music));
  game.keyboard.key_down(vk::escape);
  h.step(static_cast<int>(o_pause::key_delay) + 2);
  game.keyboard.key_up(vk::escape);
  EXPECT_TRUE(r.destroy);
  EXPECT_FALSE(pause.pause);
}

// The lines are the English ones whatever the language, centred in rows of 20 px from 400 px
// below the roll, in yellow over an orange shadow, wrapped at 520 px; the logos sit between them.
TEST_F(Credits, TheLinesAreEnglishAndDrawnBelowTheLogo) {
  // A role title with a Japanese text in the table's column of language 12.
  init_translation_from_text(game, "credits_game_by,Game by,,,,,,,,,,,,Japanese\n", "fixture.csv");
  game.global.language = 12;
  ASSERT_EQ(text(game, "credits_game_by"), "Japanese");
  o_credits& r = game.create<o_credits>(0, 0, "System");
  ASSERT_EQ(r.credits.size(), 64u);
  EXPECT_EQ(r.credits[5], "Game by");
  EXPECT_EQ(r.credits[6], "Quendle Vorsk");  // a line without a row shows as it stands
  EXPECT_EQ(r.credits[24], "---Voice Acting---");
  EXPECT_EQ(r.credits[62], "---Fonts Used---");
  h.step();
  const double y = r.y;
  const rt::FontId medium = game.fonts.find("fnt_medium");
  // The title in the middle of the screen, the small logos in the blank rows 3 and 8.
  const std::map<std::string, double> logos = {
      {"s_menu_logo2", 180}, {"s_vantorel_small", 460}, {"s_quendle_vorsk_small", 560}};
  int texts = 0, logos_seen = 0;
  for (const rt::DrawCmd& cmd : game.draw.commands()) {
    if (cmd.kind == rt::DrawKind::text && cmd.text == r.credits[5]) {
      ++texts;
      const bool shadow = cmd.color == o_credits::shadow_col;
      EXPECT_TRUE(shadow || cmd.color == o_credits::text_col);
      EXPECT_EQ(cmd.x, 320 + (shadow ? 1 : 0));
      EXPECT_EQ(cmd.y, y + 500 + (shadow ? 1 : 0));
      EXPECT_EQ(cmd.font, medium);
      EXPECT_EQ(cmd.halign, rt::Align::middle);
      EXPECT_EQ(cmd.valign, rt::Align::start);
      EXPECT_EQ(cmd.wrap_width, 520);
      EXPECT_EQ(cmd.line_sep, 22);
    }
    if (cmd.kind != rt::DrawKind::sprite) continue;
    const rt::Sprite* art = game.sprites.get(cmd.sprite);
    const auto logo = art ? logos.find(art->name) : logos.end();
    if (logo == logos.end()) continue;
    ++logos_seen;
    EXPECT_EQ(cmd.x, 320) << logo->first;
    EXPECT_EQ(cmd.y, y + logo->second) << logo->first;
  }
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(logos_seen, 3);
}

}  // namespace
