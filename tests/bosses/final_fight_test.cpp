/*
 * Runs the last fight frame by frame: the sun boss and Pellow take turns against one shared health
 * pool, and the background sun carries the handover between them. The tests write states, timers
 * and pool figures straight into live objects, step the room and read back what changed. Pool hp
 * and phase steer the fight: a boss whose attack timer fires compares hp with its threshold and
 * either attacks or leaves, and an empty pool ends everything. A sun must finish its pool set-up
 * before a test writes hp, because that set-up overwrites it.
 */
#include "bosses/final_fight.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "bosses/boss_twin.hpp"
#include "bosses/final_fight_arena.hpp"
#include "bosses/pellow_final.hpp"
#include "player/player_damage.hpp"
#include "world/fire_effects.hpp"
#include "world/terrain.hpp"
#include "world/world_room.hpp"

namespace {

using Sun = o_boss_wobblethorn;

// Holds the pool as a reference to an object the room owns. It is made in the constructor, so it
// is there before a test makes its first boss, and it keeps its values across the rounds of a
// looped test unless they are set again.
class FinalFight : public test::WorldRoom {
 protected:
  FinalFight() : pool(make<o_boss_twin>(0, 0)) {}

  // A sun boss whose pool set-up has run: it waits in state -4.
  Sun& settled_sun(double x = 480, double y = 180) {
    // Steps through the whole set-up, whose last frame writes max_hp and hp. Call this before
    // set_pool, or the figures given there are lost. Objects made earlier are stepped along with
    // the sun.
    Sun& s = make<Sun>(x, y, "Enemies");
    h.step(static_cast<int>(Sun::pool_setup_frames));
    return s;
  }
  // Leaves max_hp alone, so thresholds still come from the set-up figure: with 600 on desktop, 4/5
  // is 480.
  void set_pool(double hp, double phase) {
    pool.hp = hp;
    pool.phase = phase;
  }
  int alive(rt::TypeId kind) const { return game.count_of(kind); }
  template <typename T>
  int alive() const {
    return alive(game.types.id_of<T>());
  }

