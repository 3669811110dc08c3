#include "enemies/flyers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/shared_helpers.hpp"
#include "walker_room.hpp"
#include "world/coins.hpp"
#include "world/fire_hazards.hpp"
#include "world/locks.hpp"

namespace {

using Drone = o_enemy_drone;
using BarrelDrone = o_enemy_drone_firebarell;
using Bird = o_enemy_angry_bird;
using Jellyfish = o_enemy_jellyfish;
using JellyfishFinal = o_enemy_jellyfish_final;
using test::WalkerRoom;

constexpr double fly_y = 200;

// A flyer whose first frame sees the player at the given gap to its right (far by default).
template <typename Kind>
Kind& flyer(WalkerRoom& r, double x, double y = fly_y, double gap = -1) {
  auto& e = r.game.create<Kind>(x, y, "Enemies");
  if (gap >= 0) r.player_at_gap(e, gap, 1);
  r.step();
  return e;
}

double turned_by(double before, double after) {
  const double d = std::fmod(before - after, 360.0);
  return d < 0 ? d + 360 : d;
}

// A drone with the player in range hovers in place for 2.25 s, bobbing within start y ± 28,
// pauses 90 to 120 frames and then darts at the player at 2.5.
TEST(Drone, HoversPausesThenDarts) {
  WalkerRoom r;
  r.begin(40);
  Drone& d = flyer<Drone>(r, 600, fly_y, 100);
  double top = d.box().top, bottom = d.box().bottom;
  int frames = 1;
  for (; frames < 400 && d.speed() == 0; ++frames) {
    r.step();
    top = std::min(top, d.box().top);
    bottom = std::max(bottom, d.box().bottom);
    if (frames < 135) {
      ASSERT_EQ(d.state, Drone::fly) << frames;
    }
  }
  EXPECT_GE(frames, 135 + 90);
  EXPECT_LE(frames, 135 + 120 + 2);
  EXPECT_EQ(d.state, Drone::fly);
  EXPECT_DOUBLE_EQ(d.speed(), 2.5);
  EXPECT_GT(std::cos(d.direction() * std::numbers::pi / 180), 0) << "toward the player on its right";
  EXPECT_GE(bottom, fly_y + 27);
  EXPECT_LE(bottom, fly_y + 34);
  EXPECT_LE(top, fly_y - 27);
  EXPECT_GE(top, fly_y - 34);
}

// Darting into a wall it turns back by 160 to 200 degrees on every frame of overlap.
TEST(Drone, TurnsBackInAWall) {
  WalkerRoom r;
  r.lay("o_solid", 592, 160, 4, 4);
  r.begin(40);
  Drone& d = flyer<Drone>(r, 600, fly_y, 100);
  d.set_speed(0.01);
  for (int i = 0; i < 2; ++i) {
    const double before = d.direction();
    r.step();
    EXPECT_GE(turned_by(before, d.direction()), 160 - 1e-9);
    EXPECT_LE(turned_by(before, d.direction()), 200 + 1e-9);
  }
}

// Out of range its states stop and its flight goes on; back in range it darts at 1.5.
TEST(Drone, OutOfRangeItFliesOnAndReturnsAt1_5) {
  WalkerRoom r;
  r.begin(40);
  Drone& d = flyer<Drone>(r, 600, fly_y, 300);
  d.set_speed(2.5);
  d.set_direction(180);
  r.step();
  EXPECT_EQ(d.state, Drone::stay);
  r.step(10);
  EXPECT_DOUBLE_EQ(d.speed(), 2.5);
  EXPECT_DOUBLE_EQ(d.direction(), 180);
  r.player_at_gap(d, 100, 1);
  r.step();
  EXPECT_EQ(d.state, Drone::fly);
  EXPECT_DOUBLE_EQ(d.speed(), 1.5);
  EXPECT_GT(std::cos(d.direction() * std::numbers::pi / 180), 0);
}

// Far from the player the barrel drone patrols start x ± 2 × xdis, turning within 20 frames.
TEST(BarrelDrone, PatrolsAroundItsStart) {
  WalkerRoom r;
  r.begin(40);
  auto& d = r.game.create<BarrelDrone>(800, fly_y, "Enemies");
  const auto* barrel = r.game.find_as<o_fire_barrel>(d.barrel);
  ASSERT_NE(barrel, nullptr);
  EXPECT_EQ(barrel->creator, d.id());
  EXPECT_DOUBLE_EQ(barrel->x, d.x);
  EXPECT_DOUBLE_EQ(barrel->box().top, d.y + 4) << "half its height down, less 6, from the drone";
  double left = d.box().left, right = d.box().right;
  int turning = 0, longest_turn = 0;
  for (int i = 0; i < 800; ++i) {
    const double before = d.hsp;
    r.step();
    left = std::min(left, d.box().left);
    right = std::max(right, d.box().right);
    turning = std::abs(d.hsp) < 2 - 1e-9 && d.hsp != before ? turning + 1 : 0;
    longest_turn = std::max(longest_turn, turning);
  }
  EXPECT_GE(right, 800 + 192 - 1);
  EXPECT_LE(right, 800 + 192 + 12);
  EXPECT_LE(left, 800 - 192 + 1);
  EXPECT_GE(left, 800 - 192 - 12);
  EXPECT_LE(longest_turn, 20);
  EXPECT_NEAR(barrel->x, d.x, 2.5) << "carried along, placed before the drone moves";
}

// Following the player it bumps into a wall: it backs off by its speed and turns (and, the
// player being beyond the wall, turns toward it again), then for 60 frames it moves at 98 % of
// its eased speed without following.
TEST(BarrelDrone, BacksOffAWallFor60Frames) {
  WalkerRoom r;
  r.lay("o_solid", 640, 0, 1, 19);
  r.begin(40);
  BarrelDrone& d = flyer<BarrelDrone>(r, 620, fly_y, 60);  // beyond the wall, within sight
  d.target_hsp = 2;
  d.hsp = 2;
  d.x = 640 - 12 - 1;
  const double x = d.x;
  r.step();
  EXPECT_DOUBLE_EQ(d.timer[BarrelDrone::timer_bump], 60);
  EXPECT_DOUBLE_EQ(d.target_hsp, 2);
  EXPECT_NEAR(d.x, x - 2 + 2, 1e-9);
  r.player().x = 560;  // now to its left, still within sight
  for (int i = 0; i < 58; ++i) {
    const double before = d.x;
    r.step();
    EXPECT_NEAR(d.x - before, 0.98 * d.hsp, 1e-9);
    EXPECT_DOUBLE_EQ(d.target_hsp, 2) << "it does not follow meanwhile";
  }
  r.step(3);
  EXPECT_DOUBLE_EQ(d.target_hsp, -2) << "it follows again";
}

// With the player under it, it lets the barrel fall and turns into a plain drone: the same id
// and place, every drone start value back (its lock mark lost too), scaled again a frame later.
TEST(BarrelDrone, DropsItsBarrelAndTurnsIntoADrone) {
  WalkerRoom r;
  r.begin(40);
  r.game.global.runs_on_mobile = true;
  BarrelDrone& d = flyer<BarrelDrone>(r, 600, test::floor_y - 120);
  r.step();
  ASSERT_DOUBLE_EQ(d.max_hp, 8);
  d.destroy_door = true;
  d.hp = 3;
  const rt::InstanceId id = d.id(), barrel = d.barrel;
  r.player().x = 600;
  r.step();
  EXPECT_EQ(r.game.count<BarrelDrone>(), 0);
  auto* drone = r.game.find_as<Drone>(id);
  ASSERT_NE(drone, nullptr);
  EXPECT_EQ(drone->type(), r.game.types.id_of<Drone>());
  EXPECT_NEAR(drone->x, 600, 2) << "in place, moved on by the rest of the frame";
  EXPECT_DOUBLE_EQ(drone->hp, 10);
  EXPECT_FALSE(drone->destroy_door);
  EXPECT_EQ(drone->state, Drone::fly);
  EXPECT_DOUBLE_EQ(drone->timer[Drone::timer_dart], 135);
  EXPECT_DOUBLE_EQ(drone->speed(), 0);
  const auto* dropped = r.game.find_as<o_fire_barrel>(barrel);
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->creator, rt::noone);
  EXPECT_TRUE(dropped->destroy_on_ground);
  r.step();
  EXPECT_DOUBLE_EQ(drone->max_hp, 8) << "scaled again";
  // The barrel falls onto the player below and bursts there.
  const double hp = r.player().hp;
  for (int i = 0; i < 120 && r.game.find(barrel); ++i) r.step();
  EXPECT_EQ(r.game.find(barrel), nullptr);
  EXPECT_EQ(r.game.count<o_fire_barrel_explosion>(), 1);
  r.step(10);
  EXPECT_DOUBLE_EQ(r.player().hp, hp - 10);
}

