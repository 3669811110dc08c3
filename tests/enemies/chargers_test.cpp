#include "enemies/chargers.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/chase_giant.hpp"
#include "walker_room.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/water.hpp"

namespace {

using Charger = o_enemy_charger;
using Blob = o_enemy_blob;
using test::WalkerRoom;

// Chargers float: they are put at rest, by default level with the standing player.
struct ChargerRoom : WalkerRoom {
  Charger& charger(double x, double y = test::stand_y) {
    auto& c = game.create<Charger>(x, y, "Enemies");
    step();
    return c;
  }
  o_light_bullet* light_of(const Charger& c) { return game.find_as<o_light_bullet>(c.light); }
  // The player standing to the charger's left at the given gap.
  void player_gap(const rt::Instance& c, double gap) { player_at_gap(c, gap, -1); }
};

// It gathers once the player comes within player_dis (240, or 500 for the spawner's), shrinks
// for 17 frames, then dashes at the player: toward 4 px per frame, 2 in water.
TEST(Charger, GathersWithinItsDistanceThenDashesAtThePlayer) {
  struct Case {
    const char* name;
    double player_dis, gap;
    bool in_water, gathers;
  } cases[] = {{"239 of 240", 240, 239, false, true}, {"240 of 240", 240, 240, false, false},
               {"499 of 500", 500, 499, false, true}, {"in water", 240, 100, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChargerRoom r;
    if (c.in_water) r.room.placed.push_back({"o_water", 600, 150, "Instances", 20, 10, 0, nullptr});
    r.begin(40);
    Charger& ch = r.charger(800);
    ch.player_dis = c.player_dis;
    r.player_gap(ch, c.gap);
    r.step();
    EXPECT_EQ(ch.state == Charger::prepare, c.gathers);
    if (!c.gathers) continue;
    const std::size_t from = r.sounds_so_far();
    int shrink = 0;
    for (; shrink < 40 && ch.state == Charger::prepare; ++shrink) {
      r.step();
      if (ch.state == Charger::prepare) {
        EXPECT_LT(ch.xscale, 1);
      }
    }
    EXPECT_EQ(shrink, 17);
    ASSERT_EQ(ch.state, Charger::charge);
    EXPECT_DOUBLE_EQ(ch.xscale, 1);
    EXPECT_EQ(r.plays("a_enemy_charger_charge", from), 1);
    EXPECT_NEAR(ch.direction(), 180, 1e-6);  // the player stands level with it, to its left
    const double top = c.in_water ? 2 : 4;
    EXPECT_DOUBLE_EQ(ch.hsp, top);
    EXPECT_DOUBLE_EQ(ch.speed(), 0);  // the dash eases from the next frame on
    r.step();
    EXPECT_NEAR(ch.speed(), top * 0.2, 1e-9);
  }
}

// The dash ends once its box is 10 px from where it began: it rests 1 to 1.8 s drifting and
// slowing by 0.05, however close the player stays, before it shrinks again.
TEST(Charger, DashEndsAfterTenPixelsAndRestsBeforeTheNext) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    ChargerRoom r;
    r.begin(40);
    r.game.random.seed(seed);
    Charger& ch = r.charger(800);
    r.player_gap(ch, 150);
    for (int f = 0; f < 60 && ch.state != Charger::charge; ++f) r.step();
    ASSERT_EQ(ch.state, Charger::charge);
    for (int f = 0; f < 60 && ch.state == Charger::charge; ++f) r.step();
    ASSERT_EQ(ch.state, Charger::patrol);
    const rt::Box start{ch.start_x, ch.start_y, ch.start_x, ch.start_y};
    EXPECT_GT(box_gap(ch.box(), start), 10);
    EXPECT_LT(box_gap(ch.box(), start) - ch.speed(), 10 + 4);  // less this frame's glide
    const double rest = ch.timer[Charger::timer_rest];
    EXPECT_GE(rest, 60);
    EXPECT_LE(rest, 108);
    r.player_gap(ch, 50);
    const double glide = ch.speed();
    r.step();
    EXPECT_NEAR(ch.speed(), glide - 0.05, 1e-9);
    int rested = 1;
    for (; rested < 200 && ch.state == Charger::patrol; ++rested) {
      r.step();
      r.player_gap(ch, 50);
    }
    EXPECT_EQ(ch.state, Charger::prepare);
    EXPECT_NEAR(rested, std::ceil(rest) + 1, 1);
  }
}

