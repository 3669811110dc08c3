#include "enemies/patients.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "enemies/enemy_bullets.hpp"
#include "enemies/spike_blocks.hpp"
#include "walker_room.hpp"
#include "world/coins.hpp"
#include "world/small_effects.hpp"
#include "world/water.hpp"

namespace {

using test::floor_y;
using test::WalkerRoom;

template <typename Kind = o_patient_run>
Kind& runner(WalkerRoom& r, double x, double y, std::string_view layer = "Enemies") {
  return r.game.create<Kind>(x, y, layer);
}

// Steps until the runner has run a few frames on the ground; false if it never lands.
bool land(WalkerRoom& r, const RunningPatient& p) {
  for (int i = 0; i < 200; ++i) {
    r.step();
    if (p.grounded) return true;
  }
  return false;
}

// A new runner hops up (4.8 px in its first frame, 0.2 less each frame after; 4.3 for the faster
// kind), falls onto the floor and runs along it at 1.5 times its step, facing its way.
TEST(PatientRun, HopsFallsAndRuns) {
  struct Case {
    const char* name;
    bool final_kind;
    double first_rise, run;
  } cases[] = {{"runner", false, 4.8, 1.5}, {"faster runner", true, 4.3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    RunningPatient& p = c.final_kind ? static_cast<RunningPatient&>(runner<o_patient_run_final>(r, 800, 200))
                                     : static_cast<RunningPatient&>(runner(r, 800, 200));
    double y = p.y;
    r.step();
    EXPECT_NEAR(y - p.y, c.first_rise, 1e-9);
    y = p.y;
    r.step();
    EXPECT_NEAR(y - p.y, c.first_rise - 0.2, 1e-9);
    ASSERT_TRUE(land(r, p));
    const double x = p.x;
    r.step();
    EXPECT_NEAR(p.x - x, -c.run, 1e-9);
    EXPECT_EQ(p.xscale, -1);
    EXPECT_DOUBLE_EQ(p.hp, 6);
  }
}

// However high its fall ends above the floor, a runner stands on the floor from its first
// ground frame and runs on one way, instead of hovering and turning every frame.
TEST(PatientRun, LandsOnTheFloorFromAnyHeight) {
  for (double start = 150; start < 160; start += 1.25) {
    SCOPED_TRACE(start);
    WalkerRoom r;
    r.begin(40);
    o_patient_run& p = runner(r, 800, start);
    ASSERT_TRUE(land(r, p));
    EXPECT_GE(p.box().bottom, floor_y - 1);
    EXPECT_LT(p.box().bottom, floor_y);
    double x = p.x;
    for (int i = 0; i < 20; ++i) {
      r.step();
      EXPECT_LT(p.x, x) << "frame " << i;
      x = p.x;
    }
  }
}

// On a platform with a wall at one end and an edge at the other, a runner turns at both and
// never falls off.
TEST(PatientRun, TurnsAtWallsAndLedges) {
  WalkerRoom r;
  const double left = 704, right = 864, top = 200;
  r.lay("o_solid", left, top, (right - left) / 16, 1);
  r.lay("o_solid", left, top - 16, 1, 1);
  r.begin(40);
  o_patient_run& p = runner(r, 780, 150);
  ASSERT_TRUE(land(r, p));
  double low = p.x, high = p.x;
  for (int i = 0; i < 600; ++i) {
    r.step();
    low = std::min(low, p.x);
    high = std::max(high, p.x);
    ASSERT_LT(p.box().bottom, top + 1) << "frame " << i;
  }
  EXPECT_GT(low, left + 16);
  EXPECT_LT(low, left + 16 + 20) << "it ran up to the wall";
  EXPECT_LT(high, right);
  EXPECT_GT(high, right - 20) << "it ran up to the edge";
}

// Until the player comes within its sight it floats with the moving water while the water
// travels; at a gap of 96 px it leaps, once, with its sound, and floats no more.
TEST(PatientJump, FloatsThenLeapsOnce) {
  WalkerRoom r;
  r.begin(40);
  auto& water = r.game.create<o_water_moving>(700, 200, "Instances");
  water.xscale = 12;
  water.yscale = 8;
  // Level with the player, so that the gap is the horizontal one.
  auto& p = r.game.create<o_patient_jump>(800, 305, "Enemies");
  p.sight = 96;
  test::set_water_moving(water, true);
  water.spd = -0.5;
  r.step(2);
  r.player_at_gap(p, 97, -1);
  double y = p.y;
  r.step();
  EXPECT_NEAR(p.y - y, -0.5, 1e-9);
  const double far_target = water.target_height;
  test::set_water_moving(water, false);
  y = p.y;
  r.step();
  EXPECT_DOUBLE_EQ(p.y, y) << "resting water carries nobody";
  const std::size_t from = r.sounds_so_far();
  water.target_height = far_target;
  test::set_water_moving(water, true);
  r.player().x += 1;
  r.step();
  EXPECT_TRUE(p.has_jumped);
  EXPECT_EQ(r.plays("a_hider_jump", from), 1);
  EXPECT_DOUBLE_EQ(p.gravity, 0.1);
  r.player().x = 40;
  r.step(20);
  EXPECT_EQ(r.plays("a_hider_jump", from), 1);
  EXPECT_LT(p.y, 305 - 40) << "up out of the water";
}

// In the air it bounces off walls; on the ground it runs like a runner, 1.5 px a frame.
TEST(PatientJump, BouncesInTheAirAndRunsOnTheGround) {
  WalkerRoom r;
  r.lay("o_solid", 752, 160, 1, 8);
  r.begin(40);
  auto& p = r.game.create<o_patient_jump>(800, 305, "Enemies");
  r.step(2);
  r.player_at_gap(p, 50, -1);
  r.step();
  ASSERT_TRUE(p.has_jumped);
  r.player().x = 40;
  bool bounced = false;
  for (int i = 0; i < 200 && !bounced; ++i) {
    r.step();
    bounced = p.hsp > 0;
  }
  ASSERT_TRUE(bounced);
  EXPECT_EQ(p.xscale, -1);
  for (int i = 0; i < 200 && p.gravity != 0; ++i) r.step();
  ASSERT_DOUBLE_EQ(p.gravity, 0) << "landed";
  const double x = p.x;
  r.step();
  EXPECT_NEAR(p.x - x, 1.5, 1e-9);
  EXPECT_EQ(p.sprite, r.game.sprites.find("s_enemy_patient_running"));
}

// Touching a spike block's core kills it, with the reward of any enemy's death.
TEST(PatientJump, DiesOnASpikeBlocksCore) {
  WalkerRoom r;
  r.begin(40);
  auto& p = r.game.create<o_patient_jump>(800, 280, "Enemies");
  auto& block = r.game.create<o_enemy_spiker>(800 + 40, 280, "Enemies");
  block.target_spd = -1;
  const rt::InstanceId id = p.id();
  r.step(60);
  EXPECT_EQ(r.game.find(id), nullptr);
  EXPECT_GT(r.game.count<o_coin_parent>(), 0);
}

// The door checks first 3 to 5 s after creation, then every 4.4 to 6.7 s, and opens only with
// the player within its sight.
TEST(PatientDoor, ChecksOnItsTimer) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    WalkerRoom r;
    r.begin(40);
    r.game.random.seed(seed);
    auto& door = r.game.create<o_enemy_door>(800, floor_y - 24, "Instances");
    EXPECT_DOUBLE_EQ(door.max_enemy, 5);
    EXPECT_GE(door.timer[o_enemy_door::timer_check], 3 * 60);
    EXPECT_LE(door.timer[o_enemy_door::timer_check], 5 * 60);
    door.sight = 100;
    door.timer[o_enemy_door::timer_check] = 1;
    r.step();
    EXPECT_DOUBLE_EQ(door.frame_speed, 0) << "player out of sight";
    EXPECT_GE(door.timer[o_enemy_door::timer_check], 4.4 * 60 - 1);
    EXPECT_LE(door.timer[o_enemy_door::timer_check], 6.7 * 60);
    r.player_at_gap(door, 50, -1);
    door.timer[o_enemy_door::timer_check] = 1;
    r.step();
    EXPECT_DOUBLE_EQ(door.frame_speed, 1);
    EXPECT_EQ(door.sprite, r.game.sprites.find("s_enemy_door_open"));
  }
}