// The barrel on each way a drone can end: killed, it sets the barrel off where it hangs and
// pays nothing; ended otherwise (on a spike, by another object) it lets the barrel fall, to
// burst on landing; turned into a drone first, it pays in full and its barrel lands too.
TEST(BarrelDrone, TheBarrelOnEveryWayADroneEnds) {
  enum class End { killed, spiked, removed, killed_as_drone };
  struct Case {
    const char* name;
    End end;
    bool burst_in_air, death_burst, paid;
  } cases[] = {
      {"killed", End::killed, true, true, false},
      {"on a spike", End::spiked, false, false, false},
      {"removed by another object", End::removed, false, false, false},
      {"killed once it was a drone", End::killed_as_drone, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    if (c.end == End::spiked) r.lay("o_spike", 592, 184, 1, 1);
    r.begin(40);
    auto& d = r.game.create<BarrelDrone>(600, fly_y, "Enemies");
    const rt::InstanceId id = d.id(), barrel = d.barrel;  // `d` is not read once frames have run
    const double stamina = r.player().stamina = 0;
    const std::size_t from = r.sounds_so_far();
    if (c.end == End::removed) d.destroy();
    r.step();
    if (c.end == End::killed_as_drone) {
      r.player().x = 600;
      r.step();
      r.player().x = 40;
    }
    if (c.end == End::killed || c.end == End::killed_as_drone) r.game.find_as<o_enemy_parent>(id)->hp = 0;
    double blast_y = -1;
    for (int i = 0; i < 120 && blast_y < 0; ++i) {
      r.step();
      if (const auto* blast = r.game.first<o_fire_barrel_explosion>()) blast_y = blast->y;
    }
    EXPECT_EQ(r.game.find(id), nullptr);
    EXPECT_EQ(r.game.find(barrel), nullptr);
    ASSERT_GE(blast_y, 0) << "the barrel burst";
    if (c.burst_in_air) {
      EXPECT_NEAR(blast_y, fly_y, 12);
    } else {
      EXPECT_NEAR(blast_y, test::floor_y - 20, 8) << "where it landed";
    }
    EXPECT_EQ(r.plays("a_enemy_death_sm", from) + r.plays("a_enemy_death_md", from), c.death_burst ? 1 : 0);
    EXPECT_EQ(r.game.count<o_coin_parent>() > 0, c.paid);
    EXPECT_EQ(r.player().stamina > stamina, c.paid);
  }
}

// The bird homes in, lit, only in the last frames of the player's reload and within 200 px;
// otherwise it glides to a stop in the dark.
TEST(Bird, HomesInOnlyWhileThePlayerShootsNearby) {
  struct Case {
    const char* name;
    double gap, reload;
    bool homes;
  } cases[] = {
      {"no shooting", 100, -1, false},
      {"shooting nearby", 100, 3, true},
      {"early in the reload", 100, 8, false},
      {"shooting from afar", 201, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    Bird& b = flyer<Bird>(r, 600);
    r.player_at_gap(b, c.gap, 1);
    const double x = b.x;
    const std::size_t from = r.sounds_so_far();
    for (int i = 0; i < 6; ++i) {
      r.player().timer[o_player::timer_reload] = c.reload + 1;  // counted down once before the bird looks
      r.step();
    }
    if (c.homes) {
      EXPECT_DOUBLE_EQ(b.speed(), 3.5);
      EXPECT_GT(b.x, x);
      EXPECT_EQ(b.face, r.game.sprites.find("s_enemy_angry_bird_face_on"));
      EXPECT_DOUBLE_EQ(b.c_size, 1.5 * b.sprite_width());
      EXPECT_EQ(r.plays("a_quessa_wing_flap", from), 2);
      r.player().timer[o_player::timer_reload] = -1;
      r.step();
      EXPECT_NEAR(b.speed(), 3.5 * 0.9, 1e-9);
      EXPECT_EQ(b.face, r.game.sprites.find("s_enemy_angry_bird_face_off"));
    } else {
      EXPECT_DOUBLE_EQ(b.x, x);
      EXPECT_DOUBLE_EQ(b.c_size, 0);
      EXPECT_EQ(r.plays("a_quessa_wing_flap", from), 0);
    }
  }
}

// The track: still with a speed target of 0, the other way first with a negative one, turning
// at the start ± 96; at rest it tilts 180 on a horizontal track and 90 on a vertical one.
TEST(Jellyfish, TracksAndRestAngles) {
  struct Case {
    const char* name;
    double type, target_spd;
    double first_dx, first_dy;  // the sign of its first move
    double rest_angle;
  } cases[] = {
      {"still, horizontal", 0, 0, 0, 0, 180},
      {"still, vertical", 1, 0, 0, 0, 90},
      {"horizontal", 0, 1, 1, 0, 180},
      {"horizontal reversed", 0, -1, -1, 0, 180},
      {"vertical", 1, 1, 0, 1, 90},
      {"vertical of another type", 2, -1, 0, -1, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    auto& j = r.game.create<Jellyfish>(600, fly_y, "Enemies");
    j.type = c.type;
    j.target_spd = c.target_spd;
    r.step();
    EXPECT_DOUBLE_EQ(j.angle, c.rest_angle);
    r.step(5);
    EXPECT_EQ(sign(j.x - 600), c.first_dx);
    EXPECT_EQ(sign(j.y - fly_y), c.first_dy);
    if (c.target_spd == 0) continue;
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 600; ++i) {
      r.step();
      const rt::Box b = j.box();
      lo = std::min(lo, c.type == 0 ? b.left : b.top);
      hi = std::max(hi, c.type == 0 ? b.right : b.bottom);
    }
    const double start = c.type == 0 ? 600 : fly_y;
    EXPECT_NEAR(hi, start + 96, 8);
    EXPECT_NEAR(lo, start - 96, 8);
  }
}

// The plain jellyfish turns back at walls and never sinks into one, on any vertical track;
// the variant glides through.
TEST(Jellyfish, WallsTurnThePlainOneOnly) {
  struct Case {
    const char* name;
    bool final_kind;
    double type;
    bool passes;
  } cases[] = {
      {"horizontal", false, 0, false},
      {"vertical", false, 1, false},
      {"vertical of another type", false, 2, false},
      {"variant", true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    if (c.type == 0) r.lay("o_solid", 640, 0, 1, 19);
    if (c.type != 0) r.lay("o_solid", 400, 240, 30, 1);
    r.begin(40);
    Jellyfish& j = c.final_kind ? r.game.create<JellyfishFinal>(600, fly_y, "Enemies")
                                : r.game.create<Jellyfish>(600, fly_y, "Enemies");
    j.type = c.type;
    bool overlapped = false, passed = false;
    for (int i = 0; i < 300; ++i) {
      r.step();
      overlapped = overlapped || j.overlaps_at<o_solid>(0, 0);
      passed = passed || (c.type == 0 ? j.box().left >= 656 : j.box().top >= 256);
    }
    EXPECT_EQ(passed, c.passes);
    if (!c.passes) {
      EXPECT_FALSE(overlapped);
    }
  }
}

}  // namespace
