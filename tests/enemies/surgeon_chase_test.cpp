/*
 * Steps the surgeon's chase and its allied form through flat rooms frame by frame and compares
 * positions, timers, sounds and run flags with exact expected values. The first two tests follow
 * the path from door to chaser to talk to chase, where the room's name and the run flag
 * Kestrom_clinic decide whether the talk comes first. The steering tests then call
 * fly_after_player directly on a dummy without stepping the game, so one call is measured alone.
 * The rest cover contact, shots, and the ally with its bullet. Objects that may vanish during a
 * step are looked up again by id.
 */
#include "enemies/surgeon_chase.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../player/gun_room.hpp"
#include "core/game_manager.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "world/fire_effects.hpp"

namespace {

using test::FlatRoom;
using test::stand_y;

constexpr double door_x = 600, door_y = stand_y - 12;

// The clinic's first room (or another) with a wide floor; the player starts left of the door.
struct ClinicRoom : FlatRoom {
  // The name chooses the behaviour under test: a chaser talks first only in first_room, so tests
  // that need none of the talk pass another room.
  explicit ClinicRoom(const char* name = o_enemy_surgeon_follow::first_room) {
    room.name = name;
    room.width = 1600;
    lay("o_solid", 640, test::floor_y, 60, 2);
  }
  // Returns the live map by reference, so a flag set here is the one a chaser reads when it is
  // made. The game must have started, because the manager pointer is not checked.
  rt::ValueMap& run_flags() { return game.first<o_game_manager>()->room_save_data; }
  o_enemy_surgeon_follow* chaser() { return game.first<o_enemy_surgeon_follow>(); }
  // A chaser made while the player is held, as the door makes it.
  o_enemy_surgeon_follow& make_chaser(double x, double y) {
    // The hold comes before the creation because a chaser that skips the talk frees the player at
    // once; holding afterwards would hide that.
    player().state = o_player::state_immovable;
    return game.create<o_enemy_surgeon_follow>(x, y, "Enemies");
  }
};

TEST(SurgeonChase, TheDoorPastX450HoldsThePlayerThenTheFirstMeetingTalksAndChases) {
  ClinicRoom r;
  r.place("o_surgeon_door", door_x, door_y);
  o_player& player = r.start(300, stand_y);
  r.step(5);
  auto* door = r.game.first<o_surgeon_door>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->frame_speed, 0);
  EXPECT_NE(player.state, o_player::state_immovable);

  // One pixel past the mark at 450. The five frames before, with the player at 300, showed the
  // door standing still.
  player.x = 451;
  r.step();
  EXPECT_EQ(player.state, o_player::state_immovable);
  EXPECT_EQ(door->frame_speed, 1);
  // The limit makes a chaser that never comes end in the assertion below instead of an endless
  // loop.
  int frames = 0;
  while (!r.chaser() && frames++ < 120) r.step();
  ASSERT_NE(r.chaser(), nullptr);
  EXPECT_EQ(r.game.first<o_surgeon_door>(), nullptr);
  o_enemy_surgeon_follow& chaser = *r.chaser();
  EXPECT_EQ(chaser.layer(), "Enemies");
  EXPECT_DOUBLE_EQ(chaser.xstart, door_x);
  EXPECT_DOUBLE_EQ(chaser.ystart, door_y);
  EXPECT_EQ(test::plays_of(r.game, "a_lady_explode"), 1);
  EXPECT_EQ(r.game.global.music_to_play, rt::no_sound);
  EXPECT_TRUE(r.game.global.ui_off);

