#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "bosses/boss_parent.hpp"
#include "bosses/dark_lights.hpp"
#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/quessa/quessa_hazards.hpp"
#include "core/camera.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/enemy_bullets.hpp"
#include "player/gun_pickup.hpp"
#include "world/coins.hpp"
#include "world/scenery_sky.hpp"
#include "../world/world_room.hpp"

namespace {

using Bird = o_boss_quessa_bird;

class QuessaFight : public test::WorldRoom {
 protected:
  // The bird in a state whose script it runs from the next frame, at full health.
  Bird& bird_in(int state, double x = 480, double y = 200) {
    Bird& bird = make<Bird>(x, y, "Enemies");
    bird.max_hp = bird.hp = Bird::phase0_hp;
    bird.state = state;
    bird.time = 100000;  // the attack does not end by itself
    return bird;
  }
  o_camera& camera() {
    if (o_camera* c = game.first<o_camera>()) return *c;
    return make<o_camera>(0, 0);
  }
  // Frames (counted from 1) in which `bullet_count` grew, over `frames` frames.
  std::vector<int> beats(Bird& bird, int frames) {
    std::vector<int> at;
    double seen = bird.bullet_count;
    for (int f = 1; f <= frames; ++f) {
      h.step();
      if (bird.bullet_count != seen) at.push_back(f);
      // Only the beat counts here: the streams the warnings would release are left out.
      game.each<o_boss_quessa_warning>([](o_boss_quessa_warning& w) { w.remove_without_event(); });
      seen = bird.bullet_count;
    }
    return at;
  }
};

// The change timer draws the next attack: phase 0 only the four of the first phase, phase 1
// each of six with about equal chance, and the train ride instead below 55 % HP while no train
// exists.
TEST_F(QuessaFight, TheChangeTimerDrawsOnlyThePhasesAttacksAndTheTrainOnce) {
  Bird& bird = bird_in(o_boss_parent::waiting);
  const auto draw = [&](int n) {
    std::map<int, int> seen;
    for (int i = 0; i < n; ++i) {
      bird.count = bird.time;
      quessa_change_state(bird);
      ++seen[bird.next_state];
      EXPECT_EQ(bird.state, Bird::state_idle);
      EXPECT_EQ(bird.count, 0);
      EXPECT_EQ(bird.timer[Bird::timer_spot], 24);
      EXPECT_GE(bird.time, 180);
      EXPECT_LE(bird.time, 480);
    }
    return seen;
  };
  const std::map<int, int> first = draw(2000);
  EXPECT_EQ(first.size(), 4u);
  for (int s : {7, 8, 1, 6}) EXPECT_GT(first.count(s), 0u) << s;

  bird.phase = 1;
  bird.max_hp = 210;
  bird.hp = 116;  // above 115.5
  const int n = 6000;
  const std::map<int, int> second = draw(n);
  EXPECT_EQ(second.size(), 6u);
  for (int s : {7, 8, 1, 6, 12, 11}) {
    ASSERT_TRUE(second.count(s)) << s;
    EXPECT_NEAR(second.at(s), n / 6.0, n / 6.0 * 0.15) << s;
  }

  bird.hp = 115;
  EXPECT_EQ(draw(1).at(Bird::state_train_ride), 1);
  make<o_boss_quessa_train_spawner>(2000, 297, "Objects");
  EXPECT_EQ(draw(200).count(Bird::state_train_ride), 0u);
}

// The intro fills the bar in 160 frames with the player held, then releases the player and
// sweeps; in new game plus the scaled bar is full at the first frame and the intro ends there.
TEST_F(QuessaFight, TheIntroFillsTheBarThenReleasesThePlayer) {
  for (bool plus : {false, true}) {
    SCOPED_TRACE(plus);
    game.global.new_game_plus = plus;
    game.global.ui_off = true;
    o_player& p = player(100, 300);
    Bird& bird = make<Bird>(460, 288, "Enemies");
    EXPECT_EQ(p.state, o_player::state_immovable);
    EXPECT_EQ(bird.state, Bird::state_intro);
    EXPECT_EQ(bird.hp, 0);
    h.step();
    EXPECT_TRUE(bird.can_draw_health);
    if (plus) {
      EXPECT_EQ(bird.max_hp, 200);
      EXPECT_EQ(bird.hp, 200);
      EXPECT_EQ(bird.state, Bird::state_fly_up);
    } else {
      h.step(159);
      EXPECT_EQ(bird.hp, 160);
      EXPECT_EQ(bird.state, Bird::state_intro);
      EXPECT_EQ(p.state, o_player::state_immovable);
      EXPECT_NEAR(bird.x, 548 + (460 - 548) * std::pow(0.975, 160), 1e-6);
      h.step();
      EXPECT_EQ(bird.state, Bird::state_fly_up);
    }
    EXPECT_EQ(p.state, o_player::state_walk);
    EXPECT_FALSE(game.global.ui_off);
    EXPECT_EQ(started("a_quessa_bird_scream"), plus ? 2 : 1);
    bird.remove_without_event();
    p.remove_without_event();
  }
}

// Egg volleys come 76, 68, ... frames apart, eleven at most; geyser warnings 62, 58, ...,
// seventeen at most; both first 60 frames after arrival. The first flame comes at frame 61.
TEST_F(QuessaFight, VolleysAndWarningsComeFasterUntilTheirBeatRunsOut) {
  struct Case {
    int state;
    double first_gap, step;
    std::size_t most;
  };
  for (const Case c : {Case{Bird::state_shoot_up, 76, 8, 11}, Case{Bird::state_shoot_bird, 62, 4, 17}}) {
    SCOPED_TRACE(c.state);
    Bird& bird = bird_in(c.state);
    bird.timer[Bird::timer_attack] = 60;
    const std::vector<int> at = beats(bird, 800);
    ASSERT_EQ(at.size(), c.most);
    EXPECT_EQ(at[0], 60);
    for (std::size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], c.first_gap - c.step * static_cast<double>(i - 1)) << i;
    bird.remove_without_event();
  }

