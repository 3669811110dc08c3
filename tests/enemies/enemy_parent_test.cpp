#include "enemies/enemy_parent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bosses/screen_creatures.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/bullets.hpp"
#include "world/coins.hpp"
#include "world/fire_hazards.hpp"
#include "world/locks.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "../world/world_room.hpp"

namespace {

constexpr int green = 7264327;
constexpr int red = 255;

class EnemyBase : public test::WorldRoom {
 protected:
  EnemyBase() {
    player(60, 300);
    h.step(2);  // its stamina refilled
  }

  o_enemy_test_dummy& enemy(double x = 400, double y = 200) {
    auto& e = make<o_enemy_test_dummy>(x, y, "Enemies");
    h.step();  // the scaling step has run
    return e;
  }
  // A bullet standing on the point, flying in the direction.
  o_bullet_player_parent& bullet(double x, double y, double direction, double damage, bool invincible = false) {
    return still_bullet(x, y, damage, direction, invincible);
  }
  o_fire_barrel_explosion& blast(double x, double y, double timer0 = -1) {
    auto& b = make<o_fire_barrel_explosion>(x, y, "Effects");
    b.sprite = game.sprites.find("s_enemy_explosion");
    b.frame_speed = 0;
    b.timer[o_fire_barrel_explosion::age_timer] = timer0;
    return b;
  }
  o_enemy_grelm_screen_final& creature(double x, double y, double direction) {
    auto& c = make<o_enemy_grelm_screen_final>(x, y, "Enemies");
    c.sprite = game.sprites.find("s_enemy_test_dummy");
    c.set_direction(direction);
    return c;
  }
  int started(std::string_view name, std::size_t from) const {
    const auto& s = game.audio.started();
    return static_cast<int>(std::count_if(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                                          [&](const rt::PlayRecord& r) { return r.name == name; }));
  }
  int hurt_sounds(std::size_t from) const {
    return started("a_enemy_hurt", from) + started("a_enemy_hurt1", from) + started("a_enemy_hurt2", from);
  }
};

// Each source that hurts enemies, on desktop and on a phone. A harmless enemy (can_hit false)
// is hurt all the same.
TEST_F(EnemyBase, EachHitSourceHurtsByItsOwnRule) {
  enum class Source { bullet_sideways, bullet_up_piercing, blast, blast_resting, stream };
  struct Case {
    const char* name;
    Source source;
    bool mobile;
    double hp_after;
    double damage_after;
    bool squashed_flat;  // scale_x 1.2, scale_y 0.8 (a vertical source); else 0.8, 1.2
    bool hit;            // flash, hurt timer, hit effect, hit colour
    int blood_min, blood_max;
    bool source_left;
  } cases[] = {
      {"sideways bullet", Source::bullet_sideways, false, 6, 2, false, true, 2, 4, false},
      {"sideways bullet on a phone", Source::bullet_sideways, true, 8 * 0.8 - 2, 2, false, true, 0, 0, false},
      {"piercing bullet going up", Source::bullet_up_piercing, false, 5, 3, true, true, 2, 4, true},
      {"barrel blast", Source::blast, true, 8 * 0.8 - 15, 15, false, true, 2, 4, true},
      {"resting barrel blast", Source::blast_resting, false, 8, 0, false, false, 0, 0, true},
      {"stream creature", Source::stream, false, 7.5, 0, true, true, 2, 4, true},
  };
  for (bool harmless : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (harmless ? ", harmless enemy" : ""));
      enter("rm_test");
      game.global.runs_on_mobile = c.mobile;
      o_enemy_test_dummy& e = enemy();
      e.can_hit = !harmless;
      const std::size_t sounds = game.audio.started().size();
      rt::InstanceId source = rt::noone;
      switch (c.source) {
        case Source::bullet_sideways: source = bullet(400, 200, 180, 2).id(); break;
        case Source::bullet_up_piercing: source = bullet(400, 200, 90, 3, true).id(); break;
        case Source::blast: source = blast(400, 200).id(); break;
        case Source::blast_resting: source = blast(400, 200, 4).id(); break;
        case Source::stream: source = creature(400, 200, 270).id(); break;
      }
      h.step();
      EXPECT_DOUBLE_EQ(e.hp, c.hp_after);
      EXPECT_DOUBLE_EQ(e.damage, c.damage_after);
      rt::Instance* left = game.find(source);
      EXPECT_EQ(left != nullptr, c.source_left);
      if (c.hit) {
        EXPECT_EQ(e.scale_x, c.squashed_flat ? 1.2 : 0.8);
        EXPECT_EQ(e.scale_y, c.squashed_flat ? 0.8 : 1.2);
        EXPECT_EQ(e.timer[o_enemy_parent::timer_flash], 5);
        EXPECT_EQ(e.timer[o_enemy_parent::timer_hurt], 20);
        EXPECT_EQ(e.col_to_hit, green);
        EXPECT_EQ(game.count<o_enemy_hit_effect>(), 1);
      } else {
        EXPECT_EQ(game.count<o_enemy_hit_effect>(), 0);
      }
      EXPECT_GE(game.count<o_enemy_blood>(), c.blood_min);
      EXPECT_LE(game.count<o_enemy_blood>(), c.blood_max);
      game.each<o_enemy_blood>([](o_enemy_blood& drop) {
        EXPECT_GE(drop.image_xscale_start, 0.3);
        EXPECT_LT(drop.image_xscale_start, 0.6);
      });
      if (auto* b = dynamic_cast<o_bullet_player_parent*>(left)) {
        EXPECT_TRUE(b->destroyed_by_wall);
      }
      if (c.source == Source::blast) {
        EXPECT_EQ(left->timer[o_fire_barrel_explosion::age_timer], 6);
        EXPECT_TRUE(static_cast<o_fire_barrel_explosion*>(left)->destroyed_by_wall);
      }
      // One hurt sound per hit: the bullet's own (the enemy spends it only after its contact),
      // or the stream's; a blast plays none.
      const bool blast_source = c.source == Source::blast || c.source == Source::blast_resting;
      EXPECT_EQ(hurt_sounds(sounds), blast_source ? 0 : 1);
    }
  }
  game.global.runs_on_mobile = false;
}

