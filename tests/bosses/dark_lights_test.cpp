#include "bosses/dark_lights.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/quessa/quessa_set_pieces.hpp"
#include "enemies/flyers.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/shields_summon.hpp"
#include "world/fire_hazards.hpp"
#include "../world/world_room.hpp"

namespace {

class Darkness : public test::WorldRoom {
 protected:
  // The hole at a point, or none.
  static const LightDisc* disc_at(const std::vector<LightDisc>& discs, double x, double y) {
    for (const LightDisc& d : discs) {
      if (d.x == x && d.y == y) return &d;
    }
    return nullptr;
  }
  std::vector<rt::DrawCmd> surface_draws(rt::SurfaceId surf) const {
    std::vector<rt::DrawCmd> found;
    for (const rt::DrawCmd& c : game.draw.commands()) {
      if (c.target == rt::Target::surface && c.target_surface == surf) found.push_back(c);
    }
    return found;
  }
  int world_surface_draws() const {
    int n = 0;
    for (const rt::DrawCmd& c : draws()) n += c.kind == rt::DrawKind::surface ? 1 : 0;
    return n;
  }
};

// Once lit, the held darkness fades 0.05 a frame: full to clear in 20 frames, then stays
// clear. Its timer 0, re-armed every frame of an attack, lights it 600 frames after the last.
TEST_F(Darkness, TheHeldDarknessFadesOnceLitAndItsTimerHoldsItDark) {
  auto& dark = make<o_dark_light>(0, 0);
  EXPECT_EQ(dark.depth, -999);
  h.step(30);
  EXPECT_DOUBLE_EQ(dark.fog_alpha, 1);
  dark.light_up = true;
  h.step(19);
  EXPECT_GT(dark.fog_alpha, 0.01);
  h.step();
  EXPECT_NEAR(dark.fog_alpha, 0, 1e-9);
  h.step(10);
  EXPECT_NEAR(dark.fog_alpha, 0, 1e-9);

  auto& attacked = make<o_dark_light>(0, 0);
  for (int i = 0; i < 50; ++i) {
    h.step();
    attacked.timer[o_dark_light::timer_light_up] = 600;  // in the attack's frame
  }
  h.step(599);
  EXPECT_FALSE(attacked.light_up);
  EXPECT_DOUBLE_EQ(attacked.fog_alpha, 1);
  h.step();
  EXPECT_TRUE(attacked.light_up);
  EXPECT_LT(attacked.fog_alpha, 1);
}

// The cycling darkness peaks (its timer reads 0) 600 frames after creation whatever the room
// sets, then every `time_to_shine` + 14 frames; it is lit about 0 when a spell starts and full
// again before the next peak.
TEST_F(Darkness, TheCyclingDarknessPeaksOnItsSpellsAndComesBackLit) {
  auto& dark = make<o_dark_light_final>(0, 0);
  dark.time_to_shine = 240;  // as a room's settings, after creation
  std::vector<int> peaks;
  double lowest_after_first = 1;
  for (int frame = 1; frame <= 1200; ++frame) {
    h.step();
    if (dark.timer[o_dark_light_final::timer_spell] == 0) {
      peaks.push_back(frame);
      EXPECT_GE(dark.fog_alpha, 1 - 1e-9) << frame;
    }
    if (!peaks.empty()) lowest_after_first = std::min(lowest_after_first, dark.fog_alpha);
  }
  EXPECT_EQ(peaks, (std::vector<int>{600, 854, 1108}));
  EXPECT_LT(lowest_after_first, 0);  // one step past clear, drawn as clear
  EXPECT_GT(lowest_after_first, -0.08);
}

TEST_F(Darkness, TheBlackoutRisesOverTheLastFramesOfASpell) {
  struct Case {
    double timer_left, alpha;
  };
  for (const Case& c : {Case{30, 0}, Case{12, 0}, Case{6, 0.5}, Case{0, 1}, Case{-1, 1}}) {
    EXPECT_DOUBLE_EQ(dark_blackout_alpha(c.timer_left, 12), c.alpha) << c.timer_left;
  }
}

// Each light's hole in each overlay, with the flicker within 2 % where it flickers.
TEST_F(Darkness, EveryLightCutsItsOwnHoleInEachOverlay) {
  const rt::SpriteId wide = game.sprites.find("s_enemy_test_dummy");  // 20 px
  const double w = 20;
  player(100, 100);
  auto& lit = make<o_enemy_test_dummy>(200, 100, "Enemies");
  lit.c_size = 2;
  auto& unlit = make<o_enemy_test_dummy>(220, 100, "Enemies");
  unlit.c_size = 0;
  auto& mirrored = make<o_enemy_test_dummy>(240, 100, "Enemies");
  mirrored.xscale = -1;
  auto& bird = make<o_enemy_angry_bird>(300, 100, "Enemies");
  bird.c_size = 64;
  bird.face = game.sprites.find("s_enemy_angry_bird_face_off");
  auto& big = make<o_boss_quessa_bird_big>(320, 100, "Enemies");
  big.sprite = wide;
  big.xscale = 1;
  big.c_size = 50;
  auto& shot = still_bullet(400, 100, 1);
  shot.sprite = wide;
  auto& fire = still_bullet<o_bullet_fire>(420, 100);
  fire.sprite = wide;
  auto& barrel = make<o_fire_barrel>(500, 100);
  barrel.sprite = wide;
  auto& vent = make<o_fire_ground>(510, 100);
  vent.sprite = wide;
  auto& blast = make<o_fire_barrel_explosion>(520, 100, "Effects");
  blast.sprite = wide;
  blast.xscale = 1;  // grown
  auto& metal = make<o_metal_block>(540, 100);
  metal.sprite = wide;
  metal.hot = 10;
  auto& summon = make<o_vandrix_attack>(600, 100);
  summon.sprite = wide;
  auto& final_bird = make<o_quessa_bird_final>(700, 100);
  final_bird.sprite = wide;
  auto& boss = make<o_boss_quessa_bird>(720, 100, "Enemies");
  boss.sprite = wide;
  const double summon_y = 100 - game.sprites.get(wide)->height / 3.0;

  struct Case {
    double x, y;
    double held, cycling;  // radius, or -1: no hole
    bool flickers_held, flickers_cycling;
  };
  const std::vector<Case> cases = {
      {100, 100, 96, 64, false, false},
      {200, 100, 1.3 * w * 2, 1.3 * w, true, true},
      {220, 100, 0, 1.3 * w, false, true},
      {240, 100, 1.3 * w, 1.3 * w, true, true},
      {300, 100, 64, 64, false, false},  // its face is off
      {320, 100, 50, 1.3 * w, false, true},
      {400, 100, 1.3 * w, 1.3 * w, true, true},
      {420, 100, 1.3 * w * 3.5, 1.3 * w * 3, true, true},
      {500, 100, 1.3 * w, 1.3 * w, false, false},
      {510, 100, 1.3 * w, 1.3 * w, false, false},
      {520, 100, 1.3 * w, 1.3 * w, false, false},
      {540, 100, 1.3 * w + 20, 1.3 * w + 20, false, false},
      {600, summon_y, 1.3 * w, 1.3 * w, false, false},
      {700, 100, 5 * w, -1, false, false},
      {720, 100, 1.3 * w, -1, false, false},
  };
  for (DarkKind kind : {DarkKind::held, DarkKind::cycling}) {
    const bool held = kind == DarkKind::held;
    const std::vector<LightDisc> discs = dark_light_discs(game, kind);
    for (const Case& c : cases) {
      const double radius = held ? c.held : c.cycling;
      const LightDisc* d = disc_at(discs, c.x, c.y);
      if (radius < 0) {
        EXPECT_EQ(d, nullptr) << c.x;
        continue;
      }
      ASSERT_NE(d, nullptr) << c.x << (held ? " held" : " cycling");
      const double spread = (held ? c.flickers_held : c.flickers_cycling) ? 0.02 * radius + 1e-9 : 1e-9;
      EXPECT_NEAR(d->radius, radius, spread) << c.x << (held ? " held" : " cycling");
    }
  }
}

// The angry bird's hole flickers in the cycling overlay only while it homes in, lit.
TEST_F(Darkness, TheAngryBirdFlickersInTheCyclingDarkOnlyWhileLit) {
  auto& bird = make<o_enemy_angry_bird>(300, 100, "Enemies");
  bird.c_size = 64;
  bird.face = game.sprites.find("s_enemy_angry_bird_face_on");
  ASSERT_TRUE(bird.face_lit());
  bool flickered = false;
  for (int i = 0; i < 20; ++i) {
    const auto discs = dark_light_discs(game, DarkKind::cycling);
    const LightDisc* d = disc_at(discs, 300, 100);
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->radius, 64, 64 * 0.02 + 1e-9);
    flickered |= d->radius != 64;
    EXPECT_DOUBLE_EQ(disc_at(dark_light_discs(game, DarkKind::held), 300, 100)->radius, 64);
  }
  EXPECT_TRUE(flickered);
}

