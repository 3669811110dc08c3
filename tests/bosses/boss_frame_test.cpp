/*
 * Tests the shared boss behaviour: the timed dying run, bullet hits, the health bar, new game
 * plus, the rewards of destruction, the duo's shared pool, arena locks, the done flag and the
 * intro pages. The fixture builds a bare o_boss_parent in a test room, and the tests either call
 * the boss functions directly or let the harness step whole frames, then read instances, sounds
 * and draw commands back from the game. Tables of cases share one room in most tests, so a case
 * has to clear away its boss, pool or bubble before the next one starts.
 */
#include "bosses/boss_parent.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/boss_talk.hpp"
#include "bosses/boss_twin.hpp"
#include "bosses/surgeon_fight.hpp"
#include "core/game_manager.hpp"
#include "core/player_stats.hpp"
#include "enemies/death_effects.hpp"
#include "player/bullets.hpp"
#include "player/player_damage.hpp"
#include "story/speech_bubble.hpp"
#include "world/coins.hpp"
#include "world/locks.hpp"
#include "world/sparks_lights.hpp"
#include "world/world_room.hpp"

namespace {

class BossFrame : public test::WorldRoom {
 protected:
  // The stats object is expected to exist once the base fixture has set up its room; the one test
  // that reads the pointer asserts it first.
  BossFrame() { stats = game.first<o_player_stats>(); }

  // Sets hp and max_hp together after creation, so the boss starts full. The solid mask at double
  // scale is what the bullets placed at (408, 308) run into when the boss stands at (400, 300).
  o_boss_parent& boss(double x = 400, double y = 300, double hp = 100) {
    auto& b = make<o_boss_parent>(x, y, "Enemies");
    b.mask = game.sprites.find("s_solid");
    b.xscale = b.yscale = 2;
    b.hp = b.max_hp = hp;
    return b;
  }
  int count_of(rt::TypeId kind) const {
    int n = 0;
    game.each_of(kind, [&](rt::Instance&) { ++n; });
    return n;
  }
  // Resolves the type to its runtime id, so counts by class and counts by id go through the same
  // search.
  template <typename T>
  int count() const {
    return count_of(game.types.id_of<T>());
  }
  // Runs the dying run once a frame by hand and gives the counts at which it ticked.
  std::vector<double> dying_ticks(o_boss_parent& b, const DyingRun& run, int frames) {
    std::vector<double> ticks;
    // Taken before the loop because the run may destroy the boss; the lookup by id then ends the
    // loop early.
    const rt::InstanceId id = b.id();
    for (int i = 0; i < frames && game.find(id); ++i) {
      // Sounds started before this point belong to earlier frames, so only those added by the
      // coming run_dying call are examined.
      const std::size_t sounds = game.audio.started().size();
      run_dying(b, run);
      for (std::size_t s = sounds; s < game.audio.started().size(); ++s) {
        const rt::PlayRecord& play = game.audio.started()[s];
        if (play.name != "a_enemy_death_bg") continue;
        ticks.push_back(b.explosion_counter);
        // The pitch climbs with the count: 0.65 at count 60 and 1.5 at count 400.
        EXPECT_DOUBLE_EQ(play.pitch, 0.5 + b.explosion_counter / 400);
      }
    }
    return ticks;
  }

