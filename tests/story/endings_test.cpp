#include "story/endings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "support/game_harness.hpp"
#include "ui/credits.hpp"

namespace {

// A booted game that has entered one of the endings' rooms.
struct Ending {
  test::GameHarness h;
  Game& game = h.game;

  explicit Ending(std::string_view room) {
    h.start();
    h.step(2);
    h.enter(room);
    h.step();
  }
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  const o_achievement_manager& keys() { return *game.first<o_achievement_manager>(); }
  rt::ValueMap& achievements() { return game_manager(game).achievement_map(); }
  o_textbox_bubble* bubble() { return game.first<o_textbox_bubble>(); }
  // A skip key pressed for one frame, then released for one.
  void press() {
    game.keyboard.key_down('J');
    h.step();
    game.keyboard.key_up('J');
    h.step();
  }
  // Frames run until the test holds, at most `limit`.
  template <typename F>
  int frames_until(F holds, int limit) {
    int frames = 0;
    while (!holds() && frames < limit) {
      h.step();
      ++frames;
    }
    return frames;
  }
  bool flag(const std::string& key) {
    const rt::Value* v = achievements().find(key);
    return v && rt::is_bool(*v) && std::get<bool>(*v);
  }
  bool saved_flag(const std::string& key) {
    const auto map = h.saves.read_save("Save_data_ach.sav");
    const rt::Value* v = map ? map->find(key) : nullptr;
    return v && rt::is_bool(*v) && std::get<bool>(*v);
  }
  int started(std::string_view sound) {
    return static_cast<int>(std::count_if(game.audio.started().begin(), game.audio.started().end(),
                                          [&](const rt::PlayRecord& r) { return r.name == sound; }));
  }
};

// The trophies follow the player's record; "trophy" is there every time, and only the
// no-ability one unlocks an achievement here; all are saved.
TEST(Endings, TheAfterCreditsTrophiesFollowThePlayersRecord) {
  struct Case {
    bool ability_used, taken_damage;
    double hp_level, stamina_level;
    bool no_ability, no_hit, no_upgrades;
  };
  const Case cases[] = {
      {false, false, 0, 0, true, true, true},
      {true, true, 1, 0, false, false, false},
      {true, false, 0, 2, false, true, false},
      {false, true, 0, 0, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ability_used) + std::to_string(c.taken_damage) + std::to_string(c.hp_level) +
                 std::to_string(c.stamina_level));
    Ending e("rm_post_credits");
    o_player_stats& s = e.stats();
    s.ability_used = c.ability_used;
    s.taken_damage = c.taken_damage;
    s.hp_level = c.hp_level;
    s.stamina_level = c.stamina_level;
    e.game.first<o_npc_wobblethorn_cards>()->timer[o_npc_wobblethorn_cards::trophy_timer] = 1;
    e.h.step();
    const o_achievement_manager& k = e.keys();
    for (const bool saved : {false, true}) {
      auto has = [&](const std::string& key) { return saved ? e.saved_flag(key) : e.flag(key); };
      EXPECT_TRUE(has(k.key_trophy)) << saved;
      EXPECT_EQ(has(k.key_trophy_no_ability), c.no_ability) << saved;
      EXPECT_EQ(has(k.key_trophy_no_hit), c.no_hit) << saved;
      EXPECT_EQ(has(k.key_trophy_no_upgrades), c.no_upgrades) << saved;
    }
    EXPECT_EQ(e.h.store.unlocked.count("NO_ABILITY"), c.no_ability ? 1U : 0U);
    EXPECT_EQ(e.h.store.unlocked.count("NO_HIT"), 0U);
    EXPECT_NE(e.game.first<o_finish>(), nullptr);
  }
}