  o_boss_twin& pool;
};

TEST_F(FinalFight, ThePoolTakesTheSunsHpOneSecondInByPlatform) {
  struct Case {
    const char* name;
    bool mobile, new_game_plus;
    // Mobile has 4/5 of the desktop figure (600 * 0.8 = 480) and new game plus has 5/4 of it (600
    // * 1.25 = 750).
    double hp;
  } cases[] = {{"desktop", false, false, 600}, {"mobile", true, false, 480}, {"new game plus", false, true, 750}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.global.runs_on_mobile = c.mobile;
    game.global.new_game_plus = c.new_game_plus;
    // 400 matches none of the three expected figures, so a pool still at 400 shows that the set-up
    // has not written yet.
    pool.max_hp = pool.hp = 400;
    Sun& s = make<Sun>(480, 180, "Enemies");
    // Stops one frame short, so that the next single step pins the write to its exact frame.
    h.step(static_cast<int>(Sun::pool_setup_frames) - 1);
    EXPECT_DOUBLE_EQ(pool.max_hp, 400);
    h.step();
    EXPECT_DOUBLE_EQ(pool.max_hp, c.hp);
    EXPECT_DOUBLE_EQ(pool.hp, c.hp);
    EXPECT_EQ(s.state, Sun::waiting);
    // The sun goes before the next round, which leaves one sun at a time to write the pool.
    s.remove_without_event();
  }
}

// Each boss tests only its own two phases when its timer 0 fires, one threshold at a time.
TEST_F(FinalFight, ThePhasePlanMovesOnePhaseAtEachCheckOfTheActiveBoss) {
  o_spike_hidden& spikes = make<o_spike_hidden>(200, 300);
  o_platform_final& platform = make<o_platform_final>(480, 400);
  o_sun_final& bg_sun = make<o_sun_final>(320, 96);
  // Settling the sun gives the pool 600, so the thresholds below lie 120 apart at 480, 360, 240
  // and 120. The cases sit one point to either side of them.
  Sun& s = settled_sun();
  o_boss_pellow3& pellow = make<o_boss_pellow3>(480, -200);
  struct Case {
    const char* name;
    // Picks whose attack timer fires in this case: the sun's when true, Pellow's when false.
    bool sun_checks;
    double phase, hp;
    double phase_after;
    bool leaves;
  } cases[] = {
      {"sun, phase 0, above 4/5", true, 0, 481, 0, false},
      {"sun, phase 0, below 4/5", true, 0, 479, 1, true},
      {"sun, phase 0, far below: one phase", true, 0, 50, 1, true},
      {"sun, phase 1 is not its own", true, 1, 50, 1, false},
      {"sun, phase 2, below 2/5", true, 2, 239, 3, true},
      {"pellow, phase 1, above 3/5", false, 1, 361, 1, false},
      {"pellow, phase 1, below 3/5", false, 1, 359, 2, true},
      {"pellow, phase 1, far below: one phase", false, 1, 50, 2, true},
      {"pellow, phase 3, below 1/5", false, 3, 119, 4, true},
      {"pellow, phase 2 is not its own", false, 2, 50, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_pool(c.hp, c.phase);
    // Disarms what an earlier case may have armed. Without this, a leftover 300 or 210 would still
    // be counting down when a later case expects -1.
    spikes.timer[o_spike_hidden::timer_return] = -1;
    platform.timer[o_platform_final::timer_sink] = -1;
    bg_sun.state = o_sun_final::state_idle;
    pool.can_draw_health = true;
    if (c.sun_checks) {
      s.state = Sun::state_idle;
      s.y = 180;
      s.next_state = Sun::state_shoot;
      // A timer at 1 fires in the next step, so one frame is enough for the check. If the sun
      // stays, it goes on to next_state, which is why state_shoot is expected below.
      s.timer[Sun::timer_attack] = 1;
    } else {
      pellow.state = PellowBody::state_walk;
      pellow.y = 300;
      // An earlier case may have sent Pellow off, so its motion is cleared as well as its state
      // and height.
      pellow.set_vspeed(0);
      pellow.gravity = 0;
      pellow.timer[PellowBody::timer_attack] = 1;
    }
    h.step();
    EXPECT_DOUBLE_EQ(pool.phase, c.phase_after);
    if (c.sun_checks) {
      EXPECT_EQ(s.state, c.leaves ? Sun::state_change : Sun::state_shoot);
      EXPECT_EQ(s.next_state, Sun::state_shoot);  // kept for the return
      EXPECT_EQ(pool.can_draw_health, !c.leaves);
      // The spikes and the platform are looked at for Pellow's checks alone, so the sun's cases
      // end here.
      continue;
    }
    if (c.leaves) {
      EXPECT_EQ(pellow.state, o_boss_pellow3::state_change);
    } else {
      EXPECT_NE(pellow.state, o_boss_pellow3::state_change);  // an attack instead
    }
    // c.phase is the phase before the check. Pellow leaving phase 1 arms the spikes for 300
    // frames, and leaving phase 3 arms the platform for 210. For example, phase 1 with hp 359
    // gives 300 and -1.
    const bool armed_spikes = c.leaves && c.phase == 1;
    const bool armed_platform = c.leaves && c.phase == 3;
    EXPECT_DOUBLE_EQ(spikes.timer[o_spike_hidden::timer_return], armed_spikes ? 300 : -1);
    EXPECT_DOUBLE_EQ(platform.timer[o_platform_final::timer_sink], armed_platform ? 210 : -1);
  }
}

// The handover: the sun leaves at the top and calls the background sun down, which drops
// Pellow in; Pellow's exit sends the background sun up, which brings the sun boss back.
TEST_F(FinalFight, TheHandoverRunsThroughTheBackgroundSunBothWays) {
  make<o_solid>(0, 500).xscale = 60;
  o_sun_final& bg_sun = make<o_sun_final>(320, 96);
  Sun& s = settled_sun();
  o_boss_pellow3& pellow = make<o_boss_pellow3>(480, -200);
  player(100, 488);
  // One point under the 480 threshold, so the sun's first check makes it leave and moves the phase
  // to 1.
  set_pool(479, 0);
  s.state = Sun::state_idle;
  s.next_state = Sun::state_shoot_bubble;
  s.timer[Sun::timer_attack] = 1;
  // The cap keeps a stalled handover from hanging the test; the checks after the loop then fail
  // instead.
  for (int i = 0; i < 2000 && pellow.state != PellowBody::state_walk; ++i) h.step();
  EXPECT_EQ(s.state, Sun::waiting);
  EXPECT_LE(s.y, -400);
  EXPECT_EQ(bg_sun.state, o_sun_final::state_idle);
  EXPECT_FALSE(bg_sun.hidden);
  ASSERT_EQ(pellow.state, PellowBody::state_walk);
  EXPECT_TRUE(pellow.overlaps_at<o_solid_baby>(0, 2));  // lifted out of the ground during the arrival
  EXPECT_TRUE(pool.can_draw_health);
  EXPECT_FALSE(game.global.ui_off);

  struct Case {
    double phase, x;
    // After phase 1 the sun settles at 480 and idles; after phase 3 it settles at 960 * 2 / 3 =
    // 640 and oscillates.
    int state;
  } returns[] = {{1, 480, Sun::state_idle}, {3, 960 * 2.0 / 3, Sun::state_oscilate}};
  for (const Case& c : returns) {
    SCOPED_TRACE(c.phase);
    // 359 and 119 lie one point under Pellow's thresholds of 360 and 120, so its next check sends
    // it away.
    set_pool(c.phase == 1 ? 359 : 119, c.phase);
    s.state = Sun::waiting;
    s.y = -500;
    pellow.state = PellowBody::state_walk;
    pellow.timer[PellowBody::timer_attack] = 1;
    // With its own attack timer off, the waiting sun has to be brought back by the handover.
    s.timer[Sun::timer_attack] = -1;
    for (int i = 0; i < 2000 && s.state == Sun::waiting; ++i) h.step();
    ASSERT_EQ(s.state, Sun::state_appear);
    EXPECT_TRUE(bg_sun.hidden);
    for (int i = 0; i < 2000 && s.state == Sun::state_appear; ++i) h.step();
    EXPECT_EQ(s.state, c.state);
    EXPECT_DOUBLE_EQ(s.x, c.x);
    EXPECT_GE(s.y, 540 / 2.0);
    if (c.state == Sun::state_idle) {
      EXPECT_DOUBLE_EQ(s.timer[Sun::timer_attack], 120);
      // This is the attack chosen before the sun left at the start of the test, so it has survived
      // the whole absence.
      EXPECT_EQ(s.next_state, Sun::state_shoot_bubble);
    }
  }
}

TEST_F(FinalFight, AnOrbFliesAtItsOwnSpeedWhateverItWasGiven) {
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile);
    game.global.runs_on_mobile = mobile;
    auto& orb = make<o_enemy_blob_bullet>(300, 300, "Bullets");
    orb.set_direction(0);
    orb.set_speed(10);
    h.step();
    // The speed of 10 set above is replaced before the first move: 300 becomes 303.5 on desktop
    // and 302.5 on mobile.
    EXPECT_DOUBLE_EQ(orb.x, 300 + (mobile ? 2.5 : 3.5));
    EXPECT_DOUBLE_EQ(orb.timer[o_bullet_enemy_parent::timer_lifetime], 240 - 1);
    orb.destroy();
  }
}