// Drawn: the surface cleared at the clamped opacity, a subtractive white-to-black disc per
// light, the surface on the room's origin, and in the cycling overlay the blackout over all.
// Once the renderer has lost the surface only the blackout is left.
TEST_F(Darkness, TheDarknessIsDrawnWithHolesAndALostSurfaceLeavesOnlyTheBlackout) {
  player(100, 100);
  auto& dark = make<o_dark_light_final>(0, 0);
  for (const double fog : {1.004, -0.04}) {
    dark.fog_alpha = fog;
    dark.timer[o_dark_light_final::timer_spell] = 400;
    h.step();
    const std::vector<rt::DrawCmd> cmds = surface_draws(dark.surf);
    ASSERT_GE(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, rt::DrawKind::clear);
    EXPECT_NEAR(cmds[0].alpha, std::clamp(fog + 0.0075 * (fog < 1), 0.0, 1.0), 1e-9);
    const rt::DrawCmd& hole = cmds[1];
    EXPECT_EQ(hole.kind, rt::DrawKind::circle);
    EXPECT_EQ(hole.blend, rt::Blend::subtract);
    EXPECT_EQ(hole.color, rt::c_white);
    EXPECT_EQ(hole.rim_color, rt::c_black);
    EXPECT_EQ(hole.alpha, 1);
    EXPECT_EQ(hole.rim_alpha, 0);
    EXPECT_DOUBLE_EQ(hole.radius, 64);
    EXPECT_EQ(world_surface_draws(), 1);
  }
  dark.timer[o_dark_light_final::timer_spell] = -1;  // the blackout at full
  game.draw.surface_free(dark.surf);                 // as a renderer that lost it
  h.step();
  EXPECT_TRUE(surface_draws(dark.surf).empty());
  EXPECT_EQ(world_surface_draws(), 0);
  bool blackout = false;
  for (const rt::DrawCmd& c : draws()) {
    blackout |= c.kind == rt::DrawKind::rect && c.color == rt::c_black && c.alpha == 1 && c.x2 == room_width;
  }
  EXPECT_TRUE(blackout);
}

TEST_F(Darkness, EachOverlayFreesItsSurfaceAtRoomEnd) {
  const rt::SurfaceId held = make<o_dark_light>(0, 0).surf;
  const rt::SurfaceId cycling = make<o_dark_light_final>(0, 0).surf;
  ASSERT_TRUE(game.draw.surface_exists(held));
  ASSERT_TRUE(game.draw.surface_exists(cycling));
  EXPECT_EQ(game.draw.surface_info(held)->width, room_width);
  EXPECT_EQ(game.draw.surface_info(held)->height, room_height);
  game.rooms.add(room("rm_test_next"));
  enter("rm_test_next");
  EXPECT_FALSE(game.draw.surface_exists(held));
  EXPECT_FALSE(game.draw.surface_exists(cycling));
}

}  // namespace