// An enemy on a spike dies at once, with its full reward.
TEST_F(EnemyBase, ASpikeKillsAtOnceWithTheFullReward) {
  o_enemy_test_dummy& e = enemy();
  o_player& p = *game.first<o_player>();
  p.stamina = 0;
  make<o_spike>(392, 200);
  const rt::InstanceId id = e.id();
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_EQ(game.count<o_enemy_dead_corpse>(), 1);
  EXPECT_GT(p.stamina, 0);
}

// A piercing bullet overlapping for three frames hits three times; a blast hits one of two
// enemies it covers, and the other no earlier than 6 frames later; the stream creature wears
// 0.5 a frame without restarting the hurt sound while it plays.
TEST_F(EnemyBase, LastingContactsHitByTheirOwnRhythm) {
  o_enemy_test_dummy& e = enemy();
  e.max_hp = e.hp = 100;
  bullet(400, 200, 0, 1, true);
  h.step(3);
  EXPECT_EQ(e.hp, 97);

  enter("rm_test");
  o_enemy_test_dummy& a = enemy(400, 200);
  o_enemy_test_dummy& b = enemy(404, 200);
  a.max_hp = a.hp = b.max_hp = b.hp = 100;
  blast(402, 200);
  h.step();
  EXPECT_EQ(a.hp + b.hp, 185);
  for (int f = 1; f <= 5; ++f) {
    h.step();
    EXPECT_EQ(a.hp + b.hp, 185) << "frame " << f;
  }
  h.step();
  EXPECT_EQ(a.hp + b.hp, 170);

  enter("rm_test");
  o_enemy_test_dummy& s = enemy();
  s.max_hp = s.hp = 100;
  const std::size_t sounds = game.audio.started().size();
  creature(400, 200, 0);
  h.step(4);
  EXPECT_EQ(s.hp, 98);
  EXPECT_EQ(s.damage, 0);
  EXPECT_EQ(s.timer[o_enemy_parent::timer_flash], 5);
  // A hurt sound is short (6 frames): none of the three started twice in these 4.
  EXPECT_GE(hurt_sounds(sounds), 1);
  for (const char* name : {"a_enemy_hurt", "a_enemy_hurt1", "a_enemy_hurt2"}) EXPECT_LE(started(name, sounds), 1) << name;
}