TEST_F(FinalFight, AimedOrbsComeEveryFifteenFramesAndTwentyOneOnMobile) {
  player(100, 300);
  for (bool mobile : {false, true}) {
    SCOPED_TRACE(mobile);
    game.global.runs_on_mobile = mobile;
    Sun& s = settled_sun();
    s.state = Sun::state_shoot;
    s.count = 0;
    std::vector<double> at;
    for (int frame = 1; frame <= 100 && s.state == Sun::state_shoot; ++frame) {
      // A shot shows as a rise in the orb count over one step. An orb's lifetime of 240 frames is
      // longer than the 100 watched, so no expiry can hide a shot.
      const int before = alive<o_enemy_blob_bullet>();
      h.step();
      if (alive<o_enemy_blob_bullet>() > before) at.push_back(frame);
    }
    const double every = mobile ? 21 : 15;
    ASSERT_FALSE(at.empty());
    // The index starts at 0, so desktop shots are due at 15, 30, 45 and mobile shots at 21, 42,
    // 63.
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_DOUBLE_EQ(at[i], every * static_cast<double>(i + 1));
    game.each<o_enemy_blob_bullet>([](o_enemy_blob_bullet& b) { b.destroy(); });
    s.remove_without_event();
  }
}

TEST_F(FinalFight, TheBubbleRingSpreadsByThirtyTwoDegreesAndEachBubbleSlowsToAStop) {
  std::set<int> counts;
  for (int round = 0; round < 20; ++round) {
    Sun& s = settled_sun();
    s.state = Sun::state_shoot_bubble;
    // One step from 53 brings the count to the frame that releases the ring.
    s.count = 53;
    h.step();
    std::vector<o_enemy_wobblethorn_bullet_bubble*> ring;
    game.each<o_enemy_wobblethorn_bullet_bubble>([&](o_enemy_wobblethorn_bullet_bubble& b) { ring.push_back(&b); });
    counts.insert(static_cast<int>(ring.size()));
    ASSERT_GE(ring.size(), 11u);
    ASSERT_LE(ring.size(), 15u);
    for (std::size_t i = 0; i < ring.size(); ++i) {
      // Bubble i should point at 32 * i degrees, give or take 10. The remainder folds full turns
      // away: bubble 12 is due at 384, and a direction of 24 gives -360, which folds to 0. This
      // relies on the bubbles being visited in the order they were made.
      const double off = std::remainder(ring[i]->direction() - 32.0 * static_cast<double>(i), 360);
      EXPECT_LE(std::abs(off), 10 + 1e-9) << i;
    }
    o_enemy_wobblethorn_bullet_bubble& b = *ring.front();
    const double speed = b.speed();
    h.step();
    EXPECT_NEAR(b.speed(), speed - 0.1, 1e-9);
    for (int i = 0; i < 100; ++i) h.step();
    // The speed must stop at exactly zero; a plain loss of 0.1 a frame would carry on below it.
    EXPECT_DOUBLE_EQ(b.speed(), 0);
    game.each<o_enemy_wobblethorn_bullet_bubble>([](o_enemy_wobblethorn_bullet_bubble& x) { x.remove_without_event(); });
    s.remove_without_event();
  }
  // A single ring cannot show that its size varies, so the sizes of 20 rounds are gathered and at
  // least two must differ.
  EXPECT_GT(counts.size(), 1u);  // the bound is drawn anew
}