  // The volleys alternate a pair and a fan of three.
  Bird& shooter = bird_in(Bird::state_shoot_up);
  for (const std::vector<double>& volley : {std::vector<double>{220, 310}, std::vector<double>{260, 270, 280}}) {
    game.each<o_bullet_quessa_egg>([](o_bullet_quessa_egg& egg) { egg.remove_without_event(); });
    shooter.timer[Bird::timer_attack] = 1;
    h.step();
    std::vector<double> dirs;
    game.each<o_bullet_quessa_egg>([&](o_bullet_quessa_egg& egg) {
      dirs.push_back(egg.direction());
      EXPECT_EQ(egg.angle, egg.direction());
      EXPECT_DOUBLE_EQ(egg.speed(), 4);
    });
    EXPECT_EQ(dirs, volley);
  }
  shooter.remove_without_event();

  Bird& flamer = bird_in(Bird::state_shoot_fire);
  flamer.timer[Bird::timer_attack] = 60;
  h.step(60);
  EXPECT_EQ(game.count<o_enemy_dragon_bullet>(), 0);
  h.step();
  ASSERT_EQ(game.count<o_enemy_dragon_bullet>(), 1);
  const o_enemy_dragon_bullet* puff = game.first<o_enemy_dragon_bullet>();
  EXPECT_DOUBLE_EQ(puff->direction(), 270);
  EXPECT_DOUBLE_EQ(puff->target_scale, 1.5);
  EXPECT_NEAR(puff->y, flamer.y - 12 + 8, 1e-6);  // made, then moved by its speed
}

