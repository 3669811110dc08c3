#include "world/fire_hazards.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "../enemies/walker_room.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/flyers.hpp"
#include "player/bullets.hpp"
#include "world/destructible_blocks.hpp"
#include "world/fire_effects.hpp"
#include "world/moving_platforms.hpp"
#include "world/sparks_lights.hpp"

namespace {

using test::floor_y;
using test::WalkerRoom;
using Barrel = o_fire_barrel;
using Blast = o_fire_barrel_explosion;
using Vent = o_fire_ground;
using Flame = o_fire_ground_bullet;
using HeatBlock = o_metal_block;

constexpr int key_left = 37, key_right = 39;

// A barrel standing on the floor at x.
Barrel& barrel_at(WalkerRoom& r, double x, double floor = floor_y) {
  auto& b = r.game.create<Barrel>(x, 0, "Objects");
  b.y += floor - b.box().bottom;
  return b;
}

// A heat block standing on the floor at x (its zone is made where it is made).
HeatBlock& block_at(WalkerRoom& r, double x) {
  const rt::Sprite* s = r.game.sprites.get(r.game.sprites.find("s_metal_block"));
  return r.game.create<HeatBlock>(x, floor_y - s->height + s->origin_y, "Objects");
}

// A shot of the kind standing still on the point, as if it had just flown there.
rt::Instance& shot_at(WalkerRoom& r, const char* kind, double x, double y) {
  rt::Instance& shot = r.game.create(r.game.types.id(kind), x, y, "Bullets");
  shot.x = x;
  shot.y = y;
  shot.set_speed(0);
  shot.gravity = 0;
  return shot;
}

// The player standing on the floor, at x.
o_player& player_standing_at(WalkerRoom& r, double x) {
  o_player& p = r.player();
  p.x = x;
  return p;
}

// --- Vents ----------------------------------------------------------------------------------

// The vent's rhythm: off, the warning for its last 120 frames, on for 60, off for 180 again.
// The first ignition comes 3 s after creation unless timer 1 is armed anew. While on it sprays
// a flame every second frame along its angle + 90, and far from the view it sprays nothing and
// stays silent though it still goes on and off.
TEST(Vent, IgnitesOnItsRhythmAndSpraysOnlyNearTheView) {
  struct Case {
    const char* name;
    double rearm;  // below 0: left as created
    double x;
    double angle;
    int first_on;
    bool sprays;
    double flame_dx, flame_dy;  // the sign of a flame's motion
  } cases[] = {
      {"as created", -1, 300, 0, 180, true, 0, -1},
      {"re-armed to a frame", 1, 300, 0, 1, true, 0, -1},
      {"re-armed to 8 s", 480, 300, 0, 480, true, 0, -1},
      {"turned a quarter", -1, 300, 90, 180, true, -1, 0},
      {"far from the view", -1, 1500, 0, 180, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    auto& vent = r.game.create<Vent>(c.x, floor_y, "Objects");
    vent.angle = c.angle;
    if (c.rearm >= 0) vent.timer[Vent::timer_ignite] = c.rearm;
    const rt::SpriteId prepare = r.game.sprites.find("s_fire_ground_prepare");
    const std::size_t from = r.sounds_so_far();
    std::set<rt::InstanceId> flames;
    int first_on = -1, first_off = -1, second_on = -1;
    bool warned = false;
    double dx = 0, dy = 0;
    for (int f = 1; f <= c.first_on + 60 + 180 && second_on < 0; ++f) {
      const bool before = vent.on();
      r.step();
      if (!before && vent.on()) (first_on < 0 ? first_on : second_on) = f;
      if (before && !vent.on() && first_off < 0) first_off = f;
      if (first_on < 0 && f == c.first_on - 1 && c.first_on > 120) warned = vent.sprite == prepare;
      if (first_on < 0 && f == c.first_on - 120) {
        EXPECT_NE(vent.sprite, prepare) << "no warning yet";
      }
      r.game.each<Flame>([&](Flame& flame) {
        if (flames.insert(flame.id()).second) {
          dx = flame.hspeed();
          dy = flame.vspeed();
        }
      });
    }
    EXPECT_EQ(first_on, c.first_on);
    // Timer 2, armed by timer 1's event, is counted in that same frame: on for 59 frames.
    EXPECT_EQ(first_off, c.first_on + 59);
    EXPECT_EQ(second_on, first_off + 180);
    if (c.first_on > 120) {
      EXPECT_TRUE(warned) << "the warning shows before it ignites";
    }
    if (c.sprays) {
      EXPECT_NEAR(static_cast<double>(flames.size()), 59 / 2.0, 1);
      EXPECT_GT(r.plays("a_player_fire_bg", from), 0);
      EXPECT_NEAR(dx, c.flame_dx * std::abs(dx), 1e-9);
      EXPECT_NEAR(dy, c.flame_dy * std::abs(dy), 1e-9);
      EXPECT_GT(std::abs(dx) + std::abs(dy), 0);
    } else {
      EXPECT_TRUE(flames.empty());
      EXPECT_EQ(r.plays("a_player_fire_bg", from), 0);
    }
  }
}

// A flame runs at its own top speed while its life lasts, then slows and fades for 25 frames;
// from alpha 0.4 on it no longer hurts, so the last 10 frames are harmless. A shot that hits it
// is spent and dims it, but the flame burns on.
TEST(Vent, AFlameFadesHarmlessAndShotsDoNotStopIt) {
  WalkerRoom r;
  r.begin(40);
  auto& flame = r.game.create<Flame>(300, 200, "Objects");
  flame.set_direction(90);
  flame.set_speed(8);
  flame.timer[Flame::timer_life] = 12;
  const rt::InstanceId id = flame.id();
  r.step();
  EXPECT_NEAR(flame.speed(), flame.max_spd, 1e-9) << "the vent's speed lasts one frame";
  EXPECT_GE(flame.max_spd, 1.5);
  EXPECT_LE(flame.max_spd, 3);
  auto& shot = shot_at(r, "o_bullet", flame.x, flame.y);
  const rt::InstanceId shot_id = shot.id();
  const double glow = r.game.find_as<o_light_bullet>(flame.light)->intensity;
  r.step();
  EXPECT_EQ(r.game.find(shot_id), nullptr);
  EXPECT_LT(flame.hp, 2);
  EXPECT_LT(r.game.find_as<o_light_bullet>(flame.light)->intensity, glow);
  int fading = 0, harmful_fading = 0;
  for (int f = 0; f < 60 && r.game.find(id); ++f) {
    r.step();
    if (!r.game.find(id)) break;
    if (flame.timer[Flame::timer_life] > 0) {
      EXPECT_TRUE(flame.can_damage_player);
      continue;
    }
    ++fading;
    harmful_fading += flame.can_damage_player ? 1 : 0;
  }
  EXPECT_EQ(r.game.find(id), nullptr);
  EXPECT_EQ(fading, 24) << "the 25th fading frame removes it";
  EXPECT_EQ(harmful_fading, 15) << "it sees alpha 0.4 in the 16th: harmless for the last 10";
}

// --- Barrels and blasts ---------------------------------------------------------------------

// Who blows in which frame: the first barrel bursts in frame 1; a blast sets off a whole barrel
// it touches once it is 6 frames old, so a chain goes off in steps of 6 frames. A barrel still
// fading in is never set off, and an enemy in a blast runs its age again, so the next barrel
// waits 6 more frames.
TEST(Barrels, TheChainTable) {
  struct Placed {
    double x;
    double alpha;
  };
  struct Case {
    const char* name;
    bool enemy_in_first_blast;
    std::vector<Placed> barrels;  // the first is set off
    std::vector<int> blows;       // the frame each one bursts in, -1 never
  } cases[] = {
      {"two touching", false, {{300, 1}, {316, 1}}, {1, 7}},
      {"a row with gaps", false, {{300, 1}, {324, 1}, {348, 1}}, {1, 7, 13}},
      {"the second still fading in", false, {{300, 1}, {324, 0.5}}, {1, -1}},
      {"an enemy in the first blast", true, {{300, 1}, {324, 1}}, {1, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    rt::InstanceId enemy = rt::noone;
    if (c.enemy_in_first_blast) {
      auto& j = r.game.create<o_enemy_jellyfish>(c.barrels[0].x, floor_y - 30, "Enemies");
      j.target_spd = 0;
      enemy = j.id();
    }
    std::vector<rt::InstanceId> ids;
    for (const Placed& p : c.barrels) {
      Barrel& b = barrel_at(r, p.x);
      ids.push_back(b.id());
    }
    r.step(110);  // settled
    for (std::size_t i = 0; i < ids.size(); ++i) r.game.find_as<Barrel>(ids[i])->alpha = c.barrels[i].alpha;
    r.game.find_as<Barrel>(ids[0])->hp = 0;
    std::vector<int> blew(ids.size(), -1);
    for (int f = 1; f <= 60; ++f) {
      r.step();
      for (std::size_t i = 0; i < ids.size(); ++i) {
        if (blew[i] < 0 && !r.game.find(ids[i])) blew[i] = f;
      }
    }
    EXPECT_EQ(blew, c.blows);
    if (c.enemy_in_first_blast) {
      EXPECT_EQ(r.game.find(enemy), nullptr) << "15 is more than it has";
    }
  }
}

// The player is hit once by a blast, 10 on a phone too, and not in its first 6 frames.
TEST(Barrels, ABlastHitsThePlayerOnceFor10) {
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile ? "phone" : "desktop");
    WalkerRoom r;
    r.begin(200);
    r.game.global.runs_on_mobile = mobile;
    o_player& p = r.player();
    const double hp = p.hp;
    r.game.create<Blast>(p.x, p.y, "Effects");
    r.step(5);
    EXPECT_DOUBLE_EQ(p.hp, hp) << "too young to hurt";
    r.step();
    EXPECT_DOUBLE_EQ(p.hp, hp - 10);
    r.step(60);
    EXPECT_EQ(r.game.count<Blast>(), 0);
    EXPECT_DOUBLE_EQ(p.hp, hp - 10);
  }
}

// An enemy in a blast loses 15 every 6 frames; each hit runs the blast's age again, which
// keeps the player safe meanwhile too.
TEST(Barrels, AnEnemyInABlastIsHitEvery6FramesAndShieldsThePlayer) {
  WalkerRoom r;
  r.begin(40);
  auto& j = r.game.create<o_enemy_jellyfish>(300, floor_y - 30, "Enemies");
  j.target_spd = 0;
  j.can_hit = false;  // only the blast may hurt the player here
  r.step(2);
  j.hp = j.max_hp = 100;
  auto& blast = r.game.create<Blast>(300, floor_y - 20, "Effects");
  std::vector<int> hits;
  double hp = j.hp;
  o_player& p = r.player();
  const double player_hp = p.hp;
  int player_hit = -1;
  for (int f = 1; f <= 20; ++f) {
    if (f == 7) p.x = blast.x;
    r.step();
    if (j.hp < hp) {
      EXPECT_DOUBLE_EQ(hp - j.hp, 15);
      hits.push_back(f);
      hp = j.hp;
    }
    if (player_hit < 0 && p.hp < player_hp) player_hit = f;
  }
  EXPECT_EQ(hits, (std::vector<int>{6, 12, 18}));
  EXPECT_EQ(player_hit, 12) << "safe until the blast's age has run out again";
}

// A barrel hit while fading in takes nothing, but the shot is spent in every case; whole, a
// shot takes one hit point (a flame shot two) and flashes it.
TEST(Barrels, ShotsAtABarrel) {
  struct Case {
    const char* name;
    const char* shot;
    double alpha;
    double hp_lost;
  } cases[] = {
      {"a pistol shot", "o_bullet", 1, 1},
      {"a flame shot", "o_bullet_fire", 1, 2},
      {"a vent flame", "o_fire_ground_bullet", 1, 1},
      {"a pistol shot while fading in", "o_bullet", 0.5, 0},
      {"a vent flame while fading in", "o_fire_ground_bullet", 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    Barrel& b = barrel_at(r, 400);
    r.step(110);
    b.alpha = c.alpha;
    const std::size_t from = r.sounds_so_far();
    const rt::InstanceId shot = shot_at(r, c.shot, b.x, b.y).id();
    r.step();
    EXPECT_EQ(r.game.find(shot), nullptr);
    EXPECT_DOUBLE_EQ(b.hp, 8 - c.hp_lost);
    const bool hit = c.hp_lost > 0;
    EXPECT_EQ(b.timer[Barrel::timer_flash] > 0, hit);
    EXPECT_EQ(r.plays("a_enemy_hurt", from) + r.plays("a_enemy_hurt1", from) + r.plays("a_enemy_hurt2", from),
              hit ? 1 : 0);
  }
}

// A barrel's burst: its light goes, a blast as big as its `scale` takes its place, and
// sparks and blood fly.
TEST(Barrels, ABurstLeavesABlastOfItsScale) {
  WalkerRoom r;
  r.begin(40);
  Barrel& b = barrel_at(r, 400);
  b.scale = 2;
  r.step();
  const rt::InstanceId light = b.light;
  ASSERT_NE(r.game.find(light), nullptr);
  const double x = b.x, y = b.y;
  const std::size_t from = r.sounds_so_far();
  b.hp = 0;
  r.step();
  EXPECT_EQ(r.game.find(light), nullptr);
  const Blast* blast = r.game.first<Blast>();
  ASSERT_NE(blast, nullptr);
  EXPECT_DOUBLE_EQ(blast->target_scale, 2);
  EXPECT_DOUBLE_EQ(blast->x, x);
  EXPECT_DOUBLE_EQ(blast->y, y);
  EXPECT_EQ(r.plays("a_enemy_death_bg", from), 1);
  EXPECT_GE(r.game.count<o_spark>(), 10);
  EXPECT_GE(r.game.count<o_enemy_blood>(), 12);
}

// Pushing: a normal barrel moves either way and holds the pusher to 1.5 px a frame; a barrel
// in falling mode moves only when pushed from its left, and does not slow the pusher.
TEST(Barrels, PushingTable) {
  struct Case {
    const char* name;
    bool can_fall;
    double side;  // where the player starts: -1 on its left, 1 on its right
    bool moves;
    double pusher_hsp;  // below 0: not checked
  } cases[] = {
      {"normal, from the left", false, -1, true, 1.5},
      {"normal, from the right", false, 1, true, 1.5},
      {"falling mode, from the left", true, -1, true, 2.75},
      {"falling mode, from the right", true, 1, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    Barrel& b = barrel_at(r, 400);
    b.can_fall = c.can_fall;
    r.step(5);
    player_standing_at(r, 400 + c.side * 40);
    const double x = b.x;
    r.hold(c.side < 0 ? key_right : key_left);
    r.step(60);
    EXPECT_EQ(std::abs(b.x - x) > 16, c.moves);
    if (c.moves) {
      EXPECT_EQ(sign(b.x - x), -c.side);
    }
    if (c.pusher_hsp >= 0) {
      EXPECT_NEAR(r.player().hsp, c.pusher_hsp, 1e-9);
    }
    EXPECT_FALSE(b.box().overlaps(r.player().box()));
  }
}

// Falling: a normal barrel bursts when it falls onto the player, a falling-mode barrel falls
// past; a barrel stacked on another settles without climbing into the one above it.
TEST(Barrels, FallingOntoThePlayerAndStacking) {
  for (bool can_fall : {false, true}) {
    SCOPED_TRACE(can_fall ? "falling mode" : "normal");
    WalkerRoom r;
    r.begin(400);
    auto& b = r.game.create<Barrel>(r.player().x, 100, "Objects");
    b.can_fall = can_fall;
    const rt::InstanceId id = b.id();
    r.step(60);
    EXPECT_EQ(r.game.find(id) == nullptr, !can_fall);
    EXPECT_EQ(r.game.count<Blast>() > 0, !can_fall);
  }
  WalkerRoom r;
  r.begin(40);
  Barrel& lower = barrel_at(r, 400);
  Barrel& upper = barrel_at(r, 400, lower.box().top);
  r.step(30);
  EXPECT_NEAR(lower.box().bottom, floor_y, 1);
  EXPECT_LE(upper.box().bottom, lower.box().top + 1);
}

// A barrel in falling mode comes to rest on the floor, not above it, and a belt there carries it.
TEST(Barrels, AFallingModeBarrelSettlesOnABelt) {
  WalkerRoom r;
  r.begin(40);
  for (double x = 368; x < 480; x += 16) r.game.create<o_moving_ground>(x, floor_y, "Objects").spd = 1;
  auto& b = r.game.create<Barrel>(400, 100, "Objects");
  b.can_fall = true;
  double landed_x = -1;
  for (int f = 0; f < 200 && landed_x < 0; ++f) {
    r.step();
    if (b.box().bottom > floor_y - 1) landed_x = b.x;
  }
  ASSERT_GE(landed_x, 0) << "it reached the floor";
  EXPECT_LE(b.box().bottom, floor_y);
  r.step(10);
  EXPECT_NEAR(b.x - landed_x, 10, 1) << "the belt carries it";
}

// A drone's barrel, once let go, falls and bursts where it lands.
TEST(Barrels, ALetGoBarrelBurstsOnLanding) {
  WalkerRoom r;
  r.begin(40);
  auto& b = r.game.create<Barrel>(400, 100, "Objects");
  b.destroy_on_ground = true;
  const rt::InstanceId id = b.id();
  double lowest = 0;
  for (int f = 0; f < 120 && r.game.find(id); ++f) {
    lowest = b.box().bottom;
    r.step();
  }
  EXPECT_EQ(r.game.find(id), nullptr);
  // It bursts once the floor is within its fall speed (6 at most) below it.
  EXPECT_GE(lowest, floor_y - 2 * 6);
  EXPECT_LE(lowest, floor_y);
}

// Barrel spawners keep a barrel at their place, fading in, back the frame after it is gone;
// the special one also leaves a plain barrel at (103, -75). A box spawner drops barrels in
// falling mode.
TEST(Barrels, Spawners) {
  WalkerRoom r;
  r.begin(40);
  auto& spawner = r.game.create<o_fire_barrel_spawner>(400, 200, "Objects");
  const rt::InstanceId first = spawner.barrel;
  Barrel* b = r.game.find_as<Barrel>(first);
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(b->alpha, 0);
  EXPECT_DOUBLE_EQ(b->x, 400);
  r.step(50);
  EXPECT_NEAR(b->alpha, 0.5, 0.02);
  b->remove_without_event();
  r.step();
  Barrel* again = r.game.find_as<Barrel>(spawner.barrel);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->id(), first);
  EXPECT_NEAR(again->alpha, 0, 0.02);

  const int before = r.game.count<Barrel>();
  r.game.create<o_fire_barrel_spawner_special>(600, 200, "Objects");
  EXPECT_EQ(r.game.count<Barrel>(), before + 2);
  bool extra = false;
  r.game.each<Barrel>([&](Barrel& one) { extra = extra || (one.x == 103 && one.y == -75 && one.alpha == 1); });
  EXPECT_TRUE(extra);

  auto& boxes = r.game.create<o_box_spawner>(800, 100, "Objects");
  boxes.box = r.game.types.id_of<Barrel>();
  const int barrels = r.game.count<Barrel>();
  r.step(181);
  EXPECT_EQ(r.game.count<Barrel>(), barrels + 1);
  bool dropped = false;
  r.game.each<Barrel>([&](Barrel& one) { dropped = dropped || (one.xstart == 800 && one.can_fall); });
  EXPECT_TRUE(dropped);
}

// --- Heat blocks ----------------------------------------------------------------------------

// What each shot does to a heat block: fire heats it (a flame shot by 5.5 × its damage, a vent
// flame or a fire puff by 0.6 × theirs, 16 more on a phone) only while it is below 100, restarts
// the cool-down and is spent; any other shot only rings off it.
TEST(HeatBlocks, FireHeatsIt) {
  struct Case {
    const char* name;
    const char* shot;
    bool mobile;
    double hot_before, hot_after;
    bool fire;
  } cases[] = {
      {"a flame shot", "o_bullet_fire", false, 0, 6.6, true},
      {"a vent flame", "o_fire_ground_bullet", false, 0, 9, true},
      {"a vent flame on a phone at 99", "o_fire_ground_bullet", true, 99, 124, true},
      {"a vent flame on a full block", "o_fire_ground_bullet", false, 100, 100, true},
      {"a dragon's puff", "o_enemy_dragon_bullet", false, 0, 9.6, true},
      {"a pistol shot", "o_bullet", false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    r.game.global.runs_on_mobile = c.mobile;
    HeatBlock& block = block_at(r, 400);
    r.step();
    block.hot = c.hot_before;
    block.timer[HeatBlock::timer_cool] = 100;  // heated a while ago: not cooling yet
    const std::size_t from = r.sounds_so_far();
    const rt::InstanceId shot = shot_at(r, c.shot, block.x, block.y).id();
    r.step();
    EXPECT_NEAR(block.hot, c.hot_after, 1e-9);
    EXPECT_EQ(r.game.find(shot), nullptr);
    EXPECT_EQ(block.timer[HeatBlock::timer_cool] == block.time_to_cool, c.fire) << "the cool-down starts again";
    EXPECT_EQ(r.plays("a_bullet_shot_spiker", from), c.fire ? 0 : 1);
  }
}

// After the last fire hit the block waits `time_to_cool` frames, then cools by 0.25 a frame.
TEST(HeatBlocks, CoolsAfterItsDelay) {
  WalkerRoom r;
  r.begin(40);
  HeatBlock& block = block_at(r, 400);
  r.step();
  block.hot = 50;
  block.timer[HeatBlock::timer_cool] = 100;
  shot_at(r, "o_fire_ground_bullet", block.x, block.y);
  r.step();
  ASSERT_NEAR(block.hot, 59, 1e-9);
  int still = 0;
  while (block.hot == 59 && still < 400) {
    r.step();
    ++still;
  }
  EXPECT_EQ(still, 240);
  EXPECT_NEAR(block.hot, 59 - 0.25, 1e-9);
  r.step(10);
  EXPECT_NEAR(block.hot, 59 - 11 * 0.25, 1e-9);
  r.step(400);
  EXPECT_DOUBLE_EQ(block.hot, 0) << "never below 0";
}

// Its zone burns the player standing on it above heat 80 only, and not once the block is gone.
TEST(HeatBlocks, BurnsThePlayerOnItAbove80) {
  struct Case {
    const char* name;
    double hot;
    bool block_gone;
    bool burns;
  } cases[] = {
      {"at 81", 81, false, true},
      {"at 80", 80, false, false},
      {"gone, at 100", 100, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    HeatBlock& block = block_at(r, 400);
    r.step();
    block.hot = c.hot;
    block.timer[HeatBlock::timer_cool] = 100;
    o_player& p = r.player();
    p.x = block.x;
    p.y += block.box().top - p.box().bottom;
    const double hp = p.hp;
    if (c.block_gone) block.remove_without_event();
    r.step(2);
    EXPECT_DOUBLE_EQ(p.hp, c.burns ? hp - 10 : hp);
    EXPECT_EQ(r.game.count<o_metal_block_collision>(), 1);
  }
}

// A blast breaks a heat block at once: a corpse of it stays, and its light goes.
TEST(HeatBlocks, ABlastBreaksIt) {
  WalkerRoom r;
  r.begin(40);
  HeatBlock& block = block_at(r, 400);
  r.step();
  const rt::InstanceId id = block.id(), light = block.light;
  ASSERT_NE(r.game.find(light), nullptr);
  r.game.create<Blast>(block.x, block.y, "Effects");
  r.step();
  EXPECT_EQ(r.game.find(id), nullptr);
  EXPECT_EQ(r.game.find(light), nullptr);
  EXPECT_EQ(r.game.count<o_enemy_dead_corpse>(), 1);
}

}  // namespace

namespace {

// Decorative fire keeps throwing up bursts of its own small flames around it, within ±size
// across and ±size / 2 up and down, under a flickering yellow light as wide as its size.
TEST(DecorativeFire, BurstsOfFlamesAroundIt) {
  WalkerRoom r;
  r.begin(40);
  auto& fire = r.game.create<o_fire_decoration>(400, 200, "Objects");
  EXPECT_GE(fire.size, 10);
  EXPECT_LE(fire.size, 18);
  const auto* light = r.game.find_as<o_light_bullet>(fire.light);
  ASSERT_NE(light, nullptr);
  EXPECT_DOUBLE_EQ(light->radius, fire.size);
  EXPECT_TRUE(light->flickering);
  const rt::SpriteId look = r.game.sprites.find("s_fire_effect_decoration");
  std::set<rt::InstanceId> seen;
  int bursts = 0;
  for (int f = 0; f < 30; ++f) {
    r.step();
    const std::size_t before = seen.size();
    r.game.each<o_fire_effect>([&](o_fire_effect& flame) {
      if (!seen.insert(flame.id()).second) return;
      EXPECT_EQ(flame.sprite, look);
      EXPECT_LE(std::abs(flame.xstart - fire.x), fire.size);
      EXPECT_LE(std::abs(flame.ystart - fire.y), fire.size / 2);
      EXPECT_GE(flame.xscale, 0.8);
      EXPECT_LE(flame.xscale, 1.5);
    });
    bursts += seen.size() > before ? 1 : 0;
  }
  EXPECT_GE(bursts, 30 / 6);  // one every 2.5 to 6 frames
  EXPECT_LE(bursts, 30 / 2);
}

}  // namespace
