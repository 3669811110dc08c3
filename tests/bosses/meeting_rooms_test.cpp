#include <gtest/gtest.h>

#include "bosses/fenwhistle_scenes.hpp"
#include "core/camera.hpp"
#include "core/language.hpp"
#include "player/player.hpp"
#include "story/shipped_room.hpp"
#include "world/cars.hpp"

namespace {

using Actor = o_sir_fenwhistle_1st_level_final_cutscene;
using Boss = o_wobblethorn_first_level;

constexpr int key_right = 'D';

// rm_lvl1_20 as it ships: the walk from its door into the knight's meeting.
class ForestMeetingRoom : public test::ShippedRoom {
 protected:
  ForestMeetingRoom() : ShippedRoom("rm_lvl1_20") {}
};

// Walking right into the trigger brings the knight to its floor, the boss with the forest's
// seven pages, the knight's forest line, and after the jump-out the HUD and the player back,
// with no arriving car.
TEST_F(ForestMeetingRoom, TheWalkInPlaysTheForestMeetingAndGivesTheHudBack) {
  EXPECT_FALSE(game.global.ui_off);
  game.keyboard.key_down(key_right);
  ASSERT_LT(until([&] { return game.exists<Actor>(); }, 600), 600);
  game.keyboard.key_up(key_right);
  Actor& actor = *game.first<Actor>();
  EXPECT_DOUBLE_EQ(actor.x, 980);
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(p().state, o_player::state_immovable);

  // It lands on the floor placed for it, and the boss comes onto the screen.
  ASSERT_LT(until([&] { return actor.fallen; }, 300), 300);
  ASSERT_LT(until([&] { return game.exists<Boss>(); }, 300), 300);
  const rt::View& view = game.view;
  const double boss_x = game.first<Boss>()->x;
  ASSERT_LT(until([&] { return bubble() != nullptr; }, 400), 400);
  h.step();
  EXPECT_GT(boss_x, view.x);
  EXPECT_LT(boss_x, view.x + view.width);
  ASSERT_EQ(bubble()->page_count(), 7u);
  EXPECT_EQ(bubble()->my_text.front(), text(game, "wobblethorn_forest0"));
  skip_all();

  ASSERT_LT(until([&] { return bubble() != nullptr; }, 400), 400);
  h.step();
  ASSERT_EQ(bubble()->page_count(), 1u);
  EXPECT_EQ(bubble()->my_text.front(), text(game, "wobblethorn_forest7"));
  skip_all();

  ASSERT_LT(until([&] { return !game.exists<Actor>(); }, 600), 600);
  EXPECT_FALSE(game.global.ui_off);
  EXPECT_EQ(p().state, o_player::state_idle);
  EXPECT_FALSE(game.exists<o_car_intro>());
  EXPECT_FALSE(game.first<o_camera>()->override);
}

}  // namespace
