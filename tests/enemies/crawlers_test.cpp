#include "enemies/crawlers.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "walker_room.hpp"

namespace {

using Crawler = o_enemy_grelm;
using test::WalkerRoom;

constexpr double ceiling_y = 160;  // two tiles: its underside at 192
constexpr double ceiling_under = ceiling_y + 32;
constexpr double wall_x = 800;     // a wall from the top down, its left face at 800

enum class Surface { floor, ceiling, wall };

struct CrawlerRoom : WalkerRoom {
  // A crawler clinging to the surface at along (x on a floor or ceiling, y on a wall).
  template <typename Kind = Crawler>
  Kind& cling(Surface s, double along, double dir = 1) {
    auto& c = game.create<Kind>(0, 0, "Enemies");
    c.xscale = dir;
    if (s == Surface::wall) {
      c.angle = 90;
      c.x = 0;
      c.y = along;
      c.x += wall_x - c.box().right;
    } else {
      c.x = along;
      c.yscale = s == Surface::floor ? 1 : -1;
      c.y = 0;
      c.y += s == Surface::floor ? test::floor_y - c.box().bottom : ceiling_under - c.box().top;
    }
    step();
    return c;
  }
  // The plain or the fast kind, held still where it clings.
  Crawler& still(bool final_kind, Surface s, double along) {
    Crawler& c = final_kind ? static_cast<Crawler&>(cling<o_enemy_grelm_final>(s, along)) : cling(s, along);
    c.hsp = 0;
    return c;
  }
  void player_to(double px, double py) {
    o_player& p = player();
    p.x = px;
    p.y = py;
  }
};

// Crawlers turn back at a wall and where their surface ends; they never go round a corner.
TEST(Crawler, TurnsBackAtWallsAndEdgesOnEverySurface) {
  struct Case {
    const char* name;
    Surface surface;
    bool wall;  // a wall across its way, else the surface ends
  } cases[] = {
      {"floor, wall", Surface::floor, true},     {"floor, edge", Surface::floor, false},
      {"ceiling, wall", Surface::ceiling, true}, {"ceiling, edge", Surface::ceiling, false},
      {"wall, floor across", Surface::wall, true}, {"wall, its end", Surface::wall, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrawlerRoom r;
    r.room.placed.clear();
    r.room.height = 480;
    const bool along_x = c.surface != Surface::wall;
    if (c.surface == Surface::floor) {
      r.lay("o_solid", 0, test::floor_y, c.wall ? 100 : 40, 2);  // without a wall it ends at 640
      if (c.wall) r.lay("o_solid", 640, test::floor_y - 64, 2, 4);
    } else if (c.surface == Surface::ceiling) {
      r.lay("o_solid", 0, test::floor_y, 100, 2);
      r.lay("o_solid", 0, ceiling_y, c.wall ? 100 : 40, 2);
      if (c.wall) r.lay("o_solid", 640, ceiling_under, 2, 4);
    } else {
      r.lay("o_solid", 0, test::floor_y, 100, 2);
      r.lay("o_solid", wall_x, 0, 2, c.wall ? 20 : 15);  // without the floor it ends at 240
    }
    r.begin(40);
    Crawler& k = r.cling(c.surface, along_x ? 560 : 100);
    const double across = along_x ? k.y : k.x;
    double far = 0;
    bool turned = false;
    for (int i = 0; i < 200 && !turned; ++i) {
      r.step();
      far = std::max(far, along_x ? k.x : k.y);
      turned = k.xscale == -1;
    }
    ASSERT_TRUE(turned);
    EXPECT_LT(far, along_x ? 640.0 : 320.0);
    const double at_turn = along_x ? k.x : k.y;
    r.step(10);
    EXPECT_LT(along_x ? k.x : k.y, at_turn);
    EXPECT_NEAR(along_x ? k.y : k.x, across, 2) << "it stays on its surface";
    EXPECT_EQ(k.state, Crawler::walk);
  }
}

// Seen from the floor, it hisses and leaps straight up at 6 px a frame, lands upside down
// under the ceiling and cannot leap back for 3 s.
TEST(Crawler, LeapsAcrossLandsUpsideDownAndWaitsThreeSeconds) {
  CrawlerRoom r;
  r.lay("o_solid", 0, ceiling_y, 100, 2);
  r.begin(40);
  Crawler& k = r.cling(Surface::floor, 400);
  k.hsp = 0;  // it holds still under the player
  const double placed_x = k.x;
  const std::size_t from = r.sounds_so_far();
  r.player_to(400, 250);
  r.step();
  ASSERT_EQ(k.state, Crawler::shift);
  EXPECT_EQ(r.plays("a_grelm_hiss", from), 1);
  const double start_y = k.y;
  r.step();
  EXPECT_DOUBLE_EQ(k.y, start_y - 6);
  r.player_to(400, test::stand_y);
  for (int i = 0; i < 40 && k.state == Crawler::shift; ++i) r.step();
  ASSERT_EQ(k.state, Crawler::walk);
  EXPECT_EQ(k.yscale, -1);
  EXPECT_DOUBLE_EQ(k.x, placed_x);
  EXPECT_NEAR(k.box().top, ceiling_under, 8);
  // The player stands in its new look-out below it all along: no leap until the lock ends.
  for (int i = 0; i < 170; ++i) {
    r.step();
    ASSERT_EQ(k.state, Crawler::walk) << "frame " << i;
  }
  r.step(15);
  EXPECT_EQ(k.state, Crawler::shift);
}

// A solid within about its width beside it, on the line through its origin, keeps it from
// leaping; the floor look-out reaches `sight`, 128 or 218 by kind.
TEST(Crawler, LeapNeedsRoomBesideItAndThePlayerInReach) {
  struct Case {
    const char* name;
    bool final_kind;
    bool block_beside;
    double player_rise;  // the player's box bottom above the crawler's top
    bool leaps;
  } cases[] = {
      {"open", false, false, 40, true},
      {"narrow gap", false, true, 40, false},
      {"just inside 128", false, false, 126, true},
      {"beyond 128", false, false, 140, false},
      {"the fast kind sees to 218", true, false, 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrawlerRoom r;
    r.begin(40);
    if (c.block_beside) r.game.create<o_solid>(418, test::floor_y - 16, "Enemies");
    Crawler& k = r.still(c.final_kind, Surface::floor, 400);
    const double top = k.box().top;
    r.player_to(400, 0);
    r.player().y += top - c.player_rise - r.player().box().bottom;
    r.player().can_fall = false;
    r.step();
    EXPECT_EQ(k.state == Crawler::shift, c.leaps);
  }
}

// On a wall it looks out 218 px from its open side, for both kinds, whatever `sight` says.
TEST(Crawler, WallLookOutReachesFixed218) {
  struct Case {
    const char* name;
    bool final_kind;
    double gap;  // from its left edge to the player's right edge
    bool leaps;
  } cases[] = {
      {"plain, inside", false, 216, true},
      {"plain, beyond", false, 220, false},
      {"fast, inside", true, 216, true},
      {"fast, beyond", true, 220, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrawlerRoom r;
    r.lay("o_solid", wall_x, 0, 2, 20);
    r.begin(40);
    Crawler& k = r.still(c.final_kind, Surface::wall, 240);
    k.sight = 20;
    const rt::Box strip = k.look_out();
    EXPECT_DOUBLE_EQ(strip.right - strip.left, 210);
    o_player& p = r.player();
    p.y = k.y;
    p.can_fall = false;
    p.x += k.box().left - c.gap - p.box().right;
    r.step();
    EXPECT_EQ(k.state == Crawler::shift, c.leaps);
  }
}

// The turned mask is what bullets hit: on a wall its box stands upright, and shots at each of
// its four sides land.
TEST(Crawler, TurnedMaskTakesHitsFromEverySide) {
  struct Case {
    const char* name;
    Surface surface;
  } cases[] = {{"floor", Surface::floor}, {"ceiling", Surface::ceiling}, {"wall", Surface::wall}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrawlerRoom r;
    r.lay("o_solid", 0, ceiling_y, 100, 2);
    r.lay("o_solid", wall_x, 0, 2, 20);
    r.begin(40);
    Crawler& k = r.cling(c.surface, c.surface == Surface::wall ? 260 : 400);
    k.hsp = 0;
    const rt::Box b = k.box();
    EXPECT_EQ(b.bottom - b.top > b.right - b.left, c.surface == Surface::wall);
    const double mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
    const rt::Point sides[] = {{b.left + 1, my}, {b.right - 2, my}, {mx, b.top + 1}, {mx, b.bottom - 2}};
    for (const rt::Point& at : sides) {
      const double before = k.hp;
      auto& shot = r.shoot_at(k, 1);
      shot.x = at.x;
      shot.y = at.y;
      r.step();
      EXPECT_DOUBLE_EQ(k.hp, before - 1) << at.x << "," << at.y;
      k.timer[o_enemy_parent::timer_hurt] = -1;
    }
  }
}

// Carried off by its leap where nothing lies across, it keeps going and is never removed.
TEST(Crawler, LeapIntoTheOpenGoesOnOutOfTheRoom) {
  CrawlerRoom r;
  r.begin(40);
  Crawler& k = r.cling(Surface::floor, 400);
  const rt::InstanceId id = k.id();
  k.hsp = 0;
  r.player_to(400, 250);
  r.step();
  ASSERT_EQ(k.state, Crawler::shift);
  r.player_to(40, test::stand_y);
  r.step(120);
  ASSERT_NE(r.game.find(id), nullptr);
  EXPECT_LT(k.y, -300);
  EXPECT_EQ(k.state, Crawler::shift);
}

}  // namespace
