#include "bosses/fenwhistle_scenes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bosses/surgeon_fight.hpp"
#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "enemies/chase_set_pieces.hpp"
#include "enemies/enemy_bullets.hpp"
#include "bosses/scene_chain_room.hpp"
#include "world/cars.hpp"

namespace {

using Actor = o_sir_fenwhistle_1st_level_final_cutscene;
using Boss = o_wobblethorn_first_level;
using CaveActor = o_sir_fenwhistle_tollam_barro_cutscene;

constexpr double floor_y = 300;

class FenwhistleScenes : public test::SceneChainRoom {
 protected:
  FenwhistleScenes() {
    for (const char* name : {"rm_lvl1_20", "rm_lvl2_0", "rm_lvl1_18", "rm_lvl2_7_cannon"}) plain_room(name);
  }
  void intro_floor() {
    auto& f = make<o_fenwhistle_intro_collision>(0, floor_y);
    f.xscale = room_width / 16;
  }
  int globs() const { return game.count<o_enemy_knight_bullet>(); }
};

// The meeting from the landing on, in both rooms, to the release.
TEST_F(FenwhistleScenes, TheMeetingRunsItsTimelineAndReleasesByRoom) {
  struct Case {
    const char* room;
    const char* speakers;
    bool hud_back, car;
  } cases[] = {{"rm_lvl1_20", "WFWFWFW", true, false}, {"rm_lvl2_0", "WWFFWWFWW", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    enter(c.room);
    intro_floor();
    o_player& p = player(200, floor_y - 12);
    o_camera* made_camera = game.first<o_camera>() ? nullptr : &make<o_camera>(0, 0);
    o_camera& camera = *game.first<o_camera>();
    Actor& actor = make<Actor>(400, -140);
    EXPECT_TRUE(game.global.ui_off);
    EXPECT_EQ(p.state, o_player::state_immovable);
    EXPECT_TRUE(camera.override);
    ASSERT_GE(until([&] { return actor.fallen; }), 0);
    wait(Actor::boss_after - 1);
    EXPECT_EQ(game.count<Boss>(), 0);
    h.step();
    Boss* boss = game.first<Boss>();
    ASSERT_NE(boss, nullptr);
    EXPECT_DOUBLE_EQ(boss->x, actor.x + Actor::boss_dx);
    EXPECT_EQ(globs(), 8);
    wait(Boss::second_ring_after);
    EXPECT_EQ(globs(), 16);
    // A timer started in a timer event counts down in that same frame.
    EXPECT_EQ(until([&] { return bubbles() > 0; }), Boss::talk_after - 1);
    h.step();  // the bubble reads its pages one frame later
    EXPECT_EQ(speakers(*open_bubble(), {{boss, 'W'}, {&actor, 'F'}}), c.speakers);
    skip_all();
    EXPECT_EQ(game.count<Boss>(), 0);
    EXPECT_EQ(until([&] { return bubbles() > 0; }), Actor::line_after);
    skip_all();
    EXPECT_TRUE(actor.jump);
    double last_y = actor.y;
    ASSERT_GE(until([&] {
                if (game.count<Actor>() == 0) return true;
                last_y = actor.y;
                return false;
              }, 600),
              0);
    EXPECT_LT(last_y - Actor::fall_step, Actor::leave_above);
    EXPECT_FALSE(camera.override);
    // The car holds the player again as it drives in.
    EXPECT_EQ(p.state, c.car ? o_player::state_immovable : o_player::state_idle);
    EXPECT_EQ(!game.global.ui_off, c.hud_back);
    const o_car_intro* car = game.first<o_car_intro>();
    ASSERT_EQ(car != nullptr, c.car);
    if (car) {
      EXPECT_DOUBLE_EQ(car->xstart, Actor::car_x);
      EXPECT_DOUBLE_EQ(car->ystart, Actor::car_y);
    }
    p.remove_without_event();
    if (made_camera) made_camera->remove_without_event();
  }
}

// The rings fly through a held player without hurting it, and each glob that touches it goes.
TEST_F(FenwhistleScenes, AHeldPlayerIsUnhurtByTheRings) {
  o_player& p = player(530, 200, o_player::state_immovable);
  const double hp = p.hp;
  Boss& boss = make<Boss>(480, 200);
  EXPECT_EQ(globs(), 8);
  wait(Boss::second_ring_after - 1);
  EXPECT_EQ(globs(), 7);
  EXPECT_DOUBLE_EQ(p.hp, hp);
  EXPECT_EQ(p.state, o_player::state_immovable);
  boss.remove_without_event();
}

// The cave: six pages, one launch 36 frames after the crouch ends, the hatch open once it is out.
TEST_F(FenwhistleScenes, TheCaveTalksLeapsOnceAndOpensTheHatch) {
  enter("rm_lvl1_18");
  intro_floor();
  o_player& p = player(300, floor_y - 12);
  auto& hatch = make<o_bananas_tollam_barro_door>(420, 24);
  CaveActor& actor = make<CaveActor>(768, -46);
  EXPECT_DOUBLE_EQ(actor.yscale, -1);
  const std::string key = actor.key;
  ASSERT_GE(until([&] { return bubbles() > 0; }), 0);
  const double talk_y = actor.y;
  h.step();
  o_textbox_bubble& b = *open_bubble();
  ASSERT_EQ(b.page_count(), 6u);
  const double bh = o_textbox_bubble::height(game);
  EXPECT_EQ(speakers(b, {{&actor, 'F'}, {&p, 'P'}}, false), "FPFPFF");
  EXPECT_DOUBLE_EQ(b.page_y(0), talk_y - 1.5 * bh);
  const int falls = sounds("a_hunter_fall");
  skip_all();
  ASSERT_GE(until([&] { return actor.state == CaveActor::state_jump; }), 0);
  ASSERT_GE(until([&] { return actor.count >= 1; }), 0);
  EXPECT_EQ(until([&] { return actor.vspeed() < 0; }), 36);
  EXPECT_EQ(sounds("a_hunter_fall"), falls + 1);
  EXPECT_DOUBLE_EQ(hatch.frame, 0);
  ASSERT_GE(until([&] { return game.count<CaveActor>() == 0; }), 0);
  EXPECT_EQ(sounds("a_hunter_fall"), falls + 1);
  EXPECT_DOUBLE_EQ(hatch.frame, 1);
  EXPECT_EQ(p.state, o_player::state_immovable);  // the giant's entrance lets it go
  EXPECT_TRUE(game.first<o_game_manager>()->room_save_data.get_bool(key, false));

  // Later in the run: no actor, the hatch open at once.
  hatch.frame = 0;
  CaveActor& again = make<CaveActor>(768, -46);
  EXPECT_FALSE(again.exists());
  EXPECT_DOUBLE_EQ(hatch.frame, 1);
}

// The beach: held once low enough, then a beating of a punch a second, then the cannon flight.
TEST_F(FenwhistleScenes, TheBeachTalkEndsInTheBeatingAndTheCannonRoom) {
  o_player& p = player(300, 100);
  make<o_fenwhistle_cutscene_beach>(500, 240);
  h.step(5);
  EXPECT_EQ(bubbles(), 0);
  EXPECT_EQ(p.state, o_player::state_idle);
  p.y = 250;
  h.step();
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_EQ(bubbles(), 1);
  h.step();
  EXPECT_EQ(open_bubble()->page_count(), 6u);
  skip_all();
  ASSERT_EQ(game.count<o_fenwhistle_beatdown>(), 1);
  bool held = true;
  for (int i = 0; i < o_fenwhistle_beatdown::end_after - 1; ++i) {
    h.step();
    held = held && p.state == o_player::state_immovable;
  }
  EXPECT_TRUE(held);
  EXPECT_EQ(sounds("a_punch"), 4);
  EXPECT_EQ(game.room_name(), "rm_test");
  h.step();
  EXPECT_EQ(game.room_name(), "rm_lvl2_7_cannon");
  EXPECT_EQ(p.state, o_player::state_immovable);
}

TEST_F(FenwhistleScenes, TheLaughSoundsEvery24FramesWhileThePlayerIsNear) {
  o_player& p = player(900, 100);
  make<o_sir_fenwhistle_laugh>(100, 100);
  h.step(100);
  EXPECT_EQ(sounds("a_fenwhistle_laugh"), 0);
  p.x = 400;
  EXPECT_GE(until([&] { return sounds("a_fenwhistle_laugh") == 1; }, 24), 0);
  h.step(24 * 3);
  EXPECT_EQ(sounds("a_fenwhistle_laugh"), 4);
}

// Every scene table names kinds the game knows, voices it has and scripts it runs.
TEST_F(FenwhistleScenes, EveryScenePageNamesKnownSpeakersVoicesAndCallbacks) {
  for (const PageTable* table : fenwhistle_scene_pages()) expect_whole(*table);
}

}  // namespace