// Opened and shut, the door lets one runner out at the end of its opening, coinless and its
// own, up to its cap; with the cap reached it opens for nobody until one of its runners dies.
// A closing that wraps past its first frame lets nobody out.
TEST(PatientDoor, ReleasesUpToItsCap) {
  WalkerRoom r;
  r.begin(40);
  auto& door = r.game.create<o_enemy_door>(800, floor_y - 24, "Instances");
  door.max_enemy = 3;
  r.player_at_gap(door, 50, -1);
  auto open_and_shut = [&] {
    door.timer[o_enemy_door::timer_check] = 1;
    for (int i = 0; i < 200 && !(door.frame_speed == 0 && door.frame < 1 && i > 2); ++i) r.step();
    EXPECT_EQ(door.sprite, r.game.sprites.find("s_enemy_door")) << "shut again";
    return r.game.count<o_patient_run>();
  };
  EXPECT_EQ(open_and_shut(), 1);
  o_patient_run* first = r.game.first<o_patient_run>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->creator, door.id());
  EXPECT_FALSE(first->can_spawn_coins);
  EXPECT_EQ(open_and_shut(), 2);
  EXPECT_EQ(open_and_shut(), 3);
  EXPECT_EQ(open_and_shut(), 3) << "the cap";
  first->hp = 0;
  r.step();
  EXPECT_EQ(r.game.count<o_patient_run>(), 2);
  EXPECT_EQ(r.game.count<o_coin_parent>(), 0) << "door patients drop no coins";
  EXPECT_EQ(open_and_shut(), 3);
  r.game.first<o_patient_run>()->hp = 0;
  r.step();
  door.sprite = r.game.sprites.find("s_enemy_door_open");
  door.frame_speed = -1;
  door.on_animation_end();
  EXPECT_EQ(r.game.count<o_patient_run>(), 2);
}

