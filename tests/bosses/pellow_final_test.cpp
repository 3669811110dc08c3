#include "bosses/pellow_final.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bosses/boss_twin.hpp"
#include "bosses/final_fight.hpp"
#include "bosses/final_fight_arena.hpp"
#include "bosses/pellow_letters.hpp"
#include "core/player_stats.hpp"
#include "world/fire_hazards.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"
#include "world/world_room.hpp"

namespace {

using Pellow = o_boss_pellow3;
constexpr double floor_top = 320;

class PellowFinal : public test::WorldRoom {
 protected:
  PellowFinal() : pool(make<o_boss_twin>(0, 0)) {
    pool.max_hp = pool.hp = 600;
    pool.phase = 1;
    // A floor across the room and a wall at each end.
    solid(0, floor_top, 60, 4);
    solid(0, 0, 1, 20);
    solid(944, 0, 1, 20);
  }
  o_solid& solid(double x, double y, double columns, double rows, std::string_view layer = "Instances") {
    auto& s = make<o_solid>(x, y, layer);
    s.xscale = columns;
    s.yscale = rows;
    return s;
  }
  // Pellow standing on the floor in `state`, its attack timer off.
  Pellow& standing(double x, int state = PellowBody::state_walk) {
    Pellow& b = make<Pellow>(x, floor_top - 21, "Enemies");
    b.state = state;
    b.timer[PellowBody::timer_attack] = -1;
    h.step();
    return b;
  }
  o_player& standing_player(double x) { return player(x, floor_top - 12, o_player::state_walk); }
  template <typename F>
  int step_until(F done, int most = 3000) {
    int n = 0;
    for (; n < most && !done(); ++n) h.step();
    return n;
  }
  int hurt_sounds() const { return started("a_pellow_hurt0") + started("a_pellow_hurt1") + started("a_pellow_hurt2"); }

