#include "bosses/quessa/quessa_hazards.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/screen_creatures.hpp"
#include "core/shared_helpers.hpp"
#include "world/coins.hpp"
#include "world/fire_hazards.hpp"
#include "world/terrain.hpp"
#include "../world/world_room.hpp"

namespace {

class QuessaHazards : public test::WorldRoom {
 protected:
  template <typename T>
  std::vector<T*> all() {
    std::vector<T*> found;
    game.each<T>([&](T& t) { found.push_back(&t); });
    return found;
  }
  int train_rumbles() const {
    return started("a_train_move0") + started("a_train_move1") + started("a_train_move2") + started("a_train_move3");
  }
};

// A small bird flies back to its boss at a speed mapped, unclamped, from its distance to the
// player: 400 px away is above 8 px a frame, of which it takes 5 % a frame. Without a boss it
// keeps its motion; its death pays no coins and sets the boss's refill timer.
TEST_F(QuessaHazards, ASmallBirdFliesBackToItsBossFasterTheFartherThePlayerIs) {
  EXPECT_NEAR(map_range(400, 12, 200, 2, 5), 8.19, 0.002);
  auto& lone = make<o_boss_quessa_bird_child>(300, 100, "Enemies");
  lone.set_speed(3);
  lone.set_direction(0);
  h.step();
  EXPECT_DOUBLE_EQ(lone.speed(), 3);
  EXPECT_DOUBLE_EQ(lone.x, 303);

  auto& boss = make<o_boss_quessa_bird>(100, 100, "Enemies");
  boss.state = o_boss_parent::waiting;  // hovers where it is put
  boss.sprite = game.sprites.find("s_boss_quessa_bird_fly");
  o_player& p = player(300, 300);
  auto& child = make<o_boss_quessa_bird_child>(700, 100, "Enemies");
  EXPECT_EQ(child.hp, 10);
  EXPECT_EQ(child.c_size, 0);
  const double to_player = box_distance(child.box(), p.box());
  const double target = map_range(to_player, 12, 200, 2, 5);
  ASSERT_GT(target, 8);
  h.step();
  EXPECT_NEAR(child.speed(), target * 0.05, 1e-9);
  EXPECT_NEAR(child.direction(), 180, 1e-9);
  EXPECT_EQ(child.xscale, -1);  // facing the way it flies

  // Beside the boss it drifts to a stop.
  child.x = boss.x + 10;
  child.y = boss.y;
  child.set_speed(0.05);
  h.step();
  EXPECT_NEAR(child.speed(), 0.025, 1e-9);

  const int coins_before = game.count<o_coin_parent>();
  child.destroy();
  EXPECT_EQ(boss.timer[o_boss_quessa_bird::timer_children], 150);
  EXPECT_EQ(game.count<o_coin_parent>(), coins_before);
}

// The train: a head 12 px higher after 1.2 s, then a wagon every 1.2 s, a rumble every 10th
// frame; wagons live on past the room.
TEST_F(QuessaHazards, TheSpawnerLaysAHeadThenAWagonEveryTwelveTenthsOfASecond) {
  auto& spawner = make<o_boss_quessa_train_spawner>(1000, 288, "Objects");
  h.step(71);
  EXPECT_EQ(game.count<o_boss_quessa_train_wagon>(), 0);
  h.step();
  auto wagons = all<o_boss_quessa_train_wagon>();
  ASSERT_EQ(wagons.size(), 1u);
  EXPECT_EQ(wagons[0]->picture(), game.sprites.find("s_boss_quessa_train_wagon"));
  EXPECT_DOUBLE_EQ(wagons[0]->ystart, 276);
  EXPECT_FALSE(spawner.first);
  h.step(72);
  wagons = all<o_boss_quessa_train_wagon>();
  ASSERT_EQ(wagons.size(), 2u);
  EXPECT_EQ(wagons[1]->picture(), game.sprites.find("s_boss_quessa_train_car"));
  EXPECT_DOUBLE_EQ(wagons[1]->ystart, 288);
  EXPECT_EQ(train_rumbles(), 14);
  EXPECT_DOUBLE_EQ(wagons[0]->x, 1000 - 1.5 * 73);

  wagons[0]->x = -5000;
  h.step(3);
  EXPECT_EQ(game.count<o_boss_quessa_train_wagon>(), 2);
}

// A player on a wagon's roof rides it left at 1.5 px a frame, unless a solid stands 4 px to
// its left at the wagon's height; a wagon that runs into the player kills it past 8 px of
// overlap; `spd` 0 stops both.
TEST_F(QuessaHazards, AWagonCarriesItsRiderAndKillsWhatItRunsInto) {
  auto& wagon = make<o_boss_quessa_train_wagon>(300, 300, "Enemies");
  o_player& rider = player(340, 288);  // feet on the roof at 300
  h.step();
  EXPECT_DOUBLE_EQ(wagon.x, 298.5);
  EXPECT_DOUBLE_EQ(rider.x, 338.5);
  const double full = rider.hp;
  ASSERT_GT(full, 0);

  const rt::Box b = rider.mask_box();
  auto& wall = make<o_solid>(b.left - 4 - 8, 300);
  h.step();
  EXPECT_DOUBLE_EQ(rider.x, 338.5);
  wall.destroy();

  wagon.spd = 0;
  h.step();
  EXPECT_DOUBLE_EQ(wagon.x, 297);
  EXPECT_DOUBLE_EQ(rider.x, 338.5);

  // From the side: the player is narrower than the two margins of 8 px, so the wagon kills
  // once its front passes the player's middle: 1 px short of it is survived.
  rider.x = 600;
  rider.y = 320;
  const rt::Box side = rider.mask_box();
  ASSERT_LT(side.width(), 16);
  const double middle = (side.left + side.right) / 2;
  auto& rammer = make<o_boss_quessa_train_wagon>(middle + 1 + 1.5, side.bottom - 32, "Enemies");
  h.step();
  EXPECT_EQ(rider.hp, full);
  h.step();
  EXPECT_EQ(rider.hp, 0);
  EXPECT_DOUBLE_EQ(rammer.x, middle - 0.5);
}

// A plain warning waits 90 frames (an alert every 9th), then releases a creature every 5
// frames until its count passes 30: 6 from a count of 0, 5 from one left at 5. The allied
// warning waits 12 frames in silence and releases 6 that keep their own run.
TEST_F(QuessaHazards, WarningsReleaseTheirStreamsBehindThemAfterTheirWait) {
  player(100, 500);
  struct Case {
    bool allied;
    double count_at_start;
    int wait;
    std::size_t creatures;
    double speed;
    int alerts;
  };
  for (const Case& c : {Case{false, 0, 90, 6, 9, 10}, Case{false, 5, 90, 5, 9, 10}, Case{true, 0, 12, 6, 7.5, 0}}) {
    SCOPED_TRACE(c.allied ? "allied" : "plain");
    game.each<o_enemy_grelm_screen>([](o_enemy_grelm_screen& g) { g.remove_without_event(); });
    game.each<o_enemy_grelm_screen_final>([](o_enemy_grelm_screen_final& g) { g.remove_without_event(); });
    const int alerts_before = started("a_alert"), bursts_before = started("a_lady_explode");
    CreatureWarning& warning = c.allied ? static_cast<CreatureWarning&>(make<o_boss_quessa_warning_final>(480, 300))
                                        : make<o_boss_quessa_warning>(480, 300);
    const rt::InstanceId id = warning.id();
    warning.angle = 90;
    warning.scale = -1;
    warning.count = c.count_at_start;
    std::vector<int> released_at;
    std::vector<GameObject*> creatures;
    for (int frame = 1; frame <= c.wait + 40; ++frame) {
      h.step();
      const auto now = c.allied ? game.count<o_enemy_grelm_screen_final>() : game.count<o_enemy_grelm_screen>();
      if (static_cast<std::size_t>(now) > released_at.size()) released_at.push_back(frame);
    }
    EXPECT_EQ(game.find(id), nullptr);
    ASSERT_EQ(released_at.size(), c.creatures);
    EXPECT_EQ(released_at.back() - released_at.front(), 5 * (static_cast<int>(c.creatures) - 1));
    EXPECT_GT(released_at.front(), c.wait);
    EXPECT_EQ(started("a_alert") - alerts_before, c.alerts);
    EXPECT_EQ(started("a_lady_explode") - bursts_before, c.allied ? 0 : 1);
    const auto check = [&](GameObject& g, double hsp) {
      EXPECT_GE(g.speed(), c.speed * 0.95);
      EXPECT_LE(g.speed(), c.speed * 1.05);
      EXPECT_DOUBLE_EQ(g.direction(), 90);
      EXPECT_EQ(g.xscale, -1);
      EXPECT_NEAR(g.x, 480, 10 + 40 * std::abs(hsp) + 1e-9);
    };
    if (c.allied) {
      game.each<o_enemy_grelm_screen_final>([&](o_enemy_grelm_screen_final& g) {
        EXPECT_DOUBLE_EQ(g.hsp, 2.5);
        check(g, g.hsp);
      });
    } else {
      game.each<o_enemy_grelm_screen>([&](o_enemy_grelm_screen& g) {
        EXPECT_DOUBLE_EQ(g.hsp, 0);
        check(g, 0);
      });
    }
  }
}

// The allied creature runs on by its own `hsp` and never hurts the player it crosses.
TEST_F(QuessaHazards, TheAlliedCreatureCrossesThePlayerHarmlessly) {
  o_player& p = player(300, 300);
  h.step(2);  // its hit points filled
  p.hp = 50;
  auto& creature = make<o_enemy_grelm_screen_final>(300, 300, "Enemies");
  h.step(4);
  EXPECT_EQ(p.hp, 50);
  EXPECT_DOUBLE_EQ(creature.x, 310);
}

// The bomb hangs 20 px under its carrier and blows when the carrier is dying; dropped, it
// falls 0.2 faster a frame up to 5 and blows on the first solid; the room's edge never ends
// it. Its blast is a barrel blast three times the size.
TEST_F(QuessaHazards, TheBombBlowsUnderADyingCarrierOrOnTheFirstSolidOnceDropped) {
  auto& carrier = make<o_boss_quessa_bird>(400, 100, "Enemies");
  carrier.state = o_boss_parent::waiting;  // hovers where it is put
  auto& carried = make<o_bullet_quessa_bomb>(400, 120, "Objects");
  carried.creator = carrier.id();
  EXPECT_FALSE(carried.can_be_destroyed);
  carrier.x = 430;
  h.step();
  EXPECT_DOUBLE_EQ(carried.x, 430);
  EXPECT_DOUBLE_EQ(carried.y, 120);
  const int blasts_before = started("a_explosion");
  const rt::InstanceId carried_id = carried.id();
  carrier.state = o_boss_quessa_bird::state_dead;
  h.step();
  EXPECT_EQ(game.find(carried_id), nullptr);
  EXPECT_EQ(started("a_explosion") - blasts_before, 1);
  auto blasts = all<o_fire_barrel_explosion>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_DOUBLE_EQ(blasts[0]->target_scale, 3);
  EXPECT_DOUBLE_EQ(blasts[0]->x, 430);

  auto& dropped = make<o_bullet_quessa_bomb>(200, room_height + 50, "Objects");
  dropped.destroy_on_solid = true;
  const rt::InstanceId dropped_id = dropped.id();
  std::vector<double> falls;
  for (int i = 0; i < 30; ++i) {
    const double before = dropped.y;
    h.step();
    falls.push_back(dropped.y - before);
  }
  EXPECT_NE(game.find(dropped_id), nullptr);  // below the room and long past a shot's life
  EXPECT_NEAR(falls[0], 0.2, 1e-9);
  EXPECT_NEAR(falls[1], 0.4, 1e-9);
  EXPECT_NEAR(falls.back(), 5, 0.2 + 1e-9);
  dropped.y = 100;
  dropped.vsp = 5;
  make<o_solid>(192, 120);
  h.step(3);
  EXPECT_EQ(game.find(dropped_id), nullptr);
  EXPECT_EQ(game.count<o_fire_barrel_explosion>(), 2);
}

// The egg shot keeps the speed it was given, fades with its hit points and is gone at 0.3.
TEST_F(QuessaHazards, AnEggShotFadesAsItIsShotDownAndKeepsItsSpeed) {
  const int shots_before = started("a_lady_shoot");
  auto& egg = make<o_bullet_quessa_egg>(300, 300, "Bullets");
  EXPECT_EQ(started("a_lady_shoot") - shots_before, 1);
  EXPECT_EQ(egg.timer[o_bullet_enemy_parent::timer_lifetime], 240);
  egg.set_speed(4);
  egg.set_direction(90);
  egg.hp = 4;
  h.step();
  EXPECT_DOUBLE_EQ(egg.speed(), 4);
  EXPECT_DOUBLE_EQ(egg.y, 296);
  EXPECT_NEAR(egg.alpha, 0.65, 1e-9);
  const rt::InstanceId id = egg.id();
  egg.hp = 0.001;
  h.step();
  EXPECT_NE(game.find(id), nullptr);
  egg.hp = 0;
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
}

// The giant bird drifts in the back, grows, rises for 143 frames (harmful only beyond 0.7 of
// the rise, screaming once), sinks back and drifts again; shots are spent on it and never
// kill it.
TEST_F(QuessaHazards, TheGiantBirdGrowsRisesAndSinksAndNeverDiesOfItsHitPoints) {
  player(930, 40);  // out of its reach
  auto& big = make<o_boss_quessa_bird_big>(480, 400, "Enemies");
  EXPECT_EQ(big.max_hp, 999);
  EXPECT_FALSE(big.can_hit);
  const double drift = big.timer[o_boss_quessa_bird_big::timer_drift];
  EXPECT_GE(drift, 420);
  EXPECT_LE(drift, 600);
  big.timer[o_boss_quessa_bird_big::timer_drift] = 60;
  h.step(30);
  EXPECT_EQ(big.layer(), "Dust_far");
  h.step(30);
  EXPECT_NEAR(big.xscale, 0.6, 0.01);
  int grow = 0;
  while (big.xscale < 1 && grow < 100) {
    h.step();
    ++grow;
  }
  EXPECT_GT(grow, 20);
  const double y_before = big.y_before;
  int rise = 0, harmful = 0, screams = started("a_quessa_big_scream");
  double highest = big.y;
  while (big.ac_position < 1 && rise < 200) {
    h.step();
    ++rise;
    highest = std::min(highest, big.y);
    harmful += big.can_hit ? 1 : 0;
    EXPECT_EQ(big.can_hit, big.ac_position > 0.7 + 1e-5) << rise;
  }
  EXPECT_EQ(rise, 143);
  EXPECT_EQ(harmful, 143 - 100);
  EXPECT_EQ(started("a_quessa_big_scream") - screams, 1);
  EXPECT_EQ(big.layer(), "Objects");
  EXPECT_LT(highest, y_before - 200);
  EXPECT_GT(big.y, y_before);  // it ends a little below where it rose from
  for (int i = 0; i < 5; ++i) still_bullet(big.x, big.y, 400);
  h.step();
  EXPECT_LT(big.hp, 0);
  EXPECT_FALSE(big.destroyed());
  EXPECT_FALSE(big.can_hit);  // sinking back
  int sink = 0;
  while (big.timer[o_boss_quessa_bird_big::timer_drift] < 0 && sink < 400) {
    h.step();
    ++sink;
  }
  EXPECT_DOUBLE_EQ(big.y, big.ystart);
  EXPECT_DOUBLE_EQ(big.ac_position, 0);
}

// Its removal at the boss's second defeat is an enemy's death by 999 HP: some 375 coins.
TEST_F(QuessaHazards, TheGiantBirdsRemovalPaysABurstByItsHitPoints) {
  player(100, 300);
  double total = 0;
  int fewest = 1 << 20;
  constexpr int runs = 6;
  for (int run = 0; run < runs; ++run) {
    game.random.seed(static_cast<std::uint64_t>(run) + 11);
    game.each<o_coin_parent>([](o_coin_parent& c) { c.remove_without_event(); });
    make<o_boss_quessa_bird_big>(480, 300, "Enemies").destroy();
    const int coins = game.count<o_coin_parent>();
    total += coins;
    fewest = std::min(fewest, coins);
  }
  EXPECT_GE(fewest, 349);
  EXPECT_NEAR(total / runs, 375, 15);
}

}  // namespace