  o_player_stats* stats = nullptr;
};

// Both ends are included: every(280, 400, 5) gives 25 values from 280 to 400. The step must be
// above zero or the loop would not end, and whole numbers keep the sums exact.
std::vector<double> every(double from, double to, double step) {
  std::vector<double> out;
  for (double v = from; v <= to; v += step) out.push_back(v);
  return out;
}

// Takes the first list by value, so appending changes a copy and leaves the caller's list alone.
std::vector<double> joined(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(BossFrame, DyingRunsTickAtTheirCountsAndFreeThePlayerAtTheEnd) {
  struct Case {
    const char* name;
    // Also the count of the first tick. The following gaps shrink by ten at first: 60, 50, 40, 30,
    // 20, 10 gives ticks at 60, 110, 150, 180, 200 and 210.
    double first_interval;
    double end_count;
    std::vector<double> ticks;
  } cases[] = {
      {"from 60", 60, 400, joined({60, 110, 150, 180, 200, 210, 240, 250, 260, 270}, every(280, 400, 5))},
      {"from 75", 75, 400, {75, 140, 195, 240, 275, 300, 315, 320, 350, 360, 375, 380, 390, 400}},
      {"from 42 to 200", 42, 200, joined({42, 74, 96, 108, 110, 119, 120, 126}, every(130, 200, 5))},
  };
  // One player serves the three cases, and its state is put back to immovable in each because the
  // previous run left it walking.
  o_player& p = player(60, 300, o_player::state_immovable);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o_boss_parent& b = boss();
    b.explosion_speed = c.first_interval;
    game.global.ui_off = true;
    p.state = o_player::state_immovable;
    const rt::InstanceId id = b.id();
    DyingRun run;
    // The run's end is left at its default, which is what has to free the player, bring the
    // interface back and stop the music.
    run.end_count = c.end_count;
    // No wipe at all: the count runs on as if it had reached its frame.
    const std::vector<double> ticks = dying_ticks(b, run, 1000);
    EXPECT_EQ(ticks, c.ticks);
    EXPECT_EQ(game.find(id), nullptr);
    EXPECT_EQ(p.state, o_player::state_walk);  // not the victory pose of the destruction
    EXPECT_FALSE(game.global.ui_off);
    EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  }
}

// The end callback is a plain function with nothing of the test in reach, so it reports through
// this counter, which the test resets for each case.
int ended_runs = 0;
// Replacing the run's end means taking over the destruction too; without it the boss would stay
// and the wipe would not be removed.
void count_the_end(o_boss_parent& boss) {
  ++ended_runs;
  boss.destroy();
}

// The count waits for the wipe's frame the run names, the first tick removes the pool if the
// run says so, and the end does what the run gives it.
TEST_F(BossFrame, TheDyingCountWaitsForTheWipesFrameAndThePoolGoesByTheRun) {
  struct Case {
    double wipe_frame;
    bool removes_pool;
  } cases[] = {{3, true}, {4, false}};
  player(60, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wipe_frame);
    auto& pool = make<o_boss_twin>(0, 0);
    o_boss_parent& b = boss();
    b.state = o_boss_parent::waiting;
    // The entry creates the wipe that the run waits for, so it has to come before the first
    // run_dying call.
    boss_death_entry(b, o_boss_parent::waiting, b.x, b.y);
    EXPECT_TRUE(game.global.ui_off);
    EXPECT_FALSE(b.can_hit);
    EXPECT_EQ(game.first<o_player>()->state, o_player::state_immovable);
    const auto* wipe = game.first<o_transition_boss_dead_effect>();
    ASSERT_NE(wipe, nullptr);
    EXPECT_DOUBLE_EQ(wipe->xscale, 25);
    DyingRun run;
    run.wipe_frame = c.wipe_frame;
    run.removes_pool = c.removes_pool;
    run.end = count_the_end;
    ended_runs = 0;
    int waited = 0;
    // The run is called before the step, so the wipe is still short of its frame whenever the
    // count is checked. The limit of 600 stops a wipe that does not animate from hanging the test.
    for (; wipe->frame < c.wipe_frame && waited < 600; ++waited) {
      run_dying(b, run);
      EXPECT_DOUBLE_EQ(b.explosion_counter, 0);
      h.step();
    }
    // Guards against an empty wait: had the wipe already been at its frame, the zero counts above
    // would prove nothing.
    EXPECT_GT(waited, 1);
    const rt::InstanceId id = b.id();
    const rt::InstanceId pool_id = pool.id();
    for (int i = 0; i < 600 && game.find(id); ++i) {
      run_dying(b, run);
      // With removal asked for, the pool has to be there below count 60 and gone from 60 on, where
      // the first tick falls. Without it, the pool has to outlast the whole run.
      EXPECT_EQ(game.find(pool_id) != nullptr, !c.removes_pool || b.explosion_counter < 60);
      h.step();
    }
    EXPECT_EQ(ended_runs, 1);
    EXPECT_EQ(game.first<o_transition_boss_dead_effect>(), nullptr);  // held until the destruction
    // The pool that the run spared is cleared by hand, so the next case starts with just its own.
    if (!c.removes_pool) pool.destroy();
  }
}