  o_boss_twin& pool;
};

// Hits go to the pool in every state but the arrival, where the bullet is still used up and the
// hurt sound still plays, but nothing is lost or earned and nothing flashes.
TEST_F(PellowFinal, HitsGoToThePoolExceptDuringTheArrival) {
  o_player& p = standing_player(100);
  p.stamina_ability_add = 1;
  make<o_player_stats>(0, 0);
  Pellow& b = standing(480);
  struct Case {
    const char* name;
    int state;
    bool costs;
  } cases[] = {{"arrival", PellowBody::state_intro, false},
               {"walk", PellowBody::state_walk, true},
               {"leaving", Pellow::state_change, true},
               {"waiting above", o_boss_parent::waiting, true},
               {"swallow", Pellow::state_swallow, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.state = c.state;
    b.x = 480;
    b.y = floor_top - 21;
    b.timer[o_boss_parent::timer_flash] = -1;
    pool.hp = 500;
    p.stamina = 0;
    const int sounds = hurt_sounds();
    auto& bullet = still_bullet(b.x, b.y, 7);
    const rt::InstanceId shot = bullet.id();
    b.on_player_bullet(bullet);
    EXPECT_FALSE(game.find(shot));
    EXPECT_EQ(hurt_sounds(), sounds + 1);
    EXPECT_DOUBLE_EQ(pool.hp, c.costs ? 493 : 500);
    EXPECT_EQ(p.stamina > 0, c.costs);
    EXPECT_EQ(b.timer[o_boss_parent::timer_flash] > 0, c.costs);
    EXPECT_DOUBLE_EQ(b.hp, Pellow::own_hp);
  }
}

// Three picks in eight start a combo of 1 to 4 jumps, two a swallow, three a bobbing 12 px up.
TEST_F(PellowFinal, ThePickStartsAComboASwallowOrABobbing) {
  standing_player(100);
  Pellow& b = standing(480);
  int combos = 0, swallows = 0, bobs = 0;
  for (int i = 0; i < 400; ++i) {
    b.state = PellowBody::state_walk;
    b.y = floor_top - 21;
    b.count = 77;
    b.on_timer(PellowBody::timer_attack);
    if (b.state == PellowBody::state_jump_prepare) {
      ++combos;
      EXPECT_GE(b.jumps, 1);
      EXPECT_LE(b.jumps, 4);
    } else if (b.state == Pellow::state_swallow) {
      ++swallows;
      EXPECT_EQ(b.sprite, game.sprites.find("s_boss_pellow_swallow_final"));
    } else {
      ASSERT_EQ(b.state, Pellow::state_dash_prepare);
      ++bobs;
      EXPECT_DOUBLE_EQ(b.y, floor_top - 21 - 12);
      EXPECT_DOUBLE_EQ(b.count, 0);
    }
  }
  EXPECT_NEAR(combos / 400.0, 3 / 8.0, 0.08);
  EXPECT_NEAR(swallows / 400.0, 2 / 8.0, 0.08);
  EXPECT_NEAR(bobs / 400.0, 3 / 8.0, 0.08);
}

// Past its share of the pool a pick arms the next arena change and leaves, one phase at a time;
// a combo pick at a wall, which would retry next frame, is cancelled then.
TEST_F(PellowFinal, APickPastTheShareArmsTheArenaAndLeaves) {
  standing_player(100);
  o_spike_hidden& spikes = make<o_spike_hidden>(200, 300);
  o_platform_final& platform = make<o_platform_final>(480, 200);
  Pellow& b = standing(40);  // against the left wall: a combo pick would retry
  struct Case {
    const char* name;
    double phase, hp;
    bool leaves;
    double spikes_timer, platform_timer;
  } cases[] = {{"phase 1 above 3/5", 1, 361, false, -1, -1}, {"phase 1 below 3/5", 1, 359, true, 300, -1},
               {"phase 3 above 1/5", 3, 121, false, -1, -1}, {"phase 3 below 1/5", 3, 119, true, -1, 210},
               {"phase 2 is the sun's", 2, 10, false, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 40; ++i) {
      pool.hp = c.hp;
      pool.phase = c.phase;
      spikes.timer[o_spike_hidden::timer_return] = -1;
      platform.timer[o_platform_final::timer_sink] = -1;
      b.state = PellowBody::state_walk;
      b.x = 40;
      b.y = floor_top - 21;
      b.timer[PellowBody::timer_attack] = -1;
      b.on_timer(PellowBody::timer_attack);
      EXPECT_DOUBLE_EQ(pool.phase, c.leaves ? c.phase + 1 : c.phase);
      EXPECT_DOUBLE_EQ(spikes.timer[o_spike_hidden::timer_return], c.spikes_timer);
      EXPECT_DOUBLE_EQ(platform.timer[o_platform_final::timer_sink], c.platform_timer);
      if (c.leaves) {
        EXPECT_EQ(b.state, Pellow::state_change);
        EXPECT_LE(b.timer[PellowBody::timer_attack], 0);
      }
    }
  }
}

// The landing arms timer 1; timer 1 starts the arrival counting from 0 whatever the exit left
// in `count`; at 60 the bar and the HUD come back and the first attack is 2.5 to 3.2 s away.
TEST_F(PellowFinal, TheArrivalCountsFromZeroAndShowsTheBar) {
  standing_player(100);
  Pellow& b = standing(480, o_boss_parent::waiting);
  for (double left_count : {0.0, 400.0}) {
    SCOPED_TRACE(left_count);
    pool.can_draw_health = false;
    game.global.ui_off = true;
    b.count = left_count;
    b.state = Pellow::state_fall;
    b.timer[PellowBody::timer_landed] = 1;
    h.step();
    ASSERT_EQ(b.state, PellowBody::state_intro);  // the timer's frame is the arrival's first
    EXPECT_DOUBLE_EQ(b.count, 1);
    h.step(58);
    EXPECT_EQ(b.state, PellowBody::state_intro);
    EXPECT_FALSE(pool.can_draw_health);
    h.step();
    EXPECT_EQ(b.state, PellowBody::state_walk);
    EXPECT_TRUE(pool.can_draw_health);
    EXPECT_FALSE(game.global.ui_off);
    EXPECT_GE(b.timer[PellowBody::timer_attack], 150 - 1);
    EXPECT_LE(b.timer[PellowBody::timer_attack], 192);
    EXPECT_DOUBLE_EQ(b.count, 0);
  }
}

// A jump with jumps left may hover: it rises 50 px, then slams at 25 (17.5 on mobile) into a
// 1.75 blast and crouches for the next jump. The last jump of a combo never hovers.
TEST_F(PellowFinal, AJumpMayHoverAndSlamButTheLastNeverDoes) {
  standing_player(100);
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile);
    game.global.runs_on_mobile = mobile;
    Pellow& b = standing(480);
    // The last jump: falling from high up with no jumps left, it lands without hovering.
    b.state = PellowBody::state_jump;
    b.jumps = 0;
    b.y = 100;
    b.set_vspeed(1);
    b.gravity = 0.17;
    b.hsp = 0;
    step_until([&] { return b.state != PellowBody::state_jump; });
    EXPECT_EQ(b.state, PellowBody::state_walk);

    // With jumps left, every first top of a jump decides once.
    int hovers = 0;
    for (int i = 0; i < 40; ++i) {
      b.state = PellowBody::state_jump;
      b.jumps = 2;
      b.jump_choice = -1;
      b.y = 100;
      b.set_vspeed(-0.2);
      b.gravity = 0;
      b.hsp = 0;
      h.step();
      if (b.state == Pellow::state_fall_flat_prepare) ++hovers;
      EXPECT_NE(b.jump_choice, -1);
    }
    EXPECT_GT(hovers, 5);
    EXPECT_LT(hovers, 35);

    b.state = Pellow::state_fall_flat_prepare;
    b.y = b.y_before = 200;
    b.jumps = 2;
    const int blasts = game.count<o_fire_barrel_explosion>();
    step_until([&] { return b.state != Pellow::state_fall_flat_prepare; });
    EXPECT_LE(b.y, 200 - 49);
    EXPECT_GT(b.y, 200 - 50);
    ASSERT_EQ(b.state, Pellow::state_fall_flat);
    EXPECT_DOUBLE_EQ(b.dash_spd, mobile ? 17.5 : 25);
    step_until([&] { return b.state != Pellow::state_fall_flat; });
    EXPECT_EQ(b.state, PellowBody::state_jump_prepare);
    EXPECT_DOUBLE_EQ(b.jumps, 1);
    EXPECT_EQ(game.count<o_fire_barrel_explosion>(), blasts + 1);
    const auto* blast = game.first<o_fire_barrel_explosion>();
    ASSERT_NE(blast, nullptr);
    EXPECT_DOUBLE_EQ(blast->target_scale, 1.75);
    EXPECT_TRUE(game.exists<o_player_shade_effect>());
    b.remove_without_event();
  }
  game.global.runs_on_mobile = false;
}

