#include "world/elevators.hpp"

#include <gtest/gtest.h>

#include "core/camera.hpp"
#include "core/music.hpp"
#include "core/save_system.hpp"
#include "player/player_room.hpp"

namespace {

using test::FlatRoom;
using test::floor_y;
using test::stand_y;

// The elevator stands on the floor; the player beside it or on its line.
struct ElevatorRoom : FlatRoom {
  static constexpr double at_x = 300;
  o_player& p;
  o_elevator_final& lift;
  ElevatorRoom() : p(start(100, stand_y)), lift(game.create<o_elevator_final>(at_x, floor_y, "Instances")) { step(60); }
  void on_line() {
    p.x = at_x;
    p.y = lift.y - lift.sprite_height() - feet;
  }
};

// It moves only in frames the player touches its line, holding the player on it; its timer
// starts it after 3 s and, while the player stays on, fires again every 3 s.
TEST(Elevator, ItMovesOnlyWhileThePlayerTouchesItsLine) {
  ElevatorRoom r;
  r.step(10);
  EXPECT_EQ(r.lift.y, floor_y);  // nobody on it
  EXPECT_TRUE(r.lift.timer_idle(o_elevator_final::start_timer));
  r.on_line();
  r.step();
  EXPECT_EQ(r.p.state, o_player::state_immovable);
  EXPECT_FALSE(r.p.can_fall);
  EXPECT_EQ(r.lift.y, floor_y);  // not yet free to move
  r.step(static_cast<int>(o_elevator_final::start_frames));
  EXPECT_TRUE(r.lift.can_move);
  EXPECT_EQ(r.lift.spd, o_elevator_final::carry_spd);
  EXPECT_EQ(r.game.global.music_to_play, r.game.audio.find("a_creepy_ambience"));
  EXPECT_TRUE(r.game.global.ui_off);
  const double moving_from = r.lift.y;
  r.step(30);
  EXPECT_DOUBLE_EQ(r.lift.y, moving_from - 30 * o_elevator_final::carry_spd);
  EXPECT_FALSE(r.lift.timer_idle(o_elevator_final::start_timer));  // armed again while on
  // Off its line it stops where it is.
  r.p.x = r.lift.x + 200;
  r.p.state = o_player::state_idle;
  r.step(2);
  const double stopped_at = r.lift.y;
  r.step(20);
  EXPECT_EQ(r.lift.y, stopped_at);
}

// Above y -32 it fades out at its own slow step.
TEST(Elevator, AboveTheTopItFadesOut) {
  ElevatorRoom r;
  r.lift.y = -40;
  r.step();
  const o_camera* camera = r.game.first<o_camera>();
  EXPECT_DOUBLE_EQ(camera->alpha_value, o_elevator_final::fade_step);
  EXPECT_TRUE(camera->transport);
}

// The stop rises to its mark holding the player, then lets go once, turns the HUD back on
// and leaves the level music none for any later respawn.
TEST(ElevatorStop, ItRisesToItsMarkAndReleasesThePlayer) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  auto& stop = r.game.create<o_elevator_final_stop>(300, o_elevator_final_stop::default_target_y + 10, "Instances");
  r.game.global.ui_off = true;
  r.step();
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_FALSE(p.can_fall);
  r.step(18);
  EXPECT_GE(stop.y, o_elevator_final_stop::default_target_y);
  EXPECT_EQ(p.state, o_player::state_immovable);
  r.step(3);
  EXPECT_LT(stop.y, o_elevator_final_stop::default_target_y);
  EXPECT_NE(p.state, o_player::state_immovable);
  EXPECT_TRUE(p.can_fall);
  EXPECT_FALSE(r.game.global.ui_off);
  const double rest_y = stop.y;
  p.state = o_player::state_immovable;  // a later hold is not the stop's to release
  r.step(5);
  EXPECT_EQ(stop.y, rest_y);
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_EQ(r.game.global.music_level, rt::no_sound);
  EXPECT_EQ(main_save_map(r.game).get_number(r.game.first<o_music_manager>()->key_music_level, 0), rt::no_sound);
}

}  // namespace