TEST_F(BossFrame, ABulletPaysStaminaAndHurtsOnlyWhileTheBossLives) {
  struct Case {
    // hp is the value before a hit of 2 damage. A boss at 1 still pays and drops to -1, while one
    // at 0 or -5 neither pays nor loses hp, though the bullet is spent, blood flies and it is
    // squashed.
    double stamina_level, ability_factor, hp;
    bool pays;
  } cases[] = {{0, 1, 100, true}, {3, 2, 100, true}, {5, 0.6, 1, true}, {2, 1, 0, false}, {2, 1, -5, false}};
  o_player& p = player(60, 300);
  p.timer[o_player::timer_refill] = -1;  // its own fill on entry would hide the payment
  ASSERT_NE(stats, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    stats->stamina_level = c.stamina_level;
    p.stamina_ability_add = c.ability_factor;
    // Starting from 0 under a cap of 1000 makes the final stamina equal to the payment itself.
    p.stamina = 0;
    p.max_stamina = 1000;
    o_boss_parent& b = boss(400, 300, c.hp);
    // Without decay the squash stays at its extreme through the frame of the hit, so the scales
    // can be compared exactly.
    b.scale_decay = 0;
    // Blood from earlier cases may still be around, so the 2 to 4 new drops are measured against
    // this count.
    const int blood = count<o_enemy_blood>();
    auto& shot = still_bullet(408, 308, 2, 0);
    const rt::InstanceId shot_id = shot.id();
    h.step();
    EXPECT_EQ(game.find(shot_id), nullptr);
    EXPECT_GE(count<o_enemy_blood>() - blood, 2);
    EXPECT_LE(count<o_enemy_blood>() - blood, 4);
    if (c.pays) {
      // For level 3 and factor 2 this is 1.8 * 1.42 * 2 = 5.112.
      EXPECT_NEAR(p.stamina, 1.8 * (1 + 0.14 * c.stamina_level) * c.ability_factor, 1e-9);
      EXPECT_DOUBLE_EQ(b.hp, c.hp - 2);
      EXPECT_DOUBLE_EQ(b.timer[o_boss_parent::timer_flash], 6);
    } else {
      EXPECT_DOUBLE_EQ(p.stamina, 0);
      EXPECT_DOUBLE_EQ(b.hp, c.hp);
      EXPECT_LE(b.timer[o_boss_parent::timer_flash], 0);
    }
    EXPECT_DOUBLE_EQ(b.scale_x, b.scale_min);  // squashed whatever its hp
    b.destroy();
  }
}

TEST_F(BossFrame, TheSquashFollowsTheBulletsAxisAndPiercingShotsAreSpentToo) {
  struct Case {
    // Only exactly vertical shots swap the two scales: 90 and 270 do, while 89.9 is treated like a
    // horizontal one.
    double direction;
    bool tall;  // scale_x at scale_max
  } cases[] = {{90, true}, {270, true}, {89.9, false}, {0, false}, {180, false}};
  player(60, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    o_boss_parent& b = boss();
    b.scale_decay = 0;
    auto& shot = still_bullet(408, 308, 1, c.direction, true);
    const rt::InstanceId shot_id = shot.id();
    h.step();
    EXPECT_EQ(game.find(shot_id), nullptr);
    EXPECT_DOUBLE_EQ(b.scale_x, c.tall ? b.scale_max : b.scale_min);
    EXPECT_DOUBLE_EQ(b.scale_y, c.tall ? b.scale_min : b.scale_max);
    b.destroy();
  }
}

TEST_F(BossFrame, APoolMembersHitsGoToThePool) {
  player(60, 300);
  // The pool starts with 400 hp of its own, so the shot's 3 damage leaves 397 there and the
  // member's equal 400 untouched.
  auto& pool = make<o_boss_twin>(0, 0);
  auto& member = static_cast<o_boss_parent&>(game.create(game.types.id_of<o_boss_surgeon>(), 400, 300, "Enemies"));
  member.mask = game.sprites.find("s_solid");
  member.xscale = member.yscale = 2;
  member.hp = member.max_hp = 400;
  still_bullet(408, 308, 3, 0);
  h.step();
  EXPECT_DOUBLE_EQ(pool.hp, 397);
  EXPECT_DOUBLE_EQ(member.hp, 400);
}

TEST_F(BossFrame, TheTrailingBarWaitsForTheBeatThenDrainsToTheNewShare) {
  o_boss_parent& b = boss(400, 300, 100);
  b.can_draw_health = true;
  h.step(5);  // off the beat
  b.hp = 50;
  int waited = 0;
  // While the flag is down the trailing share must hold at 1, although the real share has already
  // dropped to a half. The beat comes within 60 frames.
  while (!b.increment_hp_color && waited < 100) {
    EXPECT_DOUBLE_EQ(b.hp_color, 1);
    h.step();
    ++waited;
  }
  EXPECT_LE(waited, 60);
  int drained = 1;  // the beat's own frame drained once
  while (b.increment_hp_color && drained < 400) {
    h.step();
    ++drained;
  }
  EXPECT_NEAR(b.hp_color, 0.5, 0.0035);
  // Falling from 1 to 0.5 at 0.0035 a frame takes 0.5 / 0.0035, about 143 frames. The same step is
  // the tolerance on where it stops.
  EXPECT_NEAR(drained, 143, 2);
  // It never rises.
  b.hp = 100;
  // Long enough to include another beat, so a bar that could climb back towards the full share
  // would show it.
  h.step(120);
  EXPECT_NEAR(b.hp_color, 0.5, 0.0035);
}

