#include "enemies/spawn_trigger.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../player/gun_room.hpp"
#include "enemies/chase_giant.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/gallery_enemies.hpp"
#include "enemies/knight.hpp"
#include "enemies/shooter_dragon.hpp"
#include "enemies/snails.hpp"
#include "runtime/settings.hpp"
#include "story/queen.hpp"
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
  // The player steps into the trigger box, and back out of the giant's way.
  void touch() {
    player().x = trigger_x + 16;
    player().y = trigger_y + 32;
    step();
    player().x = 100;
    player().y = stand_y;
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

// Timer 0, armed by a room: in chapter 1 the trigger is aimed at the queen's first visit;
// in any other it goes.
TEST(SpawnTrigger, TimerZeroAimsAtTheQueenOnlyInChapterOne) {
  for (double chapter : {1.0, 2.0}) {
    SCOPED_TRACE(chapter);
    TriggerRoom r;
    r.start(100, stand_y);
    r.game.global.level = chapter;
    r.trigger()->timer[o_enemy_trigger::timer_queen] = 1;  // as a room's settings arm it
    r.step(2);
    o_enemy_trigger* t = r.trigger();
    if (chapter != 1) {
      EXPECT_EQ(t, nullptr);
      continue;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->target_enemy, r.game.types.id_of<o_npc_queen_orvanna>());
    EXPECT_DOUBLE_EQ(t->target_x, 570);
    EXPECT_DOUBLE_EQ(t->target_y, -340);
    EXPECT_DOUBLE_EQ(t->spd, 0);
  }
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
    e.max_hp = e.hp = 10;  // the declared kinds set none of their own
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

// What a probe that reaches the player writes on each kind of creator.
TEST(SightProbe, EachKindTakesTheSightingItsOwnWay) {
  struct Case {
    const char* name;
    std::function<void(ProbeRoom&)> launch;
    bool hiding_sound_playing;
    bool seen;  // after its first frame on the player
    int desired;
    int state;
    int hide_sounds;
  } cases[] = {
      {"an enemy", [](ProbeRoom& r) { r.launch<o_enemy_test_dummy>(300, 0); }, false, true, 2, 2, 0},
      {"a snail", [](ProbeRoom& r) { r.launch<o_enemy_mover>(300, 0); }, false, false, 1, 1, 1},
      {"a snail already hiding", [](ProbeRoom& r) { r.launch<o_enemy_mover>(300, 0); }, true, true, 1, 1, 0},
      {"the dragon", [](ProbeRoom& r) { r.launch<o_enemy_dragon>(300, 0); }, false, false, 3, 3, 0},
      // Not sent to the probe's state: its own walking sees the sighting and hides (1).
      {"the knight",
       [](ProbeRoom& r) {
         r.launch<o_enemy_knight_wobblethorn>(240, 0);
         r.enemy->y += test::floor_y - r.enemy->box().bottom;  // on its floor, or it stops to turn
       },
       false, true, 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeRoom r;
    r.start(360, stand_y);
    r.player().can_fall = false;
    r.step(2);
    c.launch(r);
    r.probe->desired_state = c.desired;
    if (c.hiding_sound_playing) r.game.audio.play("a_snail_hide", 2, true, 1, 1);
    const std::size_t from = r.game.audio.started().size();
    const rt::InstanceId id = r.probe->id();
    int first_seen = -1;
    for (int f = 0; f < 30 && r.game.find(id); ++f) {
      r.step();
      if (first_seen < 0 && r.enemy->frame == 0) first_seen = r.enemy->seen_player ? 1 : 0;
    }
    EXPECT_EQ(first_seen, c.seen ? 1 : 0);
    EXPECT_EQ(r.enemy->state, c.state);
    int hide = 0;
    const auto& started = r.game.audio.started();
    for (std::size_t i = from; i < started.size(); ++i) {
      if (started[i].name != "a_snail_hide") continue;
      ++hide;
      EXPECT_DOUBLE_EQ(started[i].pitch, 0.5);
    }
    EXPECT_EQ(hide, c.hide_sounds);
  }
}

// It keeps flying through the player and acts on every frame of the overlap.
TEST(SightProbe, ActsOnEveryFrameItOverlapsThePlayer) {
  ProbeRoom r;
  r.start(400, stand_y);
  r.player().can_fall = false;
  r.step(2);
  r.launch<o_enemy_test_dummy>(300, 0);
  r.probe->set_speed(2);  // slow enough to stay on the player for a few frames
  const rt::InstanceId id = r.probe->id();
  int frames_seen = 0;
  for (int f = 0; f < 120 && r.game.find(id); ++f) {
    r.step();
    if (r.enemy->state == 2) ++frames_seen;
    r.enemy->state = 0;
  }
  EXPECT_GE(frames_seen, 2);
}

}  // namespace
