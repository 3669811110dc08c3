#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bosses/quessa/quessa_birds.hpp"
#include "story/level_npcs.hpp"
#include "story/speech_bubble.hpp"
#include "story_room.hpp"
#include "world/terrain.hpp"

namespace {

constexpr double npc_x = 600;
constexpr double npc_y = 400;
constexpr double beside = 590;

class LevelNpcs : public test::StoryRoom {
 protected:
  // The captive standing on a floor, with a flagged wall and a plain one.
  o_npc_grelm_kidnapped& captive() {
    auto& floor = make<o_solid>(0, npc_y + 14);
    floor.xscale = room_width / 16;
    return make<o_npc_grelm_kidnapped>(npc_x, npc_y);
  }
};

// What frees the captive: not while the bird boss lives, not down, not a dead player; up or
// action do, once. Freed, it hops, holds the player, and 2 s later talks its 7 pages; the end
// of the talk opens the flagged walls only and lets the player go.
TEST_F(LevelNpcs, TheCaptiveIsFreedOnceTheBirdIsGone) {
  struct Case {
    const char* what;
    bool bird;
    int key;
    int state;
    bool frees;
  };
  const Case cases[] = {
      {"bird present", true, key_action, o_player::state_idle, false},
      {"down", false, key_down, o_player::state_idle, false},
      {"dead", false, key_up, o_player::state_dead, false},
      {"up", false, key_up, o_player::state_idle, true},
      {"action", false, key_action, o_player::state_idle, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    o_player& p = player(beside, npc_y, c.state);
    o_npc_grelm_kidnapped& npc = captive();
    auto& flagged = make<o_solid>(800, 200);
    flagged.can_be_destroyed = true;
    const rt::InstanceId flagged_id = flagged.id();  // a removed wall is reclaimed at its frame's end
    auto& plain = make<o_solid>(850, 200);
    o_boss_quessa_bird* bird = c.bird ? &make<o_boss_quessa_bird>(100, 100) : nullptr;
    p.state = c.state;  // the bird's arrival holds the player; here only its presence counts
    const rt::SpriteId caught = npc.sprite;
    const int falls = sounds("a_bananas_fall");
    press(c.key);
    if (!c.frees) {
      EXPECT_EQ(npc.sprite, caught);
      EXPECT_EQ(p.state, c.state);
      h.step(200);
      EXPECT_EQ(bubbles(), 0);
      EXPECT_EQ(sounds("a_bananas_fall"), falls);
    } else {
      EXPECT_EQ(npc.sprite, game.sprites.find("s_grelm_free"));
      EXPECT_EQ(p.state, o_player::state_immovable);
      EXPECT_LT(npc.vspeed(), 0) << "it hops";
      EXPECT_EQ(sounds("a_bananas_fall"), falls + 1);
      h.step(119);
      EXPECT_EQ(bubbles(), 0);
      EXPECT_EQ(npc.vspeed(), 0) << "landed";
      h.step();
      ASSERT_EQ(bubbles(), 1);
      EXPECT_EQ(game.first<o_textbox_bubble>()->page_count(), 7u);
      EXPECT_TRUE(game.find(flagged_id));
      for (int i = 0; i < 40 && bubbles() > 0; ++i) press(key_action);
      h.step();
      EXPECT_FALSE(game.find(flagged_id));
      EXPECT_TRUE(plain.exists());
      EXPECT_EQ(p.state, o_player::state_idle);
      p.x = beside;
      press(key_action);
      press(key_up);
      h.step(150);
      EXPECT_EQ(bubbles(), 0) << "a second press";
      EXPECT_EQ(p.state, o_player::state_idle);
      EXPECT_EQ(sounds("a_bananas_fall"), falls + 1);
    }
    for (rt::Instance* in : {static_cast<rt::Instance*>(&p), static_cast<rt::Instance*>(&npc),
                             static_cast<rt::Instance*>(&plain), static_cast<rt::Instance*>(bird)}) {
      if (in && in->exists()) in->destroy();
    }
    if (rt::Instance* wall = game.find(flagged_id)) wall->destroy();
    game.each<o_solid>([](o_solid& s) { s.destroy(); });
  }
}

// The guards kiss while the player's box is more than 200 px from theirs.
TEST_F(LevelNpcs, TheGuardsStopKissingWithin200Px) {
  auto& guards = make<o_npc_grelm_guards>(npc_x, npc_y);
  o_player& p = player(npc_x + 300, npc_y);
  for (const double gap : {200.0, 201.0}) {
    p.x += guards.box().right + gap - p.box().left;
    h.step();
    EXPECT_EQ(guards.sprite, game.sprites.find(gap > 200 ? "s_grelm_guards_kiss" : "s_grelm_guards")) << gap;
  }
}

// The fishing patient keeps its back to the player and holds it 1.2 widths to its right from
// either side, the HUD hidden until the talk ends.
TEST_F(LevelNpcs, TheFishingPatientHoldsThePlayerOnItsRight) {
  for (const double start : {npc_x - 10, npc_x + 10}) {
    o_player& p = player(start, npc_y);
    auto& patient = make<o_npc_patient_fishing>(npc_x, npc_y);
    game.global.ui_off = false;
    press(key_down);
    ASSERT_EQ(bubbles(), 1);
    h.step(100);
    EXPECT_TRUE(game.global.ui_off);
    EXPECT_EQ(patient.xscale, 1);
    EXPECT_NEAR(p.x, npc_x + 1.2 * patient.sprite_width(), 0.01) << start;
    EXPECT_EQ(p.facing, -1);
    for (int i = 0; i < 40 && bubbles() > 0; ++i) press(key_action);
    h.step();
    EXPECT_FALSE(game.global.ui_off);
    EXPECT_EQ(p.state, o_player::state_idle);
    p.destroy();
    patient.destroy();
  }
}

}  // namespace
