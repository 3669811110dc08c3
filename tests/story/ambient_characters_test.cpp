#include <gtest/gtest.h>

#include <algorithm>

#include "story/ambient_characters.hpp"
#include "story_room.hpp"
#include "world/small_effects.hpp"

namespace {

using AmbientCharacters = test::StoryRoom;

// With the default threshold no walker comes while the player stands at 455 or less; past it
// the spawner's rhythm brings one within 1.6 s, standing on its ground and walking straight.
TEST_F(AmbientCharacters, NoWalkersWhileThePlayerStandsAtOrLeftOf455) {
  o_player& p = player(455, 300);
  auto& spawner = make<o_village_npc_spawner>(200, 320);
  EXPECT_EQ(spawner.target_x, 455);
  h.step(20 * 60);
  EXPECT_EQ(game.count<o_village_npc>(), 0);
  p.x = 456;
  h.step(static_cast<int>(o_village_npc_spawner::wait_high) + 1);
  o_village_npc* walker = game.first<o_village_npc>();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->y, spawner.yy - walker->sprite_height() / 2.0);
  EXPECT_GE(std::abs(walker->spd), o_village_npc::speed_low);
  EXPECT_LE(std::abs(walker->spd), o_village_npc::speed_high);
  EXPECT_NE(walker->sprite, rt::no_sprite);
  const bool hider = walker->spr == game.sprites.find("s_enemy_hider_walk");
  EXPECT_EQ(walker->xscale, (walker->spd > 0 ? 1 : -1) * (hider ? -1 : 1));
  const double x = walker->x;
  h.step();
  EXPECT_DOUBLE_EQ(walker->x, x + walker->spd);
}

// Walkers leave 96 px outside the room, so however long the room lives their number stays
// within what one crossing at the slowest pace allows.
TEST_F(AmbientCharacters, WalkersStayBoundedWhileTheRoomLives) {
  player(900, 300);
  make<o_village_npc_spawner>(200, 320);
  const double longest_walk = room_width + 2 * o_village_npc::outside_room;
  const int most = static_cast<int>(longest_walk / o_village_npc::speed_low / o_village_npc_spawner::wait_low) + 1;
  int seen = 0;
  for (int f = 0; f < 60 * 60 * 5; ++f) {
    h.step();
    const int n = game.count<o_village_npc>();
    ASSERT_LE(n, most) << "frame " << f;
    seen = std::max(seen, n);
  }
  EXPECT_GT(seen, 1);
}

// A squirrel peeks 32 px up, or down when placed upside down, and goes back to rest.
TEST_F(AmbientCharacters, ASquirrelFlippedVerticallyPeeks32PxDown) {
  for (const double yscale : {1.0, -1.0}) {
    const std::string name = yscale > 0 ? "rm_squirrel_up" : "rm_squirrel_down";
    rt::RoomDef room{name, rt::no_room, 640, 360, {{"Instances", 0}},
                     {{"o_squirrel", 200, 200, "Instances", 1, yscale, 0, nullptr}}};
    game.rooms.add(room);
    h.enter(name);
    h.step();
    o_squirrel& s = *game.first<o_squirrel>();
    EXPECT_NE(s.sprite, rt::no_sprite);
    EXPECT_EQ(s.target_y_before, 200);
    EXPECT_EQ(s.target_y_after, 200 - 32 * yscale);
    int waited = 0;
    while (s.target_y == s.target_y_before && waited < 601) {
      h.step();
      ++waited;
    }
    EXPECT_GE(waited, static_cast<int>(o_squirrel::wait_low) - 2);
    EXPECT_LE(waited, static_cast<int>(o_squirrel::wait_high));
    h.step(150);
    EXPECT_NEAR(s.y, 200 - 32 * yscale, 0.05) << yscale;
  }
}

// The fly-by laughs once, leaves a still after-image every fifth frame and is gone past the
// room's right edge; one sent upward stays.
TEST_F(AmbientCharacters, TheFlyByTrailsAfterImagesAndLeavesPastTheRightEdge) {
  auto& right = make<o_minnarette_flying>(room_width - 100, 200);
  right.set_speed(5);
  right.set_direction(0);
  auto& up = make<o_minnarette_flying>(300, 200);
  up.set_speed(8);
  up.set_direction(90);
  int laughs = 0;
  for (const rt::PlayRecord& r : game.audio.started()) laughs += r.name == "a_pellow_laugh" ? 1 : 0;
  EXPECT_EQ(laughs, 2);
  h.step(4);
  EXPECT_EQ(game.count<o_player_shade_effect>(), 0);
  h.step();
  ASSERT_EQ(game.count<o_player_shade_effect>(), 2);
  const o_player_shade_effect& shade = *game.first<o_player_shade_effect>();
  EXPECT_NE(right.sprite, rt::no_sprite);
  EXPECT_EQ(shade.sprite, right.sprite);
  EXPECT_EQ(shade.frame_speed, 0);
  EXPECT_EQ(shade.layer(), "Objects");
  const rt::InstanceId right_id = right.id();
  const rt::InstanceId up_id = up.id();
  h.step(30);
  EXPECT_EQ(game.find(right_id), nullptr);
  h.step(600);
  EXPECT_NE(game.find(up_id), nullptr);
}

}  // namespace
