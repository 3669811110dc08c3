#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ability_room.hpp"
#include "core/save_system.hpp"
#include "enemies/gallery_enemies.hpp"
#include "gun_room.hpp"
#include "player/shields_summon.hpp"

namespace {

using namespace abilities;
using test::AbilityRoom;
using test::stand_y;

constexpr int key_dash = rt::vk::shift;
constexpr int key_jump = rt::vk::space;

// Each ability that acts in one frame: what it costs, what it does, and the state it hands
// back. The press frame turns the state to 11; the next frame runs the ability.
TEST(Abilities, EachOneFrameAbilityByItsCostAndEffect) {
  struct Case {
    const char* name;
    int ability;
    double hp;
    bool hurt;
    double bar_short;  // how much the bar lacks at the press
    // Expected:
    bool bar_spent;
    double hp_after;
    double hurt_timer;  // -1: not armed
    int shields, shots, figures;
    bool heals;  // heal particles appear
  } cases[] = {
      {"big shot", big_shot, 100, false, 0, true, 100, -1, 0, 1, 0, false},
      {"big shot, bar one short", big_shot, 100, false, 1, false, 100, -1, 0, 0, 0, false},
      {"heal", heal, 50, false, 0, true, 72, -1, 0, 0, 0, true},
      {"heal, capped", heal, 90, false, 0, true, 100, -1, 0, 0, 0, true},
      {"heal at full hp", heal, 100, false, 0, false, 100, -1, 0, 0, 0, false},
      {"invulnerability", invincible, 100, false, 0, true, 100, 450, 0, 0, 0, false},
      {"invulnerability while immune", invincible, 100, true, 0, false, 100, -1, 0, 0, 0, false},
      {"shields", shield, 100, false, 0, true, 100, -1, 2, 0, 0, false},
      {"summon", vandrix, 100, false, 0, true, 100, -1, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AbilityRoom r;
    o_player& p = r.start_with(c.ability);
    p.hp = c.hp;
    p.hurt = c.hurt;
    p.stamina = p.max_stamina - c.bar_short;
    r.use();
    EXPECT_EQ(p.state, c.bar_short > 0 ? o_player::state_idle : o_player::state_ability);
    r.step();
    EXPECT_EQ(p.state, o_player::state_idle);
    EXPECT_DOUBLE_EQ(p.stamina, c.bar_spent ? 0 : p.max_stamina - c.bar_short);
    EXPECT_DOUBLE_EQ(p.hp, c.hp_after);
    EXPECT_EQ(p.hurt, c.hurt || c.hurt_timer > 0);
    EXPECT_DOUBLE_EQ(p.timer[o_player::timer_hurt], c.hurt_timer);
    EXPECT_EQ(r.game.count<o_shield_player>(), c.shields);
    EXPECT_EQ(r.game.count<o_bullet_big_shot>(), c.shots);
    EXPECT_EQ(r.game.count<o_vandrix_reaction>(), c.figures);
    const int particles = r.game.count<o_player_hp_effect>();
    if (c.heals) {
      EXPECT_GE(particles, 10);
      EXPECT_LE(particles, 15);
    } else {
      EXPECT_EQ(particles, 0);
    }
    EXPECT_DOUBLE_EQ(p.hsp, 0);
  }
}

// A heal particle flies as sent, holds for 30 to 60 frames, then fades out by a tenth a frame.
TEST(Abilities, AHealParticleFliesHoldsThenFades) {
  AbilityRoom r;
  r.start_with(heal);
  auto& particle = r.game.create<o_player_hp_effect>(100, 100, "Effects");
  const rt::InstanceId id = particle.id();
  particle.set_direction(0);
  particle.set_speed(2);
  const double hold = particle.timer[o_player_hp_effect::timer_fade];
  EXPECT_GE(hold, 30);
  EXPECT_LE(hold, 60);
  int frames = 0;
  while (r.game.find(id) && frames < 200) {
    r.step();
    ++frames;
    if (r.game.find(id) && particle.timer[o_player_hp_effect::timer_fade] > 0) {
      EXPECT_DOUBLE_EQ(particle.alpha, 1);
      EXPECT_DOUBLE_EQ(particle.x, 100 + 2 * frames);
    }
  }
  EXPECT_GE(frames, static_cast<int>(std::ceil(hold)) + 10);
  EXPECT_LE(frames, static_cast<int>(std::ceil(hold)) + 11);
}

// The check runs only in idle, walk, jump and wall climb; it marks the first use, so the mark
// shows that it ran whatever state the frame ends in.
TEST(Abilities, OnlyTheIdleWalkJumpAndWallClimbStatesStartOne) {
  struct Case {
    int state;
    bool checks;
  } cases[] = {{0, true},  {1, true},  {2, true},   {3, false},  {4, false},  {6, false},
               {7, false}, {8, false}, {9, true},   {12, false}, {13, false}, {14, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    AbilityRoom r;
    o_player& p = r.start_with(big_shot);
    p.state = c.state;
    r.use();
    EXPECT_EQ(r.stats().ability_used, c.checks);
    EXPECT_DOUBLE_EQ(p.state_before, c.checks ? c.state : 0);
  }
}

TEST(Abilities, TheFirstUseIsSavedEvenWhenALaterStepOfTheFrameCancelsIt) {
  AbilityRoom r;
  o_player& p = r.start_with(big_shot);
  const std::string& key = r.stats().key_ability_used;
  // A bar one short: no use, no mark.
  p.stamina = p.max_stamina - 1;
  r.use();
  EXPECT_FALSE(r.stats().ability_used);
  // Full, with a direction held: the idle state turns into walking after the check.
  p.stamina = p.max_stamina;
  r.hold(rt::vk::right);
  r.use();
  EXPECT_EQ(p.state, o_player::state_walk);
  r.step();
  EXPECT_EQ(r.game.count<o_bullet_big_shot>(), 0);
  EXPECT_DOUBLE_EQ(p.stamina, p.max_stamina);
  EXPECT_TRUE(r.stats().ability_used);
  EXPECT_TRUE(main_save_map(r.game).get_bool(key, false));
  const auto on_disk = r.h.saves.read_save("Save_data1.sav");
  ASSERT_TRUE(on_disk.has_value());
  EXPECT_TRUE(on_disk->get_bool(key, false));
}

// A kill pays max_hp × (1 + 0.14 × level) × the equipped ability's factor; the bar holds no more
// than its size.
TEST(StaminaRefill, AKillPaysByTheLevelAndTheEquippedFactor) {
  struct Case {
    int ability;
    double level;
    double max_hp;
    double gain;
  } cases[] = {{big_shot, 0, 10, 10}, {heal, 0, 10, 6},     {invincible, 0, 10, 8}, {shield, 0, 10, 20},
               {hover, 0, 10, 7.5},   {vandrix, 0, 10, 8},  {big_shot, 3, 10, 14.2}, {shield, 2, 10, 25.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ability * 10 + c.level);
    AbilityRoom r;
    o_player& p = r.start_with(c.ability);
    r.stats().stamina_level = c.level;
    auto& enemy = r.game.create<o_enemy_test_dummy>(500, stand_y, "Instances");
    r.step();
    enemy.max_hp = c.max_hp;
    enemy.hp = 0;
    p.stamina = 0;
    r.step();
    EXPECT_NEAR(p.stamina, c.gain, 1e-9);
  }
  AbilityRoom r;
  o_player& p = r.start_with(shield);
  auto& enemy = r.game.create<o_enemy_test_dummy>(500, stand_y, "Instances");
  r.step();
  enemy.max_hp = 30;
  enemy.hp = 0;
  p.stamina = p.max_stamina - 5;
  r.step(2);
  EXPECT_DOUBLE_EQ(p.stamina, p.max_stamina);
}

// The shot kills the weak enemies in its way while its damage lasts, each costing it that
// enemy's HP, and stops in one it cannot kill; every enemy met plays a hurt sound.
TEST(BigShot, GoesThroughWhatItsDamageCoversAndStopsInTheRest) {
  AbilityRoom r;
  o_player& p = r.start_with(big_shot);
  std::vector<o_enemy_test_dummy*> enemies;
  for (double x : {380.0, 428.0, 476.0}) enemies.push_back(&r.game.create<o_enemy_test_dummy>(x, stand_y, "Instances"));
  r.step();
  const double hps[] = {10, 10, 30};
  for (std::size_t i = 0; i < enemies.size(); ++i) enemies[i]->max_hp = enemies[i]->hp = hps[i];
  const rt::InstanceId last = enemies[2]->id();
  const std::size_t sounds = r.game.audio.started().size();
  r.use();
  std::vector<double> damages;
  for (int f = 0; f < 40; ++f) {
    r.step();
    if (const auto* shot = r.game.first<o_bullet_big_shot>()) damages.push_back(shot->damage);
  }
  EXPECT_EQ(r.game.count<o_bullet_big_shot>(), 0);
  EXPECT_EQ(r.game.count<o_enemy_test_dummy>(), 1);
  const auto* survivor = r.game.find_as<o_enemy_test_dummy>(last);
  ASSERT_NE(survivor, nullptr);
  EXPECT_DOUBLE_EQ(survivor->hp, 22);
  ASSERT_FALSE(damages.empty());
  EXPECT_DOUBLE_EQ(damages.front(), 28);
  EXPECT_DOUBLE_EQ(damages.back(), 8);
  const int hurt = test::plays_of(r.game, "a_enemy_hurt", sounds) + test::plays_of(r.game, "a_enemy_hurt1", sounds) +
                   test::plays_of(r.game, "a_enemy_hurt2", sounds);
  EXPECT_EQ(hurt, 3);
  EXPECT_DOUBLE_EQ(p.stamina, 20);  // the two kills paid
}

// The shot weighs the enemy's HP as it stood just before the shot's own damage, whatever ran
// before it in the frame and whichever of the pair's events runs first.
TEST(BigShot, WeighsTheHpJustBeforeItsOwnHit) {
  struct Case {
    const char* name;
    double hp;
    bool pistol_first;  // the pistol bullet is the older of the two shots
    bool enemy_last;    // the enemy is younger than both shots
    double damage_after;
  } cases[] = {
      {"after the pistol", 12, true, false, 28 - 10},
      {"before the pistol", 12, false, false, 28 - 12},
      {"after the pistol, the enemy younger", 12, true, true, 28 - 10},
      {"the pistol killed it already", 1, true, false, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AbilityRoom r;
    r.start_with(big_shot);
    constexpr double ex = 500, ey = 200;
    o_enemy_test_dummy* enemy = c.enemy_last ? nullptr : &r.game.create<o_enemy_test_dummy>(ex, ey, "Instances");
    auto standing = [&](rt::Instance& b) {
      b.x = ex;
      b.y = ey;
      b.set_speed(0);
    };
    o_bullet_player_parent* pistol = nullptr;
    o_bullet_big_shot* shot = nullptr;
    for (int i = 0; i < 2; ++i) {
      if ((i == 0) == c.pistol_first) {
        pistol = &r.game.create<o_bullet>(ex, ey, "Bullets");
        standing(*pistol);
      } else {
        shot = &r.game.create<o_bullet_big_shot>(ex, ey, "Bullets");
        standing(*shot);
      }
    }
    if (!enemy) enemy = &r.game.create<o_enemy_test_dummy>(ex, ey, "Instances");
    enemy->max_hp = enemy->hp = c.hp;
    pistol->damage = 2;
    r.step();
    EXPECT_DOUBLE_EQ(enemy->hp, c.hp - 2 - 28);
    EXPECT_DOUBLE_EQ(shot->damage, c.damage_after);
    EXPECT_FALSE(shot->destroyed());
  }
}

// The hover: what it costs and does by frame, and how it ends.
TEST(Hover, StartedOnTheGroundOrWithAnEmptyBarItEndsAtOnceForNothing) {
  struct Case {
    const char* name;
    double y;
    double stamina;
  } cases[] = {{"on the ground", stand_y, 100}, {"in the air, empty", 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AbilityRoom r;
    o_player& p = r.start_with(hover, 300, c.y);
    p.stamina = c.stamina;
    r.use();
    EXPECT_EQ(p.state, o_player::state_ability);
    EXPECT_DOUBLE_EQ(p.stamina_before, c.stamina);
    r.step();
    EXPECT_EQ(p.state, o_player::state_walk);
    EXPECT_DOUBLE_EQ(p.stamina, c.stamina);
    EXPECT_DOUBLE_EQ(p.vsp, 0);
    EXPECT_DOUBLE_EQ(p.grav, 0);
  }
}

TEST(Hover, GlidesForwardSinkingSlowlyWhileTheBarDrains) {
  struct Case {
    double level;
    double drain;
    double max_grav;  // 5 on phones and in water
    double fastest_sink;
  } cases[] = {{0, 0.5, 6, 1.2}, {1, 0.37, 6, 1.2}, {3, 0.11, 6, 1.2}, {0, 0.5, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.max_grav);
    AbilityRoom r;
    o_player& p = r.start_with(hover, 300, 60);
    p.max_grav = p.default_max_grav = c.max_grav;
    r.stats().stamina_level = c.level;
    r.use();
    r.step(5);  // the fall it came in with is spent
    const double x0 = p.x;
    double top_sink = 0;
    for (int f = 0; f < 55; ++f) {
      const double y = p.y;
      r.step();
      top_sink = std::max(top_sink, p.y - y);
    }
    EXPECT_EQ(p.state, o_player::state_ability);
    EXPECT_NEAR(p.stamina, p.max_stamina - 60 * c.drain, 1e-9);
    EXPECT_DOUBLE_EQ(p.hsp, p.max_hsp);
    EXPECT_GT(p.x, x0 + 55);
    EXPECT_NEAR(top_sink, c.fastest_sink, 1e-9);
    EXPECT_TRUE(p.can_dash);
  }
}

TEST(Hover, TurnsWithTheKeysAndEndsInADash) {
  AbilityRoom r;
  o_player& p = r.start_with(hover, 300, 150);
  r.use();
  r.step(30);
  r.hold(rt::vk::left);
  r.step();
  EXPECT_DOUBLE_EQ(p.facing, -1);
  EXPECT_LT(p.hsp, 1);  // the turn dropped the speed
  r.release(rt::vk::left);
  r.press(key_dash);
  r.release(key_dash);
  EXPECT_EQ(p.state, o_player::state_dash);
  EXPECT_FALSE(p.can_dash);
  EXPECT_DOUBLE_EQ(p.grav_multiplier, p.default_grav_multiplier);
}

TEST(Hover, EndsInWalkingOnceTheGroundIsWithinFourPixels) {
  AbilityRoom r;
  o_player& p = r.start_with(hover, 300, 280);
  r.use();
  int frames = 0;
  while (p.state == o_player::state_ability && frames < 300) {
    r.step();
    ++frames;
  }
  EXPECT_GT(frames, 10);
  EXPECT_EQ(p.state, o_player::state_walk);
  EXPECT_LE(p.mask_box().bottom, test::floor_y);
  EXPECT_GE(p.mask_box().bottom, test::floor_y - 4 - 1.2);
  EXPECT_DOUBLE_EQ(p.vsp, 0);
  EXPECT_LT(p.stamina, p.max_stamina);
}

// Entered from a rising jump, the hover goes on rising: its first frame turns the jump's upward
// speed into its own sign. Only the first frame: a kill that fills the bar back to where it
// stood at the start does not turn it again.
TEST(Hover, FromARisingJumpItGoesOnRisingAndFlipsOnlyOnce) {
  AbilityRoom r;
  o_player& p = r.start_with(hover);
  p.stamina = 60;
  r.press(key_jump);
  r.step(2);
  ASSERT_EQ(p.state, o_player::state_jump);
  const double rising = p.vsp;
  ASSERT_GT(rising, 0);
  r.use();
  double y = p.y;
  r.step();
  EXPECT_DOUBLE_EQ(p.vsp, -rising + hover_sink_accel);
  EXPECT_LT(p.y, y);
  r.step(3);
  const double before = p.vsp;
  ASSERT_LT(before, 0);
  p.stamina = p.stamina_before;
  y = p.y;
  r.step();
  EXPECT_DOUBLE_EQ(p.vsp, before + hover_sink_accel);
  EXPECT_LT(p.y, y);
}

}  // namespace
