/*
 * Plays the final fight in two ways: once with the shared health pool emptied by hand, and then in
 * full with scripted hits. Both walk right until the sun boss exists, step the game frame by
 * frame, and end when the room changes or a frame limit runs out. The full run collects what it
 * saw in a FightRun, which the last test compares with each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bosses/boss_twin.hpp"
#include "bosses/final_fight.hpp"
#include "bosses/pellow_final.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"

namespace {

// The final arena's trigger brings the sun boss in, and an emptied pool flies the player out
// through the exit at the top, back into the boss arena.
TEST(PlaygroundSun, TheTriggerStartsTheFightAndItsEndFliesThePlayerOutAtTheTop) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_sun";
  h.start();
  h.step();
  ASSERT_EQ(h.game.room_name(), "rm_lvl1_default_sun");
  o_player* p = h.game.first<o_player>();
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 200 && !h.game.exists<o_boss_wobblethorn>(); ++i) {
    h.game.keyboard.key_down(39);  // right
    h.step();
  }
  h.game.keyboard.key_up(39);
  ASSERT_TRUE(h.game.exists<o_boss_wobblethorn>());
  // The boss must reach its idle state before the pool is touched, so the end is tested from a
  // fight under way.
  for (int i = 0; i < 600 && h.game.first<o_boss_wobblethorn>()->state != o_boss_wobblethorn::state_idle; ++i) h.step();
  ASSERT_EQ(h.game.first<o_boss_wobblethorn>()->state, o_boss_wobblethorn::state_idle);
  o_boss_twin* pool = h.game.first<o_boss_twin>();
  ASSERT_NE(pool, nullptr);
  EXPECT_DOUBLE_EQ(pool->max_hp, 600);
  // Written directly, without a hit, so the ending has to follow from the empty pool alone.
  pool->hp = 0;
  bool flew = false;
  for (int i = 0; i < 900 && h.game.room_name() == "rm_lvl1_default_sun"; ++i) {
    h.step();
    // The lookup is repeated after each step, and the flight is latched because the player is in
    // another state once it has left.
    if (const o_player* q = h.game.first<o_player>()) flew = flew || q->state == o_player::state_fly;
  }
  EXPECT_TRUE(flew);
  EXPECT_EQ(h.game.room_name(), "rm_lvl1_default_boss");
}

// The whole fight as a player meets it, with scripted hits on whichever boss holds the arena
// and the player kept alive: `empty_in_phase` is where the hits turn heavy enough to empty the
// pool at once.
struct FightRun {
  bool card = false;
  int drops = 0, arrivals_with_bar = 0, arrivals = 0, flights = 0;
  // Stays -1 unless a heavy hit was dealt, so a fight that ended in some other way fails the
  // comparison.
  double phase_at_end = -1;
  bool pellow_stopped = false;
  std::string left_to;
};

FightRun play_whole_fight(double empty_in_phase) {
  test::GameHarness h;
  Game& g = h.game;
  g.setup.first_room = "rm_lvl1_default_sun";
  h.start();
  h.step();
  FightRun run;
  for (int i = 0; i < 200 && !g.exists<o_boss_wobblethorn>(); ++i) {
    g.keyboard.key_down(39);  // right, into the trigger
    h.step();
  }
  g.keyboard.key_up(39);
  o_boss_twin* pool = g.first<o_boss_twin>();
  // An early return leaves the defaults in place, and the expectations on card, drops and room
  // then fail.
  if (!pool || !g.exists<o_boss_wobblethorn>()) return run;
  int last_pellow_state = o_boss_parent::waiting, last_player_state = -1;
  for (int frame = 0; frame < 30000 && g.room_name() == "rm_lvl1_default_sun"; ++frame) {
    o_boss_wobblethorn* sun = g.first<o_boss_wobblethorn>();
    o_boss_pellow3* pellow = g.first<o_boss_pellow3>();
    o_player* p = g.first<o_player>();
    if (!sun || !pellow || !p) break;
    // Refilled each frame, so no damage taken can cut the run short.
    p->hp = p->max_hp;
    run.card = run.card || g.exists<o_boss_credits>();
    // Hits wait until the sun is past its intro and below y 0, the top of the room.
    const bool sun_holds = sun->state != o_boss_parent::waiting && sun->state != o_boss_wobblethorn::state_intro &&
                           sun->state != o_boss_wobblethorn::state_dead && sun->y > 0;
    const bool pellow_holds = pellow->state != o_boss_parent::waiting && pellow->state != o_boss_pellow3::state_fall;
    // A patient player: the hits stop a little past the share that ends the phase.
    const double phase_floor = pool->max_hp * (4 - std::min(pool->phase, 4.0)) / 5 - 10;
    if (frame % 10 == 0 && pool->hp > phase_floor && (sun_holds || pellow_holds)) {
      o_boss_parent& target = sun_holds ? static_cast<o_boss_parent&>(*sun) : *pellow;
      // The bullet is made at the target with no speed and handed over by a direct call, so the
      // hit does not depend on aim or flight.
      auto& bullet = g.create<o_bullet>(target.x, target.y, "Bullets");
      bullet.set_speed(0);
      const bool pellows_phase = empty_in_phase == 1 || empty_in_phase == 3;
      // In phases 1 and 3 the heavy hit waits for Pellow to walk, so its arrival has been counted
      // before the pool empties.
      const bool heavy = pool->phase == empty_in_phase &&
                         (pellows_phase ? pellow->state == PellowBody::state_walk : sun_holds);
      bullet.damage = heavy ? pool->hp : 6;
      // Noted before the hit is delivered, since the hit may change the phase.
      if (heavy) run.phase_at_end = pool->phase;
      target.on_player_bullet(bullet);
    }
    h.step();
    pellow = g.first<o_boss_pellow3>();
    p = g.first<o_player>();
    if (!pellow || !p) break;
    if (pellow->state != last_pellow_state) {
      if (pellow->state == o_boss_pellow3::state_fall) ++run.drops;
      // An arrival is the frame in which intro turns into walk; comparing with the previous state
      // counts it once.
      if (last_pellow_state == PellowBody::state_intro && pellow->state == PellowBody::state_walk) {
        ++run.arrivals;
        // The bar must be drawable, the interface shown and the attack timer running already in
        // that same frame.
        if (pool->can_draw_health && !g.global.ui_off && pellow->timer[PellowBody::timer_attack] > 0) {
          ++run.arrivals_with_bar;
        }
      }
      last_pellow_state = pellow->state;
    }
    // Counts entries into the flying state, not the frames spent in it.
    if (p->state != last_player_state && p->state == o_player::state_fly) ++run.flights;
    last_player_state = p->state;
    if (sun && sun->state == o_boss_wobblethorn::state_dead) {
      run.pellow_stopped = pellow->state == o_boss_parent::waiting && !pellow->can_hit;
    }
  }
  run.left_to = std::string(g.room_name());
  return run;
}

TEST(PlaygroundSun, TheWholeFightPlaysThroughBothDropsToTheFlight) {
  struct Case {
    const char* name;
    double empty_in_phase;
    int drops;
  } cases[] = {{"emptied by the sun in phase 4", 4, 2}, {"emptied while Pellow holds phase 3", 3, 2}};
  // Both cases expect two drops: phase 3 is Pellow's second turn, so the second drop has happened
  // even when the pool empties there.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FightRun run = play_whole_fight(c.empty_in_phase);
    EXPECT_TRUE(run.card);
    EXPECT_EQ(run.drops, c.drops);
    EXPECT_EQ(run.arrivals, c.drops);
    EXPECT_EQ(run.arrivals_with_bar, c.drops);
    EXPECT_DOUBLE_EQ(run.phase_at_end, c.empty_in_phase);
    EXPECT_TRUE(run.pellow_stopped);
    EXPECT_EQ(run.flights, 1);
    EXPECT_EQ(run.left_to, "rm_lvl1_default_boss");
  }
}

}  // namespace
