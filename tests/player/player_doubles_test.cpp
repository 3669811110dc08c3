#include "player/player_doubles.hpp"

#include <gtest/gtest.h>

#include "core/camera.hpp"
#include "core/player_stats.hpp"
#include "player/player_animation.hpp"
#include "story/final_drive.hpp"
#include "story/speech_bubble.hpp"
#include "world/doors.hpp"
#include "player_room.hpp"

namespace {

using test::FlatRoom;
using test::stand_y;

void add_room(Game& game, const char* name, double width = 640, double height = 360) {
  if (game.rooms.find(name) == rt::no_room) {
    game.rooms.add(rt::RoomDef{name, rt::no_room, width, height, {{"Instances", 0}, {"Effects", -100}}, {}});
  }
}

// Frames until the game is in the room, at most 400.
int frames_until_room(test::PlayerRoom& r, rt::RoomId room) {
  int n = 0;
  while (r.game.room() != room && n < 400) {
    r.step();
    ++n;
  }
  return n;
}

// Past the room's width + 960 the flight goes on: from the first flight room to the second,
// from any other room to the third, so the third restarts itself.
TEST(CannonFlight, PastTheEdgeItGoesOnToTheNextFlightRoom) {
  struct Case {
    const char* from;
    const char* to;
  } cases[] = {{"rm_lvl2_7_cannon", "rm_lvl2_7_cannon2"},
               {"rm_lvl2_7_cannon2", "rm_lvl2_7_cannon3"},
               {"rm_lvl2_7_cannon3", "rm_lvl2_7_cannon3"}};
  FlatRoom r;
  r.start(100, stand_y);
  for (const char* name : {"rm_lvl2_7_cannon", "rm_lvl2_7_cannon2", "rm_lvl2_7_cannon3"}) add_room(r.game, name);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    r.h.enter(c.from);
    r.step();
    auto& shot = r.game.create<o_player_cannon>(r.game.room_width() + 950, 100, "Instances");
    shot.set_motion(o_player_cannon::launch_hspeed, 0);
    shot.gravity = 0;
    r.step();
    EXPECT_EQ(r.game.room_name(), c.from);  // 962 past: it leaves in the next frame
    r.step();
    EXPECT_EQ(r.game.room_name(), c.to);
    EXPECT_EQ(r.game.first<o_player_cannon>(), nullptr);
  }
}

// The flight takes the view over, spinning; against a wall it becomes the crash, which takes
// the first door it touches: the player falls from the sky at that door's target in its room.
TEST(CannonFlight, TheCrashHandsThePlayerToTheDoorsTarget) {
  FlatRoom r;
  r.lay("o_solid", 400, 0, 2, 20);
  o_player& p = r.start(100, stand_y);
  add_room(r.game, "rm_lvl2_8");
  const rt::RoomId next = r.game.rooms.find("rm_lvl2_8");
  auto& door = r.game.create<o_door>(360, 250, "Instances");
  door.target_room = next;
  door.target_x = 77;
  door.target_y = -90;
  auto& other = r.game.create<o_door>(360, 250, "Instances");
  other.target_room = r.game.room();
  auto& shot = r.game.create<o_player_cannon>(300, 200, "Instances");
  shot.set_motion(10, 0);
  shot.gravity = 0;
  const o_camera& camera = *r.game.first<o_camera>();
  r.step();
  EXPECT_TRUE(camera.override);
  EXPECT_DOUBLE_EQ(camera.target_x, shot.xprevious);  // set before this frame's move
  EXPECT_LT(shot.angle, 0);
  int frames = 0;
  while (!r.game.first<o_player_cannon_fall>() && frames < 30) {
    r.step();
    ++frames;
  }
  const o_player_cannon_fall* crash = r.game.first<o_player_cannon_fall>();
  ASSERT_NE(crash, nullptr);
  EXPECT_EQ(r.game.first<o_player_cannon>(), nullptr);
  EXPECT_EQ(crash->angle, o_player_cannon_fall::crash_angle);
  EXPECT_LT(frames_until_room(r, next), 200);
  EXPECT_FALSE(camera.override);
  EXPECT_EQ(p.x, 77);
  EXPECT_EQ(p.state, o_player::state_fall);
}