TEST_F(FinalFight, AColumnWarnsThenShootsFlamesAtEightAlongItsDirection) {
  auto& column = make<o_enemy_wobblethorn_bullet_fire_creator>(300, 300, "Bullets");
  column.set_direction(270);
  // The column removes itself during the test, so it is looked up by id afterwards and not through
  // the reference.
  const rt::InstanceId id = column.id();
  int warnings = 0;
  for (int i = 0; i < 41; ++i) {
    h.step();
    warnings = alive<o_surgeon_fire>();
  }
  EXPECT_GT(warnings, 0);
  EXPECT_EQ(alive<o_enemy_wobblethorn_bullet_fire>(), 0);
  // 41 frames of warning, these 24 and the single step below add up to the column's 66 frames.
  for (int i = 0; i < 24; ++i) h.step();
  std::vector<o_enemy_wobblethorn_bullet_fire*> flames;
  game.each<o_enemy_wobblethorn_bullet_fire>([&](o_enemy_wobblethorn_bullet_fire& f) { flames.push_back(&f); });
  ASSERT_FALSE(flames.empty());
  const double y = flames.front()->y;
  h.step();
  EXPECT_DOUBLE_EQ(flames.front()->y, y + 8);  // down
  EXPECT_FALSE(game.find(id));                 // 66 frames
}

