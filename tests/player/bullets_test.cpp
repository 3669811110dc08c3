#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "bosses/boss_parent.hpp"
#include "bosses/quessa/quessa_birds.hpp"
#include "enemies/gallery_enemies.hpp"
#include "gun_room.hpp"
#include "world/fire_hazards.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

using test::FlatRoom;
using test::key_action;
using test::stand_y;

// One shot of the gun from a player standing at (x, stand_y), facing right unless told.
o_bullet_player_parent& fire(FlatRoom& r, int gun, double facing = 1, const std::vector<int>& keys = {}) {
  o_player& p = r.player();
  p.facing = facing;
  test::arm_player(r.game, {0, 1, 2, 3}, gun);
  for (int k : keys) r.hold(k);
  r.step();
  test::NewBullets bullets;
  bullets.take(r.game);
  r.press(key_action);
  r.release(key_action);
  for (int k : keys) r.release(k);
  auto fresh = bullets.take(r.game);
  EXPECT_EQ(fresh.size(), 1u);
  return *fresh.at(0);
}

// Steps until the instance is gone (or the limit), giving the frames it took.
int frames_until_gone(FlatRoom& r, rt::InstanceId id, int limit = 400) {
  for (int f = 1; f <= limit; ++f) {
    r.step();
    if (!r.game.find(id)) return f;
  }
  return -1;
}

std::vector<double> spark_directions(Game& game) {
  std::vector<double> out;
  game.each<o_spark>([&](o_spark& s) { out.push_back(s.direction()); });
  return out;
}

