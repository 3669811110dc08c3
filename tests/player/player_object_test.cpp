#include <gtest/gtest.h>

#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "player/player_animation.hpp"
#include "player_room.hpp"
#include "world/doors.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

using test::PlayerRoom;
using test::FlatRoom;
using test::floor_y;
using test::stand_y;


TEST(PlayerCamera, LookPointFollowsTheAim) {
  struct Case {
    const char* name;
    bool up, down, camera_down;
    double facing;
    double dx, dy;
  } cases[] = {
      {"no aim", false, false, false, 1, 50, 0},
      {"no aim, facing left", false, false, false, -1, -50, 0},
      {"up", true, false, false, 1, 25, -75},
      {"down", false, true, false, -1, -25, 75},
      {"up and down count as up", true, true, false, 1, 25, -75},
      {"down over a camera-down zone looks up", false, true, true, 1, 25, -75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRoom r;
    if (c.camera_down) r.lay("o_camera_down", 64, 200, 8, 8);
    o_player& p = r.start(100, stand_y);
    p.facing = c.facing;
    if (c.up) r.hold(rt::vk::up);
    if (c.down) r.hold(rt::vk::down);
    r.step(2);
    EXPECT_DOUBLE_EQ(p.cam_x, p.x + c.dx);
    EXPECT_DOUBLE_EQ(p.cam_y, p.y + c.dy);
  }
}

TEST(PlayerCamera, DeadAndVictoryStatesKeepTheLastLookPoint) {
  for (int state : {o_player::state_dead, o_player::state_victory}) {
    FlatRoom r;
    o_player& p = r.start(100, stand_y);
    r.step();
    p.state = state;
    p.cam_x = 7;
    p.cam_y = 9;
    r.hold(rt::vk::up);
    r.step(3);
    EXPECT_DOUBLE_EQ(p.cam_x, 7) << state;
    EXPECT_DOUBLE_EQ(p.cam_y, 9) << state;
  }
}

TEST(PlayerRefill, BarsFollowTheUpgradeLevelsTwoFramesAfterCreationAndOneAfterAStation) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  EXPECT_DOUBLE_EQ(p.max_hp, 100);
  EXPECT_DOUBLE_EQ(p.max_stamina, 100);
  EXPECT_DOUBLE_EQ(p.stamina_ability_add, 1);  // the free big shot

  o_player_stats& stats = *r.game.first<o_player_stats>();
  stats.hp_level = 2;
  stats.stamina_level = 3;
  stats.ability_order = 3;
  p.hp = 5;
  p.stamina = 1;
  p.timer[o_player::timer_refill] = 1;  // what an upgrade station does
  r.step();
  EXPECT_DOUBLE_EQ(p.max_hp, 140);
  EXPECT_DOUBLE_EQ(p.hp, 140);
  EXPECT_DOUBLE_EQ(p.max_stamina, 49);
  EXPECT_DOUBLE_EQ(p.stamina, 49);
  EXPECT_DOUBLE_EQ(p.stamina_ability_add, 2);  // the shield
  p.stamina = 500;
  r.step();
  EXPECT_DOUBLE_EQ(p.stamina, 49);  // clamped to the bar every frame
}

// Where the room start puts a player that arrives at (700, 100): the nearest marker only
// after a door, never after a respawn.
TEST(PlayerRoomStart, PlacementAtTheNearestEntryMarker) {
  struct Case {
    const char* name;
    bool markers, is_dead, can_position_at_door;
    double x, y;
  } cases[] = {
      {"after a door", true, false, true, 600, 200},
      {"after a respawn", true, true, true, 700, 100},
      {"told to keep the point", true, false, false, 700, 100},
      {"in a room without markers", false, false, true, 700, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRoom r;
    r.room.width = 1000;
    r.room.height = 1000;
    r.lay("o_solid", 0, 900, 60, 1);
    r.start(50, 50);
    rt::RoomDef next;
    next.name = "rm_next";
    next.width = 1000;
    next.height = 1000;
    next.layers = {{"Instances", 0}};
    if (c.markers) {
      next.placed.push_back({"o_door_player_position", 100, 100, "Instances", 1, 1, 0, nullptr});
      next.placed.push_back({"o_door_player_position", 600, 200, "Instances", 1, 1, 0, nullptr});
    }
    r.game.rooms.add(next);
    o_player& p = r.player();
    p.x = 700;
    p.y = 100;
    p.is_dead = c.is_dead;
    p.can_position_at_door = c.can_position_at_door;
    p.state = o_player::state_victory;  // held still, so the position is the room start's alone
    r.game.goto_room(r.game.rooms.find("rm_next"));
    r.step();
    EXPECT_DOUBLE_EQ(p.x, c.x);
    EXPECT_DOUBLE_EQ(p.y, c.y);
    EXPECT_FALSE(p.is_dead);
    EXPECT_TRUE(p.can_position_at_door);
    const auto* light = r.game.find_as<o_light_bullet>(p.light);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->col, 8388736);
    EXPECT_DOUBLE_EQ(light->radius, p.w() + 5);
    EXPECT_FALSE(light->flickering);
  }
}

