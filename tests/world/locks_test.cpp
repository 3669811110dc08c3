#include "world/locks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/boss_parent.hpp"
#include "core/screen_effects.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/bullets.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world_room.hpp"

namespace {

class Locks : public test::WorldRoom {
 protected:
  Locks() { player(60, 300); }

  o_enemy_test_dummy& enemy(double x = 400, double y = 200, std::string_view layer = "Enemies") {
    return make<o_enemy_test_dummy>(x, y, layer);
  }
  o_door_locked_enemy& arena_lock(double needed, double number = 0, std::string_view layer = "Instances") {
    auto& lock = make<o_door_locked_enemy>(500, 100, layer);
    lock.xstart = 500;
    lock.ystart = 100;
    lock.yscale = 4;
    lock.enemies_needed = needed;
    lock.number = number;
    return lock;
  }
  // A bullet standing still on the point.
  o_bullet_player_parent& bullet(double x, double y, double damage, bool invincible = false) {
    return still_bullet(x, y, damage, 0, invincible);
  }
  // The sparks made since the last call.
  std::vector<o_spark*> new_sparks() {
    std::vector<o_spark*> fresh;
    game.each<o_spark>([&](o_spark& spark) {
      if (std::find(seen_sparks_.begin(), seen_sparks_.end(), spark.id()) != seen_sparks_.end()) return;
      seen_sparks_.push_back(spark.id());
      fresh.push_back(&spark);
    });
    return fresh;
  }
  bool gone(rt::InstanceId id) const { return game.find_even_inactive(id) == nullptr; }
  int started(std::string_view sound, std::size_t from) const {
    const auto& s = game.audio.started();
    return static_cast<int>(std::count_if(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                                          [&](const rt::PlayRecord& r) { return r.name == sound; }));
  }

