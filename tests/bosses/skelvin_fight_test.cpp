/*
 * Plays a boss fight step by step in a 1280 by 544 arena and checks arrival, phase changes,
 * attacks, death and a revisit after the win. The fixture builds floor, player and water; each
 * test makes its own boss, because making it already starts the music and places locks. Most tests
 * then call arrive(), since the phase stays below 0 until the first turn ends, and write phase, hp
 * or timers directly to reach one branch. Tests that make a boss per case remove it and its locks
 * between rounds, as the rounds share one room.
 */
#include "bosses/skelvin/skelvin_fight.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bosses/skelvin/skelvin_tentacles.hpp"
#include "core/game_manager.hpp"
#include "core/save_keys.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/spike_blocks.hpp"
#include "player/player.hpp"
#include "world/coins.hpp"
#include "world/locks.hpp"
#include "world/terrain.hpp"
#include "world/world_room.hpp"

namespace {

using Boss = o_boss_skelvin_quiblet;

// An arena as wide as the fight's: its middle at x 640.
class SkelvinFight : public test::WorldRoom {
 protected:
  static constexpr double arena_width = 1280, arena_height = 544;
  static constexpr double water_y = 448;

  SkelvinFight() {
    rt::RoomDef arena = room("rm_test_skelvin");
    arena.width = arena_width;
    arena.height = arena_height;
    game.rooms.add(arena);
    enter("rm_test_skelvin");
    // 1280 / 16 gives a scale of 80, so a single solid makes the floor across the whole arena.
    make<o_solid>(0, 480).xscale = arena_width / 16;
    p = &player(100, 468);
    water = &make<o_skelvin_quiblet_water>(0, water_y);
    water->xscale = arena_width / 16;
    water->yscale = 20;
  }
  Boss& boss() { return make<Boss>(640, -250, "Enemies"); }
  // Until the first turn is done: down to the floor and a half turn upright.
  void arrive(Boss& b) {
    // The limit of 400 keeps a boss that never arrives from hanging the test; a normal arrival
    // takes 274 steps. With the phase at 0 or above it does nothing.
    for (int i = 0; i < 400 && b.phase < 0; ++i) h.step();
  }
  o_game_manager& manager() { return *game.first<o_game_manager>(); }

