/*
 * Gives the playground one boss with its own bar, a pair sharing an o_boss_twin pool, and a
 * trigger that brings in o_boss_wobblethorn. The bosses set their values over the parent's
 * creation and then run by state scripts named in state_array. Both fights end through
 * boss_death_entry() and run_dying(); the pair reads the pool's hp for this, not its own.
 */
#include "bosses/boss_playground.hpp"

#include <algorithm>

#include "bosses/boss_twin.hpp"
#include "bosses/final_fight.hpp"
#include "core/language.hpp"
#include "player/player.hpp"

namespace {

constexpr double playground_decay = 0.07;

}  // namespace

void o_boss_test_dummy::on_create() {
  // Comes first, since it resets scale_decay and can_draw_health, which are set again below.
  o_boss_parent::on_create();
  sprite = game().sprites.find("s_boss_test_dummy");
  max_hp = start_hp;
  hp = 0;
  my_name = text(game(), "boss_test_name");
  scale_decay = playground_decay;
  state_array = {"test_boss_fill_state", "test_boss_walk_state", "test_boss_dead_state"};
  state = state_fill;
  can_draw_health = true;
}

// Takes 120 frames from 0 to 60. Hits during the fill only delay it, as death is tested in the
// walk state alone.
void test_boss_fill_state(o_boss_test_dummy& boss) {
  boss.hp = std::min(boss.max_hp, boss.hp + o_boss_test_dummy::fill_step);
  if (boss.hp >= boss.max_hp) boss.state = o_boss_test_dummy::state_walk;
}

void test_boss_walk_state(o_boss_test_dummy& boss) {
  if (boss.hp <= 0) {
    boss_death_entry(boss, o_boss_test_dummy::state_dying, boss.x, boss.y);
    return;
  }
  // The turn comes on the first step past the range: 80 steps of 1.5 reach exactly 120, and the
  // 81st, at 121.5, flips the facing.
  boss.x += o_boss_test_dummy::walk_speed * boss.facing;
  if (boss.x > boss.xstart + o_boss_test_dummy::walk_range) boss.facing = -1;
  if (boss.x < boss.xstart - o_boss_test_dummy::walk_range) boss.facing = 1;
}

// The pair's pool outlives it: they fight on in the same arena.
void test_boss_dead_state(o_boss_test_dummy& boss) {
  constexpr DyingRun keeps_pool = [] {
    DyingRun run;
    run.removes_pool = false;
    return run;
  }();
  run_dying(boss, keeps_pool);
}

void o_boss_test_twin::on_create() {
  o_boss_parent::on_create();
  sprite = game().sprites.find("s_boss_test_twin");
  // An own hp above 0 keeps open_to_bullets() true, so hits go on reaching the pool.
  max_hp = hp = 1;  // never lowered: the pool takes the hits
  scale_decay = playground_decay;
  state_array = {"test_twin_hop_state", "pellow_dead_state"};
  state = state_hop;
  // The pool has to exist before the pair is created; each member writes the same starting values
  // to it.
  if (o_boss_twin* pool = game().first<o_boss_twin>()) {
    pool->max_hp = pool->hp = pool_hp;
    pool->my_name = text(game(), "boss_test_pair_name");
  }
}

void test_twin_hop_state(o_boss_test_twin& boss) {
  Game& g = boss.game();
  o_boss_twin* pool = g.first<o_boss_twin>();
  // The pair's bar sits where a single boss's would overlap it: it waits until the arena's
  // own boss is gone.
  if (pool && !pool->can_draw_health && !g.exists<o_boss_test_dummy>()) pool->can_draw_health = true;
  if (pool && pool->hp <= 0) {
    // The first of the pair to see it makes the wipe; both die from the same frame.
    const bool wipe = g.exists<o_transition_boss_dead_effect>();
    boss_death_entry(boss, o_boss_test_twin::state_dying, boss.x, boss.y, !wipe);
    return;
  }
  // Snapping to ystart keeps the hops from drifting. At -5 with gravity 0.25 a hop rises about 50
  // px and lasts about 40 frames.
  if (boss.y >= boss.ystart) {
    boss.y = boss.ystart;
    boss.set_vspeed(o_boss_test_twin::hop_speed);
    boss.gravity = o_boss_test_twin::hop_gravity;
  }
}

void o_boss_test_sun_trigger::on_create() {
  sprite = game().sprites.find("s_enemy_trigger");
  visible = false;
}

void o_boss_test_sun_trigger::on_player(o_player& player) {
  Game& g = game();
  player.state = o_player::state_immovable;
  auto& boss = g.create<o_boss_wobblethorn>(g.room_width() / 2, g.room_height() / 3, "Enemies");
  boss.timer[o_boss_wobblethorn::timer_intro] = intro_wait;
  // Gone after one touch, so a second boss is not created.
  destroy();
}

// The pair's pellow_dead_state is added by register_boss_parent(), so that has to be called as
// well.
void register_boss_playground(Game& game) {
  game.types.add<o_boss_test_dummy, o_boss_parent>();
  game.types.add<o_boss_test_twin, o_boss_parent>();
  game.scripts.add("test_boss_fill_state", test_boss_fill_state);
  game.scripts.add("test_boss_walk_state", test_boss_walk_state);
  game.scripts.add("test_boss_dead_state", test_boss_dead_state);
  game.scripts.add("test_twin_hop_state", test_twin_hop_state);
  game.types.add<o_boss_test_sun_trigger, rt::Instance>().on_collision(&o_boss_test_sun_trigger::on_player);
}