// While hurt the player is hidden for 3 frames and drawn plainly for 6, over and over.
TEST(PlayerDraw, HurtFlashRhythmAndSquash) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(3);
  auto drawn = [&]() -> const rt::DrawCmd* {
    static rt::DrawCmd found;
    for (const rt::DrawCmd& c : r.game.draw.commands_for(rt::Target::world)) {
      if (c.sprite == p.sprite && c.x == p.x && c.y == p.y) {
        found = c;
        return &found;
      }
    }
    return nullptr;
  };
  p.facing = -1;
  p.scale_x = 1.3;
  p.scale_y = 0.7;
  r.step();
  ASSERT_NE(drawn(), nullptr);
  EXPECT_LT(drawn()->xscale, -1);  // the squash, mirrored

  p.hurt = true;
  p.timer[o_player::timer_hurt] = 90;
  std::string pattern;
  for (int f = 0; f < 18; ++f) {
    r.step();
    const rt::DrawCmd* c = drawn();
    pattern += c ? "#" : ".";
    if (c) {
      EXPECT_DOUBLE_EQ(c->yscale, 1);
    }
  }
  EXPECT_EQ(pattern, "...######...######");
}

TEST(PlayerWater, EntryAndExitSwitchTheTuning) {
  PlayerRoom r;
  r.lay("o_solid", 0, 320, 40, 1);
  r.lay("o_water", 0, 200, 40, 7);  // water from y 200 down to the floor
  o_player& p = r.start(100, 100);
  while (!p.in_water) r.step();
  EXPECT_DOUBLE_EQ(p.grav_multiplier, 0.4);
  EXPECT_DOUBLE_EQ(p.max_grav, 5);
  EXPECT_DOUBLE_EQ(p.jump_spd, 2);
  EXPECT_DOUBLE_EQ(p.jump_time, 45);
  EXPECT_DOUBLE_EQ(p.max_dash_spd, 6);
  EXPECT_DOUBLE_EQ(p.max_dash_length, 16.5);
  // A fall that starts in the water sinks at most 2 px a frame.
  p.y = 210;
  p.grav = p.vsp = 0;
  double fastest = 0;
  for (int f = 0; f < 40; ++f) {
    const double before = p.y;
    r.step();
    fastest = std::max(fastest, p.y - before);
    EXPECT_GE(p.timer[o_player::timer_coyote], 0);  // a jump is always accepted in water
  }
  EXPECT_NEAR(fastest, 2, 1e-9);

  // Out of the water: the land tuning and a held rise of 18 frames.
  p.y = 150;
  p.state = o_player::state_idle;
  p.can_dash = false;
  r.step();
  EXPECT_FALSE(p.in_water);
  EXPECT_EQ(p.state, o_player::state_jump);
  EXPECT_TRUE(p.can_dash);
  EXPECT_DOUBLE_EQ(p.grav_multiplier, 2);
  EXPECT_DOUBLE_EQ(p.jump_spd, 4.5);
  EXPECT_DOUBLE_EQ(p.jump_time, 21);
  EXPECT_DOUBLE_EQ(p.max_dash_length, 0.19 * 60);
  EXPECT_LE(p.timer[o_player::timer_jump], 18);
  EXPECT_GE(p.timer[o_player::timer_jump], 17);
}

