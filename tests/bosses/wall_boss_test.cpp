/*
 * Checks a wall that talks in stages, fights back only through a time limit and opens the way when
 * destroyed. Its text_count is the stage reached: a near player or a first-gun shot opens the
 * first, falling hp the later ones, and each new stage puts up a new bubble whose id is in
 * my_textbox. Tests set text_count, hp or the limit timer directly to reach a stage, step the room
 * and read the result. Distances are measured between collision boxes, not between positions.
 */
#include "bosses/wall_boss.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/save_keys.hpp"
#include "core/voice_sets.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/coins.hpp"
#include "world/terrain.hpp"
#include "world/world_room.hpp"

namespace {

using Wall = o_boss_obstacle;

class WallBoss : public test::WorldRoom {
 protected:
  static constexpr double wall_x = 600, wall_y = 300;

  Wall& wall() { return make<Wall>(wall_x, wall_y, "Enemies"); }
  // The player standing `gap` px left of the wall's box.
  o_player& player_at(const Wall& w, double gap) {
    // Made at x 0 first, since its box is known only once it exists, then shifted until its right
    // edge lies gap px left of the wall. With a wall edge at 580, a player edge at 6 and a gap of
    // 127, x grows by 447 and the edge ends at 453.
    o_player& p = player(0, wall_y);
    p.x += w.box().left - gap - p.box().right;
    return p;
  }
  // Looks the keys up through the game's own text function, so the expected pages are in whatever
  // language the game is using.
  std::vector<std::string> pages(std::initializer_list<const char*> keys) const {
    std::vector<std::string> out;
    for (const char* k : keys) out.push_back(text(game, k));
    return out;
  }
  o_textbox_bubble* bubble_of(const Wall& w) const { return game.find_as<o_textbox_bubble>(w.my_textbox); }
};

// Pairs of cases pin both reaches: the player counts at 127 px but not at 128, a first-gun shot at
// 10 px but not at 11. Another gun's shot does nothing even when it touches. In the shot cases the
// player stands 300 px off, so the shot alone can start the talk.
TEST_F(WallBoss, ItFirstSpeaksToAPlayerNearbyOrToAFirstGunShotOnly) {
  struct Case {
    const char* name;
    double player_gap;
    int shot;  // 0 none, 1 a first-gun shot, 2 another gun's
    double shot_gap;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {"player 127 px away", 127, 0, 0, pages({"boss_wall0", "boss_wall1", "boss_wall2", "boss_wall3"})},
      {"player 128 px away", 128, 0, 0, {}},
      {"first gun 10 px away", 300, 1, 10, pages({"boss_wall4", "boss_wall5", "boss_wall6"})},
      {"first gun 11 px away", 300, 1, 11, {}},
      {"minigun touching", 300, 2, 0, {}},
  };
  const std::vector<rt::SoundId> voice = audio_setup(game.audio, "o_sign");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wall& w = wall();
    std::vector<rt::Instance*> made = {&w, &player_at(w, c.player_gap)};
    if (c.shot == 1) made.push_back(&still_bullet<o_bullet>(0, wall_y));
    if (c.shot == 2) made.push_back(&still_bullet<o_bullet_minigun>(0, wall_y));
    // Shifts the shot to the right side of the wall, away from the player. Its left edge lands at
    // the wall's right edge plus shot_gap minus 1: with a gap of 0 that is one pixel inside, which
    // is what makes the minigun's shot touch.
    if (c.shot != 0) made.back()->x += w.box().right + c.shot_gap - made.back()->box().left - 1;
    std::vector<rt::InstanceId> made_ids;
    // Ids are taken before the step because a shot may be gone after it; the clean-up below then
    // looks each one up instead of using an old pointer.
    for (rt::Instance* in : made) made_ids.push_back(in->id());
    h.step();
    const o_textbox_bubble* bubble = bubble_of(w);
    EXPECT_DOUBLE_EQ(w.text_count, c.pages.empty() ? 0 : 1);
    // Stops the test on a mismatch, and also covers the silent cases, where no bubble may exist.
    ASSERT_EQ(bubble != nullptr, !c.pages.empty());
    if (bubble) {
      EXPECT_EQ(bubble->my_text, c.pages);
      EXPECT_EQ(bubble->layer(), "System");
      EXPECT_DOUBLE_EQ(bubble->time_on_page, 120);
      EXPECT_FALSE(bubble->can_be_skipped);
      EXPECT_EQ(bubble->my_audio, std::vector<std::vector<rt::SoundId>>(c.pages.size(), voice));
      EXPECT_DOUBLE_EQ(bubble->x, wall_x - o_textbox_bubble::width(game) / 2);
      // The bubble's lower edge rests on the top of the wall's sprite, and the line above centres
      // it on the wall.
      EXPECT_DOUBLE_EQ(bubble->y, wall_y - w.sprite_height() / 2.0 - o_textbox_bubble::height(game));
    }
    for (rt::InstanceId id : made_ids) {
      if (rt::Instance* in = game.find(id)) in->remove_without_event();
    }
    game.each<o_textbox_bubble>([](o_textbox_bubble& b) { b.remove_without_event(); });
  }
}

