#include "bosses/final_intro.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/boss_twin.hpp"
#include "bosses/scene_chain_room.hpp"
#include "core/game_manager.hpp"
#include "enemies/enemy_bullets.hpp"
#include "story/text_crawls.hpp"
#include "world/coins.hpp"
#include "world/scenery_sky.hpp"
#include "world/terrain.hpp"

namespace {

using Boss = o_wobblethorn_final;
using Figure = o_minnarette_final_cutscene;
using Sun = o_sun_final_cutscene;
using Fade = o_wobblethorn_boss_credits;
using Tentacle = o_final_boss_tentacle;

constexpr double floor_y = 400;
constexpr double boss_x = 450, boss_y = 271;

class FinalIntro : public test::SceneChainRoom {
 protected:
  FinalIntro() {
    make<o_boss_twin>(0, 0);
    auto& floor = make<o_solid_baby>(0, floor_y);
    floor.xscale = room_width / 16;
  }
  Tentacle& tentacle(double x) { return make<Tentacle>(x, 500, "Enemies"); }
  int sun_bosses() const { return game.count<o_boss_wobblethorn>(); }
  bool held() const { return game.first<o_player>()->state == o_player::state_immovable; }
  // Whether the page's callback is set, page by page, as a row of 0 and 1.
  static std::string callbacks(const o_textbox_bubble& b) {
    std::string out;
    for (std::size_t i = 0; i < b.page_count(); ++i) out += i < b.my_script.size() && !b.my_script[i].empty() ? '1' : '0';
    return out;
  }
};

// The tentacles rise 196 px at 5 % a frame, are up after about 328 frames and then bob, flipping
// every 30 frames.
TEST_F(FinalIntro, TentaclesRiseToTheirHeightAndThenBob) {
  Tentacle& t = tentacle(200);
  EXPECT_DOUBLE_EQ(t.target_y, 500 - Tentacle::default_rise);
  h.step(40);
  EXPECT_DOUBLE_EQ(t.y, 500);  // nothing until the chain says so
  t.can_go_up = true;
  const int frames = until([&] { return t.is_up; }, 400);
  EXPECT_NEAR(frames, 328, 2);
  EXPECT_NEAR(t.y, t.target_y + t.spd_increase, 0.0001);  // its first bob step comes in the same frame
  EXPECT_FALSE(t.can_go_up);
  double low = t.y, high = t.y;
  for (int i = 0; i < 240; ++i) {
    h.step();
    low = std::min(low, t.y);
    high = std::max(high, t.y);
  }
  EXPECT_GT(high - low, 1);
  EXPECT_LT(high - low, 20);
  EXPECT_LE(std::abs(t.spd), 0.5);
}

// The whole first visit, from the trigger to the sun boss's intro.
TEST_F(FinalIntro, TheFirstVisitChainRunsToTheSunBossIntro) {
  o_player& p = player(200, floor_y - 12);
  Tentacle& t = tentacle(700);
  Sun& sun = make<Sun>(320, 96, "Decoration");
  EXPECT_EQ(game.count<o_sunshine>(), 1);
  Boss& boss = make<Boss>(boss_x, boss_y, "Enemies");
  EXPECT_TRUE(held());
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(game.count<o_enemy_knight_bullet>(), 8);
  wait(Boss::second_ring_after);
  EXPECT_EQ(game.count<o_enemy_knight_bullet>(), 16);
  // A timer started in a timer event counts down in that same frame.
  EXPECT_EQ(until([&] { return bubbles() > 0; }), Boss::first_talk_after - 1);
  h.step();
  EXPECT_EQ(open_bubble()->page_count(), 2u);
  skip_all();
  EXPECT_TRUE(t.can_go_up);
  EXPECT_EQ(started("a_wobblethorn_laugh4"), 1);

  EXPECT_EQ(until([&] { return bubbles() > 0; }), Boss::second_talk_after);
  h.step();
  o_textbox_bubble& second = *open_bubble();
  EXPECT_EQ(second.my_text.front(), text(game, "wobblethorn_final2"));
  EXPECT_EQ(second.my_text.back(), text(game, "wobblethorn_final16"));
  EXPECT_EQ(speakers(second, {{&boss, 'W'}, {&p, 'P'}}), "WWWWPWPWPWPWWPW");
  EXPECT_EQ(callbacks(second), "000000000000001");
  skip_all();
  ASSERT_EQ(game.count<o_wobblethorn_final_fake_end>(), 1);

  // The black screen from 2 s on, the figure 2 s later; its landing takes the black away.
  wait(o_wobblethorn_final_fake_end::black_after - 1);
  EXPECT_EQ(started("a_enemy_death_bg"), 0);
  h.step();
  EXPECT_EQ(started("a_enemy_death_bg"), 1);
  wait(o_wobblethorn_final_fake_end::figure_after);
  Figure* figure = game.first<Figure>();
  ASSERT_NE(figure, nullptr);
  EXPECT_DOUBLE_EQ(figure->x, room_width / 2);
  EXPECT_EQ(figure->state, Figure::state_fall);
  ASSERT_GE(until([&] { return game.count<o_wobblethorn_final_fake_end>() == 0; }), 0);
  ASSERT_GE(until([&] { return figure->state == Figure::state_intro; }), 0);
  EXPECT_TRUE(held());

  // Hello at 60, the talk at 150, placed where the speakers stand when it opens.
  ASSERT_GE(until([&] { return bubbles() > 0; }), 0);
  EXPECT_DOUBLE_EQ(figure->count, Figure::talk_at);
  h.step();
  o_textbox_bubble& third = *open_bubble();
  ASSERT_EQ(third.page_count(), 12u);
  EXPECT_EQ(speakers(third, {{figure, 'C'}, {&boss, 'W'}, {&p, 'P'}}, false), "CWWCPWCWCPWP");
  EXPECT_DOUBLE_EQ(third.page_y(0), figure->y - 1.5 * o_textbox_bubble::height(game));
  EXPECT_EQ(callbacks(third), "000000000001");
  const double placed = third.page_x(1);
  boss.x += 40;
  h.step();
  EXPECT_DOUBLE_EQ(third.page_x(1), placed);
  boss.x -= 40;
  skip_all();
  EXPECT_EQ(figure->state, Figure::state_laugh);
  EXPECT_TRUE(held());

  // The laugh 180 frames, then the sun goes up past -256 and comes down to its placed y + 20.
  EXPECT_EQ(until([&] { return sun.state == Sun::state_move_up; }), static_cast<int>(Figure::laugh_frames));
  EXPECT_EQ(figure->state, Figure::state_idle);
  const double up_from = sun.y;
  h.step();
  EXPECT_DOUBLE_EQ(sun.y, up_from - Sun::step);
  ASSERT_GE(until([&] { return sun.state == Sun::state_move_down; }), 0);
  EXPECT_LT(sun.y, Sun::turn_above);
  EXPECT_EQ(game.count<o_sunshine>(), 0);
  ASSERT_GE(until([&] { return sun.state == Sun::state_idle; }), 0);
  EXPECT_GE(sun.y, sun.ystart + Sun::land_below);
  EXPECT_TRUE(figure->ascend);
  EXPECT_TRUE(boss.ascend);

  // The sun's talk 4.5 s later, five pages; then the white fade.
  EXPECT_EQ(until([&] { return bubbles() > 0; }), static_cast<int>(Sun::talk_after));
  h.step();
  EXPECT_EQ(open_bubble()->page_count(), 5u);
  const std::string key = boss.key;
  auto& saved = game.first<o_game_manager>()->room_save_data;
  EXPECT_FALSE(saved.get_bool(key, false));
  skip_all();
  Fade* fade = game.first<Fade>();
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(saved.get_bool(key, false));
  h.step(20);
  EXPECT_GE(fade->alpha, 1 - 1e-9);

  // At 60 the crawl; both characters gone without a drop, the player held, the HUD hidden.
  ASSERT_GE(until([&] { return game.count<o_textbox_cutscene_final>() > 0; }), 0);
  EXPECT_EQ(game.count<Boss>(), 0);
  EXPECT_EQ(game.count<Figure>(), 0);
  EXPECT_EQ(game.count<o_coin_parent>(), 0);
  EXPECT_TRUE(held());
  EXPECT_TRUE(game.global.ui_off);

  // The crawl's end: exactly one sun boss, waiting, and its intro timer once the white is gone.
  int most = 0;
  const rt::InstanceId crawl = game.first<o_textbox_cutscene_final>()->id();
  for (int i = 0; i < 4000 && game.find(crawl); ++i) {
    h.step();
    most = std::max(most, sun_bosses());
  }
  ASSERT_EQ(game.find(crawl), nullptr);
  EXPECT_EQ(most, 1);
  o_boss_wobblethorn* sun_boss = game.first<o_boss_wobblethorn>();
  ASSERT_NE(sun_boss, nullptr);
  EXPECT_DOUBLE_EQ(sun_boss->x, room_width / 2);
  EXPECT_DOUBLE_EQ(sun_boss->y, room_height / 3);
  EXPECT_EQ(sun_boss->state, o_boss_parent::waiting);
  EXPECT_DOUBLE_EQ(sun_boss->timer[o_boss_wobblethorn::timer_intro], 3 * 60);
  EXPECT_EQ(game.count<Fade>(), 0);
  EXPECT_EQ(game.count<Sun>(), 0);
  EXPECT_EQ(started("a_lady_explode"), 2);  // the boss's laugh, and the sun boss's arrival
}

// A later visit in the run: the title card and the sun boss at once, and nothing else.
TEST_F(FinalIntro, ALaterVisitGoesStraightToTheTitleCard) {
  player(200, floor_y - 12);
  Tentacle& t = tentacle(700);
  make<Sun>(320, 96, "Decoration");
  {
    Boss& first = make<Boss>(boss_x, boss_y, "Enemies");
    game.first<o_game_manager>()->room_save_data.set(first.key, true);
    first.remove_without_event();
  }
  game.each<o_enemy_knight_bullet>([](o_enemy_knight_bullet& b) { b.remove_without_event(); });
  Boss& again = make<Boss>(boss_x, boss_y, "Enemies");
  EXPECT_FALSE(again.exists());
  const o_boss_credits* card = game.first<o_boss_credits>();
  ASSERT_NE(card, nullptr);
  EXPECT_DOUBLE_EQ(card->x, 0);
  EXPECT_DOUBLE_EQ(card->y, 0);
  ASSERT_EQ(sun_bosses(), 1);
  const o_boss_wobblethorn* sun_boss = game.first<o_boss_wobblethorn>();
  EXPECT_DOUBLE_EQ(sun_boss->x, room_width / 2);
  EXPECT_DOUBLE_EQ(sun_boss->y, room_height / 4);
  EXPECT_EQ(sun_boss->state, o_boss_parent::waiting);
  EXPECT_EQ(game.count<o_sunshine>(), 0);
  EXPECT_TRUE(t.can_go_up);
  EXPECT_EQ(game.count<o_enemy_knight_bullet>(), 0);
  h.step(600);
  EXPECT_EQ(game.count<o_wobblethorn_final_fake_end>(), 0);
  EXPECT_EQ(game.count<Figure>(), 0);
  EXPECT_EQ(game.count<o_textbox_cutscene_final>(), 0);
  EXPECT_EQ(bubbles(), 0);
}

TEST_F(FinalIntro, TheSunPuppetLooksUpAfterASecondAndScreamsTwoLater) {
  auto& puppet = make<o_wobblethorn_sun_cutscene>(300, 200);
  h.step(59);
  EXPECT_EQ(puppet.sprite, game.sprites.find("s_wobblethorn_sun_idle"));
  h.step();
  EXPECT_EQ(puppet.sprite, game.sprites.find("s_wobblethorn_sun_look_up"));
  h.step(118);  // started in a timer event, the second timer counts down in that same frame
  EXPECT_EQ(started("a_wobblethorn_scream"), 0);
  h.step();
  EXPECT_EQ(puppet.sprite, game.sprites.find("s_wobblethorn_sun_scream"));
  EXPECT_EQ(started("a_wobblethorn_scream"), 1);
}

TEST_F(FinalIntro, EveryChainPageNamesKnownSpeakersVoicesAndCallbacks) {
  for (const PageTable* table : final_intro_pages()) expect_whole(*table);
}

}  // namespace