// Eight player shots break the egg whatever their damage; the bird comes back onto it in a
// rage, the camera zooms in on it, and once timer 6 has ended the zoom and the view is back
// over 630 wide, the second phase starts: 210 HP set as it stands, the view exactly 640 × 360,
// five small birds and the giant one.
TEST_F(QuessaFight, TheEggTakesEightShotsThenTheBirdRagesIntoItsSecondPhase) {
  game.global.new_game_plus = true;
  o_camera& cam = camera();
  o_player& p = player(100, 300);
  Bird& bird = bird_in(Bird::state_invisible);
  bird.hp = 0;
  bird.phase = 1;
  h.step(2);
  auto& egg = make<o_quessa_bird_egg>(480, 256, "Objects");
  EXPECT_EQ(egg.hp, 8);
  for (int shot = 1; shot <= 8; ++shot) {
    still_bullet(egg.x, egg.y, shot == 1 ? 500 : 1);
    h.step();
    if (shot < 8) {
      EXPECT_EQ(egg.hp, 8 - shot);
    }
  }
  h.step();
  EXPECT_EQ(game.count<o_quessa_bird_egg>(), 0);
  EXPECT_EQ(bird.state, Bird::state_transition);
  EXPECT_DOUBLE_EQ(bird.x, 480);
  EXPECT_DOUBLE_EQ(bird.y, 256);
  EXPECT_EQ(bird.timer[Bird::timer_rage], 270);
  EXPECT_TRUE(game.find(bird.sunshine));
  EXPECT_TRUE(game.find(bird.bg));
  EXPECT_EQ(game.count<o_gun_text>(), 1);
  EXPECT_FALSE(game.global.camera_cener_player);

  int frames = 0;
  while (bird.state == Bird::state_transition && frames < 1000) {
    h.step();
    ++frames;
    if (bird.state == Bird::state_transition) {
      EXPECT_EQ(p.state, o_player::state_immovable);
    }
  }
  ASSERT_EQ(bird.state, Bird::state_idle);
  EXPECT_GT(frames, 270);
  EXPECT_TRUE(bird.destroy_zoom);
  EXPECT_EQ(cam.view_width, 640);
  EXPECT_EQ(cam.view_height, 360);
  EXPECT_FALSE(cam.override);
  EXPECT_EQ(bird.max_hp, 210);
  EXPECT_EQ(bird.hp, 210);
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 5);
  EXPECT_EQ(game.count<o_boss_quessa_bird_big>(), 1);
  EXPECT_EQ(game.count<o_gun_text>(), 0);
  EXPECT_FALSE(game.find(bird.sunshine));
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_TRUE(bird.can_hit);
  EXPECT_TRUE(game.global.camera_cener_player);
}

// A lost small bird comes back 150 frames after the kill, the next one 270 after that; the
// flock never passes five, and in the first phase none is made.
TEST_F(QuessaFight, LostSmallBirdsAreRefilledOneAtATime) {
  Bird& bird = bird_in(o_boss_parent::waiting);
  bird.timer[Bird::timer_children] = 1;
  h.step(2);
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 0);  // phase 0

  bird.phase = 1;
  for (int i = 0; i < 5; ++i) bird.make_child(i);
  bird.timer[Bird::timer_children] = 1;
  h.step(2);
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 5);

  int killed = 0;
  game.each<o_boss_quessa_bird_child>([&](o_boss_quessa_bird_child& c) {
    if (killed++ < 2) c.destroy();
  });
  h.step();
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 3);
  h.step(148);
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 3);
  h.step();
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 4);
  h.step(269);
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 4);
  h.step();
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 5);
  h.step(600);
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 5);
}