 private:
  std::vector<rt::InstanceId> seen_sparks_;
};

// Who is in the room decides, with the count: a boss or a live enemy keeps a positive count
// standing, a marked kill lowers every lock of its group, and an empty room opens every lock.
TEST_F(Locks, TheArenaCountOpensByKillsOrByAnEmptyRoom) {
  enum Kill { none, unmarked, marked, marked_other_group };
  struct Case {
    const char* name;
    double needed;
    bool other_enemy;   // an enemy that stays alive
    bool hidden_enemy;  // an enemy on the deactivated "hidden" layer
    bool boss;
    Kill kill;
    bool open;
    double needed_after;  // while it stands
  } cases[] = {
      {"needing 0, enemies about", 0, true, false, false, none, true, 0},
      {"needing 3, room empty", 3, false, false, false, none, true, 0},
      {"needing 3, only a hidden enemy", 3, false, true, false, none, true, 0},
      {"needing 3, a boss alone", 3, false, false, true, none, false, 3},
      {"needing 1, unmarked kill", 1, true, false, false, unmarked, false, 1},
      {"needing 1, marked kill of another group", 1, true, false, false, marked_other_group, false, 1},
      {"needing 2, marked kill", 2, true, false, false, marked, false, 1},
      {"needing 1, marked kill", 1, true, false, false, marked, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enter("rm_test");
    if (c.other_enemy) enemy(700, 200);
    if (c.hidden_enemy) {
      enemy(700, 200, "hidden");
      game.deactivate_layer("hidden");
    }
    if (c.boss) make<o_boss_parent>(700, 200, "Enemies");
    // Two locks of group 0: a marked kill lowers both.
    o_door_locked_enemy& a = arena_lock(c.needed);
    o_door_locked_enemy& b = arena_lock(c.needed);
    const rt::InstanceId ids[] = {a.id(), b.id()};
    if (c.kill != none) {
      o_enemy_test_dummy& victim = enemy();
      victim.destroy_door = c.kill != unmarked;
      victim.door_number = c.kill == marked_other_group ? 1 : 0;
      victim.destroy();
    }
    const std::size_t sounds = game.audio.started().size();
    h.step();
    for (rt::InstanceId id : ids) {
      EXPECT_EQ(gone(id), c.open);
      if (auto* lock = game.find_as<o_door_locked_enemy>(id)) {
        EXPECT_EQ(lock->enemies_needed, c.needed_after);
      }
    }
    EXPECT_EQ(started("a_enemy_death_bg", sounds), c.open ? 2 : 0);
    EXPECT_EQ(game.count<o_screen_shake>() > 0, c.open);
    if (c.open) {
      // Parked at (-999, -999), 16 by 64: the puff at its centre.
      int puffs = 0;
      game.each<o_puff_effect>([&](o_puff_effect& puff) {
        puffs += puff.x == -999 + 8 && puff.y == -999 + 32 && puff.layer() == "Effects";
      });
      EXPECT_EQ(puffs, 2);
    }
  }
}

// The ambush: its enemies and its locks hide in the first frame; stepping on the trigger brings
// them back, removes every trigger and puts the locks on their placed points, where they hold
// until the marked enemies are dead.
TEST_F(Locks, AnAmbushHidesUntilTriggeredThenHoldsTheLocksUntilItsEnemiesDie) {
  make<o_enemy_test_dummy>(800, 200, "Enemies");  // an enemy outside the ambush
  o_enemy_test_dummy& foe = enemy(400, 200, "hidden");
  foe.destroy_door = true;
  const rt::InstanceId foe_id = foe.id();
  o_door_locked_enemy& lock = arena_lock(1, 0, "hidden");
  const rt::InstanceId lock_id = lock.id();
  auto& trigger = make<o_hidden_activate>(200, 300);
  trigger.xscale = trigger.yscale = 2;
  auto& other_trigger = make<o_hidden_activate>(900, 300);
  const rt::InstanceId triggers[] = {trigger.id(), other_trigger.id()};
  h.step(3);
  EXPECT_EQ(game.find(foe_id), nullptr);
  EXPECT_EQ(game.find(lock_id), nullptr);
  ASSERT_FALSE(gone(lock_id));
  EXPECT_EQ(lock.x, o_door_locked_enemy::parked_x);

  o_player& p = *game.first<o_player>();
  p.x = 216;
  p.y = 316;
  h.step();
  for (rt::InstanceId id : triggers) EXPECT_TRUE(gone(id));
  ASSERT_NE(game.find(foe_id), nullptr);
  ASSERT_NE(game.find(lock_id), nullptr);
  EXPECT_EQ(lock.x, 500);
  EXPECT_EQ(lock.y, 100);
  ASSERT_NE(game.first<o_screen_shake>(), nullptr);
  EXPECT_EQ(game.first<o_screen_shake>()->screen_shake_amount, 5);
  h.step(10);
  EXPECT_FALSE(gone(lock_id));

  game.find(foe_id)->destroy();
  h.step();
  EXPECT_TRUE(gone(lock_id));
}

// A lock outside "hidden" sees only the hidden enemies of an ambush not yet triggered: it opens
// at once. The room check reports such rooms.
TEST_F(Locks, AnArenaLockOutsideTheAmbushOpensBeforeTheAmbush) {
  enemy(400, 200, "hidden").destroy_door = true;
  const rt::InstanceId lock = arena_lock(1).id();
  make<o_hidden_activate>(200, 300);
  h.step(3);
  EXPECT_TRUE(gone(lock));
}

// Each bullet takes half its damage from 8, flashes the switch for 6 frames and is removed,
// piercing or not; the switch that reaches 0 puts out its lamp with a burst of sparks, and from
// then on bullets fly through. The switch lock opens once every switch is out.
TEST_F(Locks, SwitchesTakeHalfTheDamageAndTheLastOneOpensTheSwitchLock) {
  auto& first = make<o_door_locked_button>(300, 200);
  auto& second = make<o_door_locked_button>(600, 200);
  const rt::InstanceId lock = make<o_door_locked_hidden>(800, 100).id();
  const rt::InstanceId lamp = first.light;
  const o_light_bullet* light = game.find_as<o_light_bullet>(lamp);
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->col, 255);
  EXPECT_DOUBLE_EQ(light->intensity, 0.6);
  EXPECT_TRUE(light->flickering);
  EXPECT_DOUBLE_EQ(light->radius, 16 + 6);
  EXPECT_EQ(light->depth, first.depth - 1);

  struct Shot {
    double damage;
    bool piercing;
    double hp_after;
  } shots[] = {{4, false, 6}, {5, true, 3.5}, {7, false, 0}};
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.damage);
    const std::size_t sounds = game.audio.started().size();
    const rt::InstanceId b = bullet(300, 200, s.damage, s.piercing).id();
    h.step();
    EXPECT_TRUE(gone(b));
    EXPECT_DOUBLE_EQ(first.hp, s.hp_after);
    EXPECT_EQ(first.timer[o_door_locked_button::timer_flash], 6);
    EXPECT_EQ(started("a_enemy_hurt", sounds) + started("a_enemy_hurt1", sounds) + started("a_enemy_hurt2", sounds), 1);
    EXPECT_GE(game.count<o_enemy_hit_effect>(), 1);
    const auto flashes = draws();
    EXPECT_TRUE(std::any_of(flashes.begin(), flashes.end(), [&](const rt::DrawCmd& d) {
      return d.sprite == first.sprite && d.color == 255 && std::abs(d.alpha - 6 / 7.0) < 1e-9;
    }));
  }
  new_sparks();
  h.step();
  EXPECT_EQ(game.find(lamp), nullptr);
  EXPECT_EQ(first.sprite, game.sprites.find("s_door_locked_button_off"));
  const std::vector<o_spark*> burst = new_sparks();
  EXPECT_GE(burst.size(), 10u);
  EXPECT_LE(burst.size(), 12u);
  for (const o_spark* spark : burst) {
    EXPECT_EQ(spark->col_head, 65535);
    EXPECT_EQ(spark->line_width, 6);
    EXPECT_DOUBLE_EQ(spark->dir_change, 0);
    EXPECT_GE(spark->speed_decay, 0.92);
    EXPECT_LE(spark->speed_decay, 0.97);
  }
  h.step(5);
  EXPECT_FALSE(gone(lock)) << "one switch is still lit";

  const rt::InstanceId passing = bullet(300, 200, 8, false).id();
  new_sparks();
  h.step();
  EXPECT_FALSE(gone(passing));
  EXPECT_DOUBLE_EQ(first.hp, 0);
  EXPECT_TRUE(new_sparks().empty()) << "the burst comes once";

  second.hp = 0;
  h.step();
  EXPECT_TRUE(gone(lock));
}

TEST_F(Locks, ASwitchLockWithoutSwitchesStays) {
  const rt::InstanceId lock = make<o_door_locked_hidden>(800, 100).id();
  h.step(5);
  EXPECT_FALSE(gone(lock));
}

}  // namespace
