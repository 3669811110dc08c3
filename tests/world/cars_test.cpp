#include "world/cars.hpp"

#include <gtest/gtest.h>

#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "story/speech_bubble.hpp"
#include "world/doors.hpp"
#include "world/shootable_props.hpp"
#include "player/player_room.hpp"

namespace {

using test::FlatRoom;
using test::stand_y;

constexpr int car_flag_never = -1;

rt::ValueMap saved_file(test::PlayerRoom& r) {
  auto file = r.h.saves.read_save("Save_data1.sav");
  return file ? *file : rt::ValueMap{};
}

rt::ValueMap& run_flags(Game& game) { return game_manager(game).room_save_data; }

// Steps until the room is `name`, at most `limit` frames; the frames it took.
int frames_until_room(test::PlayerRoom& r, std::string_view name, int limit) {
  int n = 0;
  while (r.game.room_name() != name && n < limit) {
    r.step();
    ++n;
  }
  return n;
}

// Every other room a ride may go to, so that the game holds them while the tests run.
void add_ride_rooms(Game& game) {
  for (const char* name : {"rm_lvl2_0", "rm_lvl3_0", "rm_lvl4_0", "rm_village_destroyed"}) {
    if (game.rooms.find(name) == rt::no_room) {
      game.rooms.add(rt::RoomDef{name, rt::no_room, 640, 360, {{"Instances", 0}}, {}});
    }
  }
}

// The ride to a level goes by the chapter reached, and at any other chapter it leaves only the
// room's door; the ride back goes to the village, destroyed from chapter 5 on. Both clear the
// run flag, so the next arriving car drives in again.
TEST(CarRides, TheTargetFollowsTheChapter) {
  struct Case {
    double level;
    const char* to_level;  // nullptr: the ride removes itself
    const char* to_village;
  } cases[] = {{0, nullptr, "rm_village"},        {1, "rm_lvl2_0", "rm_village"},
               {2, "rm_lvl3_0", "rm_village"},    {3, "rm_lvl4_0", "rm_village"},
               {4, nullptr, "rm_village"},        {5, nullptr, "rm_village_destroyed"},
               {6, nullptr, "rm_village_destroyed"}};
  FlatRoom r;
  r.start(100, stand_y);
  add_ride_rooms(r.game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    r.game.global.level = c.level;
    run_flags(r.game).set("car", true);
    auto& ride = r.game.create<o_car_transition>(0, 0, "Instances");
    EXPECT_FALSE(run_flags(r.game).get_bool("car", true));
    if (c.to_level) {
      EXPECT_EQ(ride.target_room, r.game.rooms.find(c.to_level));
      EXPECT_FALSE(ride.destroyed());
    } else {
      EXPECT_TRUE(ride.destroyed());
    }
    run_flags(r.game).set("car", true);
    auto& back = r.game.create<o_car_transition_village>(0, 0, "Instances");
    EXPECT_EQ(back.target_room, r.game.rooms.find(c.to_village));
    EXPECT_FALSE(run_flags(r.game).get_bool("car", true));
    back.destroy();
    if (!ride.destroyed()) ride.destroy();
  }
}

// The ride back: full health before the fade, then the village with its music, the respawn
// point (64, 196) there in the record, on the player and on disk, the player let go.
TEST(CarRides, TheRideBackHealsAndSavesTheVillageArrival) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(60);  // the room's own fade-in is over
  p.hp = 10;
  p.state = o_player::state_immovable;
  r.game.create<o_car_transition_village>(0, 0, "Instances");
  EXPECT_TRUE(r.game.global.ui_off);
  r.step(static_cast<int>(o_car_transition_village::ride_frames) - 1);
  EXPECT_EQ(p.hp, 10);
  r.step();
  EXPECT_EQ(p.hp, p.max_hp);
  EXPECT_LT(frames_until_room(r, "rm_village", 120), 120);
  const o_player_stats& stats = *r.game.first<o_player_stats>();
  const rt::RoomId village = r.game.rooms.find("rm_village");
  EXPECT_EQ(stats.position.x, 64);
  EXPECT_EQ(stats.position.y, 196);
  EXPECT_EQ(stats.position.room, village);
  EXPECT_EQ(p.respawn_x, 64);
  EXPECT_EQ(p.respawn_y, 196);
  EXPECT_EQ(p.respawn_room, village);
  const rt::ValueMap file = saved_file(r);
  EXPECT_EQ(file.get_number(stats.key_x, -1), 64);
  EXPECT_EQ(file.get_number(stats.key_y, -1), 196);
  EXPECT_EQ(file.get_number(stats.key_room, -1), village);
  const rt::SoundId village_music = r.game.audio.find("a_music_village");
  EXPECT_EQ(r.game.global.music_level, village_music);
  EXPECT_EQ(file.get_number(r.game.first<o_music_manager>()->key_music_level, -1), village_music);
  EXPECT_NE(p.state, o_player::state_immovable);
}