  // 3 s later the talk: seven pages, the player held and facing left.
  r.step(179);
  // The talk timer starts at 180, so after 179 frames there must be no bubble yet; the very next
  // step brings it.
  EXPECT_EQ(r.game.first<o_textbox_bubble>(), nullptr);
  r.step();
  auto* bubble = r.game.first<o_textbox_bubble>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->page_count(), 7u);
  EXPECT_TRUE(bubble->can_be_skipped);
  EXPECT_EQ(bubble->my_script.back().name(), "scr_kestrom_clinic");
  // Turned right by hand to show that the talk writes the facing again in the next frame, not just
  // once when it opens.
  player.facing = 1;
  r.step();
  EXPECT_EQ(player.facing, -1);
  EXPECT_EQ(player.state, o_player::state_immovable);
  EXPECT_FALSE(chaser.can_fly);

  // However fast the pages go, the chase starts 2 s after the last is left.
  scr_kestrom_clinic(*bubble);
  // Running the last page's script directly skips the paging. It alone arms the chase timer, so
  // the 2 s count from here: still grounded after 119 frames, flying after 120.
  EXPECT_EQ(chaser.timer[o_enemy_surgeon_follow::timer_chase], 120);
  r.step(119);
  EXPECT_FALSE(chaser.can_fly);
  r.step();
  EXPECT_TRUE(chaser.can_fly);
  EXPECT_EQ(player.state, o_player::state_idle);
  EXPECT_EQ(r.game.global.music_to_play, r.game.audio.find("a_music_chase_tollam"));
  EXPECT_FALSE(r.game.global.ui_off);
  EXPECT_TRUE(r.run_flags().get_bool("Kestrom_clinic", false));
  EXPECT_DOUBLE_EQ(chaser.hp, 600);
}