TEST_F(FinalFight, TheSweepDropsAColumnEveryEighteenFramesAndEndsOnlyNearTheMiddle) {
  Sun& s = settled_sun();
  s.state = Sun::state_move_from_side;
  s.y = s.y_top;
  s.x = 100;
  s.hsp = s.dash_spd;
  s.count = 0;
  // With the slam count already at its target, position is what still holds the sweep back from
  // ending.
  s.slam_count = s.slam_amount = 2;
  std::vector<o_enemy_wobblethorn_bullet_fire_creator*> columns;
  std::vector<double> xs;
  for (int i = 0; i < 60 && s.state == Sun::state_move_from_side; ++i) {
    h.step();
    xs.push_back(s.x);
  }
  game.each<o_enemy_wobblethorn_bullet_fire_creator>(
      [&](o_enemy_wobblethorn_bullet_fire_creator& c) { columns.push_back(&c); });
  ASSERT_EQ(s.state, Sun::state_idle);
  // It turned to idle in the frame it first crossed into the middle 96 px.
  EXPECT_GE(xs[xs.size() - 1] - s.hsp, 480 - 48);
  // The middle starts at 480 - 48 = 432. The sun tests its place before it moves, so hsp is taken
  // off each recorded x: the last frame's starting point has reached 432, and the one before it
  // has not.
  EXPECT_LT(xs[xs.size() - 2] - s.hsp, 480 - 48);
  // Whole-number division: a sweep of 40 frames, for instance, would leave 40 / 18 = 2 columns.
  EXPECT_EQ(columns.size(), xs.size() / 18);
  for (auto* c : columns) EXPECT_DOUBLE_EQ(c->direction(), 270);

  s.state = Sun::state_move_from_side;
  s.y = s.y_bottom;
  // The next step makes 18 and drops a column at once. From the bottom edge it must point up (90),
  // where those from the top point down (270).
  s.count = 17;
  h.step();
  const auto* last = game.nearest<o_enemy_wobblethorn_bullet_fire_creator>(s.x, s.y);
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ(last->direction(), 90);
}

TEST_F(FinalFight, TheTitleCardShowsTheNameOnWhiteThenStartsTheFight) {
  o_player& p = player(100, 300, o_player::state_immovable);
  Sun& s = settled_sun();
  game.global.ui_off = true;
  pool.can_draw_health = false;
  auto& card = make<o_boss_credits>(0, 0, "System");
  const rt::InstanceId id = card.id();
  EXPECT_EQ(started("a_music_wobblethorn_boom"), 1);
  h.step(10);
  EXPECT_NEAR(card.alpha, 1, 1e-9);
  const auto screen = game.draw.commands_for(rt::Target::screen);
  bool white = false, name = false;
  for (const rt::DrawCmd& d : screen) {
    white = white || (d.kind == rt::DrawKind::rect && d.color == rt::c_white && d.alpha >= 1 - 1e-9);
    name = name || (d.kind == rt::DrawKind::text && d.text == "Wobblethorn" && d.color == rt::c_black);
  }
  EXPECT_TRUE(white);
  EXPECT_TRUE(name);
  // 10 + 169 = 179 frames so far; the fight music is set on the 180th, and the card starts to fade
  // on the frame after.
  h.step(169);
  EXPECT_NE(game.global.music_to_play, game.audio.find("a_music_wobblethorn"));
  h.step();
  EXPECT_EQ(game.global.music_to_play, game.audio.find("a_music_wobblethorn"));
  const double peak = card.alpha;
  h.step();
  EXPECT_NEAR(card.alpha, peak - 0.05, 1e-9);
  // The loop stops on the very step that removes the card, so the sun's attack timer can still be
  // read at its full 120.
  for (int i = 0; i < 100 && game.find(id); ++i) h.step();
  EXPECT_FALSE(game.find(id));
  EXPECT_EQ(s.state, Sun::state_idle);
  EXPECT_DOUBLE_EQ(s.timer[Sun::timer_attack], 120);
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_TRUE(pool.can_draw_health);
  EXPECT_FALSE(game.global.ui_off);
}

class FinalFightEnd : public FinalFight {
 protected:
  // Runs until the player is sent flying; the dying frames counted after the wipe's frame 4.
  int counts_until_flight(Sun& s, o_player& p) {
    int after_wipe = 0;
    for (int i = 0; i < 400 && p.state != o_player::state_fly; ++i) {
      const auto* wipe = game.first<o_transition_boss_dead_effect>();
      // Read before the step, so the frame in which the wipe reaches wipe_frame is not itself
      // counted. A wipe that has already gone counts as past that frame, and the small tolerance
      // absorbs rounding in its frame number.
      const bool counting = !wipe || wipe->frame >= Sun::wipe_frame - 1e-9;
      h.step();
      if (counting && s.state == Sun::state_dead) ++after_wipe;
    }
    return after_wipe;
  }
};

