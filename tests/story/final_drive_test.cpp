#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/camera.hpp"
#include "enemies/gallery_enemies.hpp"
#include "story/final_drive.hpp"
#include "story/level_npcs.hpp"
#include "story/scene_speakers.hpp"
#include "story_room.hpp"
#include "world/coins.hpp"
#include "world/doors.hpp"
#include "world/terrain.hpp"

namespace {

constexpr double ground_y = 400;
constexpr double car_x = 200;

class FinalDrive : public test::StoryRoom {
 protected:
  o_camera& camera() { return *game.first<o_camera>(); }
  o_textbox_bubble* bubble() { return game.first<o_textbox_bubble>(); }
  int pages() { return bubble() ? static_cast<int>(bubble()->page_count()) : 0; }
  // Presses through the open bubble: one press completes a page, the next leaves it.
  void talk_through() {
    for (int i = 0; i < 40 && bubble(); ++i) press(key_action);
  }
  int until(const std::function<bool()>& done, int limit) {
    int frames = 0;
    for (; frames < limit && !done(); ++frames) h.step();
    return frames;
  }
  // The group of the drive, the speakers of both talks, and the player touching the car.
  o_npc_car_final& drive_room() {
    make<o_npc_rattlebee_final>(120, ground_y);
    make<o_npc_surgeon_final>(160, ground_y);
    make<o_npc_grelm_quessa_final>(100, ground_y);
    make<o_npc_tollam_final>(60, ground_y - 60);
    auto& car = make<o_npc_car_final>(car_x, ground_y);
    player(car_x + 10, ground_y);
    h.step(30);  // the car's camera wait has run out
    return car;
  }
};

// Talk 1 (6 pages) on a talk key, the rider's scream, 144 frames of pause in which a talk key
// starts nothing, talk 2 (3 pages) from the car itself, then the drive: the player held in
// state 6 from the first page on and never let go.
TEST_F(FinalDrive, TwoTalksAndThePauseLeadIntoTheDriveWithThePlayerHeld) {
  o_npc_car_final& car = drive_room();
  o_player& p = *game.first<o_player>();
  auto& rider = *game.first<o_npc_grelm_quessa_final>();
  press(key_down);
  ASSERT_EQ(pages(), 6);
  EXPECT_EQ(p.state, o_player::state_immovable);
  h.step();
  EXPECT_TRUE(game.global.ui_off);
  talk_through();
  EXPECT_EQ(sounds("a_quessa_bird_scream"), 1);
  EXPECT_EQ(rider.sprite, game.sprites.find("s_boss_quessa_bird_grelm_scream"));
  h.step();
  EXPECT_FALSE(game.global.ui_off);
  EXPECT_EQ(p.state, o_player::state_immovable);
  press(key_down);
  EXPECT_EQ(bubbles(), 0) << "a talk key in the pause starts nothing";
  const double pause_left = car.timer[o_npc_car_final::second_talk_timer];
  EXPECT_GT(pause_left, 100);
  int let_go = 0;
  const int waited = until([&] {
    let_go += p.state != o_player::state_immovable ? 1 : 0;
    return bubbles() > 0;
  }, 300);
  EXPECT_NEAR(waited, pause_left, 1);
  EXPECT_EQ(let_go, 0) << "the player waits held through the pause";
  EXPECT_EQ(pages(), 3);
  EXPECT_EQ(rider.sprite, game.sprites.find("s_boss_quessa_bird_grelm"));
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_FALSE(car.can_move);
  talk_through();
  EXPECT_TRUE(car.can_move);
  for (int i = 0; i < 60; ++i) {
    const double before = car.x;
    h.step();
    EXPECT_DOUBLE_EQ(car.x, before + 3);
    ASSERT_EQ(p.state, o_player::state_immovable);
  }
  game.each<o_npc_parent_final>([](o_npc_parent_final& walker) { EXPECT_TRUE(walker.can_move); });
  EXPECT_EQ(game.first<o_npc_rattlebee_final>()->sprite, game.sprites.find("s_wall_walk"));
  EXPECT_EQ(game.first<o_npc_tollam_final>()->sprite, game.sprites.find("s_tollam_barro"));
  EXPECT_EQ(bubbles(), 0) << "no talk during the drive";
}

// The carry: 10 % a frame toward the giant's x - 60 and y + 40, facing right, no falling; a door
// under the player stops it. The camera runs ahead to the player's x - 640 / 6, clearing the fade;
// a solid at the player's place hands the camera back.
TEST_F(FinalDrive, TheCarryAndTheCameraAheadUntilADoorOrASolid) {
  o_npc_car_final& car = drive_room();
  o_player& p = *game.first<o_player>();
  auto& giant = *game.first<o_npc_tollam_final>();
  car.can_move = true;
  p.facing = -1;
  camera().transport_alpha = 0.5;
  game.view.x = 0;
  const double px = p.x, py = p.y;
  h.step();
  const double giant_x = giant.x, giant_y = giant.y;  // it marches from the next frame on
  EXPECT_NEAR(p.x, px + (giant_x - 60 - px) * 0.1, 1e-9);
  EXPECT_NEAR(p.y, py + (giant_y + 40 - py) * 0.1, 1e-9);
  EXPECT_EQ(p.facing, 1);
  EXPECT_FALSE(p.can_fall);
  EXPECT_TRUE(camera().override);
  EXPECT_DOUBLE_EQ(camera().transport_alpha, 0.45);
  EXPECT_NEAR(game.view.x, (p.x - 640.0 / 6) * camera().cam_spd, 1e-9);

  auto& door = make<o_door>(p.x - 8, p.y - 8);
  door.target_room = game.rooms.find("rm_test");
  p.facing = -1;
  const double held_x = p.x;
  h.step();
  EXPECT_DOUBLE_EQ(p.x, held_x) << "a door takes the player on";
  EXPECT_EQ(p.facing, -1);
  door.destroy();

  make<o_solid>(p.x - 8, p.y - 8);
  h.step();
  EXPECT_FALSE(camera().override) << "the car's box at the player's place touches a solid";
}

// The speaker cameras: the car's bound is the room width less half the view, so with a speaker
// beyond the room the view may pass its end; the twin's and the leader's have no bound.
TEST_F(FinalDrive, OnlyTheCarsSpeakerCameraIsClamped) {
  constexpr double far_speaker = 1400;
  struct Case {
    const char* kind;
    double target_left;
  } cases[] = {
      {"o_npc_car_final", room_width - 640.0 / 2},
      {"o_npc_car_final_boss", far_speaker - 640.0 / 2},
      {"o_npc_surgeon", far_speaker - 640.0 / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    enter("rm_test");
    make<o_npc_rattlebee_final>(120, ground_y);
    make<o_npc_skelvin_quiblet_final>(120, ground_y);
    auto& talker = dynamic_cast<TalkNpc&>(game.create(game.types.id(c.kind), car_x, ground_y, "Instances"));
    o_player& p = player(car_x - 5, ground_y);
    press(key_down);
    ASSERT_EQ(bubbles(), 1);
    h.step();
    talker.x = far_speaker;  // every page of the twin and the first of the others is the talker's
    const double before = game.view.x;
    h.step();
    EXPECT_TRUE(camera().override);
    EXPECT_NEAR(game.view.x, before + (c.target_left - before) * 0.05, 1e-9);
    bubble()->destroy();
    h.step(2);
    if (c.kind != std::string("o_npc_car_final")) {
      EXPECT_EQ(p.state, o_player::state_idle);
      EXPECT_FALSE(camera().override);
    } else {
      EXPECT_EQ(p.state, o_player::state_immovable) << "the car never lets go";
    }
    p.destroy();
  }
}

// The leader holds the player on its left whichever side it came from, and lets the camera go
// every frame it does not speak.
TEST_F(FinalDrive, TheLeaderHoldsOnItsLeftAndClearsTheOverrideWhenSilent) {
  auto& leader = make<o_npc_surgeon>(car_x, ground_y);
  make<o_npc_skelvin_quiblet_final>(120, ground_y);
  o_player& p = player(car_x + 5, ground_y);
  camera().override = true;
  h.step();
  EXPECT_FALSE(camera().override);
  press(key_down);
  ASSERT_EQ(bubbles(), 1);
  for (int i = 0; i < 60; ++i) h.step();
  EXPECT_LT(p.x, leader.x);
  EXPECT_NEAR(p.x, leader.x - 0.8 * leader.sprite_width(), 1.5);
  EXPECT_EQ(p.facing, 1);
  EXPECT_TRUE(camera().override);
  EXPECT_EQ(leader.xscale, -1);
}

// The giant stomps every 36 frames only with s_tollam_barro and below 1.5 room widths; an enemy
// it touches dies with its coins.
TEST_F(FinalDrive, TheGiantStompsOnlyAsBarroNearTheRoomAndCrushesEnemies) {
  struct Case {
    const char* sprite;
    double x;
    int stomps;
  } cases[] = {
      {"s_tollam_barro", 300, 1},
      {"s_npc_tollam_final", 300, 0},
      {"s_tollam_barro", 1.5 * room_width + 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(c.x));
    enter("rm_test");
    auto& giant = make<o_npc_tollam_final>(c.x, 100);
    giant.sprite = game.sprites.find(c.sprite);
    const int before = sounds("a_tollam_barro_stomp0");
    h.step(35);
    EXPECT_EQ(sounds("a_tollam_barro_stomp0"), before);
    h.step();
    EXPECT_EQ(sounds("a_tollam_barro_stomp0"), before + c.stomps);
    EXPECT_DOUBLE_EQ(giant.timer[o_npc_tollam_final::stomp_timer], 36);
  }
  enter("rm_test");
  auto& giant = make<o_npc_tollam_final>(300, 300);
  const rt::InstanceId enemy = make<o_enemy_test_dummy>(300, 300, "Enemies").id();
  const int coins = game.count<o_coin_parent>();
  h.step();
  EXPECT_EQ(game.find(enemy), nullptr);
  EXPECT_GT(game.count<o_coin_parent>(), coins);
  EXPECT_TRUE(giant.exists());
}

// The explosion: growth from its values, the white fade at 0.98 of the target, the frames at full
// white and the room it goes to, with the player's state there; the achievement each creation.
TEST_F(FinalDrive, TheExplosionGrowsFadesWhiteAndGoesOn) {
  for (const char* name : {"rm_lvl7_boss_cutscene", "rm_universe_final", "rm_hospital"}) {
    if (game.rooms.find(name) == rt::no_room) game.rooms.add(room(name));
  }
  struct Case {
    const char* room;
    bool slow;  // the settings of rm_universe_final
    double fade_step;
    double white_frames;
    const char* next;
    int state_after;
  } cases[] = {
      {"rm_lvl7_boss_cutscene", false, 0.05, 120, "rm_universe_final", o_player::state_idle},
      {"rm_test", false, 0.02, 240, "rm_hospital", o_player::state_immovable},
      {"rm_universe_final", true, 0.02, 240, "rm_hospital", o_player::state_immovable},
  };
  int created = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    enter(c.room);
    h.step(60);  // past the room's fade-in
    o_player& p = player(300, 300);
    p.hurt = true;
    auto& e = make<o_explosion_final>(300, 300, "Effects");
    ++created;
    EXPECT_DOUBLE_EQ(e.xscale, 0);
    if (c.slow) {
      e.scale_decay = 0.01;
      e.scale_add = 0.0001;
      e.shake = 7;
      e.target_scale = 20;
      e.timer[o_explosion_final::start_timer] = 60;
    }
    const int started = until([&] { return e.xscale > 0; }, 100);  // the frame the start timer fires
    EXPECT_EQ(started, c.slow ? 60 : 1);
    EXPECT_EQ(p.state, o_player::state_immovable);
    if (!c.slow) {
      EXPECT_NEAR(e.xscale, 0.2, 1e-9);
      EXPECT_NEAR(e.yscale, 0.2, 1e-9);
    }
    const int grown = started + until([&] { return e.xscale >= 0.98 * e.target_scale; }, 1000);
    EXPECT_NEAR(grown, c.slow ? 547 : 50, c.slow ? 3 : 1);
    h.step();
    EXPECT_DOUBLE_EQ(camera().alpha_value, c.fade_step);
    EXPECT_EQ(camera().col, 16777215);
    EXPECT_TRUE(camera().transport);
    const int fading = until([&] { return game.room_name() != c.room; }, 2000);
    EXPECT_NEAR(fading, std::ceil(1 / c.fade_step) + c.white_frames, 3);
    EXPECT_EQ(game.room_name(), c.next);
    EXPECT_FALSE(p.hurt);
    EXPECT_EQ(p.state, c.state_after);
    EXPECT_EQ(camera().col, 16777215) << "nothing sets the colour back";
    p.destroy();
  }
  EXPECT_EQ(created, 3);
  int unlocks = 0;
  for (const std::string& id : h.store.unlock_calls) unlocks += id == o_explosion_final::achievement ? 1 : 0;
  EXPECT_EQ(unlocks, 1) << "unlocked at each creation, counted once";
}

}  // namespace