// The poses follow the equipped skin: the flight wears its jump pose, the monologue its front
// view (the fifth skin, without one, keeps the sheriff's).
TEST(PlayerDoubles, ThePosesFollowTheEquippedSkin) {
  struct Case {
    int skin;
    const char* front;
  } cases[] = {{0, "s_player_front_sheriff"}, {1, "s_player_front_pobbel"}, {4, "s_player_front_sheriff"}};
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    r.game.first<o_player_stats>()->skin_order = c.skin;
    auto& shot = r.game.create<o_player_cannon>(0, 0, "Instances");
    EXPECT_EQ(shot.sprite, skin_sprite(p, slot_jump));
    auto& fly = r.game.create<o_player_final_cutscene_fly>(0, 0, "Instances");
    EXPECT_EQ(fly.sprite, r.game.sprites.find(c.front));
    shot.destroy();
    fly.destroy();
  }
}

// The dive holds the player, falls 25 px a frame to two thirds of the room's height and makes
// one final explosion there.
TEST(Dive, ItEndsInOneFinalExplosion) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.game.global.ui_off = true;
  auto& dive = r.game.create<o_player_final_cutscene_fly_down>(320, -100, "Instances");
  EXPECT_EQ(p.state, o_player::state_immovable);
  const double mark = r.game.room_height() / o_player_final_cutscene_fly_down::mark_share;
  int frames = 0;
  while (dive.y < mark && frames < 100) {
    EXPECT_EQ(r.game.first<o_explosion_final>(), nullptr);
    r.step();
    ++frames;
  }
  EXPECT_EQ(frames, 14);  // 340 px at 25 a frame
  r.step(5);
  EXPECT_EQ(r.game.count<o_explosion_final>(), 1);
  const o_explosion_final* blast = r.game.first<o_explosion_final>();
  EXPECT_EQ(blast->x, dive.x);
  EXPECT_EQ(blast->layer(), "Effects");
}

// The drift holds the player, rises, and once 32 px up fades slowly to the monologue's room,
// where the player stands at its point, still held.
TEST(Drift, ItHandsTheHeldPlayerToTheMonologuesRoom) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  add_room(r.game, "rm_final_cutscene");
  r.step(60);
  auto& drift = r.game.create<o_player_universe>(158, 158, "Instances");
  EXPECT_EQ(p.state, o_player::state_immovable);
  r.step(426);
  EXPECT_FALSE(r.game.first<o_camera>()->transport);
  r.step(2);
  EXPECT_TRUE(r.game.first<o_camera>()->transport);
  EXPECT_DOUBLE_EQ(r.game.first<o_camera>()->alpha_value, o_player_universe::fade_step);
  const double at_y = drift.y;
  EXPECT_LT(frames_until_room(r, r.game.rooms.find("rm_final_cutscene")), 200);
  EXPECT_EQ(p.x, 158);
  EXPECT_NEAR(p.y, at_y, 110 * o_player_universe::drift);  // it drifted on while the screen faded
  EXPECT_EQ(p.state, o_player::state_immovable);
}

// The monologue rises to the room's middle, speaks seven pages in the player's voice and,
// however fast they are skipped, hands over 2 s after the bubble has gone: the player flies
// down head first from its point.
TEST(Monologue, ThePlayerTakesOverTwoSecondsAfterTheBubble) {
  FlatRoom r;
  r.room.layers.push_back({"System", -1000});
  o_player& p = r.start(100, stand_y);
  auto& fly = r.game.create<o_player_final_cutscene_fly>(320, 360 + 196, "Instances");
  p.state = o_player::state_immovable;
  const rt::InstanceId id = fly.id();
  int frames = 0;
  while (!fly.finished && frames < 200) {
    r.step();
    ++frames;
  }
  ASSERT_TRUE(fly.finished);
  EXPECT_LE(fly.y, 180);
  auto* bubble = r.game.first<o_textbox_bubble>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->page_count(), 7u);
  // Skipped through: jump on every other frame.
  frames = 0;
  while (r.game.first<o_textbox_bubble>() && frames < 400) {
    r.hold(rt::vk::space);
    r.step();
    r.release(rt::vk::space);
    r.step();
    frames += 2;
  }
  ASSERT_EQ(r.game.first<o_textbox_bubble>(), nullptr);
  const double at_x = fly.x;
  const double at_y = fly.y;
  r.step(118);
  EXPECT_NE(r.game.find(id), nullptr);
  EXPECT_EQ(p.state, o_player::state_immovable);
  r.step(3);
  EXPECT_EQ(r.game.find(id), nullptr);
  EXPECT_EQ(p.state, o_player::state_fly);
  EXPECT_EQ(p.fly_spd, o_player_final_cutscene_fly::hand_over_fly_spd);
  EXPECT_EQ(p.angle, o_player_final_cutscene_fly::head_down);
  EXPECT_EQ(p.x, at_x);
  EXPECT_GT(p.y, at_y);  // it flies down
}

}  // namespace
