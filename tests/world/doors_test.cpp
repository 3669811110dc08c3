#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/camera.hpp"
#include "player/player_room.hpp"
#include "world/doors.hpp"

namespace {

using test::floor_y;
using test::PlayerRoom;
using test::stand_y;

constexpr int key_up = rt::vk::up;
constexpr int key_action = 'J';  // the default action binding

constexpr double door_x = 300;  // a door of 32 by 48 standing on the floor
constexpr double door_y = floor_y - 48;
constexpr double in_door_x = door_x + 16;
constexpr double beside_door_x = 100;
constexpr int fade_in_frames = 41;  // the room's own fade-in is over after these

// A room with a floor and one door, and a second room for the door to lead to.
struct DoorRooms : PlayerRoom {
  rt::RoomId target = rt::no_room;

  explicit DoorRooms(bool target_markers = true) {
    lay("o_solid", 0, floor_y, 40, 2);
    rt::RoomDef next;
    next.name = "rm_door_target";
    next.width = 800;
    next.height = 600;
    next.layers = {{"Instances", 0}};
    next.placed.push_back({"o_solid", 0, 560, "Instances", 50, 1, 0, nullptr});
    if (target_markers) {
      next.placed.push_back({"o_door_player_position", 100, 500, "Instances", 1, 1, 0, nullptr});
      next.placed.push_back({"o_door_player_position", 700, 80, "Instances", 1, 1, 0, nullptr});
    }
    target = game.rooms.add(next);
  }
  // A door of `kind` leading to the target room's point (tx, ty) at `step`.
  void door(const std::string& kind, double tx, double ty, double step = o_door::default_alpha_value) {
    const rt::RoomId to = target;
    room.placed.push_back({kind, door_x, door_y, "Instances", 1, 1, 0, [=](rt::Instance& in) {
                             auto& d = dynamic_cast<DoorKind&>(in);
                             d.target_room = to;
                             d.target_x = tx;
                             d.target_y = ty;
                             d.alpha_value = step;
                           }});
  }
  o_camera& camera() { return *game.first<o_camera>(); }
  bool in_target() const { return game.room() == target; }
  // Starts beside the door, lets the room fade in, then puts the player into the door.
  o_player& walk_in() {
    o_player& p = start(beside_door_x, stand_y);
    step(fade_in_frames);
    p.x = in_door_x;
    return p;
  }
  // Frames until the room changes, at most `limit`.
  int frames_to_change(int limit = 400) {
    for (int n = 1; n <= limit; ++n) {
      step();
      if (in_target()) return n;
    }
    return -1;
  }
};

// The fade handshake at the default step and at the slow step of the last door of a chapter:
// black after 1/step frames of contact, the room change in the next frame, and the next room
// fading in at the same step.
TEST(Door, FadesToBlackThenChangesRoomAndTheNextRoomFadesInAtTheSameStep) {
  struct Case {
    double step;
    int black_frames;
  } cases[] = {{0.025, 40}, {0.005, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    DoorRooms r;
    r.door("o_door", 0, 0, c.step);
    o_player& p = r.walk_in();
    r.step();
    EXPECT_EQ(p.state, o_player::state_immovable);
    EXPECT_TRUE(r.camera().transport);
    r.step(c.black_frames - 2);
    EXPECT_LT(r.camera().transport_alpha, 1);
    r.step();
    EXPECT_GE(r.camera().transport_alpha, 1);
    EXPECT_FALSE(r.in_target());
    r.step();
    ASSERT_TRUE(r.in_target());
    EXPECT_EQ(p.state, o_player::state_idle);
    EXPECT_FALSE(r.camera().transport);
    EXPECT_TRUE(r.camera().room_start);
    EXPECT_DOUBLE_EQ(r.camera().alpha_value, c.step);
    // The new room starts black and clears over as many frames again.
    r.step(c.black_frames - 1);
    EXPECT_GT(r.camera().transport_alpha, 0);
    r.step();
    EXPECT_DOUBLE_EQ(r.camera().transport_alpha, 0);
    EXPECT_FALSE(r.camera().room_start);
  }
}

// Where the player lands: a walk-in door picks the target room's marker nearest its point; a
// room without markers and a press-to-enter door keep the exact point.
TEST(Door, ArrivalAtTheNearestMarkerOrTheExactPoint) {
  struct Case {
    const char* name;
    const char* kind;
    bool markers;
    double x, y;
  } cases[] = {
      {"walk-in, markers", "o_door", true, 700, 80},
      {"walk-in, no markers", "o_door", false, 640, 200},
      {"press-to-enter, markers", "o_menu_door", true, 640, 200},
      {"press-to-enter, no markers", "o_menu_door", false, 640, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DoorRooms r(c.markers);
    r.door(c.kind, 640, 200);
    o_player& p = r.walk_in();
    p.hurt = p.recovery = true;
    r.press(key_up);
    r.release(key_up);
    ASSERT_EQ(r.frames_to_change(), 40);
    EXPECT_DOUBLE_EQ(p.x, c.x);
    EXPECT_DOUBLE_EQ(p.y, c.y);
    EXPECT_FALSE(p.hurt);
    EXPECT_FALSE(p.recovery);
    EXPECT_TRUE(p.can_position_at_door);
  }
}

// A door without settings leads into its own room: the room starts again and the player lands
// at the marker nearest the room's top-left corner.
TEST(Door, WithoutSettingsRestartsItsOwnRoom) {
  PlayerRoom r;
  r.lay("o_solid", 0, floor_y, 40, 2);
  r.place("o_door", door_x, door_y);
  r.place("o_door_player_position", 500, stand_y);
  r.place("o_door_player_position", 40, stand_y);
  o_player& p = r.start(beside_door_x, stand_y);
  r.step(fade_in_frames);
  const rt::InstanceId door_before = r.game.first<o_door>()->id();
  p.x = in_door_x;
  r.step(41);
  EXPECT_EQ(r.game.room_name(), "rm_player_test");
  EXPECT_NE(r.game.first<o_door>()->id(), door_before);
  EXPECT_DOUBLE_EQ(p.x, 40);
  EXPECT_DOUBLE_EQ(p.y, stand_y);
}

// A door touched while the room still fades in holds the player at once, but the fade-out
// starts only in the frame after the fade-in has ended.
TEST(Door, TouchedDuringTheFadeInWaitsForItToEnd) {
  DoorRooms r;
  r.door("o_door", 0, 0);
  o_player& p = r.start(beside_door_x, stand_y);
  r.step(10);
  p.x = in_door_x;
  r.step();
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_FALSE(r.camera().transport);
  int fade_in_left = 0;
  while (r.camera().room_start) {
    r.step();
    ++fade_in_left;
    ASSERT_LT(fade_in_left, 100);
  }
  EXPECT_EQ(fade_in_left, 29);  // the 40 frames of the fade-in, 11 of them gone
  EXPECT_FALSE(r.camera().transport);
  EXPECT_EQ(r.frames_to_change(), 41);
}

// In a room's first frame the overlay is still fully black, so a player who begins the room
// on a door goes through it at once, whichever kind and whatever the keys.
TEST(Door, APlayerStartingOnADoorGoesThroughInTheFirstFrame) {
  for (const char* kind : {"o_door", "o_menu_door"}) {
    SCOPED_TRACE(kind);
    DoorRooms r;
    r.door(kind, 640, 200);
    r.start(in_door_x, stand_y);
    EXPECT_EQ(r.frames_to_change(1), 1);
  }
}

// The press-to-enter door does nothing until up or action; once a press has started the fade
// the change comes even with the keys let go.
TEST(MenuDoor, WaitsForUpOrActionThenGoesThroughWithTheKeysReleased) {
  for (int key : {key_up, key_action}) {
    SCOPED_TRACE(key);
    DoorRooms r;
    r.door("o_menu_door", 640, 200);
    o_player& p = r.walk_in();
    r.step(30);
    EXPECT_NE(p.state, o_player::state_immovable);
    EXPECT_FALSE(r.camera().transport);
    EXPECT_DOUBLE_EQ(r.camera().transport_alpha, 0);
    EXPECT_FALSE(r.in_target());
    r.press(key);
    r.release(key);
    EXPECT_EQ(p.state, o_player::state_immovable);
    EXPECT_FALSE(p.can_position_at_door);
    EXPECT_EQ(r.frames_to_change(), 40);
  }
}

// The prompt arrow shows over the door while the player stands in it, pointing down, its frame
// running from 0 to 2 by 0.05 per drawn frame whether shown or not.
TEST(MenuDoor, DrawsThePromptArrowOnlyWhileTouched) {
  DoorRooms r;
  r.door("o_menu_door", 640, 200);
  o_player& p = r.start(beside_door_x, stand_y);
  const rt::SpriteId arrow = r.game.sprites.find("s_arrow_interaction");
  auto arrows = [&] {
    std::vector<rt::DrawCmd> found;
    for (const rt::DrawCmd& c : r.game.draw.commands_for(rt::Target::world)) {
      if (c.sprite == arrow) found.push_back(c);
    }
    return found;
  };
  const o_menu_door& door = *r.game.first<o_menu_door>();
  r.step(40);
  EXPECT_TRUE(arrows().empty());
  EXPECT_NEAR(door.ind, 2, 1e-9);  // frame 2 is still shown once
  r.step();
  EXPECT_DOUBLE_EQ(door.ind, 0);
  p.x = in_door_x;
  r.step();
  const std::vector<rt::DrawCmd> shown = arrows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_DOUBLE_EQ(shown[0].x, door_x + 16);
  EXPECT_DOUBLE_EQ(shown[0].y, door_y - 16);
  EXPECT_DOUBLE_EQ(shown[0].angle, 270);
  EXPECT_EQ(shown[0].color, rt::c_white);
  // No door picture: the zone is bare.
  const rt::SpriteId own = r.game.sprites.find("s_menu_door");
  for (const rt::DrawCmd& c : r.game.draw.commands_for(rt::Target::world)) EXPECT_NE(c.sprite, own);
}

// Each level-select door goes straight to its chapter's first room without a fade and without
// holding the player; level 0 drops the player in from the sky with its whistle.
TEST(DoorSelect, LeadsToTheFirstRoomOfEachChapter) {
  const char* rooms[] = {"rm_lvl1_0", "rm_lvl2_0", "rm_lvl3_0", "rm_lvl4_0", "rm_lvl5_0", "rm_lvl6_0", "rm_lvl7_boss"};
  for (int lvl = 0; lvl <= 6; ++lvl) {
    SCOPED_TRACE(lvl);
    PlayerRoom r;
    r.lay("o_solid", 0, floor_y, 40, 2);
    for (const char* name : rooms) {
      if (r.game.rooms.find(name) == rt::no_room) r.game.rooms.add(rt::RoomDef{name, rt::no_room, 640, 360, {{"Instances", 0}}, {}});
    }
    r.room.placed.push_back({"o_door_select", door_x, floor_y - 24, "Instances", 1, 1, 0,
                             [lvl](rt::Instance& in) { static_cast<o_door_select&>(in).lvl = lvl; }});
    o_player& p = r.start(beside_door_x, stand_y);
    r.step(fade_in_frames);
    p.x = door_x;
    r.step(5);
    EXPECT_EQ(r.game.room_name(), "rm_player_test");  // not without up or action
    const std::size_t sounds_before = r.game.audio.started().size();
    r.hold(key_up);
    r.step();
    EXPECT_EQ(r.game.room_name(), rooms[lvl]);
    EXPECT_FALSE(r.game.first<o_camera>()->transport);
    const auto& started = r.game.audio.started();
    const bool whistle = std::any_of(started.begin() + static_cast<long>(sounds_before), started.end(),
                                     [](const rt::PlayRecord& s) { return s.name == "a_bananas_fall" && s.priority == 7; });
    EXPECT_EQ(whistle, lvl == 0);
    if (lvl == 0) {
      EXPECT_EQ(p.state, o_player::state_fall);
      EXPECT_DOUBLE_EQ(p.x, o_door_select::fall_x);
      EXPECT_DOUBLE_EQ(p.y, o_door_select::fall_y);
    } else {
      EXPECT_NE(p.state, o_player::state_immovable);
      EXPECT_NE(p.state, o_player::state_fall);
    }
  }
}

// A chapter whose room the game does not hold is reported once, by level and room, and the
// player stays where it is.
TEST(DoorSelect, AMissingRoomIsReportedOnce) {
  PlayerRoom r;
  r.lay("o_solid", 0, floor_y, 40, 2);
  r.room.placed.push_back({"o_door_select", door_x, floor_y - 24, "Instances", 1, 1, 0,
                           [](rt::Instance& in) { static_cast<o_door_select&>(in).lvl = 3; }});
  o_player& p = r.start(door_x, stand_y);
  r.hold(key_up);
  r.step(10);
  EXPECT_EQ(r.game.room_name(), "rm_player_test");
  int reports = 0;
  for (const rt::Log::Line& line : r.game.log.lines()) reports += line.text.find("rm_lvl4_0") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_NE(p.state, o_player::state_immovable);
}

// The label names the level one above its index, centred 16 px over the door.
TEST(DoorSelect, DrawsItselfAndItsLevelLabel) {
  PlayerRoom r;
  r.room.placed.push_back({"o_door_select", door_x, 200, "Instances", 1, 1, 0,
                           [](rt::Instance& in) { static_cast<o_door_select&>(in).lvl = 2; }});
  r.start(beside_door_x, 100);
  r.step();
  std::vector<rt::DrawCmd> labels;
  bool self = false;
  for (const rt::DrawCmd& c : r.game.draw.commands_for(rt::Target::world)) {
    if (c.kind == rt::DrawKind::text && c.text == "LEVEL 3") labels.push_back(c);
    self = self || c.sprite == r.game.sprites.find("s_door_select");
  }
  EXPECT_TRUE(self);
  ASSERT_EQ(labels.size(), 2u);  // shadow, then the text
  EXPECT_EQ(labels[0].color, rt::c_black);
  EXPECT_EQ(labels[1].color, rt::c_white);
  EXPECT_DOUBLE_EQ(labels[1].x, door_x);
  EXPECT_DOUBLE_EQ(labels[1].y, 200 - 24 - 16);
  EXPECT_EQ(labels[1].halign, rt::Align::middle);
  EXPECT_EQ(labels[1].font, r.game.fonts.find("fnt_big_damage"));
}

}  // namespace