// The talk opens 2.5 s in over its speakers; once page 3 is left skips do nothing, the last
// page closes 2 s after it is complete, a second later the trophies and the end card come,
// and 5 s after that the game starts over.
TEST(Endings, TheAfterCreditsTalkRunsToTheEndCardAndTheRestart) {
  Ending e("rm_post_credits");
  EXPECT_TRUE(e.game.global.ui_off);
  EXPECT_EQ(e.frames_until([&] { return e.bubble() != nullptr; }, 400), 150);
  o_textbox_bubble& bubble = *e.bubble();
  EXPECT_TRUE(bubble.can_be_skipped);
  ASSERT_EQ(bubble.page_count(), 5U);
  auto& npc = *e.game.first<o_npc_wobblethorn_cards>();
  auto& figure = *e.game.first<o_player_cards>();
  const double w = o_textbox_bubble::width(e.game), h = o_textbox_bubble::height(e.game);
  const double rise = 0.7 * npc.sprite_height() + h;
  EXPECT_DOUBLE_EQ(bubble.page_x(0), figure.x - w / 2);
  EXPECT_DOUBLE_EQ(bubble.page_y(0), figure.y - rise);
  EXPECT_DOUBLE_EQ(bubble.page_x(1), npc.x - w / 2);
  EXPECT_DOUBLE_EQ(bubble.page_y(1), npc.y - rise);

  const double npc_y = npc.y, figure_y = figure.y;
  for (int i = 0; i < 20 && bubble.page < 4; ++i) e.press();
  ASSERT_EQ(bubble.page, 4);
  EXPECT_FALSE(bubble.can_be_skipped);
  EXPECT_EQ(npc.sprite, e.game.sprites.find("s_wobblethorn_approve"));
  EXPECT_DOUBLE_EQ(npc.y, npc_y - o_npc_wobblethorn_cards::approve_rise);
  EXPECT_EQ(figure.sprite, e.game.sprites.find("s_player_menu_play"));
  EXPECT_DOUBLE_EQ(figure.y, figure_y - o_npc_wobblethorn_cards::player_rise);
  EXPECT_DOUBLE_EQ(figure.frame_speed, 0);
  EXPECT_EQ(e.started("a_enemy_death_bg"), 1);

  // Complete: the close countdown starts; pressing on changes nothing.
  const rt::InstanceId id = bubble.id();
  e.frames_until([&] { return bubble.timer[o_textbox_bubble::close_timer] > 0; }, 600);
  int open_frames = 0;
  while (e.game.find(id) && open_frames < 400) {
    e.game.keyboard.key_down('J');
    e.h.step();
    e.game.keyboard.key_up('J');
    ++open_frames;
    if (e.game.find(id)) {
      EXPECT_EQ(bubble.page, 4);
    }
  }
  EXPECT_EQ(open_frames, 120);
  e.h.step(59);
  EXPECT_EQ(e.game.first<o_finish>(), nullptr);
  EXPECT_FALSE(e.flag(e.keys().key_trophy));
  e.h.step();
  ASSERT_NE(e.game.first<o_finish>(), nullptr);
  EXPECT_TRUE(e.flag(e.keys().key_trophy));
  EXPECT_EQ(e.started("a_the_end"), 1);
  EXPECT_EQ(e.game.first<o_finish>()->txt, "The End");
  e.h.step(299);
  EXPECT_EQ(e.game.room_name(), "rm_post_credits");
  e.h.step();
  EXPECT_EQ(e.game.room_name(), "rm_splashscreen");
}

