#include "enemies/spawn_trigger.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../player/gun_room.hpp"
#include "enemies/chase_giant.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/gallery_enemies.hpp"
#include "runtime/settings.hpp"
#include "world/terrain.hpp"

namespace {

using test::FlatRoom;
using test::stand_y;

// Runs a room's settings text on the instance right after its creation.
std::function<void(rt::Instance&)> settings(std::string text) {
  return [text](rt::Instance& in) {
    rt::run_settings(*rt::parse_settings(text).program, in, rt::SettingsNames{}, "rm_player_test.tmj: trigger");
  };
}

constexpr double trigger_x = 900, trigger_y = 200;

// A room wide enough for a fly-by from beyond the view, the trigger with its settings far
// from the player.
struct TriggerRoom : FlatRoom {
  explicit TriggerRoom(std::string text = "") {
    room.width = 1600;
    lay("o_solid", 640, test::floor_y, 60, 2);
    room.placed.push_back({"o_enemy_trigger", trigger_x, trigger_y, "Instances", 1, 1, 0,
                           text.empty() ? nullptr : settings(std::move(text))});
  }
  o_enemy_trigger* trigger() { return game.first<o_enemy_trigger>(); }
  // The player steps into the trigger box.
  void touch() {
    player().x = trigger_x + 16;
    player().y = trigger_y + 32;
    step();
  }
};

// What the trigger makes as its room aims it: the kind, the point, the layer, the speed and
// direction given after the kind's own creation, and the stop point as the made `target_x`.
TEST(SpawnTrigger, MakesWhatItsRoomAimsItAt) {
  struct Case {
    const char* name;
    const char* settings;
    const char* kind;
    double x, y;
    const char* layer;
    double speed, direction;
    double target_x;  // NAN where the kind has none
  } cases[] = {
      {"no settings: the giant at its place, walking right", "", "o_enemy_barro", trigger_x, trigger_y, "Enemies", 2, 0,
       trigger_x},
      {"a fly-by from beyond the view's left edge", "target_enemy = o_enemy_barro; target_x = x - view_width - 64; target_y = 140; spd = 5",
       "o_enemy_barro", trigger_x - 640 - 64, 140, "Enemies", 5, 0, trigger_x},
      {"upward on its own layer, stopping elsewhere", "target_x = 46; target_y = 300; spd = 8; dir = 90; l = \"Surgeon\"; x_to_stop_chase = 1200",
       "o_enemy_barro", 46, 300, "Surgeon", 8, 90, 1200},
      // The glob gives itself 8 px in its creation; the trigger's 0 wins.
      {"speed 0 over the kind's own", "target_enemy = o_enemy_knight_bullet; target_x = 370; target_y = 100; spd = 0",
       "o_enemy_knight_bullet", 370, 100, "Enemies", 0, 0, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriggerRoom r(c.settings);
    r.start(100, stand_y);
    r.step();
    ASSERT_NE(r.trigger(), nullptr);
    EXPECT_EQ(r.game.count_of(r.game.types.id(c.kind)), 0);
    r.touch();
    ASSERT_EQ(r.game.count_of(r.game.types.id(c.kind)), 1);
    EXPECT_EQ(r.trigger(), nullptr);
    rt::Instance* made = nullptr;
    made = r.game.first_of(r.game.types.id(c.kind));
    EXPECT_EQ(made->layer(), c.layer);
    EXPECT_DOUBLE_EQ(made->xstart, c.x);
    EXPECT_DOUBLE_EQ(made->ystart, c.y);
    EXPECT_DOUBLE_EQ(made->speed(), c.speed);
    EXPECT_DOUBLE_EQ(made->direction(), c.direction);
    if (auto* giant = dynamic_cast<o_enemy_barro*>(made)) {
      EXPECT_DOUBLE_EQ(giant->target_x, c.target_x);
    }
    r.step(5);
    EXPECT_EQ(r.game.count_of(r.game.types.id(c.kind)), 1);  // fired once
  }
}

// Once per visit: a trigger that fired is back when the room is entered again.
TEST(SpawnTrigger, FiresOncePerVisit) {
  TriggerRoom r;
  r.start(100, stand_y);
  r.step();
  r.touch();
  r.step(3);
  EXPECT_EQ(r.game.count<o_enemy_barro>(), 1);
  EXPECT_EQ(r.trigger(), nullptr);
  r.game.goto_room(r.game.rooms.find(r.room.name));
  r.step();
  EXPECT_NE(r.trigger(), nullptr);
}

// A kind name no kind has is the room checker's to report; the trigger keeps its giant.
TEST(SpawnTrigger, AnUnknownKindIsReportedAndNothingBreaks) {
  TriggerRoom r("target_enemy = o_enemy_nobody");
  r.start(100, stand_y);
  const auto problems = rt::check_settings(*rt::parse_settings("target_enemy = o_enemy_nobody").program, r.game,
                                           r.game.types.id_of<o_enemy_trigger>(), rt::SettingsNames{});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("o_enemy_nobody"), std::string::npos);
  r.step();
  r.touch();
  EXPECT_EQ(r.game.count<o_enemy_barro>(), 1);
}

// The sight probe: a player in reach of it, with nothing between.
struct ProbeRoom : FlatRoom {
  o_enemy_parent* enemy = nullptr;
  o_enemy_shooter_track* probe = nullptr;
  template <typename Kind>
  void launch(double x, double direction) {
    auto& e = game.create<Kind>(x, stand_y - 10, "Enemies");  // its probe clear of the floor
    e.frame = 0.5;
    e.frame_speed = 0;
    e.state = 0;
    enemy = &e;
    probe = &launch_sight_probe(e, direction);
  }
};

// Steps until the probe is gone, giving the frames it flew.
int frames_of_flight(ProbeRoom& r, rt::InstanceId id) {
  for (int f = 1; f <= 60; ++f) {
    r.step();
    if (!r.game.find(id)) return f;
  }
  return -1;
}

// How far it sees: 180 px each way at 10 px a frame, and no further than a wall.
TEST(SightProbe, SeesAsFarAsItFliesAndNotThroughWalls) {
  struct Case {
    const char* name;
    double direction;
    double player_dx;
    bool wall;
    bool seen;
  } cases[] = {
      {"ahead, right", 0, 170, false, true},
      {"ahead, left", 180, -170, false, true},
      {"beyond its reach", 0, 230, false, false},
      {"behind it", 0, -100, false, false},
      {"behind a wall", 0, 120, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeRoom r;
    if (c.wall) r.lay("o_solid", 360, stand_y - 48, 1, 3);
    r.start(300 + c.player_dx, stand_y);
    r.player().can_fall = false;
    r.step(2);
    r.launch<o_enemy_test_dummy>(300, c.direction);
    const rt::InstanceId id = r.probe->id();
    const int frames = frames_of_flight(r, id);
    EXPECT_EQ(r.enemy->state == 2, c.seen);
    EXPECT_EQ(r.enemy->seen_player, c.seen);
    if (!c.wall) {
      EXPECT_GE(frames, 18);
      EXPECT_LE(frames, 20);
    } else {
      EXPECT_LT(frames, 8);
    }
  }
}

}  // namespace