// The arriving car: it holds and hides the player, drives in to its stop, drops the player
// (falling from the car) and, leaving, makes its stop the respawn point. A death in the level
// respawns there, and the car of the restarted room only lets the player go.
struct ArrivingCar : FlatRoom {
  static constexpr double car_y = 240;
  ArrivingCar() {
    room.name = "rm_lvl2_0";
    room.layers.push_back({"Objects", -10});
  }
  // The player stands in the level before the car is made, as the persistent player does when
  // a ride brings it in; the car is then placed in the room (after the player, which a room
  // start never makes twice) for every later start of it.
  o_player& arrive(double px, double py, bool delivered = false) {
    o_player& p = start(px, py);
    if (delivered) run_flags(game).set("car", true);
    rt::RoomDef& def = *game.rooms.get(game.room());
    def.placed.push_back({"o_car_intro", -200, car_y, "Objects", 1, 1, 0, nullptr});
    h.enter("rm_lvl2_0");
    step();
    return p;
  }
};

TEST(ArrivingCarTest, ItDeliversThePlayerAndADeathRespawnsAtItsStop) {
  ArrivingCar r;
  o_player& p = r.arrive(300, stand_y);
  const o_car_intro* car = r.game.first<o_car_intro>();
  ASSERT_NE(car, nullptr);
  r.step();
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_TRUE(r.game.global.ui_off);
  EXPECT_EQ(p.scale_x, 0);  // inside the car
  int frames = 0;
  while (!car->dropped_off && frames < 60) {
    r.step();
    ++frames;
  }
  ASSERT_TRUE(car->dropped_off);
  EXPECT_GE(car->x, o_car_intro::default_target_x);
  const double stop_x = car->x;
  r.step(static_cast<int>(o_car_intro::wait_frames));
  EXPECT_EQ(p.state, o_player::state_fall);
  EXPECT_EQ(p.x, stop_x + car->sprite_width() / 4.0);
  EXPECT_NEAR(p.y, ArrivingCar::car_y + car->sprite_height() / 2.0, 7);  // its fall has begun
  r.step(static_cast<int>(o_car_intro::close_frames + o_car_intro::leave_frames));
  EXPECT_TRUE(car->go_away);
  EXPECT_TRUE(run_flags(r.game).get_bool("car", false));
  const rt::RoomId level = r.game.room();
  EXPECT_EQ(p.respawn_x, stop_x);
  EXPECT_EQ(p.respawn_y, ArrivingCar::car_y);
  EXPECT_EQ(p.respawn_room, level);
  const o_player_stats& stats = *r.game.first<o_player_stats>();
  EXPECT_EQ(saved_file(r).get_number(stats.key_x, car_flag_never), stop_x);
  EXPECT_EQ(saved_file(r).get_number(stats.key_room, car_flag_never), level);

  // A death: the restarted room's car finds the flag and only lets the player go.
  r.step(200);
  p.state = o_player::state_dead;
  r.step(260);
  EXPECT_EQ(r.game.room(), level);
  EXPECT_EQ(r.game.first<o_car_intro>(), nullptr);
  EXPECT_EQ(p.x, stop_x);
  EXPECT_NE(p.state, o_player::state_immovable);
  EXPECT_NE(p.state, o_player::state_fall);
}

// A bird on the road does not stop it: the car takes it away.
TEST(ArrivingCarTest, ItSweepsBirdsOffTheRoad) {
  ArrivingCar r;
  r.arrive(300, stand_y);
  const rt::InstanceId bird = r.game.create<o_bird>(40, ArrivingCar::car_y + 24, "Objects").id();
  r.step(20);
  EXPECT_EQ(r.game.find(bird), nullptr);
}

// Back through a door with no ride since, the car is gone at once and the player walks on.
TEST(ArrivingCarTest, ADeliveredRunSkipsTheCar) {
  ArrivingCar r;
  o_player& p = r.arrive(300, stand_y, true);
  EXPECT_EQ(r.game.first<o_car_intro>(), nullptr);
  EXPECT_EQ(p.state, o_player::state_idle);
}