// The water's cap of 2 px a frame holds from the frame the player enters, whatever speed the
// fall had on land.
TEST(PlayerWater, AFallIntoTheWaterSinksAtTheWaterCapFromTheFirstFrame) {
  for (double fall_speed : {0.5, 1.0, 2.0, 3.0, 4.5, 5.0, 6.0}) {
    SCOPED_TRACE(fall_speed);
    PlayerRoom r;
    r.lay("o_solid", 0, 320, 40, 1);
    r.lay("o_water", 0, 200, 40, 7);
    o_player& p = r.start(100, 100);
    r.step();
    p.y = 200 - PlayerRoom::feet - 14;
    p.falling = true;
    p.grav = p.vsp = fall_speed;
    double fastest_in_water = 0;
    for (int f = 0; f < 30; ++f) {
      const bool was_in = p.in_water;
      const double before = p.y;
      r.step();
      if (p.in_water) fastest_in_water = std::max(fastest_in_water, p.y - before);
      if (!was_in && p.in_water) {
        EXPECT_LE(p.y - before, 2 + 1e-9) << "the entry frame";
      }
    }
    ASSERT_TRUE(p.in_water);
    EXPECT_LE(fastest_in_water, 2 + 1e-9);
  }
}

// Leaving the water makes a jump of anything but the knock-back, death and a scene hold: a
// dead player must not come back to life, nor a held one get loose.
TEST(PlayerWater, LeavingKeepsTheKnockBackDeathAndTheHold) {
  const struct {
    int state;
    int after;
  } cases[] = {
      {o_player::state_idle, o_player::state_jump},
      {o_player::state_recovery, o_player::state_recovery},
      {o_player::state_dead, o_player::state_dead},
      {o_player::state_immovable, o_player::state_immovable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    PlayerRoom r;
    r.lay("o_solid", 0, 320, 40, 1);
    r.lay("o_water", 0, 200, 40, 7);
    o_player& p = r.start(100, 260);
    r.step();
    ASSERT_TRUE(p.in_water);
    p.y = 150;
    p.state = c.state;
    p.recovery = c.state == o_player::state_recovery;
    p.can_fall = false;
    r.step();
    EXPECT_FALSE(p.in_water);
    EXPECT_EQ(p.state, c.after);
  }
}

// A player who swims through a door keeps nothing of the water in a dry room.
TEST(PlayerWater, ADryRoomStartsWithTheLandTuning) {
  PlayerRoom r;
  r.lay("o_water", 0, 0, 40, 20);
  o_player& p = r.start(100, 100);
  r.step();
  ASSERT_TRUE(p.in_water);
  rt::RoomDef dry;
  dry.name = "rm_dry";
  dry.layers = {{"Instances", 0}};
  r.game.rooms.add(dry);
  r.game.goto_room(r.game.rooms.find("rm_dry"));
  r.step();
  EXPECT_FALSE(p.in_water);
  EXPECT_DOUBLE_EQ(p.grav_multiplier, 2);
  EXPECT_DOUBLE_EQ(p.max_grav, 6);
  EXPECT_DOUBLE_EQ(p.jump_spd, 4.5);
  EXPECT_DOUBLE_EQ(p.jump_time, 21);
  EXPECT_DOUBLE_EQ(p.max_dash_spd, 11);
}

TEST(PlayerSceneHold, TheHeldPlayerSettlesOnlyWhileItMayFall) {
  for (bool can_fall : {true, false}) {
    FlatRoom r;
    o_player& p = r.start(100, stand_y - 40);
    p.state = o_player::state_immovable;
    p.can_fall = can_fall;
    r.step(10);
    EXPECT_DOUBLE_EQ(p.y, can_fall ? stand_y - 20 : stand_y - 40) << can_fall;
    EXPECT_EQ(p.sprite, skin_sprite(p, slot_idle));
  }
}

}  // namespace

namespace {

// Every room start puts the equipped ability's script in state 11, as the save map says.
TEST(PlayerAbilitySlot, TheRoomStartEquipsTheSavedAbility) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  EXPECT_EQ(p.state_array[o_player::state_ability], "player_ability_shoot_state");
  const o_player_stats& stats = *r.game.first<o_player_stats>();
  main_save_map(r.game).set(stats.key_ability, 4.0);
  r.game.restart_room();
  r.step();
  EXPECT_EQ(p.state_array[o_player::state_ability], "player_ability_hover_state");
}

}  // namespace