TEST_F(FinalFightEnd, AnEmptyPoolEndsTheFightFromAnyStateAndSendsThePlayerUpOnce) {
  o_player& p = player(100, 300);
  Sun& s = settled_sun();  // waiting above the room in state -4
  auto& spike = make<o_spike>(300, 500);
  auto& wall = make<o_solid>(900, 100, "wall");
  auto& orb = make<o_enemy_blob_bullet>(600, 300, "Bullets");
  auto& column = make<o_enemy_wobblethorn_bullet_fire_creator>(600, 100, "Bullets");
  // Ids are kept because these objects are removed by the ending, after which their references
  // must not be used.
  const rt::InstanceId orb_id = orb.id(), column_id = column.id(), spike_id = spike.id();
  set_pool(0, 1);
  h.step();
  EXPECT_EQ(s.state, Sun::state_dead);
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_FALSE(p.can_fall);
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(alive<o_transition_boss_dead_effect>(), 1);
  const auto* wipe = game.first<o_transition_boss_dead_effect>();
  ASSERT_NE(wipe, nullptr);
  EXPECT_DOUBLE_EQ(wipe->xstart, 0);
  EXPECT_DOUBLE_EQ(wipe->ystart, 0);
  EXPECT_FALSE(game.find(orb_id));
  EXPECT_FALSE(game.find(column_id));
  h.step();  // the dying state's first frame
  // The spikes and the wall go one frame later than the bullets: the bullets vanish on entering
  // the dying state, these in that state's own first frame.
  EXPECT_FALSE(game.find(spike_id));
  EXPECT_FALSE(wall.active());

  EXPECT_EQ(counts_until_flight(s, p), 61);  // the 61st count launches: 60 counted before it
  EXPECT_EQ(p.state, o_player::state_fly);
  EXPECT_TRUE(s.player_flying);
  pool.hp -= 50;  // hits go on lowering it: no second entry
  h.step(30);
  EXPECT_EQ(alive<o_transition_boss_dead_effect>(), 1);
  EXPECT_EQ(s.state, Sun::state_dead);
  EXPECT_TRUE(game.find(s.id()));  // never destroyed
}

// Mended: a knock-back cuts the flight; the player is sent off again rather than stranded.
TEST_F(FinalFightEnd, AKnockBackDuringTheFlightLaunchesThePlayerAgain) {
  o_player& p = player(100, 300);
  Sun& s = settled_sun();
  set_pool(0, 4);
  counts_until_flight(s, p);
  ASSERT_EQ(p.state, o_player::state_fly);
  // The hit moves the player from flying to recovery; the dying sun must notice this in the next
  // frame and launch again.
  player_take_hit(p, 10);
  ASSERT_EQ(p.state, o_player::state_recovery);
  h.step();
  EXPECT_EQ(p.state, o_player::state_fly);
  // A door's hold is left alone.
  p.state = o_player::state_immovable;
  h.step(3);
  EXPECT_EQ(p.state, o_player::state_immovable);
}

// Mended: the pool can empty while Pellow holds the arena. The sun's death entry stops Pellow
// where it is, harmless and for good, and the player still flies out.
TEST_F(FinalFightEnd, ThePoolsEndWhilePellowFightsStopsPellowForGood) {
  o_player& p = player(100, 300);
  o_sun_final& bg_sun = make<o_sun_final>(320, 96);
  Sun& s = settled_sun();
  s.y = -500;
  o_boss_pellow3& pellow = make<o_boss_pellow3>(480, 300);
  pellow.state = o_boss_pellow3::state_fall_flat;
  pellow.set_vspeed(3);
  pellow.gravity = 0.15;
  // Would fire on the second frame, one after the pool is found empty, so the 30 frames below show
  // that a stopped Pellow no longer acts on it.
  pellow.timer[PellowBody::timer_attack] = 2;
  set_pool(0, 1);
  h.step();
  ASSERT_EQ(s.state, Sun::state_dead);
  EXPECT_EQ(pellow.state, o_boss_parent::waiting);
  EXPECT_FALSE(pellow.can_hit);
  EXPECT_DOUBLE_EQ(pellow.speed(), 0);
  EXPECT_DOUBLE_EQ(pellow.gravity, 0);
  const double stopped_y = pellow.y;
  h.step(30);  // its attack timer would have fired by now
  EXPECT_EQ(pellow.state, o_boss_parent::waiting);
  EXPECT_DOUBLE_EQ(pellow.y, stopped_y);
  EXPECT_EQ(bg_sun.state, o_sun_final::state_idle);
  counts_until_flight(s, p);
  EXPECT_EQ(p.state, o_player::state_fly);
  h.step(5);
  EXPECT_EQ(p.state, o_player::state_fly);
}