// The destruction: locks (both numbers 0 count on every lock), stamina by the scaled max_hp,
// coins by value, the burst, thinned on a phone; without coins the rest still comes.
TEST_F(EnemyBase, TheDestructionPaysTheLocksTheStaminaTheCoinsAndTheBurst) {
  struct Case {
    const char* name;
    bool mobile;
    bool destroy_door;
    double door_number;
    bool coins;
    double lock0_after, lock1_after;  // two locks of number 0, one of number 1, each needing 3
    int blood_min, blood_max, sparks_min, sparks_max;
  } cases[] = {
      {"marked, group 0", false, true, 0, true, 2, 3, 12, 16, 9, 14},
      {"marked, group 1", false, true, 1, true, 3, 2, 12, 16, 9, 14},
      {"unmarked", false, false, 0, true, 3, 3, 12, 16, 9, 14},
      {"no coins, on a phone", true, true, 0, false, 2, 3, 4, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter("rm_test");
    game.global.runs_on_mobile = c.mobile;
    o_door_locked_enemy* locks[3];
    for (int i = 0; i < 3; ++i) {
      locks[i] = &make<o_door_locked_enemy>(-999, -999);
      locks[i]->number = i == 2 ? 1 : 0;
      locks[i]->enemies_needed = 3;
    }
    game.first<o_player_stats>()->stamina_level = 2;
    o_enemy_test_dummy& e = enemy();
    o_player& p = *game.first<o_player>();
    p.stamina = 0;
    p.stamina_ability_add = 0.5;
    e.xscale = -1;
    e.destroy_door = c.destroy_door;
    e.door_number = c.door_number;
    e.can_spawn_coins = c.coins;
    const double max_hp = e.max_hp;
    const int coins_before = game.count<o_coin_parent>();
    e.destroy();
    EXPECT_DOUBLE_EQ(locks[0]->enemies_needed, c.lock0_after);
    EXPECT_DOUBLE_EQ(locks[1]->enemies_needed, c.lock0_after);
    EXPECT_DOUBLE_EQ(locks[2]->enemies_needed, c.lock1_after);
    EXPECT_DOUBLE_EQ(p.stamina, max_hp * (1 + 0.14 * 2) * 0.5);
    const int coins = game.count<o_coin_parent>() - coins_before;
    if (c.coins) {
      EXPECT_GE(coins, 2);
      EXPECT_LE(coins, 6);
      game.each<o_coin_parent>([](o_coin_parent& coin) {
        EXPECT_EQ(coin.type, o_coin_parent::coin_dropped);
        EXPECT_EQ(coin.layer(), "Enemies");
        EXPECT_EQ(coin.timer[o_coin_parent::timer_flight], 30);
        EXPECT_GE(coin.vspeed(), -6);
        EXPECT_LT(coin.vspeed(), -4);
      });
    } else {
      EXPECT_EQ(coins, 0);
    }
    ASSERT_EQ(game.count<o_enemy_dead_corpse>(), 1);
    const o_enemy_dead_corpse& corpse = *game.first<o_enemy_dead_corpse>();
    EXPECT_EQ(corpse.sprite, e.sprite);
    EXPECT_EQ(corpse.frame_speed, 0);
    EXPECT_EQ(corpse.xscale, -1);
    EXPECT_EQ(corpse.layer(), "Enemies");
    EXPECT_GE(game.count<o_enemy_explosion>(), 2);
    EXPECT_LE(game.count<o_enemy_explosion>(), 3);
    EXPECT_GE(game.count<o_enemy_blood>(), c.blood_min);
    EXPECT_LE(game.count<o_enemy_blood>(), c.blood_max);
    const int sparks = game.count<o_spark>();
    EXPECT_GE(sparks, c.sparks_min);
    EXPECT_LE(sparks, c.sparks_max);
    game.each<o_spark>([&](o_spark& s) {
      EXPECT_EQ(s.col_head, 26367);
      EXPECT_EQ(s.depth, e.depth - 1);
    });
  }
  game.global.runs_on_mobile = false;
}

// A spike, a bullet and a blast that all finish an enemy in one frame pay it once.
TEST_F(EnemyBase, TwoSourcesKillingInOneFramePayOnce) {
  o_door_locked_enemy& lock = make<o_door_locked_enemy>(-999, -999);
  lock.enemies_needed = 3;
  o_enemy_test_dummy& e = enemy();
  o_player& p = *game.first<o_player>();
  p.stamina = 0;
  e.hp = 1;
  e.destroy_door = true;
  bullet(400, 200, 0, 5);
  blast(400, 200);
  make<o_spike>(392, 200);
  const rt::InstanceId id = e.id();
  const double max_hp = e.max_hp;
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_EQ(lock.enemies_needed, 2);
  EXPECT_EQ(game.count<o_enemy_dead_corpse>(), 1);
  EXPECT_DOUBLE_EQ(p.stamina, max_hp * p.stamina_ability_add);

  // Two bullets bring it to 0 in one frame: one death, in the next frame event.
  enter("rm_test");
  o_enemy_test_dummy& f = enemy();
  f.hp = 2;
  bullet(400, 200, 0, 1);
  bullet(400, 200, 0, 1);
  const rt::InstanceId fid = f.id();
  h.step();
  EXPECT_NE(game.find(fid), nullptr);
  EXPECT_EQ(f.hp, 0);
  h.step();
  EXPECT_EQ(game.find(fid), nullptr);
  EXPECT_EQ(game.count<o_enemy_dead_corpse>(), 1);
}

// The frame event runs only while a player exists: without one an enemy at 0 HP stays, and its
// state script does not run.
TEST_F(EnemyBase, WithoutAPlayerEnemiesFreezeAndNoneDies) {
  o_enemy_test_walker& w = make<o_enemy_test_walker>(400, 200, "Enemies");
  make<o_solid>(300, 208).xscale = 20;
  h.step();
  const double walked_from = w.x;
  h.step();
  EXPECT_NE(w.x, walked_from);
  game.first<o_player>()->destroy();
  h.step();
  w.hp = 0;
  const double x = w.x;
  h.step(5);
  EXPECT_FALSE(w.destroyed());
  EXPECT_EQ(w.x, x);
  const rt::InstanceId id = w.id();
  player(60, 300);
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
}

// One frame after creation: × 1.25 in new game plus, × 0.8 on phones, hp = max_hp each time; a
// room's hp setting survives only where neither applies.
TEST_F(EnemyBase, HitPointsAreScaledOneFrameAfterCreation) {
  struct Case {
    bool new_game_plus, mobile;
    double max_hp_after, hp_after;
  } cases[] = {{false, false, 8, 3}, {true, false, 10, 10}, {false, true, 6.4, 6.4}, {true, true, 8, 8}};
  game.rooms.add(room("rm_placed", {{"o_enemy_test_dummy", 400, 200, "Enemies", 1, 1, 0,
                                     [](rt::Instance& in) { static_cast<o_enemy_parent&>(in).hp = 3; }}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.new_game_plus) + std::to_string(c.mobile));
    main_save_map(game).set(game.first<o_player_stats>()->key_new_game_plus, c.new_game_plus);
    game.global.runs_on_mobile = c.mobile;
    enter("rm_placed");  // the room starts: the flag is read
    h.step();            // its first frame runs the scaling
    EXPECT_EQ(game.global.new_game_plus, c.new_game_plus);
    const o_enemy_parent& e = *game.first<o_enemy_parent>();
    EXPECT_DOUBLE_EQ(e.max_hp, c.max_hp_after);
    EXPECT_DOUBLE_EQ(e.hp, c.hp_after);
  }
  main_save_map(game).erase(game.first<o_player_stats>()->key_new_game_plus);
  enter("rm_test");
  EXPECT_FALSE(game.global.new_game_plus);
  game.global.runs_on_mobile = false;
}

// The flash: the sprite drawn twice in red at alpha 1, 0.8 … 0.2 over 5 frames, then once as it is.
TEST_F(EnemyBase, AHitFlashesRedForFiveFrames) {
  o_enemy_test_dummy& e = enemy();
  e.max_hp = e.hp = 100;
  bullet(400, 200, 0, 1);
  auto draws_of_enemy = [&] {
    std::vector<rt::DrawCmd> out;
    for (const rt::DrawCmd& d : draws()) {
      if (d.sprite == e.sprite && d.x == e.x && d.y == e.y) out.push_back(d);
    }
    return out;
  };
  for (double alpha : {1.0, 0.8, 0.6, 0.4, 0.2}) {
    h.step();
    const std::vector<rt::DrawCmd> d = draws_of_enemy();
    ASSERT_EQ(d.size(), 2u) << alpha;
    for (const rt::DrawCmd& cmd : d) {
      EXPECT_EQ(cmd.color, red);
      EXPECT_NEAR(cmd.alpha, alpha, 1e-9);
      EXPECT_NEAR(cmd.xscale, e.xscale * e.scale_x, 1e-9);
    }
  }
  h.step();
  const std::vector<rt::DrawCmd> d = draws_of_enemy();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].color, rt::c_white);
}