// Each stage opens once its hp share is passed, with the bar at the second and the limit at
// the third.
TEST_F(WallBoss, TheLaterStagesOpenBelowTheirHpShares) {
  struct Case {
    const char* name;
    bool mobile;
  } cases[] = {{"desktop", false}, {"mobile", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.global.runs_on_mobile = c.mobile;
    Wall& w = wall();
    o_player& p = player_at(w, 400);
    // Marks the first talk as done, so that the steps below begin at stage 1 and any new bubble
    // belongs to an hp stage.
    w.text_count = 1;
    struct Step {
      double hp;
      double stage;
      std::vector<std::string> pages;  // of a new bubble, if any
    };
    // One wall goes through all the steps in order, each building on the stage before it. The
    // marks are strict: at 450, 300 and 150 nothing happens, and one hp less opens the next stage.
    const Step steps[] = {
        {450, 1, {}},
        {449, 2, pages({"boss_wall7", "boss_wall8", "boss_wall9"})},
        {300, 2, {}},
        {299, 3, pages({c.mobile ? "boss_wall10_mobile" : "boss_wall10", "boss_wall11"})},
        {150, 3, {}},
        {149, 4, pages({"boss_wall12", "boss_wall13", "boss_wall14"})},
    };
    for (const Step& s : steps) {
      SCOPED_TRACE(s.hp);
      const rt::InstanceId before = w.my_textbox;
      w.hp = s.hp;
      h.step();
      EXPECT_DOUBLE_EQ(w.text_count, s.stage);
      // A new stage is recognised by a new bubble id. Between the marks the id must stay the same,
      // so a stage does not repeat its talk.
      EXPECT_EQ(w.my_textbox != before, !s.pages.empty());
      if (!s.pages.empty()) {
        ASSERT_NE(bubble_of(w), nullptr);
        EXPECT_EQ(bubble_of(w)->my_text, s.pages);
      }
      EXPECT_EQ(w.can_draw_health, s.stage >= 2);
      if (s.stage == 3 && !s.pages.empty()) {
        // Read in the very frame that starts the limit, before any of it has been counted down.
        EXPECT_DOUBLE_EQ(w.timer[Wall::timer_limit], 3600);
      }
    }
    w.remove_without_event();
    p.remove_without_event();
    game.each<o_textbox_bubble>([](o_textbox_bubble& b) { b.remove_without_event(); });
  }
  game.global.runs_on_mobile = false;
}

// With the player 50 px away and 100 hp, all four stages are due from the start. They still open
// one by one: the stage reads 1, 2, 3, 4 in the first four frames and then stays at 4.
TEST_F(WallBoss, StagesAlreadyDueFollowOneAFrame) {
  Wall& w = wall();
  player_at(w, 50);
  w.hp = 100;
  std::vector<rt::InstanceId> bubbles;
  for (int frame = 1; frame <= 6; ++frame) {
    h.step();
    EXPECT_DOUBLE_EQ(w.text_count, std::min(frame, 4));
    // A bubble is noted when its id differs from the last one, so four entries mean that each
    // stage put up its own.
    if (bubbles.empty() || bubbles.back() != w.my_textbox) bubbles.push_back(w.my_textbox);
  }
  EXPECT_EQ(bubbles.size(), 4u);
}

TEST_F(WallBoss, ItsTouchIsHarmlessUntilTheLimitRunsOutThenItGrowsAndKills) {
  Wall& w = wall();
  o_player& p = player(wall_x, wall_y);
  const double hp = p.hp;
  // Puts the wall at the stage in which the limit runs, and the short timer below replaces the
  // full 3600 frames.
  w.text_count = 3;
  w.timer[Wall::timer_limit] = 3;
  h.step(3);  // the limit reads 0 in this frame: not yet run out
  EXPECT_DOUBLE_EQ(p.hp, hp);
  EXPECT_DOUBLE_EQ(w.xscale, 1);
  h.step();
  EXPECT_DOUBLE_EQ(w.xscale, 1.03);
  EXPECT_LE(p.hp, 0);
  // Taken out after the kill, so the long run that follows concerns the wall alone.
  p.remove_without_event();
  h.step(200);
  // 201 growth frames: the one that killed the player and the 200 after it, giving a scale of
  // 7.03.
  EXPECT_NEAR(w.xscale, 1 + 0.03 * 201, 1e-9);  // it never stops by itself
  EXPECT_NEAR(w.yscale, w.xscale, 1e-9);
  const rt::InstanceId wall_id = w.id();
  w.hp = 0;
  h.step();
  EXPECT_EQ(game.find(wall_id), nullptr);  // it can still be finished while it grows
}

// The wall takes with it the ground marked can_be_destroyed, and the unmarked floor stays. It pays
// no coins and leaves the player's stamina and state as they were. A wall made later under the
// same key removes itself at creation and opens the ground once more.
TEST_F(WallBoss, ItsDestructionOpensTheWayAndARevisitOpensItAgain) {
  auto& ground = make<o_solid>(700, 400);
  ground.can_be_destroyed = true;
  const rt::InstanceId ground_id = ground.id();
  auto& floor = make<o_solid>(0, 416);
  o_player& p = player(100, 300, o_player::state_idle);
  // An odd value on purpose: a refill or any other change at the wall's end would show.
  p.stamina = 5;
  Wall& w = wall();
  // Copied now, because the wall no longer exists when the saved flag is looked up.
  const std::string key = w.key;
  w.text_count = 1;
  const rt::InstanceId wall_id = w.id();
  w.hp = 0;
  h.step();
  EXPECT_EQ(game.find(wall_id), nullptr);
  EXPECT_EQ(game.find(ground_id), nullptr);
  EXPECT_NE(game.find(floor.id()), nullptr);
  EXPECT_FALSE(game.exists<o_textbox_bubble>());
  EXPECT_FALSE(game.exists<o_coin_parent>());
  EXPECT_DOUBLE_EQ(p.stamina, 5);
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_TRUE(game.first<o_game_manager>()->room_save_data.get_bool(key, false));
  EXPECT_EQ(h.store.unlock_calls, std::vector<std::string>{"KILL_RATTLEBEE"});
  EXPECT_TRUE(game.exists<o_enemy_dead_corpse>());

  auto& ground_again = make<o_solid>(700, 400);
  ground_again.can_be_destroyed = true;
  const rt::InstanceId ground_again_id = ground_again.id();
  // Just the id is kept, since the new wall is already gone when the call returns.
  const rt::InstanceId again = wall().id();
  EXPECT_EQ(game.find(again), nullptr);  // gone at its creation
  EXPECT_EQ(game.find(ground_again_id), nullptr);
}

}  // namespace
