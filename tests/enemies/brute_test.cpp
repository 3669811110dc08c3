#include "enemies/brute.hpp"

#include <gtest/gtest.h>

#include "core/screen_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "walker_room.hpp"

namespace {

using Brute = o_enemy_brakmire_baby;
using test::WalkerRoom;

struct BruteRoom : WalkerRoom {
  Brute* brute = nullptr;
  Brute& make(double x, double side = 1) {
    brute = &put<Brute>(x);
    brute->xscale = side;
    return *brute;
  }
  // The strength of the shake running now, 0 for none.
  double shaking() {
    const o_screen_shake* shake = game.first<o_screen_shake>();
    return shake ? shake->screen_shake_amount : 0;
  }
  void end_shakes() {
    game.each<o_screen_shake>([](o_screen_shake& s) { s.destroy(); });
  }
};

// It turns 56 px before its ground ends or 6 px before a wall; ground of the o_solid_baby family
// counts, so it walks on over a placed o_solid_baby that the player would fall through. The
// turn animation ends back in the patrol, facing the other way; the mask stays its walking one.
TEST(Brute, PatrolTurnsAtWallsAndAtTheEndOfItsGround) {
  struct Case {
    const char* name;
    bool wall, baby_ground;
    double turn_before;  // where its x stands when the turn starts, at most
  } cases[] = {{"the floor ends at 640", false, false, 640 - 56},
               {"a wall at 560", true, false, 560 - 6 - 36},
               {"o_solid_baby ground on to 960", false, true, 960 - 56}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BruteRoom r;
    r.room.placed.clear();
    r.lay("o_solid", 0, test::floor_y, 40, 2);
    if (c.wall) r.lay("o_solid", 560, test::floor_y - 64, 2, 4);
    if (c.baby_ground) r.room.placed.push_back({"o_solid_baby", 640, test::floor_y, "Instances", 20, 2, 0, nullptr});
    r.begin(40);
    Brute& b = r.make(400);
    const rt::SpriteId walk_mask = b.looks.walk;
    int turned = -1;
    for (int f = 0; f < 1200 && turned < 0; ++f) {
      r.step();
      EXPECT_EQ(b.mask, walk_mask);
      if (b.state == Brute::turn) {
        turned = f;
        EXPECT_EQ(b.sprite, b.looks.turn);
        EXPECT_EQ(b.next_state, Brute::patrol);
        EXPECT_NEAR(b.x, c.turn_before, 1.5);
      }
    }
    ASSERT_GE(turned, 0);
    for (int f = 0; f < 120 && b.state == Brute::turn; ++f) {
      r.step();
      EXPECT_EQ(b.mask, walk_mask);
    }
    EXPECT_EQ(b.state, Brute::patrol);
    EXPECT_DOUBLE_EQ(b.xscale, -1);
    const double x = b.x;
    r.step(4);
    EXPECT_DOUBLE_EQ(b.x, x - 4 * 0.75);
  }
}

// Its two triggers: the probe seeing the player ahead sends it straight into the charge, with
// no wind-up and no spit; 6 damage taken sends it into the 18-frame wind-up first; 5 does not.
TEST(Brute, ChargesWhenSeenAndWindsUpAfterSixDamage) {
  struct Case {
    const char* name;
    double gap, side, damage;
    int first_alert;  // the state it leaves the patrol for, -1 for none
  } cases[] = {{"seen 120 px ahead", 120, 1, 0, Brute::charge},
               {"unseen 120 px behind", 120, -1, 0, -1},
               {"behind, 6 damage", 300, -1, 6, Brute::prepare},
               {"behind, 5 damage", 300, -1, 5, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BruteRoom r;
    r.begin(40);
    Brute& b = r.make(800);
    b.hsp_init = b.hsp = 0;  // standing, for an exact gap
    r.player_at_gap(b, c.gap, c.side);
    if (c.damage > 0) r.shoot_at(b, c.damage);
    int left_for = -1, frames = 0;
    for (; frames < 40 && left_for < 0; ++frames) {
      r.step();
      if (b.state != Brute::patrol) left_for = b.state;
    }
    EXPECT_EQ(left_for, c.first_alert);
    if (left_for == Brute::prepare) {
      EXPECT_DOUBLE_EQ(b.damage, c.damage);
      int wind_up = 0;
      for (; wind_up < 40 && b.state == Brute::prepare; ++wind_up) r.step();
      EXPECT_EQ(b.state, Brute::charge);
      EXPECT_EQ(wind_up, 18);
    }
    if (left_for == Brute::charge) {
      EXPECT_EQ(r.game.count<o_enemy_knight_bullet>(), 0);
    }
  }
}

// The wind-up spits six globs at even chance, fanned 82 to 62 degrees when it faces right, and
// gives up at 500 px.
TEST(Brute, WindUpSpitsSometimesAndGivesUpFarAway) {
  int spat = 0, quiet = 0;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    BruteRoom r;
    r.begin(40);
    r.game.random.seed(seed);
    Brute& b = r.make(800);
    b.hsp_init = b.hsp = 0;
    r.player_at_gap(b, 300, -1);
    b.state = Brute::prepare;
    r.step(18);
    ASSERT_EQ(b.state, Brute::charge);
    const int globs = r.game.count<o_enemy_knight_bullet>();
    ASSERT_TRUE(globs == 0 || globs == 6) << globs;
    (globs == 6 ? spat : quiet) += 1;
    if (globs == 6) {
      double dir = 82;
      r.game.each<o_enemy_knight_bullet>([&](o_enemy_knight_bullet& g) {
        EXPECT_NEAR(g.direction(), dir, 1.5);  // bent by one frame of gravity
        EXPECT_GE(g.gravity, 0.1);
        EXPECT_LE(g.gravity, 0.2);
        dir -= 4;
      });
    }
  }
  EXPECT_GT(spat, 0);
  EXPECT_GT(quiet, 0);

  BruteRoom r;
  r.begin(40);
  Brute& b = r.make(800);
  r.player_at_gap(b, 500, -1);
  b.state = Brute::prepare;
  r.step();
  EXPECT_EQ(b.state, Brute::patrol);
}

// The charge: it speeds up toward 8, slams at a wall with the big shake and the slam sound,
// slides back about 70 px, stands 18 frames and winds up, turning first when the player is
// behind it.
TEST(Brute, ChargeSlamsAtAWallSlidesBackAndTurnsToThePlayer) {
  for (double player_side : {1.0, -1.0}) {
    SCOPED_TRACE(player_side > 0 ? "player ahead" : "player behind");
    BruteRoom r;
    r.lay("o_solid", 1200, test::floor_y - 64, 2, 4);
    r.begin(40);
    Brute& b = r.make(700);
    r.player().x = player_side > 0 ? 1300 : 300;  // over the wall or behind: the probe sees nothing
    r.step();
    r.end_shakes();
    b.state = Brute::charge;
    b.tracking_counter = 0;  // as the wind-up leaves it
    const std::size_t from = r.sounds_so_far();
    double last_hsp = b.hsp;
    int f = 0;
    for (; f < 200 && b.state == Brute::charge; ++f) {
      r.step();
      EXPECT_GT(b.hsp, last_hsp);
      EXPECT_LT(b.hsp, 8);
      last_hsp = b.hsp;
    }
    ASSERT_EQ(b.state, Brute::stugger);
    EXPECT_EQ(r.plays("a_hunter_fall", from), 1);
    EXPECT_DOUBLE_EQ(r.shaking(), 15);
    EXPECT_GT(b.box().right, 1200 - 6 - 8);
    EXPECT_DOUBLE_EQ(b.scale_x, 0.8);  // tall squash, not yet eased
    EXPECT_DOUBLE_EQ(b.scale_y, 1.2);
    const double slam_x = b.x;
    int slide = 0;
    for (; slide < 200 && b.hsp > 0; ++slide) r.step();
    EXPECT_NEAR(slam_x - b.x, 70, 12);
    EXPECT_NEAR(slide, 40, 6);
    r.step(16);  // the frame that stopped it counted the first
    ASSERT_EQ(b.state, Brute::stugger);
    r.step();
    if (player_side > 0) {
      EXPECT_EQ(b.state, Brute::prepare);
      EXPECT_DOUBLE_EQ(b.hsp, 0.75);
    } else {
      EXPECT_EQ(b.state, Brute::turn);
      EXPECT_EQ(b.next_state, Brute::prepare);
      for (int t = 0; t < 120 && b.state == Brute::turn; ++t) r.step();
      EXPECT_EQ(b.state, Brute::prepare);
      EXPECT_DOUBLE_EQ(b.xscale, -1);
    }
  }
}

// A charge stops where no ground lies past its front edge: every o_solid counts as ground.
TEST(Brute, ChargeSlamsAtTheEndOfItsGround) {
  BruteRoom r;
  r.room.placed.clear();
  r.lay("o_solid", 0, test::floor_y, 60, 2);  // to 960
  r.begin(40);
  Brute& b = r.make(600);
  r.step();
  b.state = Brute::charge;
  for (int f = 0; f < 200 && b.state == Brute::charge; ++f) r.step();
  ASSERT_EQ(b.state, Brute::stugger);
  const double front_at_slam = b.x - b.hsp + 48 + 1;  // it still took its step
  EXPECT_GE(front_at_slam, 960);
  EXPECT_LT(front_at_slam, 960 + 8);
}

// Footsteps: once a second a small shake while the player is within 800 px, none farther.
TEST(Brute, FootstepsShakeTheScreenWhileThePlayerIsWithin800) {
  struct Case {
    double gap;
    bool shakes;
  } cases[] = {{799, true}, {800, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    BruteRoom r;
    r.begin(40);
    Brute& b = r.make(1000, -1);
    b.hsp_init = b.hsp = 0;
    r.player_at_gap(b, c.gap, -1);
    r.end_shakes();
    int shakes = 0;
    double last = 0;
    for (int f = 0; f < 180; ++f) {
      r.step();
      const double now = r.shaking();
      if (now > 0 && last == 0) ++shakes;
      if (now > 0) {
        EXPECT_DOUBLE_EQ(now, 5);
      }
      last = now;
    }
    EXPECT_EQ(b.state, Brute::patrol);
    EXPECT_EQ(shakes, c.shakes ? 3 : 0);
  }
}

}  // namespace
