#include "player/shields_summon.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ability_room.hpp"
#include "bosses/boss_parent.hpp"
#include "bosses/boss_twin.hpp"
#include "bosses/surgeon_fight.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/gallery_enemies.hpp"
#include "world/doors.hpp"
#include "../world/world_room.hpp"

namespace {

using namespace abilities;

TEST(ShieldAbility, ThreeUsesMakeSixShieldsAndAFourthOnlyEmptiesTheBar) {
  test::AbilityRoom r;
  o_player& p = r.start_with(shield);
  std::vector<double> second_angles;
  for (int use = 0; use < 4; ++use) {
    SCOPED_TRACE(use);
    p.stamina = p.max_stamina;
    const int before = r.game.count<o_shield_player>();
    r.use();
    r.step();
    EXPECT_DOUBLE_EQ(p.stamina, 0);
    const int after = r.game.count<o_shield_player>();
    EXPECT_EQ(after, std::min(before + 2, most_shields));
    if (after > before) {
      // The newest pair: the first at angle 0 when made, the second 180 / (shields with the first).
      std::vector<o_shield_player*> all;
      r.game.each<o_shield_player>([&](o_shield_player& s) { all.push_back(&s); });
      const double first = all[all.size() - 2]->theta, second = all.back()->theta;
      EXPECT_NEAR(std::abs(second - first), 180.0 / (before + 1), 1e-9);
    }
  }
}

class Shield : public test::WorldRoom {
 protected:
  // A shield standing still where it is made, with no player to follow.
  o_shield_player& still_shield(double x, double y) {
    auto& s = make<o_shield_player>(x, y, "Effects");
    s.theta_speed = 0;
    s.target_r = 0;
    return s;
  }
  o_enemy_test_dummy& dummy(double x, double y, double hp) {
    auto& e = make<o_enemy_test_dummy>(x, y, "Instances");
    e.max_hp = e.hp = hp;
    return e;
  }
  o_bullet_enemy_parent& glob(double x, double y) {
    auto& b = make<o_enemy_knight_bullet>(x, y, "Bullets");
    b.set_speed(0);
    b.max_spd = 0;
    return b;
  }
  o_boss_parent& boss(rt::TypeId kind, double x, double y, double hp) {
    auto& b = static_cast<o_boss_parent&>(game.create(kind, x, y, "Instances"));
    b.sprite = game.sprites.find("s_enemy_test_dummy");
    b.hp = b.max_hp = hp;
    return b;
  }
};

// Five rams, one every 18 frames at most, wear a shield out; it then bursts.
TEST_F(Shield, LastsFiveRamsEighteenFramesApart) {
  auto& s = still_shield(400, 200);
  const rt::InstanceId id = s.id();
  auto& e = dummy(400, 200, 100);
  std::vector<int> ram_frames;
  double hp = e.hp;
  int explosions = 0;
  for (int f = 0; f < 120 && game.find(id); ++f) {
    h.step();
    if (e.hp != hp) {
      ram_frames.push_back(f);
      EXPECT_DOUBLE_EQ(hp - e.hp, 3);
      EXPECT_DOUBLE_EQ(e.timer[o_enemy_parent::timer_flash], 5);
      hp = e.hp;
    }
    explosions = game.count<o_enemy_explosion>();
  }
  ASSERT_EQ(ram_frames.size(), 5u);
  for (std::size_t i = 1; i < ram_frames.size(); ++i) EXPECT_EQ(ram_frames[i] - ram_frames[i - 1], 18);
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_GE(explosions, 2);  // its burst
}

// Enemy bullets are taken every frame, with no rest between: five of them wear it out.
TEST_F(Shield, LastsFiveEnemyBullets) {
  auto& s = still_shield(400, 200);
  const rt::InstanceId id = s.id();
  int removed = 0;
  for (int f = 0; f < 8; ++f) {
    const rt::InstanceId b = glob(400, 200).id();
    h.step();
    removed += game.find(b) == nullptr ? 1 : 0;
  }
  EXPECT_EQ(removed, 5);
  EXPECT_EQ(game.find(id), nullptr);
}

// A ram on a boss: its own hp, or the pool's for the pool's members (nothing without a pool);
// the boss flashes either way.
TEST_F(Shield, RamsABossOrThePoolItsHitsGoTo) {
  struct Case {
    const char* name;
    bool member;
    bool pool;
    double boss_hp_after, pool_hp_after;
  } cases[] = {{"a boss", false, true, 47, 400}, {"a pool member", true, true, 50, 397}, {"a member, no pool", true, false, 50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = still_shield(400, 200);
    const rt::TypeId kind = c.member ? game.types.id_of<o_boss_surgeon>() : game.types.id_of<o_boss_parent>();
    auto& b = boss(kind, 400, 200, 50);
    o_boss_twin* pool = nullptr;
    if (c.pool) {
      pool = &make<o_boss_twin>(0, 0);
      pool->hp = pool->max_hp = 400;
    }
    h.step();
    EXPECT_DOUBLE_EQ(b.hp, c.boss_hp_after);
    if (pool) {
      EXPECT_DOUBLE_EQ(pool->hp, c.pool_hp_after);
    }
    EXPECT_DOUBLE_EQ(b.timer[o_boss_parent::timer_flash], 5);
    EXPECT_DOUBLE_EQ(s.hp, 8);
    s.destroy();
    b.destroy();
    if (pool) pool->destroy();
    h.step();
  }
}

// A door holds the player in state 6 on the door: the shield stays, and rides into the next room
// round the player. A scene's hold elsewhere dismisses it, and so does the hub.
TEST_F(Shield, SurvivesADoorButNotASceneOrTheHub) {
  game.rooms.add(room("rm_next"));
  o_player& p = player(300, 300);
  auto& door = make<o_door>(290, 280);
  door.target_room = game.rooms.find("rm_next");
  auto& s = make<o_shield_player>(300, 300, "Effects");
  const rt::InstanceId id = s.id();
  p.state = o_player::state_immovable;
  h.step(3);
  ASSERT_NE(game.find(id), nullptr);
  p.x = 500;
  p.y = 100;
  enter("rm_next");
  ASSERT_NE(game.find(id), nullptr);
  EXPECT_DOUBLE_EQ(s.cx, p.x);
  EXPECT_DOUBLE_EQ(s.cy, p.y);
  p.state = o_player::state_immovable;  // a scene, no door here
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
  const rt::InstanceId second = make<o_shield_player>(p.x, p.y, "Effects").id();
  p.state = o_player::state_idle;
  enter("rm_village");
  EXPECT_EQ(game.find(second), nullptr);
}

// The orbit: out from the player to 80 px, a turn clockwise every 360 frames.
TEST_F(Shield, SpiralsOutToEightyPixelsAroundThePlayer) {
  o_player& p = player(400, 300);
  auto& s = make<o_shield_player>(400, 300, "Effects");
  h.step(360);
  EXPECT_NEAR(s.theta, -360, 1e-9);
  EXPECT_NEAR(s.r, 80, 0.01);
  EXPECT_NEAR(std::hypot(s.x - p.x, s.y - p.y), 80, 0.01);
}

// The summoned creature.
class Creature : public test::WorldRoom {
 protected:
  o_vandrix_attack& creature(double x) {
    const rt::Sprite* art = game.sprites.get(game.sprites.find("s_vandrix"));
    return make<o_vandrix_attack>(x, room_height + art->height, "Effects");
  }
  o_boss_parent& boss_at(rt::TypeId kind, double x, double y) {
    auto& b = static_cast<o_boss_parent&>(game.create(kind, x, y, "Instances"));
    b.sprite = game.sprites.find("s_enemy_test_dummy");
    return b;
  }
};

// It rises to the player's height, hovers 300 frames bobbing 24 px either way, sinks for 250
// frames back where it came from, and is gone; a held player changes none of it.
TEST_F(Creature, RisesHoversAndSinksOnItsOwnClock) {
  o_player& p = player(200, 400, o_player::state_immovable);
  p.can_fall = false;
  auto& c = creature(600);
  const rt::InstanceId id = c.id();
  const double start_y = c.y;
  EXPECT_DOUBLE_EQ(c.target_y, 400 - c.sprite_height() / 8.0);
  int rise = 0;
  while (!c.idle && rise < 2000) {
    h.step();
    ++rise;
  }
  ASSERT_TRUE(c.idle);
  EXPECT_LE(c.box().top, c.target_y + 1);
  EXPECT_GT(c.box().top, c.target_y - 2);
  const double anchor = c.target_y_anim;
  EXPECT_DOUBLE_EQ(c.y, anchor);
  double low = c.y, high = c.y;
  int hover = 1;  // the arrival frame bobs too
  for (;;) {
    const double y = c.y;
    h.step();
    if (c.timer_idle(o_vandrix_attack::timer_hover)) break;
    low = std::min(low, c.y);
    high = std::max(high, c.y);
    EXPECT_LT(std::abs(c.y - y), 1);  // a smooth bob
    ++hover;
  }
  EXPECT_EQ(hover, 300);
  EXPECT_NEAR(high - anchor, 24, 0.5);
  EXPECT_NEAR(anchor - low, 24, 0.5);
  const double sink_from = c.target_y_anim;
  int sink = 1;  // the frame the hover ended in sinks already
  double last_y = c.y;
  while (game.find(id) && sink < 1000) {
    last_y = c.y;
    h.step();
    ++sink;
  }
  EXPECT_EQ(sink, 250);
  EXPECT_GT(last_y, sink_from + 0.9 * (start_y - sink_from));
  EXPECT_EQ(p.state, o_player::state_immovable);
}

// Its hits, one every 7 frames: 6 on an enemy, 5 on a boss, 4 off the pool for its members.
TEST_F(Creature, HitsEachFoeBySevenFrameRests) {
  struct Case {
    const char* name;
    int foe;  // 0 enemy, 1 boss, 2 pool member
    double loss;
  } cases[] = {{"an enemy", 0, 6}, {"a boss", 1, 5}, {"a pool member", 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& v = creature(400);
    v.y = v.target_y_anim = 300;
    v.idle = true;
    v.timer[o_vandrix_attack::timer_hover] = 1000;
    auto& pool = make<o_boss_twin>(0, 0);
    pool.hp = 400;
    double* hp = &pool.hp;
    rt::Instance* foe = nullptr;
    if (c.foe == 0) {
      auto& e = make<o_enemy_test_dummy>(400, 300, "Instances");
      e.max_hp = e.hp = 100;
      hp = &e.hp;
      foe = &e;
    } else {
      auto& b = boss_at(c.foe == 1 ? game.types.id_of<o_boss_parent>() : game.types.id_of<o_boss_surgeon>(), 400, 300);
      b.hp = 100;
      if (c.foe == 1) hp = &b.hp;
      foe = &b;
    }
    const double start = *hp;
    std::vector<int> hits;
    double last = start;
    for (int f = 0; f < 22; ++f) {
      h.step();
      if (*hp != last) {
        EXPECT_DOUBLE_EQ(last - *hp, c.loss);
        hits.push_back(f);
      }
      last = *hp;
    }
    EXPECT_EQ(hits, (std::vector<int>{0, 7, 14, 21}));
    v.destroy();
    pool.destroy();
    foe->destroy();
    h.step();
  }
}

// Where the corner figure sends the creature up: under the nearest boss, else the nearest enemy,
// else half a view ahead of the player (to the right near the room's left edge).
TEST_F(Creature, TheCornerFigureSummonsItUnderTheNearestFoe) {
  struct Case {
    const char* name;
    double player_x;
    double facing;
    bool enemies, boss;
    double creature_x;
    bool pool = false;
  } cases[] = {
      {"no foe, near the left edge", 200, -1, false, false, 200 + 320},
      {"no foe, facing left", 700, -1, false, false, 700 - 320},
      {"no foe, facing right", 700, 1, false, false, 700 + 320},
      {"enemies", 700, 1, true, false, 650},
      {"enemies and a boss", 700, 1, true, true, 400},
      {"enemies, a boss and the pool", 700, 1, true, true, 400, true},
  };
  o_player& p = player(0, 300, o_player::state_immovable);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.x = c.player_x;
    p.facing = c.facing;
    if (c.enemies) {
      make<o_enemy_test_dummy>(650, 100, "Instances");
      make<o_enemy_test_dummy>(900, 100, "Instances");
    }
    if (c.boss) {
      boss_at(game.types.id_of<o_boss_parent>(), 100, 100);
      boss_at(game.types.id_of<o_boss_parent>(), 400, 100);
    }
    // A pool is a boss by kind only: it stands at the player, nearer than any boss.
    if (c.pool) make<o_boss_twin>(c.player_x, 300);
    auto& figure = make<o_vandrix_reaction>(0, 0, "Effects");
    const rt::InstanceId id = figure.id();
    int frames = 0;
    while (game.find(id) && frames < 400) {
      h.step();
      ++frames;
    }
    EXPECT_GT(frames, 120);
    const o_vandrix_attack* made = game.first<o_vandrix_attack>();
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->x, c.creature_x);
    EXPECT_DOUBLE_EQ(made->ystart, room_height + made->sprite_height());
    // Gathered first: a destruction makes new instances (coins, bursts).
    std::vector<rt::Instance*> gone;
    game.each<o_vandrix_attack>([&](o_vandrix_attack& a) { gone.push_back(&a); });
    game.each<o_enemy_parent>([&](o_enemy_parent& e) { gone.push_back(&e); });
    game.each<o_boss_parent>([&](o_boss_parent& b) { gone.push_back(&b); });
    for (rt::Instance* in : gone) in->destroy();
    h.step();
  }
}

}  // namespace