// The swallow sends a letter every 9 frames for 3 s without pulling the player, and spits at
// 390; the spit ends past 180 frames in a rain at speed 3.
TEST_F(PellowFinal, TheSwallowPullsNoPlayerAndEndsInASpitAndARain) {
  o_player& p = player(200, 100);  // in the air
  Pellow& b = standing(600, Pellow::state_swallow);
  b.count = 0;
  b.state = Pellow::state_swallow;
  const int letters = started("a_fish_plop");
  step_until([&] { return b.count >= 179; });
  EXPECT_DOUBLE_EQ(p.speed(), 0);
  EXPECT_EQ(started("a_fish_plop") - letters, 19);  // frames 9, 18 ... 171
  step_until([&] { return b.state != Pellow::state_swallow; });
  EXPECT_EQ(b.state, Pellow::state_spit);
  EXPECT_EQ(started("a_pellow_scream"), 1);
  h.step(180);
  EXPECT_EQ(b.state, Pellow::state_spit);
  EXPECT_FALSE(game.exists<o_boss_pellow_fly_spawner>());
  h.step();
  EXPECT_EQ(b.state, PellowBody::state_walk);
  const auto* rain = game.first<o_boss_pellow_fly_spawner>();
  ASSERT_NE(rain, nullptr);
  EXPECT_DOUBLE_EQ(rain->spd, 3);
}

