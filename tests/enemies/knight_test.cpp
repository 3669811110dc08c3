#include "enemies/knight.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "enemies/enemy_bullets.hpp"
#include "walker_room.hpp"
#include "world/coins.hpp"
#include "world/small_effects.hpp"

namespace {

using Knight = o_enemy_knight_wobblethorn;
using test::WalkerRoom;

constexpr int yellow = 65535;
constexpr int red = 255;

struct KnightRoom : WalkerRoom {
  Knight* knight = nullptr;
  rt::InstanceId id = rt::noone;
  double placed_y = 0;
  Knight& make(double x) {
    knight = &put<Knight>(x);
    id = knight->id();
    placed_y = knight->y;
    return *knight;
  }
  bool alive() const { return game.find(id) != nullptr; }
  // Behind its shield: the going-to-hide animation over.
  void hide_now() {
    knight->state = Knight::hide;
    knight->sprite = knight->looks.hide;
    knight->can_be_hit = false;
    knight->timer[Knight::timer_shuffle] = -1;
  }
};

// Patrol: at the floor's end or at a wall it stops, steps back 3 px and stands still, then
// turns after 1 to 3 s and walks the other way; its y never changes.
TEST(Knight, PatrolsAndTurnsAtEdgesAndWalls) {
  struct Case {
    const char* name;
    bool wall;
  } cases[] = {{"the floor ends", false}, {"a wall", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnightRoom r;
    r.room.placed.clear();
    r.lay("o_solid", 0, test::floor_y, 40, 2);  // the floor ends at 640
    if (c.wall) r.lay("o_solid", 560, test::floor_y - 64, 2, 4);
    r.begin(40);
    r.player().x = 40;
    Knight& k = r.make(400);
    ASSERT_EQ(k.state, Knight::walk);
    EXPECT_DOUBLE_EQ(k.move_spd, 1.5);
    double last_x = k.x;
    int stop_frame = -1, turn_frame = -1;
    for (int f = 0; f < 400 && turn_frame < 0; ++f) {
      r.step();
      ASSERT_EQ(k.state, Knight::walk) << "frame " << f;
      EXPECT_DOUBLE_EQ(k.y, r.placed_y);
      if (stop_frame < 0 && k.move_spd == 0) {
        stop_frame = f;
        EXPECT_DOUBLE_EQ(k.x, last_x - 3);  // stepped back, and no step after it
        EXPECT_DOUBLE_EQ(k.frame_speed, 0);
        EXPECT_TRUE(c.wall ? k.overlaps_at<o_solid>(6, 0) : !floor_at(r.game, k.x + 21, bbox_bottom(k) + 1));
      }
      if (stop_frame >= 0 && k.facing == -1) turn_frame = f;
      last_x = k.x;
    }
    ASSERT_GE(stop_frame, 0);
    ASSERT_GE(turn_frame, 0);
    EXPECT_GE(turn_frame - stop_frame, 60);
    EXPECT_LE(turn_frame - stop_frame, 181);
    EXPECT_DOUBLE_EQ(k.move_spd, -1.5);
    const double turned_x = k.x;
    r.step(10);
    EXPECT_DOUBLE_EQ(k.x, turned_x - 15);
  }
}

// It notices the player within 52 px on either side, and its probe sees farther but only
// ahead: a player 100 px behind a knight goes unnoticed until it is shot at.
TEST(Knight, NoticesWithin52OrByItsProbeAheadOrWhenHurt) {
  struct Case {
    const char* name;
    double gap, side, knight_facing;
    bool hurt;
    bool hides;
  } cases[] = {
      {"51 px behind", 51, -1, 1, false, true},
      {"52 px behind", 52, -1, 1, false, false},
      {"100 px ahead: the probe", 100, 1, 1, false, true},
      {"100 px behind, facing away", 100, 1, -1, false, false},
      {"100 px behind, shot", 100, 1, -1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnightRoom r;
    r.begin(40);
    Knight& k = r.make(600);
    k.facing = c.knight_facing;
    k.move_spd = 0;  // standing, for an exact gap
    r.player_at_gap(k, c.gap, c.side);
    if (c.hurt) r.shoot_at(k, 1);
    bool hid = false;
    for (int f = 0; f < 30 && !hid; ++f) {
      r.step();
      hid = k.state == Knight::hide;
    }
    EXPECT_EQ(hid, c.hides);
    if (hid) {
      EXPECT_EQ(k.sprite, k.looks.go_to_hide);
      EXPECT_FALSE(k.seen_player);
      EXPECT_TRUE(k.can_be_hit);  // until the going-to-hide animation ends
    }
  }
}

// Behind the shield a bullet costs nothing, piercing or not: it is spent, the plink sounds
// and the knight flashes yellow for 5 frames. Before the shield is up it hurts.
TEST(Knight, BulletsPlinkOffTheShield) {
  struct Case {
    const char* name;
    bool shielded, piercing;
  } cases[] = {
      {"shielded", true, false}, {"shielded, piercing", true, true}, {"walking", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnightRoom r;
    r.begin(40);
    Knight& k = r.make(600);
    k.move_spd = 0;
    if (c.shielded) r.hide_now();
    r.step();
    const std::size_t from = r.sounds_so_far();
    const rt::InstanceId bullet = r.shoot_at(k, 3, c.piercing).id();
    r.step();
    EXPECT_EQ(r.game.find(bullet), nullptr);
    EXPECT_DOUBLE_EQ(k.hp, c.shielded ? 25 : 22);
    EXPECT_EQ(r.plays("a_bullet_shot_spiker", from), c.shielded ? 1 : 0);
    if (c.shielded) {
      EXPECT_DOUBLE_EQ(k.timer[o_enemy_parent::timer_flash], 5);
      EXPECT_EQ(k.col_to_hit, yellow);
      // Drawn twice in yellow, mirrored by its facing.
      k.facing = -1;
      r.step();
      int tinted = 0;
      for (const rt::DrawCmd& d : r.game.draw.commands()) {
        if (d.sprite == k.sprite && d.color == yellow) {
          ++tinted;
          EXPECT_LT(d.xscale, 0);
        }
      }
      EXPECT_EQ(tinted, 2);
    }
  }
}

// The going-to-hide animation raises the shield; standing guard counts 60 to 90 frames,
// shuffles not counted, before it opens up (red) for a dash or a volley.
TEST(Knight, StandsGuardOneToOneAndAHalfSecondsThenAttacks) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    KnightRoom r;
    r.begin(40);
    r.game.random.seed(seed);
    Knight& k = r.make(600);
    r.player_at_gap(k, 20, -1);
    int guard_frames = 0, shuffles = 0;
    bool shielded = false;
    for (int f = 0; f < 600 && k.state == Knight::walk; ++f) r.step();
    ASSERT_EQ(k.state, Knight::hide);
    for (int f = 0; f < 600 && k.state == Knight::hide; ++f) {
      const bool shuffling = k.timer[Knight::timer_shuffle] != -1;
      r.step();
      EXPECT_DOUBLE_EQ(k.y, r.placed_y);
      if (!k.can_be_hit) shielded = true;
      if (k.state == Knight::hide && k.sprite != k.looks.go_to_hide) {
        EXPECT_EQ(k.col_to_hit, yellow);
        if (!shuffling) ++guard_frames;
        if (!shuffling && k.timer[Knight::timer_shuffle] != -1) ++shuffles;
      }
    }
    EXPECT_TRUE(shielded);
    ASSERT_TRUE(k.state == Knight::charge || k.state == Knight::shoot);
    EXPECT_GE(guard_frames + 1, 60);
    EXPECT_LE(guard_frames + 1, 90);
    EXPECT_TRUE(k.can_be_hit);
    EXPECT_EQ(k.col_to_hit, red);
    EXPECT_EQ(k.sprite, k.state == Knight::charge ? k.looks.charge : k.looks.shoot);
    EXPECT_LT(k.frame, 1);  // its attack's first frame
  }
}

// The volley: at the end of its wind-up six globs fan out from its hand, 82 to 62 degrees
// facing right and 98 to 118 facing left; then it is back behind the shield.
TEST(Knight, VolleyThrowsAFanOfSixGlobs) {
  for (double facing : {1.0, -1.0}) {
    SCOPED_TRACE(facing);
    KnightRoom r;
    r.begin(40);
    Knight& k = r.make(600);
    r.player_at_gap(k, 30, facing);
    r.hide_now();
    k.facing = facing;
    k.state = Knight::shoot;
    k.sprite = k.looks.shoot;
    k.frame = 0;
    k.frame_speed = 1;
    k.can_be_hit = true;
    const std::size_t from = r.sounds_so_far();
    std::vector<o_enemy_knight_bullet*> globs;
    for (int f = 0; f < 120 && globs.empty(); ++f) {
      r.step();
      r.game.each<o_enemy_knight_bullet>([&](o_enemy_knight_bullet& g) { globs.push_back(&g); });
    }
    ASSERT_EQ(globs.size(), 6u);
    EXPECT_EQ(r.plays("a_enemy_shooter_jump", from), 1);
    for (std::size_t i = 0; i < globs.size(); ++i) {
      const double dir = facing == 1 ? 82 - 4.0 * static_cast<double>(i) : 98 + 4.0 * static_cast<double>(i);
      // Thrown this frame: its gravity has pulled it once.
      const double launched = std::atan2(-(globs[i]->vspeed() - globs[i]->gravity), globs[i]->hspeed());
      EXPECT_NEAR(launched * 180 / std::numbers::pi, dir, 1e-9);
      EXPECT_EQ(globs[i]->layer(), "Bullets");
      EXPECT_DOUBLE_EQ(globs[i]->xstart, k.x + 18 * facing);
      EXPECT_GE(globs[i]->gravity, 0.1);
      EXPECT_LT(globs[i]->gravity, 0.2);
    }
    EXPECT_EQ(k.sprite, k.looks.shoot_back);
    for (int f = 0; f < 120 && k.state == Knight::shoot; ++f) r.step();
    EXPECT_EQ(k.state, Knight::hide);
    EXPECT_FALSE(k.can_be_hit);
  }
}

// The dash: still through the wind-up, then 1 px per frame faster up to 12 for at most 60
// frames, braking at a wall 34 px ahead; facing that wall at the wind-up it never moves.
TEST(Knight, DashGainsSpeedAndBrakesAtWallsOrAfterSixtyFrames) {
  struct Case {
    const char* name;
    double wall_gap;  // from the knight's x to the wall; 0 for none
    bool moves;
  } cases[] = {{"open floor", 0, true}, {"a wall 30 px ahead", 30, false}, {"a wall 140 px ahead", 140, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KnightRoom r;
    if (c.wall_gap > 0) r.lay("o_solid", 400 + c.wall_gap, test::floor_y - 64, 2, 4);
    r.begin(40);
    Knight& k = r.make(400);
    r.player().x = 1200;
    r.hide_now();
    k.state = Knight::charge;
    k.move_spd = 0;
    k.sprite = k.looks.charge;
    k.frame = 0;
    k.frame_speed = 1;
    k.tracking_counter = 0;
    const std::size_t from = r.sounds_so_far();
    const double start_x = k.x;
    double top = 0, last_spd = 0;
    int dash_frames = 0, dust = 0, shades = 0;
    bool wound_up = false;
    for (int f = 0; f < 300 && k.state == Knight::charge; ++f) {
      const double before = k.x;
      r.step();
      EXPECT_DOUBLE_EQ(k.y, r.placed_y);
      if (k.sprite == k.looks.charge) { EXPECT_DOUBLE_EQ(k.x, before); }
      if (k.sprite == k.looks.charge_forward) {
        wound_up = true;
        ++dash_frames;
        EXPECT_LE(k.move_spd - last_spd, 1);
      }
      if (k.sprite == k.looks.charge_back && !wound_up) { EXPECT_DOUBLE_EQ(k.x, before); }
      top = std::max(top, k.move_spd);
      last_spd = k.move_spd;
      dust = std::max(dust, r.game.count<o_dust_effect>());
      shades = std::max(shades, r.game.count<o_player_shade_effect>());
    }
    EXPECT_EQ(k.state, Knight::hide);
    EXPECT_FALSE(k.can_be_hit);
    EXPECT_DOUBLE_EQ(k.tracking_counter, 0);
    if (c.moves) {
      EXPECT_EQ(r.plays("a_knight_dash", from), 1);
      EXPECT_GE(dust, 10);
      EXPECT_GT(shades, 0);
      EXPECT_LE(dash_frames, 60);
      EXPECT_GT(k.x, start_x);
      if (c.wall_gap == 0) { EXPECT_DOUBLE_EQ(top, 12); }
      if (c.wall_gap > 0) { EXPECT_LT(k.x, 400 + c.wall_gap); }  // braked short of its face
    } else {
      EXPECT_DOUBLE_EQ(k.x, start_x);
      EXPECT_DOUBLE_EQ(top, 0);
    }
  }
}

// Beyond 520 px it walks again, but shows the hiding sprite and, with no shuffle under way,
// stands still until it sees the player again.
TEST(Knight, LeavesItsHidingBeyond520AndStandsStill) {
  KnightRoom r;
  r.begin(40);
  Knight& k = r.make(1000);
  r.hide_now();
  r.player_at_gap(k, 521, -1);
  r.step();
  EXPECT_EQ(k.state, Knight::walk);
  EXPECT_EQ(k.sprite, k.looks.hide);
  EXPECT_DOUBLE_EQ(k.move_spd, 0);
  const double x = k.x;
  r.step(30);
  EXPECT_DOUBLE_EQ(k.x, x);
  EXPECT_EQ(k.state, Knight::walk);
}

// Its death is the base's: destroyed at 0 HP, with stamina and coins for the player.
TEST(Knight, DiesWithTheBasesRewards) {
  KnightRoom r;
  r.begin(40);
  Knight& k = r.make(600);
  k.move_spd = 0;
  r.player().stamina = 0;
  r.shoot_at(k, 30);
  r.step(2);
  EXPECT_FALSE(r.alive());
  EXPECT_GT(r.player().stamina, 0);
  EXPECT_GT(r.game.count<o_coin_parent>(), 0);
}

}  // namespace