enum class Cause { pass_under, player_bullet, enemy_bullet };

// Passed under, the hanging patient drops a runner that runs on the decoration; shot by any
// bullet, one among the enemies. The bullet flies on, and the rope flies up. Its runners drop
// coins.
TEST(PatientHang, DropsARunner) {
  struct Case {
    const char* name;
    Cause cause;
    const char* layer;
  } cases[] = {{"passed under", Cause::pass_under, "Decoration"},
               {"player bullet", Cause::player_bullet, "Enemies"},
               {"enemy bullet", Cause::enemy_bullet, "Enemies"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    auto& hang = r.game.create<o_enemy_patient_hang>(800, 200, "Objects");
    const rt::InstanceId id = hang.id();
    r.step();
    ASSERT_NE(r.game.find(id), nullptr) << "the player is far";
    rt::InstanceId bullet = rt::noone;
    if (c.cause == Cause::pass_under) r.player().x = 800;
    if (c.cause == Cause::player_bullet) bullet = r.shoot_at(hang, 1, true).id();
    if (c.cause == Cause::enemy_bullet) bullet = r.game.create<o_enemy_knight_bullet>(800, 200, "Bullets").id();
    r.step();
    EXPECT_EQ(r.game.find(id), nullptr);
    o_patient_run* p = r.game.first<o_patient_run>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->layer(), c.layer);
    EXPECT_TRUE(p->can_spawn_coins);
    EXPECT_EQ(p->creator, rt::noone);
    EXPECT_EQ(r.game.count<o_patient_line>(), 1);
    EXPECT_EQ(r.game.count<o_puff_effect>(), 1);
    if (bullet != rt::noone) {
      EXPECT_NE(r.game.find(bullet), nullptr);
    }
  }
}

// The player's death stops the runners among the enemies; one dropped on the decoration runs on.
TEST(PatientHang, ADecorationRunnerOutrunsTheDeath) {
  WalkerRoom r;
  r.begin(40);
  o_patient_run& on_decoration = runner(r, 600, 200, "Decoration");
  o_patient_run& on_enemies = runner(r, 1000, 200);
  ASSERT_TRUE(land(r, on_decoration));
  r.step(5);
  r.player().hp = 0;
  r.step(2);
  ASSERT_EQ(r.player().state, o_player::state_dead);
  const double a = on_decoration.x, b = on_enemies.x;
  r.step(30);
  EXPECT_NE(on_decoration.x, a);
  EXPECT_DOUBLE_EQ(on_enemies.x, b);
}

// The prop drops a body when shot: it falls, then lies on the floor for good; the cut rope flies
// up and out of the room.
TEST(PatientHang, ThePropDropsABody) {
  WalkerRoom r;
  r.begin(40);
  auto& hang = r.game.create<o_patient_hang>(800, 200, "Objects");
  hang.xscale = -1;
  r.step();
  r.shoot_at(hang, 1);
  r.step();
  o_patient_fall* body = r.game.first<o_patient_fall>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->layer(), "Objects");
  EXPECT_EQ(body->xscale, -1);
  EXPECT_EQ(r.game.count<o_patient_run>(), 0);
  r.step(60);
  EXPECT_EQ(body->sprite, r.game.sprites.find("s_patient_lie"));
  const double bottom = body->box().bottom;
  EXPECT_GT(bottom, floor_y - 1);
  EXPECT_LE(bottom, floor_y);
  r.step(60);
  EXPECT_DOUBLE_EQ(body->box().bottom, bottom);
  EXPECT_EQ(r.game.count<o_patient_line>(), 0) << "gone above the room";
}

}  // namespace
