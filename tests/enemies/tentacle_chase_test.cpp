/*
 * Runs the tentacle chase and its allied counterpart in a long flat room and checks movement,
 * spawning and removal by frame counts. The hostile side goes from a spawner that makes sliding
 * tentacles at the view's edge to an end object that clears the spawners, stops the music and
 * sends a creature upwards. The allied side has its own spawner, which aims at an enemy near the
 * player, and a final sweep that clears the way. In most tests the player's states are blanked
 * after the start, so that the positions set by hand hold.
 */
#include "enemies/tentacle_chase.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "../player/gun_room.hpp"
#include "bosses/skelvin/skelvin_tentacles.hpp"
#include "core/music_triggers.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/player.hpp"
#include "world/locks.hpp"

namespace {

using test::FlatRoom;
using test::stand_y;

// The chase room: long, with a floor all along it.
struct ChaseRoom : FlatRoom {
  ChaseRoom() {
    room.name = "rm_lvl2_chase_test";
    room.width = 8000;
    lay("o_solid", 640, test::floor_y, 460, 2);
  }
};

TEST(HazardTentacle, SlidesLeftToItsStopThenLeavesStraightAwayAndGoes) {
  // The leaving time is distance over speed. From below, y runs from 200 to 1060 at 4 px a frame,
  // 215 frames; from above it runs from 200 to -500, 175 frames.
  struct Case {
    const char* name;
    double angle;
    double leave_step;  // per frame once stopped
    int frames_to_go;   // from the stop to its removal, about
  } cases[] = {
      {"from below", 0, 4, (360 + 700 - 200) / 4},
      {"from above", 180, -4, (200 + 500) / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChaseRoom r;
    r.start(300, stand_y);
    auto& tentacle = r.game.create<o_skelvin_quiblet_chapadlo_move_side>(560, 200, "Enemies");
    tentacle.angle = c.angle;
    tentacle.target_x = 500;
    int frames = 0;
    // The 60 px to the stop take 30 to 60 frames at 1 to 2 px each, so the limit of 100 is reached
    // only if the tentacle stalls.
    while (tentacle.x > 500 && frames < 100) {
      const double before = tentacle.x;
      r.step();
      ++frames;
      EXPECT_GE(before - tentacle.x, 1);
      EXPECT_LE(before - tentacle.x, 2);
      EXPECT_DOUBLE_EQ(tentacle.y, 200);
    }
    const double stop_x = tentacle.x;
    r.step();
    EXPECT_DOUBLE_EQ(tentacle.y, 200 + c.leave_step);
    EXPECT_DOUBLE_EQ(tentacle.x, stop_x);
    const rt::InstanceId id = tentacle.id();
    // One leaving step was already taken above, so this ends one frame short of the computed time,
    // and the three steps after it reach two frames past it.
    r.step(c.frames_to_go - 2);
    EXPECT_NE(r.game.find(id), nullptr);
    r.step(3);
    EXPECT_EQ(r.game.find(id), nullptr);
  }
}

TEST(TentacleChase, TentaclesComeAtTheViewsEdgeOnlyPastTheMarkAndTheTimerAlwaysReArms) {
  struct Case {
    const char* name;
    double player_x;
    bool tentacle;
  } cases[] = {
      {"left of the mark", 900, false},
      {"past the mark", 1100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChaseRoom r;
    o_player& player = r.start(c.player_x, stand_y);
    player.state_array.fill("");  // it stays where the test puts it
    auto& spawner = r.game.create<o_skelvin_quiblet_chapadlo_spawner>(3000, 200, "Instances");
    spawner.y_down = 400;
    spawner.y_up = 40;
    spawner.target_x = 1234;
    EXPECT_EQ(spawner.timer[o_skelvin_quiblet_chapadlo_spawner::timer_spawn], 15);
    r.step(14);
    // Read after 14 frames, just before the fifteenth brings the tentacle, because its starting
    // point is measured from the view's edge at that moment.
    const double view_right = r.game.view.x + r.game.view.width;
    r.step();
    auto* tentacle = r.game.first<o_skelvin_quiblet_chapadlo_move_side>();
    EXPECT_EQ(tentacle != nullptr, c.tentacle);
    if (tentacle) {
      EXPECT_EQ(tentacle->layer(), "Enemies");
      EXPECT_DOUBLE_EQ(tentacle->xstart, view_right + 32);
      EXPECT_DOUBLE_EQ(tentacle->target_x, 1234);
      // Either side is accepted. An angle of 180 means it hangs from above, starting between -16
      // and 48 around y_up; otherwise it rises from 380 to 420 around y_down.
      if (tentacle->angle == 180) {
        EXPECT_GE(tentacle->y, 40 - 56);
        EXPECT_LE(tentacle->y, 40 + 8);
      } else {
        EXPECT_GE(tentacle->y, 400 * 0.95);
        EXPECT_LE(tentacle->y, 400 * 1.05);
      }
    }
    // The wait grows with the gap to the spawner: 0.75 s to 3.5 s at most over the room, each
    // end shortened by its own random factor.
    const double gap = std::hypot(player.x - spawner.x, player.y - spawner.y);
    // Both bounds are straight lines over gaps from 1 to 6800 px. A gap of 1901 px gives at most
    // 60 * (0.75 + 1900 * 2.75 / 6799), about 91 frames, and at least about 64 with both ends
    // shortened to 0.7. The wait is checked in both cases, since the timer must re-arm even when
    // no tentacle was made.
    const double longest = 60 * (0.75 + (gap - 1) * (3.5 - 0.75) / 6799);
    const double shortest = 60 * (0.75 * 0.7 + (gap - 1) * (3.5 * 0.7 - 0.75 * 0.7) / 6799);
    const double wait = spawner.timer[o_skelvin_quiblet_chapadlo_spawner::timer_spawn];
    EXPECT_GE(wait, shortest - 1);
    EXPECT_LE(wait, longest + 1);
  }
}

TEST(TentacleChase, EnteringFromTheFarEndLeavesNoSpawner) {
  ChaseRoom r;
  o_player& player = r.start(6900, stand_y);
  player.state_array.fill("");
  // Only the id is kept, as the spawner is removed in the first step and a reference to it would
  // dangle.
  const rt::InstanceId id = r.game.create<o_skelvin_quiblet_chapadlo_spawner>(3000, 200, "Instances").id();
  r.step();
  EXPECT_EQ(r.game.find(id), nullptr);
}

TEST(TentacleChase, TheEndRemovesTheSpawnersStopsTheMusicAndTheCreatureRisesAway) {
  ChaseRoom r;
  o_player& player = r.start(300, stand_y);
  player.state_array.fill("");
  r.game.create<o_skelvin_quiblet_chapadlo_spawner>(3000, 200, "Instances");
  r.game.create<o_music_change_skelvin_chase>(-1000, -1000, "Instances");
  auto& end = r.game.create<o_skelvin_quiblet_creator>(2000, stand_y - 32, "Instances");
  end.xx = 2200;
  end.yy = 500;
  const rt::SoundId chase = r.game.audio.find("a_music_beach_skelvin_chase");
  r.game.audio.play(chase, 20, true);
  r.step(3);
  // If the music had already ended here, its silence after the end is reached would prove nothing.
  ASSERT_TRUE(r.game.audio.sound_playing(chase));

  player.x = 2010;
  r.step();
  EXPECT_EQ(r.game.first<o_skelvin_quiblet_creator>(), nullptr);
  EXPECT_EQ(r.game.first<o_skelvin_quiblet_chapadlo_spawner>(), nullptr);
  auto* creature = r.game.first<o_enemy_skelvin_quiblet_move>();
  ASSERT_NE(creature, nullptr);
  EXPECT_EQ(creature->layer(), "Enemies");
  EXPECT_DOUBLE_EQ(creature->xstart, 2200);
  EXPECT_EQ(test::plays_of(r.game, "a_skelvin_quiblet_attack"), 1);
  // The music is checked one frame after the creature appears, not in the same frame.
  r.step();
  EXPECT_FALSE(r.game.audio.sound_playing(chase));
  const double y = creature->y;
  r.step();
  EXPECT_DOUBLE_EQ(creature->y, y - 6);
  const rt::InstanceId id = creature->id();
  // The creature goes once it has risen 192 px above the top of the room. From y 494, for example,
  // that is 686 px at 6 px a frame, 114 whole frames, plus two to spare.
  r.step(static_cast<int>((y + 2 * 96) / 6) + 2);
  EXPECT_EQ(r.game.find(id), nullptr);
}

TEST(TentacleAlly, TheSpawnerReachesForTheEnemyNearestThePlayerFromBelowOrAbove) {
  // The tentacle's goal lies 48 px beyond the enemy on the side it comes from: an enemy at 400 is
  // reached from below with the goal at 448, one at 200 from above with the goal at 152.
  struct Case {
    const char* name;
    double player_x;
    double enemy_y;  // NAN: no enemy
    bool made;
    double start_y, angle, target_y;
  } cases[] = {
      {"a low enemy: from below", 1100, 400, true, 900, 0, 400 + 48},
      {"a high enemy: from above", 1100, 200, true, -100, 180, 200 - 48},
      {"no enemy", 1100, NAN, false, 0, 0, 0},
      {"player left of the mark", 900, 200, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChaseRoom r;
    o_player& player = r.start(c.player_x, stand_y);
    player.state_array.fill("");
    if (!std::isnan(c.enemy_y)) {
      // Made first on purpose: a spawner that took the first enemy found instead of the nearest
      // would fail the check on x below.
      r.game.create<o_enemy_test_dummy>(c.player_x + 900, c.enemy_y, "Enemies");  // farther
      r.game.create<o_enemy_test_dummy>(c.player_x + 100, c.enemy_y, "Enemies");
    }
    auto& spawner = r.game.create<o_skelvin_quiblet_chapadlo_spawner_final>(0, 0, "Instances");
    spawner.y_down = 900;
    spawner.y_up = -100;
    // Calling the timer's handler directly steps no frame, so the tentacle is seen exactly where
    // it was made. The timer re-arms to 84 even when nothing is made.
    spawner.on_timer(o_skelvin_quiblet_chapadlo_spawner_final::timer_spawn);
    EXPECT_EQ(spawner.timer[o_skelvin_quiblet_chapadlo_spawner_final::timer_spawn], 84);
    auto* tentacle = r.game.first<o_skelvin_quiblet_chapadlo_final>();
    ASSERT_EQ(tentacle != nullptr, c.made);
    if (!tentacle) continue;
    EXPECT_EQ(r.game.count<o_skelvin_quiblet_chapadlo_final>(), 1);
    EXPECT_DOUBLE_EQ(tentacle->x, c.player_x + 100);
    EXPECT_DOUBLE_EQ(tentacle->y, c.start_y);
    EXPECT_DOUBLE_EQ(tentacle->angle, c.angle);
    EXPECT_DOUBLE_EQ(tentacle->target_y, c.target_y);
  }
}

TEST(TentacleAlly, ATentacleWearsItsEnemyDownEveryFrameWithoutStackingTheHurtSound) {
  ChaseRoom r;
  o_player& player = r.start(300, stand_y);
  player.state_array.fill("");
  auto& enemy = r.game.create<o_enemy_test_dummy>(1000, 200, "Enemies");
  // Enough HP to outlive the test: 20 frames at 0.5 each take only 10.
  enemy.max_hp = enemy.hp = 100;
  // Its base where the spawner aims it, its reaching half over the enemy as it quivers.
  auto& tentacle = r.game.create<o_skelvin_quiblet_chapadlo_final>(1000, 260, "Enemies");
  tentacle.target_y = 200 + 48;
  const std::size_t from = r.game.audio.started().size();
  r.step(20);
  EXPECT_NEAR(enemy.hp, 100 - 20 * 0.5, 1e-9);
  EXPECT_FALSE(tentacle.destroyed());
  int hurts = 0;
  for (const char* s : {"a_enemy_hurt", "a_enemy_hurt1", "a_enemy_hurt2"}) hurts += test::plays_of(r.game, s, from);
  // Harm lands in all 20 frames, so fewer than 20 plays over the three variants shows that the
  // sound is held back while the damage is not.
  EXPECT_GE(hurts, 1);
  EXPECT_LT(hurts, 20);
  // After 3 s it withdraws: from below it sinks 5 px a frame, and goes far below the room.
  enemy.destroy();
  // With the 20 frames above this makes 180, the tentacle's full 3 s.
  r.step(160);
  EXPECT_TRUE(tentacle.destroy);
  const double y = tentacle.y;
  r.step();
  EXPECT_DOUBLE_EQ(tentacle.y, y + 5);
  const rt::InstanceId id = tentacle.id();
  // It is removed beyond y 1060; from y 260, for example, that would be 800 px or 160 frames, with
  // two frames to spare.
  r.step(static_cast<int>((360 + 700 - tentacle.y) / 5) + 2);
  EXPECT_EQ(r.game.find(id), nullptr);
}

TEST(TentacleAlly, TheSweepRemovesTheAlliedSpawnerEnemiesAndEveryLockInItsWay) {
  ChaseRoom r;
  // Narrowed before the start to shorten the sweep's way across, since it leaves 192 px past the
  // right edge.
  r.room.width = 1600;
  r.lay("o_door_locked", 600, 352, 2, 4);
  r.lay("o_door_locked_hidden", 800, 352, 2, 4);
  r.lay("o_door_locked_enemy", 1000, 352, 2, 4);
  r.place("o_door_locked_button", 1500, 100);  // lit: the switch lock stands
  o_player& player = r.start(100, stand_y);
  player.state_array.fill("");
  r.game.each<o_door_locked_enemy>([](o_door_locked_enemy& lock) {
    lock.bring_in();
    lock.enemies_needed = 1;  // it waits for a kill
  });
  r.game.create<o_skelvin_quiblet_chapadlo_spawner_final>(0, 0, "Instances");
  r.game.create<o_enemy_test_dummy>(1200, 384, "Enemies");
  r.step();
  EXPECT_EQ(r.game.count<o_door_locked_hidden>(), 1);
  EXPECT_EQ(r.game.count<o_door_locked_enemy>(), 1);
  // The count takes in derived kinds, so the plain, hidden and enemy locks make three. All must
  // stand before the sweep, or their absence afterwards would say nothing about it.
  ASSERT_EQ(r.game.count<o_door_locked>(), 3);

  auto& sweep = r.game.create<o_skelvin_quiblet_final>(200, 384, "Enemies");
  // The spawner goes as the sweep is created, before any step.
  EXPECT_EQ(r.game.first<o_skelvin_quiblet_chapadlo_spawner_final>(), nullptr);
  EXPECT_DOUBLE_EQ(sweep.angle, 270);
  const rt::InstanceId id = sweep.id();
  r.step();
  EXPECT_DOUBLE_EQ(sweep.x, 206);
  // From 206 at 6 px a frame these 263 steps reach 1784, still short of 1792; two more reach 1796
  // and the sweep is gone.
  r.step((1600 + 2 * 96 - 206) / 6 - 1);
  EXPECT_NE(r.game.find(id), nullptr);
  EXPECT_EQ(r.game.count<o_door_locked>(), 0);
  EXPECT_EQ(r.game.count<o_enemy_test_dummy>(), 0);
  r.step(2);
  EXPECT_EQ(r.game.find(id), nullptr);
}

}  // namespace