// The secret ending: the player held at the room's middle in silence, captions 5 s in that
// no key skips, boxless and centred below the figure; 2 s after the last the figure vanishes,
// 5 s later it is back angry and 2.7 times its size, and 3 s after that the achievements and
// the quit, with no trophy and no end card.
TEST(Endings, TheSecretEndingRunsToTheRevealAndTheQuit) {
  Ending e("rm_game_end_secret");
  e.stats().ability_used = false;
  e.stats().taken_damage = true;
  const o_player& player = *e.game.first<o_player>();
  auto& npc = *e.game.first<o_npc_blue_pobbel_secret_ending>();
  EXPECT_EQ(player.state, o_player::state_immovable);
  EXPECT_DOUBLE_EQ(player.x, e.game.room_width() / 2);
  EXPECT_TRUE(e.game.global.ui_off);
  EXPECT_FALSE(e.game.first<o_camera>()->transport);

  EXPECT_EQ(e.frames_until([&] { return e.bubble() != nullptr; }, 400), 300);
  o_textbox_bubble& bubble = *e.bubble();
  ASSERT_EQ(bubble.page_count(), 8U);
  EXPECT_FALSE(bubble.can_be_skipped);
  EXPECT_FALSE(bubble.can_draw_textbox);
  EXPECT_EQ(bubble.my_halign, 1);
  for (std::size_t i = 0; i < bubble.page_count(); ++i) {
    EXPECT_DOUBLE_EQ(bubble.page_x(i), e.game.room_width() / 2) << i;
    EXPECT_DOUBLE_EQ(bubble.page_y(i), npc.y + o_npc_blue_pobbel_secret_ending::caption_drop) << i;
  }
  for (int i = 0; i < 5; ++i) e.press();
  EXPECT_EQ(bubble.page, 0);

  const rt::InstanceId id = bubble.id();
  e.frames_until([&] { return bubble.page == 7 && bubble.timer[o_textbox_bubble::close_timer] > 0; }, 6000);
  EXPECT_EQ(e.frames_until([&] { return !e.game.find(id); }, 200), 120);
  EXPECT_DOUBLE_EQ(npc.alpha, 0);
  e.h.step(299);
  EXPECT_FALSE(npc.angry);
  e.h.step();
  EXPECT_DOUBLE_EQ(npc.alpha, 1);
  EXPECT_EQ(npc.sprite, e.game.sprites.find("s_blue_pobbel_secret_ending_angry"));
  e.h.step();  // the frame event turns it to the player without shrinking it
  EXPECT_DOUBLE_EQ(std::abs(npc.xscale), o_npc_blue_pobbel_secret_ending::angry_scale);
  EXPECT_DOUBLE_EQ(npc.yscale, o_npc_blue_pobbel_secret_ending::angry_scale);
  // The quit's countdown is set in the reveal's, and counts that frame too.
  const auto& started = e.game.audio.started();
  const auto scream = std::find_if(started.begin(), started.end(),
                                   [](const rt::PlayRecord& r) { return r.name == "a_pellow_scream"; });
  ASSERT_NE(scream, started.end());
  EXPECT_DOUBLE_EQ(scream->gain, o_npc_blue_pobbel_secret_ending::scream_gain);
  EXPECT_DOUBLE_EQ(scream->pitch, o_npc_blue_pobbel_secret_ending::scream_pitch);
  e.h.step(177);
  EXPECT_FALSE(e.game.ended());
  e.h.step();
  EXPECT_TRUE(e.game.ended());
  EXPECT_EQ(e.h.store.unlocked, (std::set<std::string, std::less<>>{"NO_ABILITY", "SECRET_ENDING"}));
  EXPECT_FALSE(e.flag(e.keys().key_trophy));
  EXPECT_FALSE(e.flag(e.keys().key_trophy_no_ability));
  EXPECT_EQ(e.game.first<o_finish>(), nullptr);
}

// "SECRET_ENDING" every time; "NO_HIT" and "NO_ABILITY" only as earned.
TEST(Endings, TheSecretEndingUnlocksWhatWasEarned) {
  struct Case {
    bool ability_used, taken_damage;
    std::set<std::string, std::less<>> unlocked;
  };
  const Case cases[] = {
      {false, false, {"NO_ABILITY", "NO_HIT", "SECRET_ENDING"}},
      {true, false, {"NO_HIT", "SECRET_ENDING"}},
      {true, true, {"SECRET_ENDING"}},
  };
  for (const Case& c : cases) {
    Ending e("rm_game_end_secret");
    e.stats().ability_used = c.ability_used;
    e.stats().taken_damage = c.taken_damage;
    e.game.first<o_npc_blue_pobbel_secret_ending>()->timer[o_npc_blue_pobbel_secret_ending::quit_timer] = 1;
    e.h.step();
    EXPECT_TRUE(e.game.ended());
    EXPECT_EQ(e.h.store.unlocked, c.unlocked);
  }
}

// The story's credits lead into the after-credits scene, which opens its talk.
TEST(Endings, TheStorysCreditsLeadIntoTheAfterCreditsScene) {
  Ending e("rm_lvl1_0");
  if (o_player* p = e.game.first<o_player>()) p->state = o_player::state_immovable;
  e.game.create<o_credits>(0, 0, "System");
  e.frames_until([&] { return e.game.room_name() == "rm_post_credits"; }, 9000);
  ASSERT_EQ(e.game.room_name(), "rm_post_credits");
  const o_player& player = *e.game.first<o_player>();
  EXPECT_FALSE(player.visible);
  EXPECT_EQ(player.state, o_player::state_immovable);
  EXPECT_LE(e.frames_until([&] { return e.bubble() != nullptr; }, 400), 151);
}

}  // namespace