// It passes through terrain, its light follows it, and it takes the light with it when it dies
// in its own frame event.
TEST(Charger, CarriesItsLightAndTakesItAlongWhenItDies) {
  ChargerRoom r;
  r.begin(40);
  Charger& ch = r.charger(800, 300);  // in the floor
  const o_light_bullet* lamp = r.light_of(ch);
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->col, 8388736);
  EXPECT_DOUBLE_EQ(lamp->intensity, 0.7);
  EXPECT_FALSE(lamp->flickering);
  EXPECT_DOUBLE_EQ(lamp->radius, 16 + 2);
  EXPECT_DOUBLE_EQ(lamp->depth, ch.depth - 1);
  ch.set_speed(3);
  ch.set_direction(0);
  r.step(3);
  EXPECT_GT(ch.x, 800);
  EXPECT_DOUBLE_EQ(lamp->x, ch.x - ch.hspeed());  // moved to it before this frame's motion
  const rt::InstanceId light = ch.light, id = ch.id();
  ch.hp = 0;
  r.step();
  EXPECT_EQ(r.game.find(id), nullptr);
  EXPECT_EQ(r.game.find(light), nullptr);
}

struct BlobRoom : ChargerRoom {
  Blob& blob(double x) { return put<Blob>(x); }
  int chargers_of(const Blob& b) {
    int n = 0;
    game.each<Charger>([&](Charger& c) { n += c.creator == b.id() ? 1 : 0; });
    return n;
  }
};

// One frame after the player comes within 210 px the first charger leaves up and right (50 to
// 80 degrees), the next up and left (100 to 130), every shoot_spd seconds; no release while the
// player stays 210 or more away.
TEST(Blob, ReleasesAlternatelyRightAndLeftWhileThePlayerIsNear) {
  for (double gap : {209.0, 210.0}) {
    SCOPED_TRACE(gap);
    BlobRoom r;
    r.begin(40);
    Blob& b = r.blob(800);
    EXPECT_GE(b.shoot_spd, 1.5);
    EXPECT_LE(b.shoot_spd, 3);
    r.player_at_gap(b, gap, -1);
    r.step();
    EXPECT_EQ(r.game.count<Charger>(), 0);
    r.step();
    if (gap >= 210) {
      r.step(200);
      EXPECT_EQ(r.game.count<Charger>(), 0);
      EXPECT_EQ(b.state, Blob::idle);
      continue;
    }
    ASSERT_EQ(r.game.count<Charger>(), 1);
    EXPECT_EQ(b.sprite, b.looks.shoot);
    const Charger& first = *r.game.first<Charger>();
    EXPECT_EQ(first.creator, b.id());
    const double interval = std::ceil(60 * b.shoot_spd);
    r.step(static_cast<int>(interval) - 1);
    EXPECT_EQ(r.game.count<Charger>(), 1);
    r.step();
    ASSERT_EQ(r.game.count<Charger>(), 2);
    EXPECT_DOUBLE_EQ(b.counter, 2);
  }
}