// The level-end car: waiting for the scepter it talks on up, four pages, holding the player
// until the bubble is gone, and talks again after; freed, a touch fades out to the ride back,
// the player at (0, 0), still held, unhurt.
TEST(LevelEndCar, ItTalksWhileWaitingAndDrivesOffOnceFree) {
  FlatRoom r;
  r.room.layers.push_back({"System", -1000});
  o_player& p = r.start(300, stand_y);
  r.step(60);
  auto& car = r.game.create<o_car>(p.x - 20, p.y - 30, "Instances");
  car.can_move = false;
  for (int talk = 0; talk < 2; ++talk) {
    SCOPED_TRACE(talk);
    r.press(rt::vk::up);
    r.release(rt::vk::up);
    EXPECT_TRUE(car.speaking);
    EXPECT_EQ(p.state, o_player::state_immovable);
    const auto* bubble = r.game.find_as<o_textbox_bubble>(car.my_textbox);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->page_count(), 4u);
    int frames = 0;
    while (r.game.find(car.my_textbox) && frames < 3000) {
      r.step();
      ++frames;
    }
    r.step();
    EXPECT_FALSE(car.speaking);
    EXPECT_EQ(p.state, o_player::state_idle);
  }
  // A bare ride room, without the shipped one's entry marker, keeps the point the car left.
  rt::RoomDef& ride = *r.game.rooms.get(r.game.rooms.find("rm_car_transition_village"));
  ride.placed.clear();
  car.can_move = true;
  p.hurt = true;
  r.step();
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_TRUE(r.game.global.ui_off);
  EXPECT_LT(frames_until_room(r, "rm_car_transition_village", 60), 60);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  EXPECT_FALSE(p.hurt);
  EXPECT_EQ(p.state, o_player::state_immovable);
}

// The village car: gone from chapter 5 on; touched, it takes the player in and cuts to the
// ride to the level once it has driven far off.
TEST(VillageCar, ItTakesThePlayerToTheRideExceptFromChapterFive) {
  for (double level : {4.0, 5.0}) {
    SCOPED_TRACE(level);
    FlatRoom r;
    r.room.name = "rm_village";
    r.room.width = 640;
    o_player& p = r.start(300, stand_y);
    r.game.global.level = level;
    auto& car = r.game.create<o_car_village>(p.x - 10, p.y - 20, "Instances");
    if (level > o_car_village::last_chapter) {
      EXPECT_TRUE(car.destroyed());
      continue;
    }
    r.step();
    EXPECT_EQ(p.state, o_player::state_immovable);
    EXPECT_EQ(p.y, o_car_village::hidden_y);
    EXPECT_FALSE(p.can_fall);
    EXPECT_LT(frames_until_room(r, "rm_car_transition", 400), 400);
    EXPECT_TRUE(p.can_fall);
  }
}

}  // namespace

namespace {

// The shipped ride room: its entry marker lets the held, sinking player reach the door back
// to the village, and only after the ride would have left: at a chapter with a level to go
// to the ride wins, at any other the door carries the player back and lets it go.
TEST(CarRideRoom, TheHeldPlayerSinksIntoTheDoorOnlyWhenThereIsNoRide) {
  struct Case {
    double level;
    const char* ends_in;
  } cases[] = {{0, "rm_village"}, {1, "rm_lvl2_0"}, {3, "rm_lvl4_0"}, {5, "rm_village"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    test::GameHarness h;
    add_ride_rooms(h.game);
    h.start();
    h.step();
    h.game.global.level = c.level;
    h.enter("rm_car_transition");
    h.step();
    const o_door* door = h.game.first<o_door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->target_room, h.game.rooms.find("rm_village"));
    EXPECT_EQ(door->target_x, 3570);
    EXPECT_EQ(door->target_y, 347);
    o_player* p = h.game.first<o_player>();
    ASSERT_NE(p, nullptr);
    p->state = o_player::state_immovable;  // as the village car leaves it
    p->can_fall = true;
    int frames = 0;
    while (h.game.room_name() == "rm_car_transition" && frames < 1200) {
      h.step();
      ++frames;
    }
    EXPECT_EQ(h.game.room_name(), c.ends_in);
    h.step();
    // The door lets the player go; a ride leaves it held for the level's arriving car.
    EXPECT_EQ(p->state == o_player::state_immovable, std::string_view(c.ends_in) != "rm_village");
  }
}

}  // namespace