TEST_F(BossFrame, TheBarAndTheNameSitByKindAndTheDrawnShareStaysInItsBounds) {
  struct Case {
    const char* name;
    bool pool;
    double hp;
    // hp over max_hp, held between 0 and 1: -30 of 100 draws as 0, and 150 of 100 draws as 1.
    double drawn_share;
  } cases[] = {{"a boss at half", false, 50, 0.5}, {"the pool below 0", true, -30, 0}, {"a boss overfull", false, 150, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o_boss_parent& b = c.pool ? static_cast<o_boss_parent&>(make<o_boss_twin>(0, 0)) : boss();
    b.max_hp = 100;
    b.hp = c.hp;
    b.my_name = "NAME";
    b.can_draw_health = true;
    h.step();
    // The pool's bar and name sit 10 px lower than a single boss's, so its bar sprite is expected
    // at y 341 instead of 331.
    const double bar_y = c.pool ? 330 : 320, name_y = c.pool ? 310 : 300;
    const rt::SpriteId current = game.sprites.find("s_boss_health_middle");
    // The position checks run only on matching commands, so these flags make the test fail if
    // nothing was drawn.
    bool bar = false, name = false;
    for (const rt::DrawCmd& cmd : game.draw.commands_for(rt::Target::screen)) {
      if (cmd.kind == rt::DrawKind::sprite && cmd.sprite == current) {
        bar = true;
        EXPECT_DOUBLE_EQ(cmd.x, 65);
        EXPECT_DOUBLE_EQ(cmd.y, bar_y + 11);
        EXPECT_DOUBLE_EQ(cmd.xscale, c.drawn_share);
      }
      if (cmd.kind == rt::DrawKind::text && cmd.text == "NAME" && cmd.color == rt::c_white) {
        name = true;
        EXPECT_DOUBLE_EQ(cmd.x, 62);
        EXPECT_DOUBLE_EQ(cmd.y, name_y);
      }
    }
    EXPECT_TRUE(bar);
    EXPECT_TRUE(name);
    b.remove_without_event();
  }
}

TEST_F(BossFrame, NewGamePlusRaisesTheHpOneFrameAfterCreation) {
  game.global.new_game_plus = true;
  o_boss_parent& full = boss(400, 300, 90);
  o_boss_parent& filling = boss(600, 300, 90);
  // The second boss stands for one whose bar is still empty; it too must come out of the first
  // step at the raised maximum.
  filling.hp = 0;
  EXPECT_DOUBLE_EQ(full.max_hp, 90);
  h.step();
  // The factor is 1.25, so 90 becomes 112.5. The raise waits for the first step, which lets it act
  // on the hp values assigned after creation.
  EXPECT_DOUBLE_EQ(full.max_hp, 112.5);
  EXPECT_DOUBLE_EQ(full.hp, 112.5);
  EXPECT_DOUBLE_EQ(filling.hp, filling.max_hp);
}

TEST_F(BossFrame, TheDestructionThrowsCoinsByTheBoundAndHandsThePlayerBack) {
  o_player& p = player(60, 300);
  const rt::TypeId small = game.types.id_of<o_coin_sm>(), medium = game.types.id_of<o_coin_md>(),
                   big = game.types.id_of<o_coin_big>();
  constexpr int runs = 300;
  double total = 0, smalls = 0, mediums = 0, bigs = 0;
  int fewest = 1000;
  for (int i = 0; i < runs; ++i) {
    o_boss_parent& b = boss(400, 300, 400);
    make<o_transition_boss_dead_effect>(0, 0);
    // Both flags are set opposite to what the destruction should leave, so the checks below can't
    // pass on old values.
    game.global.ui_off = true;
    game.global.camera_cener_player = false;
    const int explosions = count<o_enemy_explosion>(), corpses = count<o_enemy_dead_corpse>();
    std::vector<double> spark_widths;
    b.destroy();
    game.each<o_spark>([&](o_spark& spark) { spark_widths.push_back(spark.line_width); });
    // No frame is stepped between runs, so the sparks pile up: 40 after the first destruction, 80
    // after the second.
    EXPECT_EQ(spark_widths, std::vector<double>(40 * (i + 1), 2));
    EXPECT_EQ(count<o_enemy_explosion>() - explosions, 6);
    EXPECT_EQ(count<o_enemy_dead_corpse>() - corpses, 1);
    EXPECT_EQ(p.state, o_player::state_victory);
    EXPECT_FALSE(game.global.ui_off);
    EXPECT_TRUE(game.global.camera_cener_player);
    EXPECT_EQ(game.first<o_transition_boss_dead_effect>(), nullptr);
    const int s = count_of(small), m = count_of(medium), l = count_of(big);
    fewest = std::min(fewest, s + m + l);
    total += s + m + l;
    smalls += s;
    mediums += m;
    bigs += l;
    // Coins are removed after being counted, so s, m and l belong to one run. Removal without the
    // event keeps the coins' own destruction out of the test.
    game.each<o_coin_parent>([](o_coin_parent& coin) { coin.remove_without_event(); });
  }
  EXPECT_GE(fewest, 100);
  EXPECT_NEAR(total / runs, 111, 2);
  // The shares of 4 and 7 in 101 leave 90 in 101 for small coins, about 0.891, which lies within
  // the tolerance around 0.90.
  EXPECT_NEAR(smalls / total, 0.90, 0.02);
  EXPECT_NEAR(mediums / total, 4 / 101.0, 0.01);
  EXPECT_NEAR(bigs / total, 7 / 101.0, 0.01);
}

TEST_F(BossFrame, RemovalWithoutTheEventLeavesNoRewards) {
  o_player& p = player(60, 300);
  o_boss_parent& b = boss(400, 300, 400);
  b.remove_without_event();
  EXPECT_EQ(game.find(b.id()), nullptr);
  EXPECT_EQ(count<o_coin_parent>(), 0);
  EXPECT_EQ(count<o_enemy_dead_corpse>(), 0);
  // The player keeps its starting state instead of the victory pose that destroy() gives.
  EXPECT_EQ(p.state, 0);
}

TEST_F(BossFrame, ThePoolEndsTheDuoOnlyInItsSecondHalfAndWithNoWipeAbout) {
  struct Case {
    const char* name;
    bool second_phase;
    bool wipe_already;
    bool ends;
    bool cast = true;  // the two members and the player are there
  } cases[] = {{"first half", false, false, false},
               {"a wipe exists", true, true, false},
               {"second half", true, false, true},
               {"second half, nobody else left", true, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness per case keeps wipes, pools and dying members of one case from deciding the
    // next.
    test::GameHarness fresh;
    fresh.game.rooms.add(room("rm_duo"));
    fresh.start();
    fresh.enter("rm_duo");
    fresh.step();
    Game& g = fresh.game;
    auto& pool = g.create<o_boss_twin>(0, 0, "Instances");
    pool.can_draw_health = true;
    pool.second_phase = c.second_phase;
    if (c.wipe_already) g.create<o_transition_boss_dead_effect>(0, 0, "Objects");
    pool.hp = -3;
    if (c.cast) {
      o_player& p = g.create<o_player>(60, 300, "Instances");
      p.state_array.fill("");
      auto& surgeon = static_cast<o_boss_parent&>(g.create(g.types.id_of<o_boss_surgeon>(), 300, 300, "Enemies"));
      auto& knight = static_cast<o_boss_parent&>(g.create(g.types.id_of<o_boss_sir_fenwhistle>(), 500, 300, "Enemies"));
      p.state = o_player::state_idle;  // the surgeon holds the player as it arrives
      fresh.step();
      // Where the duo should end, both members must be dying; where it should not, it is enough
      // that they are not both dying.
      EXPECT_EQ(surgeon.state == o_boss_twin::member_dying_state && knight.state == o_boss_twin::member_dying_state,
                c.ends);
      EXPECT_EQ(p.state == o_player::state_immovable, c.ends);
    }
    fresh.step();
    EXPECT_EQ(pool.can_draw_health, !c.ends);
    int wipes = 0;
    g.each<o_transition_boss_dead_effect>([&](o_transition_boss_dead_effect&) { ++wipes; });
    // One wipe is expected either way, so a pool that finds a wipe already there must not add a
    // second. With neither condition there is none.
    EXPECT_EQ(wipes, c.ends || c.wipe_already ? 1 : 0);
  }
}

TEST_F(BossFrame, ArenaLocksStayShutWhileOnlyThePoolIsLeft) {
  player(60, 300);
  auto& lock = make<o_door_locked_enemy>(500, 100);
  // The lock stays shut while one enemy is left. The pool is the only candidate here, so it has to
  // count as one.
  lock.enemies_needed = 1;
  auto& pool = make<o_boss_twin>(0, 0);
  const rt::InstanceId lock_id = lock.id();
  h.step(3);
  EXPECT_NE(game.find(lock_id), nullptr);
  pool.destroy();
  h.step();
  EXPECT_EQ(game.find(lock_id), nullptr);
}

TEST_F(BossFrame, ThePlayersDeathHidesEveryBar) {
  o_player& p = player(60, 300);
  o_boss_parent& b = boss();
  auto& pool = make<o_boss_twin>(0, 0);
  b.can_draw_health = pool.can_draw_health = true;
  p.hp = 0;
  // Called directly with no frame stepped, so the bars must be hidden by the death check itself.
  check_for_death(p);
  EXPECT_EQ(p.state, o_player::state_dead);
  EXPECT_FALSE(b.can_draw_health);
  EXPECT_FALSE(pool.can_draw_health);
}

TEST_F(BossFrame, TheDoneFlagIsStoredOncePerRun) {
  auto& first = boss(400, 300);
  first.take_done_flag();
  EXPECT_FALSE(first.save_data);
  EXPECT_FALSE(first.finished_intro);
  first.finish_intro();
  EXPECT_TRUE(first.finished_intro);
  first.remove_without_event();
  // Standing at the same point as the removed boss, this one gets the same key and so finds the
  // flag already stored, which also marks its intro as finished.
  auto& again = boss(400, 300);
  again.take_done_flag();
  EXPECT_EQ(again.key, first.key);
  EXPECT_TRUE(again.save_data);
  EXPECT_TRUE(again.finished_intro);
}

}  // namespace

namespace {

// The first page stands over the boss that opens the bubble and the second over the player. The
// last column becomes the page's script, empty for the first page.
constexpr PageRow intro_rows[] = {
    {"boss_test_name", self_speaker, "o_player", ""},
    {"boss_test_pair_name", "o_player", "o_player", "pellow_dead_state"},
};
constexpr PageTable intro{"o_boss_parent", intro_rows};

// The intro pages stand over their speakers by the fight's rule: 1.5 bubble heights up and
// not clamped, or a share of the speaker's height above the bubble's own, kept in the room.
TEST_F(BossFrame, IntroPagesStandOverTheirSpeakers) {
  // The player is close to the left edge and the boss close to the top, so the two placements
  // differ: one lets pages leave the room, the other pulls them back to 0.
  o_player& p = player(8, 300);
  o_boss_parent& b = boss(600, 20);
  const double w = o_textbox_bubble::width(game), bh = o_textbox_bubble::height(game);
  struct Case {
    const char* name;
    PagePlacement placement;
    double boss_page_x, boss_page_y, player_page_x, player_page_y;
  } cases[] = {
      {"bubble heights", pages_in_bubble_heights, 600 - w / 2, 20 - 1.5 * bh, 8 - w / 2, 300 - 1.5 * bh},
      {"over the speaker, clamped", pages_over_speaker(0.45, true), 600 - w / 2, 0, 0,
       300 - bh - 0.45 * p.sprite_height()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o_textbox_bubble& bubble = open_boss_bubble(b, intro, c.placement);
    EXPECT_EQ(b.my_textbox, bubble.id());
    EXPECT_TRUE(bubble.can_be_skipped);
    ASSERT_EQ(bubble.my_text.size(), 2u);
    // The first index of my_position is the axis, 0 for x and 1 for y, and the second is the page.
    EXPECT_DOUBLE_EQ(bubble.my_position[0][0], c.boss_page_x);
    EXPECT_DOUBLE_EQ(bubble.my_position[1][0], c.boss_page_y);
    EXPECT_DOUBLE_EQ(bubble.my_position[0][1], c.player_page_x);
    EXPECT_DOUBLE_EQ(bubble.my_position[1][1], c.player_page_y);
    ASSERT_EQ(bubble.my_script.size(), 2u);
    EXPECT_EQ(bubble.my_script[1].name(), "pellow_dead_state");
    bubble.remove_without_event();
  }
}

}  // namespace