// Where and when the chaser is made decides whether it talks first.
TEST(SurgeonChase, ATalkOnlyAtTheFirstMeetingOfTheRunInTheClinicsFirstRoom) {
  struct Case {
    const char* name;
    const char* room;
    bool flag_set;
    bool talks;
  } cases[] = {
      {"first room, first time", "rm_lvl2_15", false, true},
      {"first room, chase already run", "rm_lvl2_15", true, false},
      {"later room, first time", "rm_lvl2_16", false, false},
      {"later room, chase already run", "rm_lvl2_16", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClinicRoom r(c.room);
    o_player& player = r.start(300, stand_y);
    // Has to precede make_chaser, since the chaser takes the flag into save_data as it is created.
    if (c.flag_set) r.run_flags().set("Kestrom_clinic", true);
    o_enemy_surgeon_follow& chaser = r.make_chaser(800, 200);
    EXPECT_EQ(chaser.save_data, c.flag_set);
    // Just one of the two timers is armed, with 180, while the other stays at -1. In the first
    // room on a fresh run that is the talk; in the other three cases it is the chase.
    EXPECT_EQ(chaser.timer[o_enemy_surgeon_follow::timer_talk], c.talks ? 180 : -1);
    EXPECT_EQ(chaser.timer[o_enemy_surgeon_follow::timer_chase], c.talks ? -1 : 180);
    EXPECT_EQ(player.state, c.talks ? o_player::state_immovable : o_player::state_idle);
    r.step(181);
    EXPECT_EQ(chaser.can_fly, !c.talks);
    EXPECT_EQ(r.game.first<o_textbox_bubble>() != nullptr, c.talks);
    // Every start of a chase marks the run.
    EXPECT_EQ(r.run_flags().get_bool("Kestrom_clinic", false), c.flag_set || !c.talks);
  }
}

// Unclamped: slower than 0.8 right by the player, faster than 2.5 far off.
TEST(SurgeonChase, SpeedFollowsTheGapToThePointFollowed) {
  // Speed is a straight line through two points. For the chaser these are 0.8 at 64 px and 2.5 at
  // 500 px, a slope of 1.7 / 436; at 936 px that gives 0.8 + 872 * 1.7 / 436 = 4.2, and at 0 px
  // about 0.55.
  struct Case {
    const char* name;
    bool ally;
    double gap;
    double speed;
  } cases[] = {
      {"chaser touching", false, 0, 0.8 - 64 * 1.7 / 436},
      {"chaser at 64 px", false, 64, 0.8},
      {"chaser at 500 px", false, 500, 2.5},
      {"chaser far off", false, 936, 4.2},
      {"ally at 64 px", true, 64, 1.2},
      {"ally at 500 px", true, 500, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClinicRoom r("rm_lvl2_16");
    o_player& player = r.start(300, stand_y);
    const FollowFlight& flight = c.ally ? o_enemy_surgeon_final::flight : o_enemy_surgeon_follow::flight;
    // Adding the flight's own offset_y puts the flyer level with the point it follows, so the gap
    // is purely horizontal and equals c.gap.
    rt::Instance& flyer = r.game.create<o_enemy_test_dummy>(player.x + c.gap, player.y + flight.offset_y, "Enemies");
    flyer.set_direction(180);
    fly_after_player(flyer, flight);
    EXPECT_NEAR(flyer.speed(), c.speed, 1e-9);
    // At gap 0 the point followed is the flyer's own position, so there is no heading to compare.
    if (c.gap > 0) {
      EXPECT_NEAR(flyer.direction(), 180, 1e-9);  // already heading for the point
    }
  }
}

TEST(SurgeonChase, ItTurnsATenthOfTheWayEachFrameTheShortWayRound) {
  // Angles grow anticlockwise with 90 pointing up, while y grows downwards. From 0 to a point at
  // 90 a tenth of the turn is 9; from 350 to about 10 it is 2, giving 352; from 90 down to 270 it
  // is 18, giving 72.
  struct Case {
    double from, dx, dy, to;
  } cases[] = {
      {0, 0, -100, 9},     // the point straight above
      {350, 100, -18, 352},  // about 10 degrees: across 0
      {90, 0, 100, 72},    // straight below: the turn goes through 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    ClinicRoom r("rm_lvl2_16");
    o_player& player = r.start(300, stand_y);
    // Places the flyer so that (dx, dy) is the vector from it to the followed point, 48 px below
    // the player's position.
    rt::Instance& flyer = r.game.create<o_enemy_test_dummy>(player.x - c.dx, player.y + 48 - c.dy, "Enemies");
    flyer.set_direction(c.from);
    fly_after_player(flyer, o_enemy_surgeon_follow::flight);
    // The remainder folds the difference into -180 to 180, so headings on either side of 0 still
    // compare as close.
    EXPECT_NEAR(std::remainder(flyer.direction() - c.to, 360.0), 0, 0.2);
  }
}

TEST(SurgeonChase, TouchingHurtsShotsOnlyPlinkAndItFliesOffAtNoHp) {
  ClinicRoom r("rm_lvl2_16");
  o_player& player = r.start(300, stand_y);
  r.step(5);
  o_enemy_surgeon_follow& chaser = r.make_chaser(300, stand_y);
  player.state = o_player::state_idle;
  const double hp_before = player.hp;
  r.step();
  EXPECT_DOUBLE_EQ(player.hp, hp_before - 10);

  // A pistol bullet and the ally's shot alike: spent, no HP lost, a purple flash.
  chaser.x = 900;
  chaser.y = 200;
  for (const char* kind : {"o_bullet", "o_bullet_surgeon_final"}) {
    SCOPED_TRACE(kind);
    // Counting plays from this index keeps the first kind's plink out of the second kind's count.
    const std::size_t from = r.game.audio.started().size();
    rt::Instance& shot = r.game.create(r.game.types.id(kind), chaser.x, chaser.y, "Bullets");
    shot.set_speed(0);
    shot.x = chaser.x;
    shot.y = chaser.y;
    const rt::InstanceId id = shot.id();
    r.step();
    EXPECT_EQ(r.game.find(id), nullptr);
    EXPECT_DOUBLE_EQ(chaser.hp, 600);
    // The flash timer is above 5 after the hit and has run out seven frames later, so the second
    // shot starts from a finished flash.
    EXPECT_GT(chaser.timer[o_enemy_surgeon_follow::timer_plink], 5);
    EXPECT_EQ(test::plays_of(r.game, "a_bullet_shot_spiker", from), 1);
    r.step(7);
    EXPECT_LE(chaser.timer[o_enemy_surgeon_follow::timer_plink], 0);
  }

  // Other harm still counts; at no HP it is not removed but flies up and away.
  chaser.hp = 0;
  r.step();
  ASSERT_FALSE(chaser.destroyed());
  EXPECT_DOUBLE_EQ(chaser.direction(), 90);
  EXPECT_DOUBLE_EQ(chaser.speed(), 4);
}

// A first shot at frame 210 is 30 frames after the player is freed at 180. The second follows at
// 270, and a third would fall outside the 300 frames.
struct AllyCase {
  const char* name;
  double enemy_gap;  // NAN: no enemy
  int first_shot;    // frame of the first shot, 0 for none within 300 frames
};

TEST(SurgeonAlly, FiresEverySecondAtTheNearestEnemyWithinReachOnceThePlayerIsFree) {
  const AllyCase cases[] = {
      {"enemy at 300 px", 300, 210},
      {"enemy beyond 400 px", 700, 0},
      {"no enemy", NAN, 0},
  };
  for (const AllyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClinicRoom r("rm_lvl6_10");
    o_player& player = r.start(300, stand_y);
    player.state = o_player::state_immovable;
    o_enemy_test_dummy* enemy = nullptr;
    if (!std::isnan(c.enemy_gap)) enemy = &r.game.create<o_enemy_test_dummy>(300 + c.enemy_gap, stand_y - 48, "Enemies");
    auto& ally = r.game.create<o_enemy_surgeon_final>(300, stand_y - 48, "Surgeon");
    int first = 0, second = 0;
    for (int frame = 1; frame <= 300; ++frame) {
      const int before = r.game.count<o_bullet_surgeon_final>();
      r.step();
      if (frame == 180) {
        EXPECT_EQ(player.state, o_player::state_idle);
      }
      // Frames count from 1, so 0 means no shot yet and the conditional picks the variable to
      // fill.
      if (r.game.count<o_bullet_surgeon_final>() > before) (first ? second : first) = frame;
      if (enemy) enemy->hp = enemy->max_hp;  // it stays to be shot at again
    }
    EXPECT_EQ(first, c.first_shot);
    if (c.first_shot) {
      EXPECT_EQ(second, c.first_shot + 60);
    }
    EXPECT_FALSE(ally.destroyed());
  }
}

TEST(SurgeonAlly, ItsShotFliesAtTheEnemyAndHitsForSix) {
  ClinicRoom r("rm_lvl6_10");
  r.start(300, stand_y);
  auto& enemy = r.game.create<o_enemy_test_dummy>(500, stand_y - 48, "Enemies");
  const double hp = enemy.hp;
  auto& shot = r.game.create<o_bullet_surgeon_final>(300, stand_y - 48, "Bullets");
  EXPECT_DOUBLE_EQ(shot.speed(), 12);
  EXPECT_DOUBLE_EQ(shot.damage, 6);
  EXPECT_NE(shot.light, rt::noone);
  EXPECT_EQ(test::plays_of(r.game, "a_enemy_shoot"), 1);
  // Direction and speed are fixed by hand to make the flight predictable: 200 px at 8 px a frame
  // take 25 frames, within the 32 stepped below.
  shot.set_direction(0);
  shot.set_speed(8);
  // Copied now because the shot is gone by the time its light is looked up.
  const rt::InstanceId light = shot.light;
  r.step(2);
  EXPECT_GT(r.game.count<o_surgeon_fire>(), 0);
  r.step(30);
  EXPECT_EQ(r.game.count<o_bullet_surgeon_final>(), 0);
  EXPECT_DOUBLE_EQ(enemy.hp, hp - 6);
  EXPECT_EQ(r.game.find(light), nullptr);
}

TEST(SurgeonAlly, ItsShotEndsOnItsLifetime) {
  ClinicRoom r("rm_lvl6_10");
  r.start(300, stand_y);
  auto& shot = r.game.create<o_bullet_surgeon_final>(300, 100, "Bullets");
  // Standing still with no enemy in the room, the shot can end only by age, between frames 43 and
  // 44.
  shot.set_speed(0);
  const rt::InstanceId id = shot.id();
  r.step(42);
  EXPECT_NE(r.game.find(id), nullptr);
  r.step(2);
  EXPECT_EQ(r.game.find(id), nullptr);
  EXPECT_GT(r.game.count<o_bullet_destroy_effect>(), 0);
}

}  // namespace