// The bobbing runs between 146 and 286 as many times as `dash_amount` says, then dashes at 15
// (10.5 on mobile) toward the player, recoils off the wall and walks again.
TEST_F(PellowFinal, TheBobbingEndsInADashThatRecoilsOffTheWall) {
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile);
    game.global.runs_on_mobile = mobile;
    o_player& p = standing_player(100);
    for (int amount : {2, 3}) {
      SCOPED_TRACE(amount);
      Pellow& b = standing(480);
      b.state = Pellow::state_dash_prepare;
      b.count = 0;
      b.dash_amount = amount;
      double top = b.y, bottom = b.y;
      step_until([&] {
        top = std::min(top, b.y);
        bottom = std::max(bottom, b.y);
        return b.state != Pellow::state_dash_prepare;
      });
      ASSERT_EQ(b.state, Pellow::state_dash);
      EXPECT_LE(top, 146 + 7);
      EXPECT_GT(top, 146);
      EXPECT_GE(b.dash_amount, 2);
      EXPECT_LE(b.dash_amount, 5);
      EXPECT_DOUBLE_EQ(b.dash_spd, mobile ? -10.5 : -15);
      // An even number of bobs ends low, an odd one high.
      if (amount % 2 == 0) {
        EXPECT_GE(b.y, 286 - 7);
      } else {
        EXPECT_LE(b.y, 146 + 7);
      }
      h.step(24);
      EXPECT_EQ(b.sprite, game.sprites.find("s_boss_pellow_dash_prepare_final"));
      h.step();
      EXPECT_EQ(b.sprite, game.sprites.find("s_boss_pellow_dash_final"));
      step_until([&] { return b.state != Pellow::state_dash; });
      EXPECT_EQ(b.state, Pellow::state_dash_back);
      EXPECT_LT(b.x, 200);
      step_until([&] { return b.state != Pellow::state_dash_back; });
      EXPECT_EQ(b.state, PellowBody::state_walk);
      EXPECT_TRUE(b.overlaps_at<o_solid_baby>(0, 4));
      EXPECT_GT(b.timer[PellowBody::timer_attack], 0);
      b.remove_without_event();
    }
    p.remove_without_event();
  }
  game.global.runs_on_mobile = false;
}

// The wall leaves at creation (layer to -256, its solids to -500) and slides back 1 px a frame
// in phase 4 only, its solids with it, up to where the layer was.
TEST_F(PellowFinal, TheWallLeavesAtCreationAndSlidesBackInPhaseFour) {
  o_solid& wall = solid(900, 0, 2, 20, "wall");
  wall.can_be_destroyed = true;
  o_solid& floor_piece = solid(300, 200, 2, 1);
  game.layer("wall")->x_offset = 40;
  Pellow& b = make<Pellow>(480, -96, "Enemies");
  EXPECT_DOUBLE_EQ(b.wall_x, 40);
  EXPECT_DOUBLE_EQ(game.layer("wall")->x_offset, -256);
  EXPECT_DOUBLE_EQ(wall.x, -500);
  EXPECT_DOUBLE_EQ(floor_piece.x, 300);
  pool.phase = 3;
  h.step(10);
  EXPECT_DOUBLE_EQ(game.layer("wall")->x_offset, -256);
  EXPECT_DOUBLE_EQ(wall.x, -500);
  pool.phase = 4;
  h.step();
  EXPECT_DOUBLE_EQ(game.layer("wall")->x_offset, -255);
  EXPECT_DOUBLE_EQ(wall.x, -255);
  h.step(400);
  EXPECT_DOUBLE_EQ(game.layer("wall")->x_offset, 40);
  EXPECT_DOUBLE_EQ(wall.x, 40);
  EXPECT_DOUBLE_EQ(floor_piece.x, 300);
}

// The exit: a crouch of 72 frames, the jump at 6.5 up to y -96, then the background sun goes up.
TEST_F(PellowFinal, TheExitCrouchesJumpsAndHandsOverAtTheTop) {
  standing_player(100);
  o_sun_final& sun = make<o_sun_final>(320, 96);
  Pellow& b = standing(480, Pellow::state_change);
  b.count = 0;
  h.step(72);
  EXPECT_EQ(b.sprite, game.sprites.find("s_boss_pellow_jump_prepare_final"));
  EXPECT_DOUBLE_EQ(b.vspeed(), 0);
  h.step();
  EXPECT_EQ(b.sprite, game.sprites.find("s_boss_pellow_jump_final"));
  EXPECT_NEAR(b.vspeed(), -6.5, 0.002);  // gravity 0.001 already on it
  EXPECT_EQ(started("a_hunter_jump"), 1);
  step_until([&] { return b.state != Pellow::state_change; });
  EXPECT_EQ(b.state, o_boss_parent::waiting);
  EXPECT_LE(b.y, -96);
  EXPECT_EQ(sun.state, o_sun_final::state_move_up);
  EXPECT_EQ(started("a_hunter_jump"), 1);
}

}  // namespace