// The release directions, read right at release: the timer event's own work.
TEST(Blob, ReleaseDirectionsAndSideOffset) {
  struct Case {
    const char* name;
    double xscale, yscale, dx;  // w = 40 times the horizontal scale
  } cases[] = {{"upright", 1, 1, -20 + 6}, {"upside down", 1, -1, 20 + 6}, {"mirrored", -1, 1, 20 + 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlobRoom r;
    r.begin(40);
    Blob& b = r.blob(800);
    b.xscale = c.xscale;
    b.yscale = c.yscale;
    for (int i = 0; i < 4; ++i) {
      b.on_timer(Blob::timer_release);
      Charger* made = nullptr;
      r.game.each<Charger>([&](Charger& ch) { made = &ch; });
      ASSERT_NE(made, nullptr);
      EXPECT_DOUBLE_EQ(made->x, 800 + c.dx);
      EXPECT_LE(std::abs(made->y - b.y), 12);
      EXPECT_GE(made->speed(), 3);
      EXPECT_LE(made->speed(), 3.5);
      if (i % 2 == 0) {
        EXPECT_GE(made->direction(), 50);
        EXPECT_LE(made->direction(), 80);
      } else {
        EXPECT_GE(made->direction(), 100);
        EXPECT_LE(made->direction(), 130);
      }
    }
    EXPECT_EQ(b.timer[Blob::timer_release], -1);  // idle: not re-armed
  }
}

// It counts only its own living chargers against max_enemy; a room may lower the cap; after
// one of its chargers dies the next timer releases again.
TEST(Blob, CapsItsOwnChargersOnly) {
  struct Case {
    const char* name;
    double max_enemy;
    int others;
  } cases[] = {{"five of its own", 5, 0}, {"two set by the room", 2, 0}, {"others do not count", 5, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlobRoom r;
    r.begin(40);
    Blob& b = r.blob(800);
    Blob& other = r.blob(1200);
    b.max_enemy = c.max_enemy;
    for (int i = 0; i < c.others; ++i) other.on_timer(Blob::timer_release);
    for (int i = 0; i < c.others; ++i) r.game.create<Charger>(300, 100, "Enemies");  // a spawner's
    for (int i = 0; i < 8; ++i) b.on_timer(Blob::timer_release);
    EXPECT_EQ(r.chargers_of(b), c.max_enemy);
    EXPECT_DOUBLE_EQ(b.counter, 8);
    Charger* one = nullptr;
    r.game.each<Charger>([&](Charger& ch) {
      if (ch.creator == b.id()) one = &ch;
    });
    one->destroy();
    b.on_timer(Blob::timer_release);
    EXPECT_EQ(r.chargers_of(b), c.max_enemy);
  }
}

struct SpawnerRoom : ChargerRoom {
  o_charger_spawner& spawner(double x, double y) { return game.create<o_charger_spawner>(x, y, "Instances"); }
};

// The first release comes `time` frames after creation (5 to 8 s), near the spawner, with
// player_dis 500; the next after time times 0.8 to 1.2.
TEST(ChargerSpawner, FirstReleaseInItsWindow) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    SpawnerRoom r;
    r.begin(40);
    r.game.random.seed(seed);
    const rt::View& view = r.game.view;
    o_charger_spawner& s = r.spawner(view.x + view.width / 2, view.y + 40);
    EXPECT_GE(s.time, 300);
    EXPECT_LE(s.time, 480);
    const int first = static_cast<int>(std::ceil(s.time));
    r.step(first - 1);
    EXPECT_EQ(r.game.count<Charger>(), 0);
    r.step();
    ASSERT_EQ(r.game.count<Charger>(), 1);
    const Charger& c = *r.game.first<Charger>();
    EXPECT_DOUBLE_EQ(c.player_dis, 500);
    EXPECT_LE(std::abs(c.x - s.x), 12);
    EXPECT_LE(std::abs(c.y - s.y), 12);
    EXPECT_GE(s.timer[o_charger_spawner::timer_release], s.time * 0.8 - 1);
    EXPECT_LE(s.timer[o_charger_spawner::timer_release], s.time * 1.2);
  }
}

// The cap counts every charger in the room: 6, or 10 while the allied giant exists.
TEST(ChargerSpawner, CapIsSixOrTenWithTheGiant) {
  for (bool giant : {false, true}) {
    SCOPED_TRACE(giant ? "with the giant" : "without");
    SpawnerRoom r;
    r.begin(40);
    if (giant) r.game.create<o_enemy_barro_final>(100, 100, "Enemies");
    const rt::View& view = r.game.view;
    o_charger_spawner& s = r.spawner(view.x + 100, view.y + 40);
    r.game.create<Charger>(300, 100, "Enemies");  // not its own, still counted
    for (int i = 0; i < 14; ++i) s.on_timer(o_charger_spawner::timer_release);
    EXPECT_EQ(r.game.count<Charger>(), giant ? 10 : 6);
  }
}

// It works only strictly inside the view widened by 48 px: 40 px beyond the right edge it
// releases, 60 px beyond it waits, re-arming its timer as usual.
TEST(ChargerSpawner, WorksWithinTheViewWidenedByItsMargin) {
  struct Case {
    double beyond;
    bool releases;
  } cases[] = {{40, true}, {47, true}, {48, false}, {60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beyond);
    SpawnerRoom r;
    r.begin(40);
    const rt::View& view = r.game.view;
    o_charger_spawner& s = r.spawner(view.x + view.width + c.beyond, view.y + view.height / 2);
    s.on_timer(o_charger_spawner::timer_release);
    EXPECT_EQ(r.game.count<Charger>(), c.releases ? 1 : 0);
    EXPECT_GT(s.timer[o_charger_spawner::timer_release], 0);
  }
}

}  // namespace