  o_player* p = nullptr;
  o_skelvin_quiblet_water* water = nullptr;
};

TEST_F(SkelvinFight, ItArrivesWithItsBarMusicAndLocksAndIsHarmlessUntilItsFirstTurn) {
  auto& tentacle = make<o_skelvin_quiblet_chapadlo_boss>(500, 700, "Enemies");
  Boss& b = boss();
  EXPECT_TRUE(b.can_draw_health);
  EXPECT_EQ(game.global.music_to_play, game.audio.find("a_music_skelvin_quiblet"));
  // No step has run yet: making the boss is enough to send a waiting tentacle from x 500 out of
  // the arena.
  EXPECT_DOUBLE_EQ(tentacle.x, -9999);
  std::vector<std::pair<double, double>> locks;
  game.each<o_door_locked_enemy>([&](o_door_locked_enemy& lock) {
    locks.emplace_back(lock.x, lock.y);
    EXPECT_DOUBLE_EQ(lock.enemies_needed, 1);
    EXPECT_EQ(lock.sprite, game.sprites.find("s_door_locked_long"));
  });
  EXPECT_EQ(locks, (std::vector<std::pair<double, double>>{{274, 64}, {960, 64}}));
  EXPECT_GE(b.ch_chance, 60);
  EXPECT_LE(b.ch_chance, 180);
  int frames = 0;
  for (; frames < 400 && b.phase < 0; ++frames) {
    EXPECT_FALSE(b.can_hit);
    h.step();
  }
  // 690 / 4 is 172.5, so the descent needs a 173rd step to finish.
  EXPECT_EQ(frames, 173 + 101);  // 690 px at 4 a frame, then 100 steps of the turn and its end
  EXPECT_TRUE(b.can_hit);
  EXPECT_EQ(b.state, Boss::state_walk);
  EXPECT_DOUBLE_EQ(b.angle, 0);
  EXPECT_DOUBLE_EQ(tentacle.x, b.x);  // the arena tentacles join it
  EXPECT_DOUBLE_EQ(tentacle.y, 700);
  EXPECT_EQ(p->state, o_player::state_idle);  // never held
}

TEST_F(SkelvinFight, ItsHpThresholdsTakeItToTheCeilingAndBackWithTheWater) {
  struct Case {
    double phase;
    double hp;
    bool changes;
  } cases[] = {{0, 220, false}, {0, 219, true}, {1, 110, false}, {1, 109, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    Boss& b = boss();
    arrive(b);
    b.phase = c.phase;
    b.hp = c.hp;
    // Keeps a lunge from starting in the tested step, which would change the state for another
    // reason than the hp.
    b.timer[Boss::timer_lunge] = 1000;
    h.step();
    EXPECT_EQ(b.state, c.changes ? Boss::state_change_prepare : Boss::state_walk);
    EXPECT_DOUBLE_EQ(b.phase, c.phase + (c.changes ? 1 : 0));
    h.step();
    // The water follows the phase, not the hp: 219 in phase 0 leads to phase 1 and a target of 448
    // - 196 = 252, while 109 in phase 1 leads to phase 2 and back to 448. Only the target is
    // checked here, as the surface needs many steps to get there.
    EXPECT_DOUBLE_EQ(water->target_y, b.phase == 1 ? water_y - 196 : water_y);
    // Removed without its event, not killed: a death stores the win under the boss's key, and the
    // next case's boss would then end at once.
    b.remove_without_event();
    game.each<o_door_locked_enemy>([](o_door_locked_enemy& l) { l.remove_without_event(); });
  }
}

// The whole road from the floor through the ceiling back to the floor: where it travels, how it
// turns, and when the blocks come up.
TEST_F(SkelvinFight, ThePhasesTurnItOverAndOnlyTheLastRaisesTheBlocks) {
  auto& block = make<o_enemy_spiker_appear>(700, 300, "Enemies");
  block.type = 1;
  // The block rises when its number reaches this target. The number is -1 during the first phase,
  // 1 on the ceiling and 2 back on the floor, so only the last change may raise it.
  block.target_number = 2;
  Boss& b = boss();
  arrive(b);
  EXPECT_DOUBLE_EQ(block.number, -1);
  b.timer[Boss::timer_lunge] = 100000;
  b.hp = 200;
  // Both conditions are needed: the phase already counts up in the step that starts the change,
  // long before the boss has travelled, turned and begun to walk again.
  for (int i = 0; i < 600 && (b.phase != 1 || b.state != Boss::state_walk); ++i) h.step();
  ASSERT_EQ(b.state, Boss::state_walk);
  EXPECT_LE(b.y, 12 + 10);
  EXPECT_DOUBLE_EQ(b.angle, 180);
  EXPECT_DOUBLE_EQ(block.number, 1);
  EXPECT_DOUBLE_EQ(block.x, -999);  // not its number
  h.step(300);
  EXPECT_NEAR(water->y, water_y - 196, 1);
  b.hp = 100;
  for (int i = 0; i < 600 && (b.phase != 2 || b.state != Boss::state_walk); ++i) h.step();
  ASSERT_EQ(b.state, Boss::state_walk);
  EXPECT_DOUBLE_EQ(b.angle, 0);
  EXPECT_DOUBLE_EQ(block.number, 2);
  int grow = 0;
  for (; grow < 200 && !block.risen(); ++grow) h.step();
  EXPECT_NEAR(grow, 60, 5);
  h.step();
  EXPECT_TRUE(block.can_hit);
}

TEST_F(SkelvinFight, SideTentaclesComeAtIntervalsThatShortenByPhase) {
  struct Case {
    double phase;
    double low, high;
  } cases[] = {{0, 192, 252}, {1, 156, 216}, {2, 121, 181}};
  Boss& b = boss();
  arrive(b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    b.phase = c.phase;
    for (int draw = 0; draw < 40; ++draw) {
      // A count one short of the limit makes a single call reach it: the count returns to 0, one
      // tentacle appears and a new random interval is drawn. Forty draws per phase sample that
      // range without waiting out each interval.
      b.ch_chance = 10;
      b.count = 9;
      const int before = static_cast<int>(game.count<o_skelvin_quiblet_chapadlo_move_side>());
      skelvin_walk_state(b);
      EXPECT_GE(b.ch_chance, c.low);
      EXPECT_LE(b.ch_chance, c.high);
      EXPECT_DOUBLE_EQ(b.count, 0);
      EXPECT_EQ(static_cast<int>(game.count<o_skelvin_quiblet_chapadlo_move_side>()), before + 1);
    }
  }
  game.each<o_skelvin_quiblet_chapadlo_move_side>([&](o_skelvin_quiblet_chapadlo_move_side& t) {
    EXPECT_DOUBLE_EQ(t.target_x, -24);
    EXPECT_EQ(t.layer(), "Enemies");
    EXPECT_DOUBLE_EQ(t.xstart, game.view.x + game.view.width + 32);
  });
}

TEST_F(SkelvinFight, ALungeComesOnlyFromTheWalkAndReachesUpFromTheFloorOrDownFromTheCeiling) {
  struct Case {
    double phase;
    double reach_sign;  // down is positive
  } cases[] = {{0, -1}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    Boss& b = boss();
    // A timer of 1 runs out in the next step. During the descent that starts no attack but still
    // arms the timer anew, so the lunge is put off, not lost.
    b.timer[Boss::timer_lunge] = 1;
    h.step();
    EXPECT_EQ(b.state, Boss::state_change);  // travelling: no lunge
    EXPECT_GE(b.timer[Boss::timer_lunge], 360);
    EXPECT_LE(b.timer[Boss::timer_lunge], 480);
    arrive(b);
    // Only the phase changes; the boss stays where it arrived. The reach is therefore measured
    // from y_before, and its sign alone tells a ceiling lunge from a floor one.
    b.phase = c.phase;
    b.timer[Boss::timer_lunge] = 1;
    h.step();
    ASSERT_EQ(b.state, Boss::state_attack);
    const double from = b.y_before;
    double farthest = 0;
    // Starts at 1 because the step that began the attack belongs to its 201 frames.
    int frames = 1;
    for (; frames < 400 && b.state == Boss::state_attack; ++frames) {
      h.step();
      farthest = c.reach_sign > 0 ? std::max(farthest, b.y - from) : std::min(farthest, b.y - from);
    }
    EXPECT_EQ(frames, 201);
    // Since y grows downward, a lunge from the floor ends near -138.5 and one from the ceiling
    // near +138.5.
    EXPECT_NEAR(farthest, c.reach_sign * 1.731 * 80, 1);
    EXPECT_EQ(b.state, Boss::state_walk);
    b.remove_without_event();
    game.each<o_door_locked_enemy>([](o_door_locked_enemy& l) { l.remove_without_event(); });
  }
}

TEST_F(SkelvinFight, ItsDeathWithdrawsEverythingAndEndsIn35BlastsWithTheHudKept) {
  auto& parked = make<o_enemy_spiker_appear>(700, 300, "Enemies");
  auto& risen = make<o_enemy_spiker_appear>(800, 300, "Enemies");
  auto& tentacle = make<o_skelvin_quiblet_chapadlo_boss>(500, 700, "Enemies");
  auto& breakable = make<o_solid>(1100, 400);
  breakable.can_be_destroyed = true;
  const rt::InstanceId breakable_id = breakable.id();
  Boss& b = boss();
  arrive(b);
  // Matching the numbers by hand raises this block without playing to the last phase; 80 steps are
  // more than the 60 or so it needs. The parked block keeps its number and stays down.
  risen.number = risen.target_number;
  h.step(80);
  ASSERT_TRUE(risen.risen());
  const rt::InstanceId shot = still_bullet(risen.x, risen.y, 3).id();
  h.step();
  EXPECT_EQ(game.find(shot), nullptr);
  EXPECT_DOUBLE_EQ(risen.hp, 6);  // plinked off
  game.global.ui_off = false;
  b.hp = 0;
  // Copied now because the boss is gone by the time the saved win is looked up.
  const std::string key = b.key;
  h.step();
  EXPECT_EQ(b.state, Boss::state_dead);
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_FALSE(b.can_hit);
  EXPECT_FALSE(b.can_draw_health);
  EXPECT_TRUE(tentacle.destroy);
  EXPECT_EQ(game.find(breakable_id), nullptr);
  EXPECT_TRUE(parked.can_destroy);
  const rt::InstanceId id = b.id();
  int blasts = 0, frames = 0;
  for (; frames < 600 && game.find(id); ++frames) {
    // The list of started sounds keeps growing, so only the records from this index on belong to
    // the current step.
    const std::size_t before = game.audio.started().size();
    h.step();
    for (std::size_t s = before; s < game.audio.started().size(); ++s) {
      const rt::PlayRecord& play = game.audio.started()[s];
      blasts += play.name == "a_enemy_death_bg" && play.priority == 6 ? 1 : 0;  // the locks' own is louder
    }
    EXPECT_FALSE(game.global.ui_off);
  }
  EXPECT_EQ(blasts, 35);
  EXPECT_EQ(frames, 400);  // the count of 400 from the state's first frame
  EXPECT_FALSE(game.exists<o_enemy_spiker_appear>());
  EXPECT_FALSE(game.exists<o_door_locked_enemy>());
  EXPECT_TRUE(game.exists<o_coin_parent>());
  EXPECT_EQ(p->state, o_player::state_walk);
  EXPECT_TRUE(manager().room_save_data.get_bool(key, false));
  EXPECT_EQ(h.store.unlock_calls, std::vector<std::string>{"KILL_SKELVIN_QUIBLET"});
}

TEST_F(SkelvinFight, ARevisitAfterTheWinEndsAtOnceWithoutDrops) {
  auto& block = make<o_enemy_spiker_appear>(700, 300, "Enemies");
  auto& tentacle = make<o_skelvin_quiblet_chapadlo_boss>(500, 700, "Enemies");
  Boss& first = boss();
  // The first boss serves only to learn the key. It goes without its event, so the flag set by
  // hand is the only trace of a win.
  const std::string key = first.key;
  first.remove_without_event();
  game.each<o_door_locked_enemy>([](o_door_locked_enemy& l) { l.remove_without_event(); });
  manager().room_save_data.set(key, true);
  const std::size_t flags = manager().room_save_data.size();
  Boss& again = boss();
  EXPECT_EQ(game.find(again.id()), nullptr);
  EXPECT_FALSE(game.exists<o_door_locked_enemy>());
  // The first boss had set the fight music, so silence shows that the second one took it back.
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_EQ(manager().room_save_data.size(), flags);
  // One call is expected although nothing was killed here: the revisit itself asks for the unlock.
  EXPECT_EQ(h.store.unlock_calls, std::vector<std::string>{"KILL_SKELVIN_QUIBLET"});
  h.step(60);
  EXPECT_FALSE(game.exists<o_coin_parent>());
  EXPECT_LT(tentacle.x, -9000);  // patrolling far out of the room
  EXPECT_DOUBLE_EQ(block.number, 0);
  EXPECT_DOUBLE_EQ(water->y, water_y);
}

// The arena tentacle turns 48 px inside the room's sides and withdraws away from the side it
// stands on; the side tentacle stops sliding once told to withdraw; both hurt on touch.
TEST_F(SkelvinFight, TheTentaclesPatrolWithdrawAndHurt) {
  // Each case starts 40 px from a side, inside the 48 px margin and heading outward, so one frame
  // must flip the sign of the target speed and keep its size. The actual speed starts from 0 and
  // gains just 0.05 toward it.
  struct Case {
    const char* name;
    double x, target_spd_innit, yscale;
    double turned_to;  // target_spd after one frame
  } cases[] = {
      {"left edge", 40, -1.5, 1, 1.5},
      {"right edge", arena_width - 40, 1.5, 1, -1.5},
      {"hanging, right edge", arena_width - 40, 2, -1, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& t = make<o_skelvin_quiblet_chapadlo_boss>(c.x, 300, "Enemies");
    t.target_spd_innit = t.target_spd = c.target_spd_innit;
    t.yscale = c.yscale;
    h.step();
    EXPECT_DOUBLE_EQ(t.target_spd, c.turned_to);
    EXPECT_DOUBLE_EQ(t.spd, 0.05 * sign(c.turned_to));
    t.destroy = true;
    h.step();
    // Withdrawal follows yscale: a standing tentacle sinks from 300 to 304, a hanging one rises to
    // 296.
    EXPECT_DOUBLE_EQ(t.y, 300 + 4 * c.yscale);
    t.remove_without_event();
  }
  auto& side = make<o_skelvin_quiblet_chapadlo_move_side>(900, 500, "Enemies");
  side.target_x = -24;
  h.step();
  EXPECT_LT(side.x, 900);
  side.destroy = true;
  const double x = side.x;
  h.step();
  EXPECT_DOUBLE_EQ(side.x, x);
  EXPECT_DOUBLE_EQ(side.y, 504);

  const double hp = p->hp;
  auto& touching = make<o_skelvin_quiblet_chapadlo_boss>(p->x, p->y + 40, "Enemies");
  // Without acceleration it stays at the player's x, so the touch is certain in the next step.
  touching.spd_increase = 0;
  h.step();
  EXPECT_LT(p->hp, hp);
}

}  // namespace