TEST_F(FinalFight, ArmedPiecesBlinkInFramesSixteenToTwentyNineOfThirty) {
  // Checks both edges of the window: 16 and 29 are shown, 15 and 30 are not, which makes 14
  // visible frames in 30.
  EXPECT_EQ(std::vector<bool>({blink_shown(15), blink_shown(16), blink_shown(29), blink_shown(30)}),
            std::vector<bool>({false, true, true, false}));
  auto& spikes = make<o_spike_hidden>(200, 300);
  EXPECT_DOUBLE_EQ(spikes.x, o_spike_hidden::parked_x);
  spikes.timer[o_spike_hidden::timer_return] = 300;
  const rt::SpriteId look = spikes.sprite;
  std::vector<int> shown;
  for (int frame = 1; frame <= 30; ++frame) {
    h.step();
    for (const rt::DrawCmd& d : draws()) {
      // The spikes themselves are still parked elsewhere, so a draw at x 200 is the warning shown
      // at the place they will return to.
      if (d.sprite == look && d.x == 200) shown.push_back(frame);
    }
  }
  std::vector<int> expected;
  for (int f = 16; f <= 29; ++f) expected.push_back(f);
  EXPECT_EQ(shown, expected);
  // 30 + 270 = 300 frames, the full timer, after which the spikes are back at the x they were made
  // with.
  h.step(270);
  EXPECT_DOUBLE_EQ(spikes.x, 200);
}

TEST_F(FinalFight, TheArmedPlatformSinksHalfAPixelAFrameUnderTenArrows) {
  auto& platform = make<o_platform_final>(480, 400);
  const rt::InstanceId id = platform.id();
  h.step(5);
  EXPECT_DOUBLE_EQ(platform.y, 400);
  platform.timer[o_platform_final::timer_sink] = 1;
  h.step();
  // Taken after the frame in which the timer fires, so the next step measures one ordinary frame
  // of sinking.
  const double y = platform.y;
  h.step();
  EXPECT_DOUBLE_EQ(platform.y, y + 0.5);
  const auto* arrows = game.first<o_arrow_wobblethorn_final>();
  ASSERT_NE(arrows, nullptr);
  EXPECT_DOUBLE_EQ(arrows->x, 480);
  EXPECT_DOUBLE_EQ(arrows->y, 64);
  std::vector<double> ys;
  for (const rt::DrawCmd& d : draws()) {
    if (d.sprite == arrows->sprite) ys.push_back(d.y);
  }
  ASSERT_EQ(ys.size(), 10u);
  // One object draws the whole column of ten, 32 px apart, from 64 down to 64 + 32 * 9 = 352.
  for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_DOUBLE_EQ(ys[i], 64 + 32.0 * static_cast<double>(i));
  platform.timer[o_platform_final::timer_sink] = 1;  // a second arming adds no arrows
  h.step();
  EXPECT_EQ(alive<o_arrow_wobblethorn_final>(), 1);
  for (int i = 0; i < 1000 && game.find(id); ++i) h.step();
  EXPECT_FALSE(game.find(id));
}

TEST_F(FinalFight, TheArrowsStayForFiveSeconds) {
  auto& arrows = make<o_arrow_wobblethorn_final>(480, 64, "Objects");
  EXPECT_DOUBLE_EQ(arrows.angle, 180);
  const rt::InstanceId id = arrows.id();
  // 299 frames and one more make 300, which is five seconds at 60 frames a second.
  h.step(299);
  EXPECT_TRUE(game.find(id));
  h.step();
  EXPECT_FALSE(game.find(id));
}

}  // namespace
