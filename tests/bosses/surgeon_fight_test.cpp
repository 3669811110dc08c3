/*
 * Drives the two-boss fight frame by frame in a real test room and pins its timings, thresholds
 * and clean-up. Both bosses draw on one o_boss_twin pool for hp, phase and health bar, so the
 * tests set the pool's hp and read the bosses' states after a step. A boss is mostly dropped
 * straight into the state under test instead of being played there. Cases that share a room remove
 * their bosses and bullets at the end, or the next case would count the leftovers.
 */
#include "bosses/surgeon_fight.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss_twin.hpp"
#include "bosses/surgeon_bullets.hpp"
#include "core/game_manager.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/enemy_bullets.hpp"
#include "player/gun_pickup.hpp"
#include "story/speech_bubble.hpp"
#include "world/coins.hpp"
#include "world/terrain.hpp"
#include "world/world_room.hpp"

namespace {

using Surgeon = o_boss_surgeon;
using Knight = o_boss_sir_fenwhistle;

// An arena of the fight's width: a floor at y 320, walls at both ends, the invisible intro
// floor under the centre and the pool. Bosses a test is done with leave without their
// destruction: a destroyed surgeon would pay out its hundred coins each time.
class SurgeonFight : public test::WorldRoom {
 protected:
  static constexpr double floor_y = 320;

  SurgeonFight() {
    solid(0, floor_y, room_width, 64);
    solid(0, 0, 32, floor_y);
    solid(room_width - 32, 0, 32, floor_y);
    auto& intro = make<o_fenwhistle_intro_collision>(432, floor_y, "Objects");
    intro.xscale = 6;
    pool = &make<o_boss_twin>(0, 0, "Enemies");
  }
  // Takes pixel sizes and turns them into scales by dividing by 16: the floor's height of 64
  // becomes yscale 4, a side wall's width of 32 becomes xscale 2.
  void solid(double x, double y, double w, double tall) {
    auto& s = make<o_solid>(x, y);
    s.xscale = w / 16;
    s.yscale = tall / 16;
  }
  // The player stays where it is put and never dies of the fight.
  o_player& keep_player(double x, double y = floor_y - 12) {
    o_player& p = player(x, y);
    // Both values are raised together, so that a refill to max_hp, as in the long Fenwhistle test,
    // keeps the player just as far from death.
    p.hp = p.max_hp = 1e9;
    return p;
  }
  // Enters the state directly, with the intro marked as finished. A test of the intro itself has
  // to clear finished_intro again before its first step.
  Surgeon& surgeon(double x, double y, int state) {
    auto& s = make<Surgeon>(x, y, "Enemies");
    s.state = state;
    s.finished_intro = true;
    return s;
  }
  // Steps until the condition holds; the frames it took, or -1 past the limit.
  template <typename F>
  int frames_until(F&& done, int limit) {
    // The step comes before the check, so a condition that already holds still costs one frame and
    // gives 1, never 0. Exact frame counts in the tests rest on this.
    for (int i = 1; i <= limit; ++i) {
      h.step();
      if (done()) return i;
    }
    return -1;
  }
  template <typename T>
  std::vector<T*> all() {
    // The pointers are a snapshot of the instances alive now. A later step may remove some of
    // them, so call this again after stepping, or keep ids instead.
    std::vector<T*> out;
    game.each<T>([&](T& t) { out.push_back(&t); });
    return out;
  }

