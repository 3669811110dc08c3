#include "enemies/enemy_bullets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "../player/gun_room.hpp"
#include "../world/world_room.hpp"
#include "world/fire_effects.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

using test::FlatRoom;
using test::floor_y;
using test::stand_y;

// Steps until the instance is gone (or the limit), giving the frames it took.
int frames_until_gone(Game& game, rt::InstanceId id, int limit = 400) {
  for (int f = 1; f <= limit; ++f) {
    game.step();
    if (!game.find(id)) return f;
  }
  return -1;
}

class EnemyBullets : public test::WorldRoom {
 public:
  template <typename T>
  T& spawn(double x, double y) {
    return make<T>(x, y, "Bullets");
  }
  // The base with a small sprite, standing where it is put.
  o_bullet_enemy_parent& plain(double x, double y) {
    auto& b = make<o_bullet_enemy_parent>(x, y, "Bullets");
    b.sprite = game.sprites.find("s_enemy_shooter_bullet");
    return b;
  }
  o_light_bullet* light_of(const o_bullet_parent& b) { return game.find_as<o_light_bullet>(b.light); }
};

// How long each kind lives when nothing stops it, what it leaves and that its light goes
// with it.
TEST_F(EnemyBullets, EachKindLivesItsTimeAndTakesItsLight) {
  struct Case {
    const char* name;
    std::function<o_bullet_enemy_parent&(EnemyBullets&)> make;
    int low, high;  // frames until it is gone
    int effects;    // destroy effects it leaves
  } cases[] = {
      {"base", [](EnemyBullets& t) -> o_bullet_enemy_parent& { return t.plain(400, 200); }, 60, 60, 1},
      {"knight glob at rest",
       [](EnemyBullets& t) -> o_bullet_enemy_parent& {
         auto& g = t.spawn<o_enemy_knight_bullet>(400, 200);
         g.set_speed(0);
         return g;
       },
       240, 240, 1},
      {"shooter ball afloat",
       [](EnemyBullets& t) -> o_bullet_enemy_parent& {
         auto& b = t.spawn<o_enemy_shooter_bullet>(400, 200);
         b.gravity = 0;
         return b;
       },
       180, 180, 1},
      // Thrust of 9 to 18 frames, one at -1, then 25 frames of fading.
      {"dragon puff", [](EnemyBullets& t) -> o_bullet_enemy_parent& { return t.spawn<o_enemy_dragon_bullet>(400, 200); },
       9 + 1 + 25, 18 + 1 + 26, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.each<o_bullet_destroy_effect>([](o_bullet_destroy_effect& e) { e.destroy(); });
    o_bullet_enemy_parent& b = c.make(*this);
    const rt::InstanceId light = b.light;
    const int frames = frames_until_gone(game, b.id());
    EXPECT_GE(frames, c.low);
    EXPECT_LE(frames, c.high);
    EXPECT_EQ(game.count<o_bullet_destroy_effect>(), c.effects);
    if (light != rt::noone) {
      EXPECT_EQ(game.find(light), nullptr);
    }
  }
}

// Only once no part of it is inside the room does a bullet go.
TEST_F(EnemyBullets, LeavesOnlyOnceEntirelyOutsideTheRoom) {
  struct Case {
    double x, y;  // its sprite reaches 7 px each way
    bool stays;
  } cases[] = {
      {-5, 200, true},   {-8, 200, false},  {room_width + 5, 200, true},  {room_width + 8, 200, false},
      {400, -5, true},   {400, -8, false},  {400, room_height + 5, true}, {400, room_height + 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    auto& b = plain(c.x, c.y);
    const rt::InstanceId id = b.id();
    h.step();
    EXPECT_EQ(game.find(id) != nullptr, c.stays);
    if (game.find(id)) b.destroy();
  }
}

// Bullets fly through walls with the wall sound on every frame of overlap; only the knight's
// glob stops there, silently, unless it is invincible.
TEST_F(EnemyBullets, WallsSoundOrStopByKind) {
  struct Case {
    const char* name;
    std::function<o_bullet_enemy_parent&(EnemyBullets&)> make;
    bool stays;
    int sounds;
  } cases[] = {
      {"base", [](EnemyBullets& t) -> o_bullet_enemy_parent& { return t.plain(408, 208); }, true, 4},
      {"shooter ball",
       [](EnemyBullets& t) -> o_bullet_enemy_parent& {
         auto& b = t.spawn<o_enemy_shooter_bullet>(408, 208);
         b.gravity = 0;
         return b;
       },
       true, 4},
      {"knight glob",
       [](EnemyBullets& t) -> o_bullet_enemy_parent& {
         auto& g = t.spawn<o_enemy_knight_bullet>(408, 208);
         g.set_speed(0);
         return g;
       },
       false, 0},
      {"invincible knight glob",
       [](EnemyBullets& t) -> o_bullet_enemy_parent& {
         auto& g = t.spawn<o_enemy_knight_bullet>(408, 208);
         g.set_speed(0);
         g.invincible = true;
         return g;
       },
       true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& wall = make<o_solid>(400, 200);
    o_bullet_enemy_parent& b = c.make(*this);
    const rt::InstanceId id = b.id();
    const std::size_t from = game.audio.started().size();
    h.step(4);
    EXPECT_EQ(game.find(id) != nullptr, c.stays);
    EXPECT_EQ(test::plays_of(game, "a_bullet_solid", from), c.sounds);
    if (game.find(id)) b.destroy();
    wall.destroy();
  }
}

// A ricochet asks for the flash; the next frame starts it and the draw tints frame 0 red.
TEST_F(EnemyBullets, AFlashRequestDrawsARedCopyThatFades) {
  auto& b = plain(400, 200);
  b.can_draw = true;
  h.step();
  EXPECT_FALSE(b.can_draw);
  EXPECT_DOUBLE_EQ(b.timer[o_bullet_enemy_parent::timer_flash], 6);
  h.step();
  const auto cmds = draws();
  const auto red = std::find_if(cmds.begin(), cmds.end(), [&](const rt::DrawCmd& d) {
    return d.sprite == b.sprite && d.color == o_bullet_enemy_parent::flash_col;
  });
  ASSERT_NE(red, cmds.end());
  EXPECT_EQ(red->frame, 0);
  EXPECT_NEAR(red->alpha, 5.0 / 6, 1e-9);
}

// The puff curls back the way its side gives, about 160 degrees while it fades, and stops
// hurting in its last frames; it thrusts half a pixel above its top speed.
TEST_F(EnemyBullets, APuffCurlsByItsSideAndTurnsHarmlessAsItFades) {
  struct Case {
    double dir;
    double turn;  // 0.5 + 1 + … + 12 seen; the 25th turn comes in the frame it goes
  } cases[] = {{0, 150}, {180, -150}, {90, -150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    auto& p = make<o_enemy_dragon_bullet>(400, 270, "Bullets");
    p.set_direction(c.dir);
    p.dir_init = c.dir;
    const rt::InstanceId id = p.id();
    h.step();
    EXPECT_DOUBLE_EQ(p.speed(), p.max_spd + 0.5);
    double last_direction = p.direction();
    bool harmful_while_bright = true;
    while (game.find(id)) {
      last_direction = p.direction();
      if (p.alpha > 0.4 + 1e-9) harmful_while_bright = harmful_while_bright && p.can_damage_player;
      if (p.alpha <= 0.4 - 1e-9) {
        EXPECT_FALSE(p.can_damage_player);
      }
      h.step();
    }
    EXPECT_TRUE(harmful_while_bright);
    const double turned = std::remainder(last_direction - c.dir, 360);
    EXPECT_NEAR(std::remainder(turned - c.turn, 360), 0, 0.5 + 1e-9);
  }
}

// The puff's light takes the colour of the whole frame shown and narrows with it.
TEST_F(EnemyBullets, APuffsLightFollowsItsFrame) {
  const int cols[] = {65535, 50943, 39679, 255, 8388736};
  auto& p = make<o_enemy_dragon_bullet>(400, 270, "Bullets");
  p.target_scale = p.xscale = p.yscale = 1;
  for (int f = 0; f < 5; ++f) {
    SCOPED_TRACE(f);
    p.frame = f;
    h.step();
    ASSERT_NE(light_of(p), nullptr);
    EXPECT_EQ(light_of(p)->col, cols[f]);
    EXPECT_DOUBLE_EQ(light_of(p)->radius, p.sprite_width() - 2.0 * (f + 1));
  }
}

// The glob's own frame event never forces its speed: it keeps its 8 px along its arc, sheds
// a flame every fifth frame and fades as it is shot.
TEST_F(EnemyBullets, AKnightGlobKeepsItsSpeedShedsFlamesAndFadesByHp) {
  auto& g = make<o_enemy_knight_bullet>(100, 200, "Bullets");
  g.set_direction(0);
  const int flames_before = game.count<o_surgeon_fire>();
  h.step(10);
  EXPECT_DOUBLE_EQ(g.speed(), 8);
  EXPECT_DOUBLE_EQ(g.x, 100 + 80);
  EXPECT_EQ(game.count<o_surgeon_fire>() - flames_before, 2);
  game.each<o_surgeon_fire>([&](o_surgeon_fire& f) {
    EXPECT_EQ(f.sprite, game.sprites.find("s_wobblethorn_fire"));
    EXPECT_EQ(f.layer(), "Objects");
  });
  g.hp = 4;
  h.step();
  EXPECT_NEAR(g.alpha, 0.65, 1e-9);
  g.hp = 0;
  const rt::InstanceId id = g.id();
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
}

// The ball hops along the floor at its launch height, 95 % of it each time, never falls
// faster than it was launched and turns at walls.
TEST(ShooterBall, HopsAtItsLaunchHeightAndTurnsAtWalls) {
  struct Case {
    double launch;
  } cases[] = {{-4}, {-6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launch);
    FlatRoom r;
    r.lay("o_solid", 400, floor_y - 64, 1, 4);
    r.start(40, stand_y);
    auto& b = r.game.create<o_enemy_shooter_bullet>(300, floor_y - 20, "Bullets");
    b.set_hspeed(1.5);
    b.set_vspeed(c.launch);
    b.vsp = c.launch;
    std::vector<double> rebounds;
    double fastest_fall = 0;
    bool turned = false;
    for (int f = 0; f < 170 && r.game.find(b.id()); ++f) {
      const double before = b.vspeed();
      r.step();
      fastest_fall = std::max(fastest_fall, b.y - b.yprevious);
      if (before > 0 && b.vspeed() < 0) rebounds.push_back(b.vspeed() - b.gravity);
      turned = turned || b.hspeed() < 0;
    }
    ASSERT_GE(rebounds.size(), 2u);
    for (double v : rebounds) EXPECT_NEAR(v, c.launch * 0.95, 1e-9);
    EXPECT_LE(fastest_fall, -c.launch + b.gravity + 1e-9);
    EXPECT_TRUE(turned);
  }
}

// Each player gun's bullet against a shootable and an armoured bullet: the shootable one
// loses the bullet's damage and dims, and spends the bullet, piercing or not; the armoured
// one loses nothing and turns the bullet back once (the bubble and the flame steer by their
// own rules afterwards, so only their hit points are read).
template <typename Gun>
void shoot_at_enemy_bullet(bool armoured, bool piercing, bool steers_itself = false) {
  FlatRoom r;
  r.start(100, stand_y);
  r.step(3);
  auto& target = r.game.create<o_enemy_shooter_bullet>(300, 200, "Bullets");
  target.gravity = 0;
  target.max_hp = target.hp = 100;
  target.can_be_destroyed = !armoured;
  auto& lamp = *r.game.find_as<o_light_bullet>(target.light);
  const double glow = lamp.intensity;
  auto& shot = r.game.create<Gun>(300, 200, "Bullets");
  shot.x = 300;
  shot.y = 200;
  shot.gravity = 0;
  shot.set_speed(0);
  shot.set_direction(0);
  shot.damage = 2;
  shot.invincible = piercing;
  const rt::InstanceId shot_id = shot.id();
  r.step(2);
  if (!armoured) {
    EXPECT_DOUBLE_EQ(target.hp, 98);
    EXPECT_DOUBLE_EQ(lamp.intensity, glow - 0.5);
    EXPECT_EQ(r.game.find(shot_id), nullptr);
    return;
  }
  EXPECT_DOUBLE_EQ(target.hp, 100);
  EXPECT_DOUBLE_EQ(lamp.intensity, glow);
  ASSERT_NE(r.game.find(shot_id), nullptr);
  if (steers_itself) return;
  EXPECT_TRUE(shot.hit_metal);
  EXPECT_GE(std::abs(std::remainder(shot.direction(), 360)), 170 - 1e-9);
  EXPECT_DOUBLE_EQ(target.timer[o_bullet_enemy_parent::timer_flash], 6);
  const double turned_once = shot.direction();
  r.step();
  if (r.game.find(shot_id)) {
    EXPECT_DOUBLE_EQ(shot.direction(), turned_once);
  }
}

TEST(EnemyBulletsAndGuns, ShootableSpendsEveryGunArmouredTurnsItBackOnce) {
  for (bool armoured : {false, true}) {
    for (bool piercing : {false, true}) {
      SCOPED_TRACE(std::string(armoured ? "armoured" : "shootable") + (piercing ? " piercing" : ""));
      {
        SCOPED_TRACE("pistol");
        shoot_at_enemy_bullet<o_bullet>(armoured, piercing);
      }
      {
        SCOPED_TRACE("bubble");
        shoot_at_enemy_bullet<o_bullet_bubble>(armoured, piercing, true);
      }
      {
        SCOPED_TRACE("flame");
        shoot_at_enemy_bullet<o_bullet_fire>(armoured, piercing, true);
      }
      {
        SCOPED_TRACE("minigun");
        shoot_at_enemy_bullet<o_bullet_minigun>(armoured, piercing);
      }
    }
  }
}

// A shot the player fires (not one placed by hand) meets a shootable bullet waiting on its
// line: the bullet loses that gun's damage and the shot is spent.
TEST(EnemyBulletsAndGuns, AFiredShotOfEveryGunMeetsABulletInItsPath) {
  struct Case {
    const char* gun;
    int slot;
  };
  for (const Case& c : {Case{"pistol", 0}, Case{"bubble", 1}, Case{"flame", 2}, Case{"minigun", 3}}) {
    SCOPED_TRACE(c.gun);
    FlatRoom r;
    o_player& p = r.start(100, stand_y);
    r.step(3);
    test::arm_player(r.game, {0, 1, 2, 3}, c.slot);
    r.step();
    test::NewBullets bullets;
    bullets.take(r.game);
    r.press(test::key_action);
    r.release(test::key_action);
    const auto fired = bullets.take(r.game);
    ASSERT_FALSE(fired.empty());
    o_bullet_player_parent& shot = *fired.front();
    const double damage = shot.damage;
    const rt::InstanceId shot_id = shot.id();
    auto& target = r.game.create<o_enemy_shooter_bullet>(shot.x + 40 * p.facing, shot.y, "Bullets");
    target.gravity = 0;
    target.max_hp = target.hp = 100;
    for (int f = 0; f < 30 && r.game.find(shot_id); ++f) r.step();
    EXPECT_EQ(r.game.find(shot_id), nullptr);
    EXPECT_DOUBLE_EQ(target.hp, 100 - damage);
  }
}

// A pistol shot (3 damage) leaves a shooter ball at 2 of its 5 hit points, drawn at 0.58; a
// second shoots it down.
TEST(EnemyBulletsAndGuns, TwoPistolShotsBringDownAShooterBall) {
  FlatRoom r;
  r.start(100, stand_y);
  r.step(3);
  auto& ball = r.game.create<o_enemy_shooter_bullet>(300, 200, "Bullets");
  ball.gravity = 0;
  const rt::InstanceId id = ball.id();
  for (int hit = 1; hit <= 2; ++hit) {
    SCOPED_TRACE(hit);
    auto& shot = r.game.create<o_bullet>(300, 200, "Bullets");
    shot.x = 300;
    shot.y = 200;
    shot.set_speed(0);
    shot.damage = 3;
    r.step(2);
    if (hit == 1) {
      EXPECT_DOUBLE_EQ(ball.hp, 2);
      EXPECT_NEAR(ball.alpha, 0.58, 1e-9);
    } else {
      EXPECT_EQ(r.game.find(id), nullptr);
    }
  }
}

}  // namespace
