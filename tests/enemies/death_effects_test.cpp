/*
 * Drives blood drops, trail dabs, corpses, explosions and tumbling bodies through their short
 * lives in a small room and reads their state frame by frame. The fixture builds and enters the
 * room before each test, which then creates its effect directly, sets the fields that matter and
 * steps the harness. Most of these effects remove themselves, so the tests keep the instance id
 * and look it up again to learn whether one is still there. Loops that wait for an end carry a
 * frame limit, so an effect that never ends fails a check instead of hanging.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "enemies/death_effects.hpp"
#include "story/speech_bubble.hpp"
#include "support/game_harness.hpp"
#include "world/sparks_lights.hpp"

namespace {

// A room with a floor at y 300 and the layers the effects use.
class DeathEffects : public ::testing::Test {
 protected:
  test::GameHarness h;
  // Members initialise in declaration order, so h has to stay above this reference into it.
  Game& game = h.game;

  DeathEffects() {
    rt::RoomDef room{"rm_effects", rt::no_room, 640, 360, {{"Instances", 0}, {"Bullets", -200}, {"Effects", -300}}, {}};
    // The floor must be added before the room is moved into the game's list below.
    room.placed.push_back({"o_solid", 0, 300, "Instances", 40, 2, 0, nullptr});
    game.rooms.add(std::move(room));
    h.start();
    h.enter("rm_effects");
    h.step();
  }
  o_enemy_blood& drop(double x, double y, double h_speed, double v_speed, double scale) {
    auto& d = game.create<o_enemy_blood>(x, y, "Bullets");
    d.image_xscale_start = scale;
    d.yscale = scale;
    d.set_motion(h_speed, v_speed);
    d.gravity = 0.3;
    return d;
  }
};

TEST_F(DeathEffects, ADropIsThinWhileRisingAndNeverFasterThanSix) {
  auto& d = drop(100, 100, 2, -7, 0.8);
  h.step();
  // The width is taken from the speed before the clamp: under half size at -7.
  EXPECT_LT(d.xscale, 0.5 * 0.8);
  // Gravity is added after the clamp, so a launch at -7 is cut to -6 and reads -5.7 once the frame
  // ends.
  EXPECT_GE(d.vspeed(), -6 + 0.3 - 1e-9);
  EXPECT_EQ(game.count<o_enemy_blood_follow>(), 1);
  for (int f = 0; f < 30; ++f) {
    h.step();
    if (d.destroyed()) break;
    EXPECT_LE(std::abs(d.vspeed()), 6 + 0.3 + 1e-9);
  }
}

TEST_F(DeathEffects, ADropStopsDeadOnTheFloorAndFades) {
  for (bool at_ground : {true, false}) {
    SCOPED_TRACE(at_ground);
    auto& d = drop(100, 280, 3, 2, 0.6);
    d.destroy_at_ground = at_ground;
    const rt::InstanceId id = d.id();
    int frames = 0;
    // With destroy_at_ground false the flag stays unset, so this loop runs its full 40 frames
    // while the drop falls past the floor.
    while (!d.can_destroy && frames < 40) {
      h.step();
      ++frames;
    }
    if (!at_ground) {
      EXPECT_FALSE(d.can_destroy);
      EXPECT_GT(d.y, 310);  // through the floor
      d.destroy();
      h.step();
      continue;
    }
    ASSERT_TRUE(d.can_destroy);
    const double x = d.x, y = d.y;
    int fading = 0;
    while (game.find(id) && fading < 20) {
      h.step();
      ++fading;
      // The drop may vanish during the step, so its position is read only while the id still
      // resolves.
      if (game.find(id)) {
        EXPECT_DOUBLE_EQ(d.x, x);
        EXPECT_DOUBLE_EQ(d.y, y);
      }
    }
    EXPECT_NEAR(fading, 10, 1);
  }
}

TEST_F(DeathEffects, ATrailDabShrinksAwayByItsSize) {
  // The lifetimes match a loss of 0.1 of scale a frame: 0.3 lasts 3 frames, 0.8 lasts 8.
  for (const auto& [scale, frames] : {std::pair{0.3, 3}, std::pair{0.8, 8}}) {
    auto& dab = game.create<o_enemy_blood_follow>(50, 50, "Bullets");
    dab.xscale = dab.yscale = scale;
    const rt::InstanceId id = dab.id();
    int lived = 0;
    while (game.find(id) && lived < 20) {
      h.step();
      ++lived;
    }
    EXPECT_EQ(lived, frames) << scale;
  }
}

TEST_F(DeathEffects, ACorpseThrownRightSpinsClockwiseAndKeepsItsMirror) {
  auto& corpse = game.create<o_enemy_dead_corpse>(200, 200, "Effects");
  corpse.sprite = game.sprites.find("s_player");
  corpse.xscale = -1;
  corpse.set_motion(3, -8);
  h.step(5);
  EXPECT_LT(corpse.angle, 0);  // clockwise on screen
  EXPECT_DOUBLE_EQ(corpse.xscale, -1);
  const rt::InstanceId id = corpse.id();
  h.step(200);
  EXPECT_EQ(game.find(id), nullptr);  // fallen out below the room
}

TEST_F(DeathEffects, AnExplosionThrowsItsFanOfSparksOnlyOnDesktop) {
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile);
    game.global.runs_on_mobile = mobile;
    // The sparks of the desktop pass would otherwise be counted in the mobile pass, which expects
    // none.
    game.each<o_spark>([](o_spark& s) { s.destroy(); });
    auto& boom = game.create<o_enemy_explosion>(100, 100, "Bullets");
    const rt::InstanceId id = boom.id();
    int frames = 0;
    while (game.find(id) && frames < 100) {
      h.step();
      ++frames;
    }
    ASSERT_EQ(game.find(id), nullptr);
    int sparks = 0;
    game.each<o_spark>([&](o_spark& s) {
      ++sparks;
      EXPECT_EQ(s.col_head, 255);
      EXPECT_EQ(s.col_tail, 4235519);
    });
    EXPECT_EQ(sparks, mobile ? 0 : 5);
  }
}

TEST_F(DeathEffects, ATumblingBodyTalksOnlyWithAText) {
  auto& quiet = game.create<o_enemy_dead_effect>(100, 100, "Effects");
  h.step(3);
  EXPECT_EQ(quiet.my_textbox, rt::noone);
  EXPECT_EQ(game.count<o_textbox_bubble>(), 0);
  EXPECT_NE(quiet.ang, 0);
  // A negative product means opposite signs, so the check holds whichever way the body happens to
  // fly.
  EXPECT_LT(quiet.ang * quiet.hspeed(), 0);  // it turns against its flight

  auto& talker = game.create<o_enemy_dead_effect>(300, 100, "Effects");
  // The text is set after creation, so the bubble can only appear once a frame has run.
  talker.my_text = "ouch";
  h.step();
  auto* bubble = game.find_as<o_textbox_bubble>(talker.my_textbox);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->my_text.at(0), "ouch");
  h.step(3);
  // Three more frames must reuse the same bubble rather than open one per frame; the quiet body
  // still adds none.
  EXPECT_EQ(game.count<o_textbox_bubble>(), 1);
  const double bubble_w = game.sprites.get(game.sprites.find("s_textbox_bubble"))->width;
  // It follows the body: placed in the body's frame event, before the body's motion.
  EXPECT_DOUBLE_EQ(bubble->my_position[0].at(0), talker.xprevious - bubble_w / 2);
}

}  // namespace