  // Refers to an instance the game holds. A test that removes the pool must store the new one here
  // before it uses the pointer again.
  o_boss_twin* pool = nullptr;
};

// The hp values sit on both sides of two thirds: of 400 that is 266.67, so 266 switches and 267
// does not. In new game plus the pair 333 and 334 encloses 333.33, two thirds of 500. Low hp alone
// is not enough: at 266 the aimed shots and the wall carry on.
TEST_F(SurgeonFight, HalfTimeSwitchesOnlyInDepartureAndBlobsBelowTwoThirds) {
  struct Case {
    const char* name;
    int state;
    double pool_hp;
    bool new_game_plus;
    bool switches;
  } cases[] = {
      {"aimed shots at 266", Surgeon::state_shoot_delay, 266, false, false},
      {"wall at 266", Surgeon::state_shoot_wall, 266, false, false},
      {"departure at 266", Surgeon::state_invisible, 266, false, true},
      {"blobs at 266", Surgeon::state_shoot_bounce, 266, false, true},
      {"departure at 267", Surgeon::state_invisible, 267, false, false},
      {"new game plus at 333", Surgeon::state_invisible, 333, true, true},
      {"new game plus at 334", Surgeon::state_invisible, 334, true, false},
  };
  o_player& p = keep_player(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A pool of its own for each case: its scaling runs one frame after it is made.
    pool->remove_without_event();
    // Has to be set before the pool is made, because the pool's scaling during the two steps below
    // depends on it.
    game.global.new_game_plus = c.new_game_plus;
    pool = &make<o_boss_twin>(0, 0, "Enemies");
    h.step(2);
    Surgeon& s = surgeon(400, 200, c.state);
    s.xscale = 1;
    // Written after the scaling has run, so the hp stays exactly the case's number when the
    // surgeon checks it.
    pool->hp = c.pool_hp;
    pool->can_draw_health = true;
    // An earlier case that switched leaves the player immovable, which would make the check of a
    // case without a switch fail.
    p.state = o_player::state_idle;
    // A witness on the field: a switch out of the blobs clears enemy bullets, while a switch out
    // of the departure leaves this one alone. The id is kept because the bullet may be gone after
    // the step.
    const rt::InstanceId shot = make<o_enemy_knight_bullet>(600, 100, "Bullets").id();
    // Starts from 0 so that the 10 expected after a blob switch must have been written in this
    // frame.
    game.global.music_time_to_change = 0;
    h.step();
    EXPECT_EQ(s.state == Surgeon::state_intermission, c.switches);
    EXPECT_EQ(s.phase, c.switches ? 1 : 0);
    EXPECT_EQ(pool->can_draw_health, !c.switches);
    EXPECT_EQ(p.state == o_player::state_immovable, c.switches);
    const bool blob_switch = c.switches && c.state == Surgeon::state_shoot_bounce;
    EXPECT_EQ(game.find(shot) == nullptr, blob_switch);
    if (blob_switch) {
      EXPECT_EQ(game.global.music_to_play, rt::no_sound);
      EXPECT_DOUBLE_EQ(game.global.music_time_to_change, 10);
    }
    s.remove_without_event();
    game.each<o_bullet_enemy_parent>([](o_bullet_enemy_parent& b) { b.remove_without_event(); });
  }
}

// The sign of xscale carries the facing, and the surgeon leaves once xscale is exactly 0. Facing 1
// it takes 15 frames to get there; facing -1 the value goes from -1 to 0 in a single frame, so it
// leaves at once.
TEST_F(SurgeonFight, DepartureShrinksByFacingThenFliesAndGrowsInOnTheNineteenthFrame) {
  keep_player(100);
  struct Case {
    double facing;
    int frames_to_leave;
  } cases[] = {{-1, 1}, {1, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    Surgeon& s = surgeon(400, 200, Surgeon::state_invisible);
    s.xscale = c.facing;
    EXPECT_EQ(frames_until([&] { return s.state == Surgeon::state_change; }, 40), c.frames_to_leave);
    EXPECT_DOUBLE_EQ(s.speed(), 9);
    EXPECT_DOUBLE_EQ(s.xscale, 0);
    s.remove_without_event();
  }
  // Arrived: put on the target, it grows back in and starts the attack it picked.
  Surgeon& s = surgeon(400, 200, Surgeon::state_change);
  // With the target on its own position there is no flight left, and the count below covers
  // nothing but the growth.
  s.target_x = s.x;
  s.target_y = s.y;
  s.xscale = s.yscale = 0;
  // The growth ends at the facing, not at 1: xscale must finish at -1 while yscale finishes at 1.
  s.facing = -1;
  s.next_state = Surgeon::state_shoot_wall;
  EXPECT_EQ(frames_until([&] { return s.state != Surgeon::state_change; }, 40), 19);
  EXPECT_EQ(s.state, Surgeon::state_shoot_wall);
  EXPECT_DOUBLE_EQ(s.xscale, -1);
  EXPECT_DOUBLE_EQ(s.yscale, 1);
}

TEST_F(SurgeonFight, AimedShotsComeEveryFortyTwoFramesAndFlyAtThePlayerWhereItIsAtLaunch) {
  o_player& p = keep_player(700);
  Surgeon& s = surgeon(100, 208, Surgeon::state_shoot_delay);
  std::vector<int> made_at;
  // A shot lives for many frames, so ids already met are remembered and each shot is dated by the
  // frame in which its id first appears.
  std::set<rt::InstanceId> seen;
  rt::InstanceId first = rt::noone;
  int frame = 0;
  // The frame limit ends the loop if the state never changes; the final count of 342 would then
  // fail instead of the test hanging.
  while (s.state == Surgeon::state_shoot_delay && frame < 400) {
    h.step();
    ++frame;
    for (auto* shot : all<o_surgeon_bullet_delay>()) {
      if (!seen.insert(shot->id()).second) continue;
      made_at.push_back(frame);
      if (first == rt::noone) first = shot->id();
    }
    auto* shot = game.find_as<o_surgeon_bullet_delay>(first);
    // The first shot is made at frame 42 and hangs still until frame 85. The player moves at frame
    // 62, in between, so a shot that had fixed its aim when it was made would fly towards x 700
    // and fail.
    if (frame == 42 + 20) p.x = 300;  // moves before the first launch
    if (shot && frame == 42 + 42) {
      EXPECT_DOUBLE_EQ(shot->speed(), 0);
    }
    if (shot && frame == 42 + 43) {
      EXPECT_DOUBLE_EQ(shot->speed(), 2.5);
      // By the time the test looks, the launch frame has already moved the shot, so the aim is
      // worked out from its previous position.
      const double aim = point_direction(shot->xprevious, shot->yprevious, 300, p.y);
      // Compares angles by whole turns: a direction of 0 and an aim of 360 give 360, whose
      // remainder is 0. Adding 720 keeps the value positive whichever angle is larger.
      EXPECT_NEAR(std::fmod(shot->direction() - aim + 720, 360), 0, 1e-9);
    }
  }
  EXPECT_EQ(made_at, (std::vector<int>{42, 84, 126, 168, 210, 252, 294}));
  // The attack outlasts its seventh and last shot, made at frame 294, by 48 frames.
  EXPECT_EQ(frame, 342);
}

// Runs each attack four times from the same spot. The timing must match every time, while the
// wall's choice of rows is checked only as far as it is fixed.
TEST_F(SurgeonFight, WallsAndBlobsFireTheirVolleysAndEndOnTime) {
  keep_player(700);
  struct Case {
    int state;
    int shots;
    int ends_at;
  } cases[] = {{Surgeon::state_shoot_wall, 3, 210}, {Surgeon::state_shoot_bounce, 10, 368}};
  for (const Case& c : cases) {
    for (int round = 0; round < 4; ++round) {
      // Packs state and round into one number for the failure message; the last digit is the
      // round.
      SCOPED_TRACE(c.state * 10 + round);
      Surgeon& s = surgeon(480, 132, c.state);
      std::set<rt::InstanceId> seen;
      std::vector<int> made_at;
      std::vector<double> rows, sides;
      rt::InstanceId wall_shot = rt::noone;
      int frame = 0;
      while (s.state == c.state && frame < 500) {
        h.step();
        ++frame;
        game.each<o_bullet_enemy_parent>([&](o_bullet_enemy_parent& any) {
          // Walls and blobs are different bullet types, and SurgeonShot is what they have in
          // common. The cast picks them out of all enemy bullets and gives access to their
          // targets.
          auto* made = dynamic_cast<SurgeonShot*>(&any);
          if (!made || !seen.insert(made->id()).second) return;
          const SurgeonShot& shot = *made;
          made_at.push_back(frame);
          // Taking vsp off gives the surgeon's height before this frame's move, which is what the
          // rows are measured from. Without it the hovering would shift the offsets.
          rows.push_back(shot.target_y - (s.y - s.vsp));
          sides.push_back(shot.target_x - s.x);
          if (wall_shot == rt::noone) wall_shot = shot.id();
        });
        auto* big = game.find_as<o_surgeon_bullet_delay_big>(wall_shot);
        // A wall shot made at frame 18 rests for 60 frames: it still stands at frame 78 and moves
        // at 79.
        if (big && frame == 18 + 60) {
          EXPECT_DOUBLE_EQ(big->speed(), 0);
        }
        if (big && frame == 18 + 61) {
          EXPECT_DOUBLE_EQ(big->speed(), 3);
        }
      }
      EXPECT_EQ(frame, c.ends_at);
      // An assertion that stops the test, since the loop below indexes made_at and sides up to the
      // expected number of shots.
      ASSERT_EQ(static_cast<int>(made_at.size()), c.shots);
      if (c.state == Surgeon::state_shoot_wall) {
        EXPECT_EQ(made_at, std::vector<int>(3, 18));
        std::set<int> row_numbers;
        // Rows are 70 px apart and the first lies 25 px above the surgeon: an offset of -25 gives
        // row 0, and 185 gives (185 + 25) / 70 = row 3. The outer rows 0 and 3 are required, and
        // the third shot must take another row.
        for (double r : rows) row_numbers.insert(static_cast<int>(std::lround((r + 25) / 70)));
        EXPECT_EQ(row_numbers.size(), 3u);
        EXPECT_TRUE(row_numbers.count(0) && row_numbers.count(3));
      } else {
        for (int i = 0; i < c.shots; ++i) {
          // Blobs come at frames 32, 64 and so on up to 320; the attack then lasts 48 frames more,
          // to 368.
          EXPECT_EQ(made_at[static_cast<std::size_t>(i)], 32 * (i + 1));
          EXPECT_EQ(sides[static_cast<std::size_t>(i)] < 0, i % 2 == 0);  // the first to the left
        }
      }
      game.each<o_bullet_enemy_parent>([](o_bullet_enemy_parent& b) { b.remove_without_event(); });
      s.remove_without_event();
      h.step();
    }
  }
}

TEST_F(SurgeonFight, TheSecondHalfCutsTheSurgeonsFirstAttackAndFenwhistleDashesFirst) {
  keep_player(200);
  struct Case {
    int attack;
  } cases[] = {{Surgeon::state_shoot_wall}, {Surgeon::state_shoot_bounce}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    Surgeon& s = surgeon(300, 132, Surgeon::state_intermission);
    Knight& k = make<Knight>(480, floor_y - 24, "Enemies");
    // Stands in for the end of Fenwhistle's talk: the call itself starts the second phase and
    // shows the health bar, without a bubble having been paged through.
    fenwhistle_text_advance(k);
    EXPECT_TRUE(pool->second_phase);
    EXPECT_TRUE(pool->can_draw_health);
    s.state = c.attack;  // as if it had flown there at once
    std::set<rt::InstanceId> seen;
    // Both attacks end after 210 frames without a shot. For the blobs that is a real cut, as their
    // full attack takes 368.
    EXPECT_EQ(frames_until([&] { return s.state != c.attack; }, 400), 210);
    EXPECT_TRUE(all<o_surgeon_bullet_delay_big>().empty() && all<o_bullet_surgeon_bounce>().empty());
    EXPECT_EQ(k.state, Knight::state_idle);
    // The second wait goes on from frame 210, so the knight's first move falls on frame 222
    // counted from the talk's end. The surgeon has stopped 12 frames before.
    EXPECT_EQ(frames_until([&] { return k.state != Knight::state_idle; }, 400), 222 - 210);
    EXPECT_EQ(k.state, Knight::state_dash);
    s.remove_without_event();
    k.remove_without_event();
    game.each<o_bullet_enemy_parent>([](o_bullet_enemy_parent& b) { b.remove_without_event(); });
    h.step();
  }
}

TEST_F(SurgeonFight, FenwhistleNeverRepeatsAnAttackAndIdlesByTheOneThatEnded) {
  o_player& p = keep_player(200);
  Knight& k = make<Knight>(480, floor_y - 24, "Enemies");
  fenwhistle_text_advance(k);
  // An attack of -1 means none yet, which separates the opening wait from the later ones.
  int previous_attack = -1, attack = -1, idle_frames = 0, attacks = 0;
  for (int frame = 0; frame < 12000 && attacks < 12; ++frame) {
    h.step();
    p.hp = p.max_hp;
    if (k.state == Knight::state_idle) {
      ++idle_frames;
      continue;
    }
    // The jump dash passes through several states. They are folded into its first one, so that the
    // comparison with the previous attack sees a single attack.
    const int started = k.state == Knight::state_jump_dash || k.state == Knight::state_jump_dash_down
                            ? Knight::state_jump_dash_prepare
                            : k.state;
    // True just in the first frame after an idle stretch, because the count is cleared below.
    // Later frames of the same attack are passed over.
    if (idle_frames > 0) {
      previous_attack = attack;
      attack = started;
      ++attacks;
      SCOPED_TRACE(attacks);
      if (previous_attack == -1) {
        EXPECT_EQ(attack, Knight::state_dash);
        // The step that leaves idle is itself not counted as idle, so a start on frame 222 shows
        // 221 idle frames.
        EXPECT_EQ(idle_frames, 222 - 1);
      } else {
        EXPECT_NE(attack, previous_attack);
        // The wait depends on the attack that has just ended, not on the one now starting: 150
        // frames after a dash, 126 after a jump, 138 after a jump dash.
        const int expected = previous_attack == Knight::state_dash ? 150
                             : previous_attack == Knight::state_jump ? 126
                                                                     : 138;
        EXPECT_EQ(idle_frames, expected);
      }
      idle_frames = 0;
    }
  }
  // The checks above run only when an attack starts. This one keeps the test from passing if the
  // knight hardly attacked at all.
  EXPECT_GE(attacks, 6);
}

// Asks for the surgeon's next attack many times while the knight is in its jump. Both other
// attacks have to turn up, and the wall must not.
TEST_F(SurgeonFight, NoWallWhileFenwhistleHops) {
  keep_player(200);
  Knight& k = make<Knight>(480, 100, "Enemies");
  k.state_array.assign(8, "");
  k.state = Knight::state_jump;
  std::set<int> picked;
  for (int i = 0; i < 60; ++i) {
    Surgeon& s = surgeon(400, 200, Surgeon::state_invisible);
    // Facing -1 makes the departure last one frame, so the next attack is already picked after a
    // single step.
    s.xscale = -1;
    h.step();
    picked.insert(s.next_state);
    s.remove_without_event();
  }
  EXPECT_EQ(picked, (std::set<int>{Surgeon::state_shoot_delay, Surgeon::state_shoot_bounce}));
}

TEST_F(SurgeonFight, BulletHitsCostThePoolAndPlayEachBossesHurtSound) {
  keep_player(100);
  struct Case {
    bool knight;
    const char* sound_prefix;
  } cases[] = {{false, "a_surgeon_hurt"}, {true, "a_sir_fenwhistle_hurt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound_prefix);
    // The two branches make different types, so each is cast to the common base for the reference
    // to bind to either.
    o_boss_parent& b = c.knight ? static_cast<o_boss_parent&>(make<Knight>(500, 200, "Enemies"))
                                : static_cast<o_boss_parent&>(surgeon(500, 200, Surgeon::state_intermission));
    b.state_array.assign(8, "");
    b.xscale = b.yscale = 1;
    pool->hp = 400;
    const double own = b.hp;
    // Sounds started so far, including those of the previous case; the count below begins after
    // them.
    const std::size_t before = game.audio.started().size();
    still_bullet(500, 200, 3, 0);
    h.step();
    EXPECT_DOUBLE_EQ(pool->hp, 397);
    EXPECT_DOUBLE_EQ(b.hp, own);
    int hurt = 0;
    for (std::size_t i = before; i < game.audio.started().size(); ++i) {
      // rfind with position 0 matches only at the start of the name, so the test accepts any sound
      // whose name begins with the prefix.
      hurt += game.audio.started()[i].name.rfind(c.sound_prefix, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(hurt, 1);
    b.remove_without_event();
    h.step();
  }
}

// Emptying the pool kills both bosses in the same step, whatever their own hp. The test then
// follows the two deaths side by side up to the frame in which the bosses vanish.
TEST_F(SurgeonFight, BothDieTogetherAndOnlyFenwhistleLeavesTheGun) {
  o_player& p = keep_player(200);
  Surgeon& s = surgeon(300, 200, Surgeon::state_intermission);
  Knight& k = make<Knight>(600, floor_y - 24, "Enemies");
  fenwhistle_text_advance(k);
  pool->hp = 0;
  h.step();
  EXPECT_EQ(s.state, Surgeon::state_dying);
  EXPECT_EQ(k.state, Knight::state_dying);
  EXPECT_EQ(p.state, o_player::state_immovable);
  const rt::InstanceId sid = s.id(), kid = k.id(), pool_id = pool->id();
  int ticks = 0, frame = 0, surgeon_gone = -1, knight_gone = -1;
  // Runs on across the frames, so that each started sound is looked at once.
  std::size_t sounds = game.audio.started().size();
  while ((surgeon_gone < 0 || knight_gone < 0) && frame < 1200) {
    h.step();
    ++frame;
    for (; sounds < game.audio.started().size(); ++sounds) ticks += game.audio.started()[sounds].name == "a_enemy_death_bg";
    if (ticks > 0) {
      // The pool must be gone by the time the first death tick has sounded, while the bosses
      // themselves are still dying.
      EXPECT_EQ(game.find(pool_id), nullptr);
    }
    if (surgeon_gone < 0 && !game.find(sid)) surgeon_gone = frame;
    if (knight_gone < 0 && !game.find(kid)) knight_gone = frame;
  }
  // Each boss gives 14 ticks, 28 for the pair.
  EXPECT_EQ(ticks, 2 * 14);
  EXPECT_EQ(surgeon_gone, knight_gone);
  EXPECT_EQ(p.state, o_player::state_walk);
  const auto pickups = all<o_gun_pickup>();
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_EQ(pickups[0]->my_gun, 2);
  EXPECT_DOUBLE_EQ(pickups[0]->target_level, 3);
  EXPECT_DOUBLE_EQ(pickups[0]->x, room_width / 2);
  EXPECT_FALSE(all<o_coin_sm>().empty());
}

TEST_F(SurgeonFight, FenwhistlesOwnEndDropsNoCoinsAndNoCorpse) {
  keep_player(200);
  Knight& k = make<Knight>(600, floor_y - 24, "Enemies");
  // Destroyed directly, without the shared death: whatever appears now comes from the knight's own
  // destruction, which is the gun and nothing else.
  k.destroy();
  EXPECT_TRUE(all<o_coin_sm>().empty() && all<o_coin_md>().empty() && all<o_coin_big>().empty());
  EXPECT_TRUE(all<o_enemy_dead_corpse>().empty());
  ASSERT_EQ(all<o_gun_pickup>().size(), 1u);
  EXPECT_DOUBLE_EQ(all<o_gun_pickup>()[0]->frame, 1);
}

// Plays the first meeting with both talks, then enters the room again within the same run, where
// neither talk may return.
TEST_F(SurgeonFight, TheIntroTalksOnceAndARetrySkipsBothTalks) {
  o_player& p = keep_player(200);
  Surgeon& s = surgeon(room_width / 2 + 48, -250, Surgeon::state_intro);
  s.finished_intro = false;
  EXPECT_GT(frames_until([&] { return !all<o_textbox_bubble>().empty(); }, 400), 0);
  EXPECT_GE(s.y, 208 - 2);
  EXPECT_EQ(all<o_textbox_bubble>()[0]->my_text.size(), 4u);
  all<o_textbox_bubble>()[0]->destroy();
  // The bubble is destroyed and the advance called by hand, in place of reading all the pages.
  surgeon_advance_intro(s);
  h.step();
  EXPECT_EQ(s.state, Surgeon::state_invisible);
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_TRUE(pool->can_draw_health);
  const std::string key = s.key;
  s.remove_without_event();

  // Fenwhistle lands and talks; its last page starts the second half.
  Knight& k = make<Knight>(room_width / 2, -64, "Enemies");
  EXPECT_GT(frames_until([&] { return !all<o_textbox_bubble>().empty(); }, 200), 0);
  EXPECT_EQ(all<o_textbox_bubble>()[0]->my_text.size(), 5u);
  EXPECT_DOUBLE_EQ(k.box().bottom, floor_y);
  all<o_textbox_bubble>()[0]->destroy();
  fenwhistle_text_advance(k);
  k.remove_without_event();
  h.step();

  // The retry: the room anew, both done flags kept for the run.
  enter("rm_test");
  // Entering the room replaced its contents, so the fixture's pool must not be used from here on;
  // this twin takes its place.
  auto& twin = make<o_boss_twin>(0, 0, "Enemies");
  solid(0, floor_y, room_width, 64);
  make<o_fenwhistle_intro_collision>(432, floor_y, "Objects").xscale = 6;
  keep_player(200);
  // Made without the surgeon() helper, which would set finished_intro itself and hide whether the
  // flag kept from the first meeting works.
  Surgeon& again = make<Surgeon>(room_width / 2 + 48, -250, "Enemies");
  h.step();
  EXPECT_EQ(again.state, Surgeon::state_invisible);
  EXPECT_DOUBLE_EQ(twin.hp, 400);
  again.state = Surgeon::state_intermission;
  Knight* knight = nullptr;
  // The surgeon's intermission brings the knight in, so first() finds nothing for some frames. The
  // assignment inside the condition keeps the pointer from being read while it is null.
  EXPECT_GT(frames_until([&] { return (knight = game.first<Knight>()) && knight->state == Knight::state_idle; }, 200),
            0);
  EXPECT_TRUE(all<o_textbox_bubble>().empty());
  EXPECT_TRUE(twin.second_phase);
}

}  // namespace