// The bound is drawn anew before every coin: max_hp 8 gives 2 to 6 coins, about 3.8; the brute's
// 60 gives 21 to 47, about 26 (one draw for the whole drop would give about 34). Coins are 90
// small, 9 medium and 2 big in 101.
TEST_F(EnemyBase, TheCoinCountDrawsItsBoundBeforeEveryCoin) {
  struct Case {
    double max_hp;
    int low, high;
    double mean_low, mean_high;
  } cases[] = {{8, 2, 6, 3.5, 4.1}, {60, 21, 47, 24.5, 27.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_hp);
    constexpr int deaths = 300;
    int total = 0, small = 0;
    for (int i = 0; i < deaths; ++i) {
      if (i % 20 == 0) enter("rm_test");
      auto& e = make<o_enemy_test_dummy>(400, 200, "Enemies");
      e.max_hp = e.hp = c.max_hp;
      const int before = game.count<o_coin_parent>();
      const int small_before = game.count<o_coin_sm>();
      e.destroy();
      const int coins = game.count<o_coin_parent>() - before;
      ASSERT_GE(coins, c.low);
      ASSERT_LE(coins, c.high);
      total += coins;
      small += game.count<o_coin_sm>() - small_before;
    }
    const double mean = static_cast<double>(total) / deaths;
    EXPECT_GT(mean, c.mean_low);
    EXPECT_LT(mean, c.mean_high);
    if (c.max_hp == 60) {
      EXPECT_NEAR(static_cast<double>(small) / total, 90.0 / 101, 0.03);
    }
  }
}

}  // namespace