// Both defeats run the whole explosion run, 35 blasts; the first lays the egg and parks the
// bird with the room lit and the player free, the second clears the fight and destroys the bird
// with its coins.
TEST_F(QuessaFight, EachDefeatRunsTheWholeExplosionRunAndEndsItsOwnWay) {
  o_player& p = player(100, 300);
  auto& dark = make<o_dark_light>(0, 0);
  Bird& bird = bird_in(Bird::state_fly_up);
  h.step();
  bird.hp = 0;
  const rt::InstanceId bird_id = bird.id();
  // The second run frees the bird: read it through its id only.
  const auto gone = [&] {
    const rt::Instance* in = game.find(bird_id);
    return !in || in->destroyed();
  };
  const auto run = [&] {
    const int before = started("a_enemy_death_bg");
    int frames = 0;
    while (!gone() && bird.state == Bird::state_dead && frames < 2000) {
      h.step();
      ++frames;
    }
    return started("a_enemy_death_bg") - before;
  };
  h.step();
  ASSERT_EQ(bird.state, Bird::state_dead);
  EXPECT_EQ(dark.fog_alpha, 0);
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_EQ(run(), 35);
  EXPECT_EQ(bird.state, Bird::state_invisible);
  EXPECT_EQ(bird.phase, 1);
  EXPECT_EQ(p.state, o_player::state_walk);
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(game.count<o_transition_boss_dead_effect>(), 0);
  const o_quessa_bird_egg* egg = game.first<o_quessa_bird_egg>();
  ASSERT_TRUE(egg);
  EXPECT_DOUBLE_EQ(egg->x, room_width / 2);
  EXPECT_DOUBLE_EQ(egg->y, 256);
  h.step();
  EXPECT_DOUBLE_EQ(bird.x, -100);
  EXPECT_DOUBLE_EQ(bird.y, -100);
  EXPECT_EQ(dark.fog_alpha, 0);

  bird.max_hp = 210;
  bird.state = Bird::state_fly_up;
  bird.x = 480;
  bird.y = 200;
  bird.make_child(0);
  make<o_boss_quessa_bird_big>(480, 540, "Dust_far");
  make<o_boss_quessa_train_wagon>(600, 300, "Enemies");
  make<o_boss_quessa_train_spawner>(692, 297, "Objects");
  const int coins = game.count<o_coin_parent>();
  h.step();
  ASSERT_EQ(bird.state, Bird::state_dead);
  EXPECT_EQ(run(), 35);
  EXPECT_TRUE(gone());
  h.step();
  EXPECT_EQ(game.count<Bird>(), 0);
  EXPECT_EQ(game.count<o_boss_quessa_bird_child>(), 0);
  EXPECT_EQ(game.count<o_boss_quessa_bird_big>(), 0);
  EXPECT_EQ(game.count<o_boss_quessa_train_wagon>(), 0);
  EXPECT_EQ(game.count<o_boss_quessa_train_spawner>(), 0);
  EXPECT_GT(game.count<o_coin_parent>(), coins);
  EXPECT_EQ(p.state, o_player::state_walk);
  EXPECT_FALSE(game.global.ui_off);
}

// Defeated in the darkness attack or on the train, the bird fights on with an empty bar until
// a state that checks.
TEST_F(QuessaFight, ADefeatDuringTheDarknessOrTheRideWaitsForACheckingState) {
  for (int state : {Bird::state_light_down, Bird::state_train_ride}) {
    SCOPED_TRACE(state);
    Bird& bird = bird_in(state, 900, 273);
    bird.hp = 0;
    h.step(30);
    EXPECT_EQ(bird.state, state);
    bird.remove_without_event();
  }
}

// The darkness attack darkens 0.1 a frame to full, screams on in the dark for 60 frames, and
// the overlay holds for 600 frames after its last frame before it lifts. With no overlay the
// room counts as fully dark and the attack still ends.
TEST_F(QuessaFight, TheDarknessAttackDarkensHoldsAndEndsWithOrWithoutAnOverlay) {
  auto& dark = make<o_dark_light>(0, 0);
  dark.fog_alpha = 0;
  Bird& bird = bird_in(Bird::state_light_down);
  bird.phase = 1;
  int dark_at = 0, left_at = 0;
  for (int f = 1; f <= 200 && !left_at; ++f) {
    h.step();
    if (!dark_at && at_least(dark.fog_alpha, 1)) dark_at = f;
    if (bird.state != Bird::state_light_down) left_at = f;
  }
  EXPECT_EQ(dark_at, 10);
  EXPECT_EQ(left_at - dark_at + 1, 60);  // the frames in full dark, the one it leaves in too
  EXPECT_FALSE(dark.light_up);
  bird.state = o_boss_parent::waiting;
  h.step(599);
  EXPECT_FALSE(dark.light_up);
  h.step();
  EXPECT_TRUE(dark.light_up);
  bird.remove_without_event();
  dark.remove_without_event();

  Bird& alone = bird_in(Bird::state_light_down);
  alone.phase = 1;
  h.step(59);
  EXPECT_EQ(alone.state, Bird::state_light_down);
  h.step();
  EXPECT_EQ(alone.state, Bird::state_idle);
}

// In the first phase the room's darkness starts to lift three seconds after the bird arrives.
TEST_F(QuessaFight, TheFirstPhaseLiftsTheDarknessAfterThreeSeconds) {
  player(100, 300);
  auto& dark = make<o_dark_light>(0, 0);
  make<Bird>(460, 288, "Enemies");
  h.step(179);
  EXPECT_EQ(dark.fog_alpha, 1);
  h.step();
  EXPECT_NEAR(dark.fog_alpha, 0.95, 1e-9);
  h.step(30);
  EXPECT_LE(dark.fog_alpha, 0);
}

}  // namespace