double angle_gap(double a, double b) {
  double d = std::fmod(std::abs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

int hurt_plays(const Game& game, std::size_t from) {
  return test::plays_of(game, "a_enemy_hurt", from) + test::plays_of(game, "a_enemy_hurt1", from) +
         test::plays_of(game, "a_enemy_hurt2", from);
}

// What stops a pistol bullet fired to the right, and which way its sparks fly.
TEST(PlayerBullets, ContactsDecideHowABulletEnds) {
  struct Case {
    const char* name;
    std::function<void(Game&)> place;  // puts the obstacle 60 px ahead
    bool removed_early;                 // before its lifetime
    double spark_direction;
    int wall_sounds;
    int hurt;
  } cases[] = {
      {"a wall", [](Game& g) { g.create<o_solid>(160, 260, "Instances").yscale = 4; }, true, 180, 1, 0},
      {"nothing: its lifetime ends", [](Game&) {}, false, 0, 0, 0},
      {"a boss",
       [](Game& g) {
         auto& boss = g.create<o_boss_parent>(160, 290, "Instances");
         boss.mask = g.sprites.find("s_solid");
         boss.yscale = 2;
       },
       true, 180, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRoom r;
    r.start(100, stand_y);
    r.step(3);
    c.place(r.game);
    const std::size_t sounds = r.game.audio.started().size();
    o_bullet_player_parent& b = fire(r, 0);
    const int frames = frames_until_gone(r, b.id());
    if (c.removed_early) {
      EXPECT_GT(frames, 0);
      EXPECT_LT(frames, 10);
    } else {
      EXPECT_EQ(frames, 25);  // made in the frame of the shot, gone 25 frames later
    }
    const std::vector<double> sparks = spark_directions(r.game);
    EXPECT_GE(sparks.size(), 6u);
    EXPECT_LE(sparks.size(), 9u);
    for (double d : sparks) EXPECT_LE(angle_gap(d, c.spark_direction), 10 + 1e-9);
    EXPECT_EQ(r.game.count<o_bullet_destroy_effect>(), 1);
    EXPECT_EQ(test::plays_of(r.game, "a_bullet_solid", sounds), c.wall_sounds);
    EXPECT_EQ(hurt_plays(r.game, sounds), c.hurt);
  }
}

// An enemy's own reaction takes the hit and removes the bullet; the bullet only plays the
// hurt sound, except on the queen's big bird.
TEST(PlayerBullets, TouchingAnEnemyPlaysTheHurtSoundSaveOnTheBigBird) {
  for (bool big_bird : {false, true}) {
    SCOPED_TRACE(big_bird ? "big bird" : "enemy");
    FlatRoom r;
    r.start(100, stand_y);
    r.step(3);
    rt::Instance& enemy = big_bird ? static_cast<rt::Instance&>(r.game.create<o_boss_quessa_bird_big>(160, 290, "Instances"))
                                   : r.game.create<o_enemy_test_dummy>(160, 290, "Instances");
    enemy.mask = r.game.sprites.find("s_solid");
    enemy.yscale = 2;
    const std::size_t sounds = r.game.audio.started().size();
    fire(r, 0);
    r.step(3);
    EXPECT_EQ(hurt_plays(r.game, sounds) > 0, !big_bird);
  }
}

// Turned back by armour, a bullet fades by 0.15 a frame and is gone once invisible.
TEST(PlayerBullets, ABulletTurnedBackFadesOut) {
  FlatRoom r;
  r.start(100, stand_y);
  r.step(3);
  o_bullet_player_parent& b = fire(r, 0);
  b.hit_metal = true;
  EXPECT_EQ(frames_until_gone(r, b.id()), 7);  // 1 − 7 × 0.15 < 0
}

// Speed per frame of a pistol or minigun bullet, fired in the open or in water.
TEST(PlayerBullets, PistolAndMinigunSlowDownFasterInWater) {
  struct Case {
    const char* name;
    int gun;
    bool water;
    double launch;
    double slow_from;  // timer 0 below this: slowing
    double low, high;  // the factor per slowing frame
  } cases[] = {
      {"pistol", 0, false, 12, 12.5, 0.95, 1.02},
      {"pistol in water", 0, true, 7, 12.5, 0.2, 0.3},
      {"minigun", 3, false, 24, 99, 0.95, 1.02},
      {"minigun in water", 3, true, 24, 99, 0.2, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRoom r;
    if (c.water) r.lay("o_water", 0, 160, 40, 10);
    r.start(100, c.water ? 200 : stand_y);
    r.step(3);
    o_bullet_player_parent& b = fire(r, c.gun);
    EXPECT_DOUBLE_EQ(b.speed(), c.launch);
    if (c.gun == 3) {
      EXPECT_LE(angle_gap(b.direction(), 0), 5);
      EXPECT_DOUBLE_EQ(b.angle, b.direction());
    }
    const rt::InstanceId id = b.id();
    int slowed = 0;
    for (int f = 0; f < 24; ++f) {
      const double before = b.speed();
      r.step();
      if (!r.game.find(id) || before < 1e-6) break;
      if (b.timer[o_bullet_player_parent::timer_lifetime] < c.slow_from) {
        EXPECT_GE(b.speed() / before, c.low - 1e-9);
        EXPECT_LE(b.speed() / before, c.high + 1e-9);
        ++slowed;
      } else {
        EXPECT_DOUBLE_EQ(b.speed(), before);
      }
    }
    EXPECT_GT(slowed, 0);
  }
}

// The pistol leaves stretched to three lengths and shrinks back over its first half.
TEST(PlayerBullets, ThePistolBulletLeavesStretched) {
  FlatRoom r;
  r.start(100, stand_y);
  r.step(3);
  o_bullet_player_parent& b = fire(r, 0);
  double widest = 0;
  for (int f = 0; f < 12; ++f) {
    r.step();
    widest = std::max(widest, b.xscale);
  }
  EXPECT_GT(widest, 1.9);
  EXPECT_LT(widest, 3);
}

// Each frame's own lift: the rise of the frame less what the built-in motion moved it.
TEST(PlayerBullets, ASidewaysBubbleLiftsFiftyTwoAndAHalfPixelsOverTwentyFrames) {
  FlatRoom r;
  r.start(100, 150);  // high enough that the bubble meets no floor
  r.step(1);
  auto& b = static_cast<o_bullet_bubble&>(fire(r, 1));
  const rt::InstanceId id = b.id();
  EXPECT_DOUBLE_EQ(b.hspeed(), 3);
  double lift = 0;
  int lifting = 0;
  for (int f = 0; f < 22; ++f) {
    const double y = b.y;
    const bool lifts = b.yspeed < 0;
    r.step();
    ASSERT_NE(r.game.find(id), nullptr) << "frame " << f;
    lift += b.vspeed() - (b.y - y);
    lifting += lifts ? 1 : 0;
  }
  EXPECT_NEAR(lift, 52.5, 1e-9);
  EXPECT_EQ(lifting, 20);
  EXPECT_DOUBLE_EQ(b.gravity, 0.2);
}

TEST(PlayerBullets, ABubbleUpRisesAndFallsBackADownOneDrops) {
  struct Case {
    int key;
    double first_vspeed;  // after its first frame: launch plus gravity
    int falling_after;    // frames
  } cases[] = {{rt::vk::up, -7.8, 45}, {rt::vk::down, 0.2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    FlatRoom r;
    r.start(100, 200);  // in the air, so a dropped bubble does not start in the floor
    r.step(1);
    auto& b = static_cast<o_bullet_bubble&>(fire(r, 1, 1, {c.key}));
    EXPECT_NEAR(b.hspeed(), 0, 1e-9);
    EXPECT_NEAR(b.vspeed(), c.first_vspeed, 1e-9);
    EXPECT_DOUBLE_EQ(b.yspeed, 0);
    const rt::InstanceId id = b.id();
    const double y = b.y;
    r.step(c.falling_after);
    ASSERT_NE(r.game.find(id), nullptr);
    EXPECT_GT(b.vspeed(), 0);
    EXPECT_LT(b.y - y, c.key == rt::vk::up ? -100 : 20);
  }
}

TEST(PlayerBullets, ABubbleFloatsUpInWaterAndBouncesOffWalls) {
  FlatRoom r;
  r.lay("o_water", 0, 160, 40, 10);
  r.lay("o_solid", 150, 100, 1, 14);
  r.start(100, 200);
  r.step(1);
  auto& dropped = static_cast<o_bullet_bubble&>(fire(r, 1, 1, {rt::vk::down}));
  r.step();
  for (int f = 0; f < 5; ++f) {
    const double y = dropped.y;
    r.step();
    EXPECT_NEAR(dropped.y - y, -2, 1e-9);
    EXPECT_DOUBLE_EQ(dropped.gravity, 0);
  }
  r.step(22);  // the reload
  auto& sideways = static_cast<o_bullet_bubble&>(fire(r, 1));
  const rt::InstanceId id = sideways.id();
  bool bounced = false;
  for (int f = 0; f < 20; ++f) {
    r.step();
    ASSERT_NE(r.game.find(id), nullptr) << "frame " << f;
    bounced = bounced || sideways.hspeed() < 0;
  }
  EXPECT_TRUE(bounced);
}

// A flame shot at a wall runs up it; shot to the left it does so as the mirror image.
TEST(PlayerBullets, AFlameRunsUpAWallOnEitherSide) {
  struct Track {
    std::vector<double> ahead, up;
    bool climbed = false;
  };
  auto shoot = [](double facing) {
    FlatRoom r;
    r.start(300, stand_y);
    r.step(3);
    o_bullet_player_parent& b = fire(r, 2, facing);
    const double x0 = b.x, y0 = b.y;
    // A wall 24 px ahead of the flame, 160 px tall, mirrored for the left shot.
    auto& wall = r.game.create<o_solid>(facing > 0 ? x0 + 24 : x0 - 24 - 16, stand_y - 150, "Instances");
    wall.yscale = 10;
    Track t;
    const rt::InstanceId id = b.id();
    for (int f = 0; f < 20; ++f) {
      r.step();
      if (!r.game.find(id)) break;
      t.ahead.push_back((b.x - x0) * facing);
      t.up.push_back(y0 - b.y);
      t.climbed = t.climbed || b.direction() == 90;
      EXPECT_FALSE(b.overlaps_at<o_solid>(0, 0));
    }
    return t;
  };
  const Track right = shoot(1);
  const Track left = shoot(-1);
  EXPECT_TRUE(right.climbed);
  EXPECT_TRUE(left.climbed);
  EXPECT_GT(right.up.back(), 20);
  ASSERT_EQ(right.ahead.size(), left.ahead.size());
  for (std::size_t i = 0; i < right.ahead.size(); ++i) {
    EXPECT_NEAR(right.ahead[i], left.ahead[i], 1e-9) << i;
    EXPECT_NEAR(right.up[i], left.up[i], 1e-9) << i;
  }
}

// Near a heat block a flame does not climb: it flies straight at the block.
TEST(PlayerBullets, AFlameFliesStraightAtAHeatBlock) {
  FlatRoom r;
  r.start(300, stand_y);
  r.step(3);
  o_bullet_player_parent& b = fire(r, 2);
  // A tall block whose near side stands 24 px ahead, from 150 px above the shot to the floor.
  auto& block = r.game.create<o_metal_block>(b.x + 24, stand_y - 150, "Instances");
  block.yscale = 10;
  block.x += b.x + 24 - block.box().left;
  block.y += stand_y - 150 - block.box().top;
  const double y = b.y;
  const rt::InstanceId id = b.id();
  int frames = 0;
  for (; frames < 20; ++frames) {
    r.step();
    if (!r.game.find(id)) break;
    EXPECT_DOUBLE_EQ(b.direction(), 0);
    EXPECT_DOUBLE_EQ(b.y, y);
  }
  EXPECT_LT(frames, 20);  // it met the block
}

TEST(PlayerBullets, AFlameLivesTwoPhasesAndVanishesInWater) {
  {
    FlatRoom r;
    r.start(100, stand_y);
    r.step(3);
    o_bullet_player_parent& b = fire(r, 2, 1, {rt::vk::up});
    EXPECT_DOUBLE_EQ(b.speed(), 6);
    const int frames = frames_until_gone(r, b.id());
    EXPECT_GE(frames, 18 + 46);
    EXPECT_LE(frames, 22 + 46);
    EXPECT_EQ(r.game.count<o_bullet_destroy_effect>(), 0);
    EXPECT_EQ(r.game.count<o_spark>(), 0);
  }
  {
    FlatRoom r;
    r.lay("o_water", 0, 160, 40, 10);
    r.start(100, 200);
    r.step(3);
    o_bullet_player_parent& b = fire(r, 2);
    EXPECT_EQ(frames_until_gone(r, b.id()), 1);
    EXPECT_EQ(r.game.count<o_bullet_destroy_effect>(), 0);
    EXPECT_EQ(r.game.count<o_spark>(), 0);
  }
}

// On a phone bullets carry no light and die without sparks; everywhere the muzzle flash
// follows one frame after the shot.
TEST(PlayerBullets, OnAPhoneNoLightsNorSparks) {
  struct Case {
    bool mobile;
    int lights;
    bool sparks;
  } cases[] = {{false, 1, true}, {true, 0, false}};
  const char* kinds[] = {"o_bullet", "o_bullet_bubble", "o_bullet_fire", "o_bullet_minigun"};
  for (const Case& c : cases) {
    for (const char* kind : kinds) {
      SCOPED_TRACE(testing::Message() << kind << (c.mobile ? " phone" : " desktop"));
      FlatRoom r;
      o_player& p = r.start(100, stand_y);
      r.step(3);
      r.game.global.runs_on_mobile = c.mobile;
      auto& b = static_cast<o_bullet_player_parent&>(r.game.create(r.game.types.id(kind), p.x, p.y, "Bullets"));
      int own_lights = 0;
      r.game.each<o_light_bullet>([&](o_light_bullet& l) { own_lights += l.id() == b.light ? 1 : 0; });
      EXPECT_EQ(own_lights, c.lights);
      EXPECT_EQ(b.light == rt::noone, c.mobile);
      const rt::Instance* player_light = r.game.find(p.light);
      ASSERT_NE(player_light, nullptr);
      r.step();
      EXPECT_EQ(r.game.count<o_bullet_create_part>(), 1);
      const rt::InstanceId id = b.id();
      if (frames_until_gone(r, id) < 0) r.game.find(id)->destroy();
      EXPECT_EQ(r.game.count<o_spark>() > 0, c.sparks && std::string(kind) != "o_bullet_fire");
      EXPECT_NE(r.game.find(p.light), nullptr);
      r.step(20);  // the destroy effect has thrown its own sparks, on desktop only
      if (c.mobile) {
        EXPECT_EQ(r.game.count<o_spark>(), 0);
      }
    }
  }
}

// On a phone, a sideways shot goes the way of the fire stick; with no stick, the player's way.
TEST(PlayerBullets, OnAPhoneSidewaysShotsFollowThePlayerWithoutAStick) {
  for (double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    FlatRoom r;
    o_player& p = r.start(100, stand_y);
    r.step(3);
    r.game.global.runs_on_mobile = true;
    p.facing = facing;
    auto& b = r.game.create<o_bullet>(p.x, p.y, "Bullets");
    EXPECT_DOUBLE_EQ(b.direction(), facing > 0 ? 0 : 180);
    EXPECT_DOUBLE_EQ(b.facing, facing);
    EXPECT_DOUBLE_EQ(b.x, facing > 0 ? p.x + std::abs(p.w() / 2) - 5 : p.x - std::abs(p.w() / 2));
    EXPECT_NEAR(b.y, p.y + 2, 2 + 1e-9);
  }
}

// Each gun bullet hands `can_shoot` back by itself after its reload.
TEST(PlayerBullets, TheBulletGivesTheShotBackAfterItsReload) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(3);
  fire(r, 0, 1, {rt::vk::up});
  p.timer[o_player::timer_reload] = -1;  // only the bullet's own timer is left
  r.step(9);
  EXPECT_FALSE(p.can_shoot);
  r.step();
  EXPECT_TRUE(p.can_shoot);
}

}  // namespace
