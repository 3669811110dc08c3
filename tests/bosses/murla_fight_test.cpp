/*
 * Plays Murla's fight one frame at a time in a bare room with a floor and two walls, and checks
 * each state from waking to death. Most tests don't play up to the state they need: they write the
 * state, sprite or hp straight into the boss, and the next step makes the transition under test.
 * Sounds serve as evidence too, counted by name to tell bounces, screams and death ticks apart.
 * Loops that wait for a state have a frame cap, so a boss that gets stuck fails an expectation
 * instead of hanging the run.
 */
#include "bosses/murla_fight.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "world/coins.hpp"
#include "world/locks.hpp"
#include "world/terrain.hpp"
#include "world/world_room.hpp"

namespace {

using Murla = o_boss_slow_murla;

// A floor at y 400 between two walls, Murla lying on it in the middle.
class MurlaFight : public test::WorldRoom {
 protected:
  static constexpr double floor_y = 400;
  static constexpr double left_wall = 160, right_wall = 784;  // their inner faces

  // Solids scale in units of 16 px, so a wall reaching down to the floor at 400 has a yscale of
  // 25. The left one is placed a unit further left, at 144, to put its right face on 160.
  MurlaFight() {
    make<o_solid>(0, floor_y).xscale = room_width / 16;
    auto& left = make<o_solid>(left_wall - 16, 0);
    left.yscale = floor_y / 16;
    auto& right = make<o_solid>(right_wall, 0);
    right.yscale = floor_y / 16;
  }
  Murla& murla(double x = 480) {
    Murla& m = make<Murla>(x, floor_y - 20, "Enemies");
    return m;
  }
  // Puts it into a state with its sprite's animation at its last step.
  void enter_state(Murla& m, int state, rt::SpriteId sprite) {
    // With one animation step left, a single h.step() finishes the sprite and triggers whatever
    // the state does at its animation's end. Tests rely on this to get from a prepare state into
    // the charge or the roll in one frame.
    m.sprite = sprite;
    const rt::Sprite* s = game.sprites.get(sprite);
    m.frame = s->frames - s->speed;
    m.frame_speed = 1;
    m.state = state;
  }
};

TEST_F(MurlaFight, ItWakesOnlyForAPlayerOrAShotCloseEnoughAndBringsTheLocksBack) {
  struct Case {
    const char* name;
    double player_gap;  // from its box to the player's
    double shot_gap;    // from its box to a shot's, or none
    bool wakes;
  } cases[] = {
      {"player 199 px away", 199, -1, true},
      {"player 200 px away", 200, -1, false},
      {"shot 9 px away", 400, 9, true},
      {"shot 11 px away", 400, 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& lock = make<o_door_locked_enemy>(200, 300);
    lock.enemies_needed = 1;
    Murla& m = murla();
    const double start_y = m.y;
    o_player& p = player(0, m.y);
    // Shifts the player by the difference between box edges, so the gap is exact whatever the
    // sprites' origins. In the shot cases this gap is 400, twice the waking distance, so only the
    // shot can wake the boss.
    p.x += m.box().right + c.player_gap - p.box().left;
    std::vector<rt::InstanceId> gone = {lock.id(), m.id(), p.id()};
    if (c.shot_gap >= 0) {
      auto& shot = still_bullet(0, m.y, 1);
      shot.x += m.box().left - c.shot_gap - shot.box().right;
      gone.push_back(shot.id());
    }
    h.step();
    EXPECT_EQ(m.state, c.wakes ? Murla::state_intro : Murla::state_idle);
    EXPECT_DOUBLE_EQ(m.y, c.wakes ? start_y - 14 : start_y);
    // The lock is made at 200, and the same single step leaves it parked unless Murla woke during
    // it.
    EXPECT_DOUBLE_EQ(lock.x, c.wakes ? 200 : o_door_locked_enemy::parked_x);
    if (c.wakes) {
      EXPECT_EQ(m.sprite, m.hide_sprite);
      EXPECT_LT(m.frame_speed, 0);  // the curl played backward
      EXPECT_GT(m.xscale, 0);       // turned toward the player on its right
    }
    // Each case needs a room without the last one's boss, player, lock and shot. The lookup by id
    // skips any that the step already removed.
    for (rt::InstanceId id : gone) {
      if (rt::Instance* in = game.find(id)) in->remove_without_event();
    }
  }
}

// The intro: the curl unwinds, the scream comes once, and a turn of charge or roll follows.
TEST_F(MurlaFight, TheIntroScreamsOnceAndThenPicksATurn) {
  Murla& m = murla();
  player(300, 388);
  h.step();
  ASSERT_EQ(m.state, Murla::state_intro);
  for (int i = 0; i < 200 && m.state == Murla::state_intro; ++i) h.step();
  EXPECT_EQ(started("a_pellow_scream"), 1);
  EXPECT_TRUE(m.state == Murla::state_charge_prepare || m.state == Murla::state_jump_prepare);
}

TEST_F(MurlaFight, TheChargeRunsAtFourAndAHalfPixelsUntilAWallAndSlidesBack) {
  struct Case {
    const char* name;
    double side;
  } cases[] = {{"to the right", 1}, {"to the left", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int thuds = started("a_hunter_fall");
    Murla& m = murla();
    // At 880 or 80 the player stands beyond the wall faces at 784 and 160, so the charge reaches a
    // wall first.
    player(m.x + 400 * c.side, 388).visible = false;
    m.xscale = c.side;
    enter_state(m, Murla::state_charge_prepare, m.prepare_sprite);
    h.step();
    ASSERT_EQ(m.state, Murla::state_charge);
    EXPECT_DOUBLE_EQ(m.hspeed(), 4.5 * c.side);
    int frames = 0;
    double before = m.x;
    while (m.state == Murla::state_charge && frames < 400) {
      // Taken before every step, so after the loop it holds the position from which the last
      // charge frame probed the wall.
      before = m.x;
      h.step();
      ++frames;
      if (m.state == Murla::state_charge) {
        EXPECT_DOUBLE_EQ(m.x - before, 4.5 * c.side);
      }
    }
    ASSERT_EQ(m.state, Murla::state_charge_back);
    // Its probe, half its width and one step ahead, met the wall in the last frame only.
    const double probe = before + (24 + 4.5) * c.side;
    const double wall = c.side > 0 ? right_wall : left_wall;
    // The right face at 784 counts as wall and the left one at 160 does not, hence >= on one side
    // and < on the other. Charging right from 759, the probe is at 787.5, past 784, while one step
    // earlier it was at 783, still short.
    EXPECT_TRUE(c.side > 0 ? probe >= wall : probe < wall);
    EXPECT_TRUE(c.side > 0 ? probe - 4.5 < wall : probe + 4.5 >= wall);
    EXPECT_DOUBLE_EQ(m.hspeed(), -4.5 * c.side);
    EXPECT_EQ(started("a_hunter_fall") - thuds, 1);
    for (int i = 0; i < 100 && m.state == Murla::state_charge_back; ++i) h.step();
    EXPECT_TRUE(m.state == Murla::state_charge_prepare || m.state == Murla::state_jump_prepare);
    EXPECT_GT(std::abs(wall - m.x), 30);  // slid back off the wall
    m.remove_without_event();
    game.first<o_player>()->remove_without_event();
  }
}

TEST_F(MurlaFight, ItsHpGoneMidChargeStopsItAtOnceAndTheLocksWaitForTheDestruction) {
  auto& lock = make<o_door_locked_enemy>(200, 300);
  lock.enemies_needed = 1;
  Murla& m = murla();
  player(700, 388).visible = false;
  m.xscale = 1;
  enter_state(m, Murla::state_charge_prepare, m.prepare_sprite);
  // Forcing the state skips the waking that brings the locks in, so the test does it by hand.
  lock.bring_in();
  h.step(5);
  ASSERT_EQ(m.state, Murla::state_charge);
  m.hp = 0;
  const double x = m.x;
  h.step();
  EXPECT_EQ(m.state, Murla::state_dead);
  EXPECT_DOUBLE_EQ(m.x, x);
  EXPECT_DOUBLE_EQ(m.hspeed(), 0);
  EXPECT_TRUE(game.find(lock.id()));
}

// Floor bounces count toward the roll's end, wall bounces do not.
TEST_F(MurlaFight, ARollOfTwoJumpsEndsAtTheSecondFloorBounce) {
  Murla& m = make<Murla>(left_wall + 30, floor_y - 20, "Enemies");
  player(left_wall + 60, 388).visible = false;
  enter_state(m, Murla::state_jump_prepare, m.hide_sprite);
  h.step();
  ASSERT_EQ(m.state, Murla::state_jump);
  // Set after the step into the roll, so these values hold whatever the transition chose.
  m.max_jumps = 2;
  m.set_hspeed(-3);  // at the wall from the first frames
  int walls = 0, sounds_at_end = 0;
  double last_h = m.hspeed();
  for (int i = 0; i < 600 && m.state == Murla::state_jump; ++i) {
    h.step();
    // A change of direction while still rolling is a wall bounce. Floor and wall bounces play the
    // same sound, so the sounds less the walls leave the floor bounces: 5 sounds with 3 turns make
    // 2.
    if (m.state == Murla::state_jump && sign(m.hspeed()) != sign(last_h)) ++walls;
    last_h = m.hspeed();
    sounds_at_end = started("a_hunter_fall");
  }
  ASSERT_EQ(m.state, Murla::state_jump_back);
  EXPECT_GE(walls, 1);
  EXPECT_EQ(sounds_at_end - walls, 2);
  EXPECT_DOUBLE_EQ(m.jumps, 0);
  EXPECT_DOUBLE_EQ(m.gravity, 0);
  EXPECT_TRUE(game.any_covers<o_solid>(rt::Point{m.x, m.box().bottom}));  // back on the floor
}

TEST_F(MurlaFight, ItsDeathRunTicks23TimesTo200AndFreesThePlayerWithTheMusicLeftAlone) {
  Murla& m = murla();
  o_player& p = player(300, 388, o_player::state_idle);
  const rt::SoundId track = game.audio.find("a_music_cave");
  game.global.music_to_play = track;
  game.global.ui_off = false;
  m.state = Murla::state_charge;
  m.hp = 0;
  const rt::InstanceId id = m.id();
  std::vector<double> pitches;
  int frames = 0;
  for (; frames < 400 && game.find(id); ++frames) {
    const std::size_t before = game.audio.started().size();
    h.step();
    // Looks only at sounds started in this step, which keeps the pitches in playing order.
    for (std::size_t s = before; s < game.audio.started().size(); ++s) {
      if (game.audio.started()[s].name == "a_enemy_death_bg") pitches.push_back(game.audio.started()[s].pitch);
    }
  }
  EXPECT_EQ(frames, 200);
  ASSERT_EQ(pitches.size(), 23u);
  // The pitch climbs with the death's frame count as 0.5 + count / 400: 0.605 at 42 for the first
  // tick, 1.0 at 200 for the last.
  EXPECT_DOUBLE_EQ(pitches.front(), 0.5 + 42.0 / 400);
  EXPECT_DOUBLE_EQ(pitches.back(), 1.0);
  EXPECT_EQ(p.state, o_player::state_walk);
  EXPECT_EQ(game.global.music_to_play, track);
  EXPECT_FALSE(game.global.ui_off);
  EXPECT_TRUE(game.exists<o_coin_parent>());
}

TEST_F(MurlaFight, ItsTouchHurtsEvenWhileItLiesHidden) {
  Murla& m = murla();
  o_player& p = player(m.x, m.y);
  const double hp = p.hp;
  h.step();
  EXPECT_EQ(m.state, Murla::state_intro);
  EXPECT_LT(p.hp, hp);
}

// Without ground under it, its drop stops once it has left the room instead of running on.
TEST_F(MurlaFight, ADropWithNoFloorEndsBelowTheRoom) {
  game.each<o_solid>([](o_solid& s) { s.remove_without_event(); });
  Murla& m = murla();
  player(100, 100).visible = false;
  enter_state(m, Murla::state_charge_prepare, m.prepare_sprite);
  h.step();
  // One step covers the whole drop from y 380, and the one-pixel range shows that it stops as soon
  // as the box's top has passed the room's lower edge.
  EXPECT_GE(m.box().top, room_height);
  EXPECT_LT(m.box().top, room_height + 1);
}

}  // namespace
