#include "world/shootable_props.hpp"

#include <string>

#include <gtest/gtest.h>

#include "enemies/enemy_bullets.hpp"
#include "player/bullets.hpp"
#include "world/debris.hpp"
#include "world/fire_effects.hpp"
#include "world/fire_hazards.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"
#include "world_room.hpp"

namespace {

class Props : public test::WorldRoom {
 protected:
  int grass_shots() const { return started("a_player_shot_grass0") + started("a_player_shot_grass1"); }
  std::string look(const rt::Instance& in) const { return game.sprites.get(in.sprite)->name; }
};

// The first bullet empties a dumpster (garbage, a puff, a sound) or puts a street lamp out
// (its light gone, sparks, a puff, a sound); a second bullet makes nothing at all. Neither stops
// a bullet.
TEST_F(Props, ADumpsterOrAStreetLampAnswersOnlyTheFirstShot) {
  player(60, 300);
  auto& dumpster = make<o_dumpster_city>(300, 300);
  auto& lamp = make<o_lamp_city>(500, 300);
  const rt::InstanceId lamp_light = lamp.light;
  ASSERT_NE(game.find(lamp_light), nullptr);
  EXPECT_EQ(game.find(lamp_light)->x, 508);
  EXPECT_EQ(game.find(lamp_light)->y, 300 - 48 + 8);
  auto& first = still_bullet(300, 290);
  still_bullet(508, 270);
  h.step();
  EXPECT_EQ(look(dumpster), "s_dumpster_city_empty");
  EXPECT_EQ(look(lamp), "s_lamp_city_off");
  EXPECT_FALSE(first.destroyed());
  int garbage = 0;
  game.each<o_grass_destroy>([&](o_grass_destroy& g) { garbage += look(g) == "s_dumpster_garbage" ? 1 : 0; });
  EXPECT_GE(garbage, 8);
  EXPECT_LE(garbage, 10);
  EXPECT_EQ(game.find(lamp_light), nullptr);
  EXPECT_GE(game.count<o_spark>(), 6);
  EXPECT_LE(game.count<o_spark>(), 9);
  EXPECT_EQ(game.count<o_puff_effect>(), 2);
  EXPECT_EQ(grass_shots(), 2);

  game.each<o_bullet_player_parent>([](o_bullet_player_parent& b) { b.destroy(); });
  h.step();
  const int grass_pieces = game.count<o_grass_destroy>(), sparks = game.count<o_spark>();
  still_bullet(300, 290);
  still_bullet(508, 270);
  h.step();
  EXPECT_EQ(grass_shots(), 2);
  EXPECT_LE(game.count<o_grass_destroy>(), grass_pieces);
  EXPECT_LE(game.count<o_spark>(), sparks);
}

// Grass goes at a bullet or a fire blast with a sound, a puff and 2 to 4 pieces.
TEST_F(Props, GrassGoesAtABulletOrABlast) {
  player(60, 300);
  auto& shot_grass = make<o_grass>(300, 300);
  const rt::InstanceId shot_grass_id = shot_grass.id();
  auto& burnt_grass = make<o_grass>(500, 300);
  const rt::InstanceId burnt_grass_id = burnt_grass.id();
  still_bullet(300, 296);
  make<o_fire_barrel_explosion>(500, 296).sprite = game.sprites.find("s_puff_effect");
  h.step();
  EXPECT_EQ(game.find(shot_grass_id), nullptr);
  EXPECT_EQ(game.find(burnt_grass_id), nullptr);
  EXPECT_EQ(grass_shots(), 2);
  EXPECT_EQ(game.count<o_puff_effect>(), 2);
  EXPECT_GE(game.count<o_grass_destroy>(), 4);
  EXPECT_LE(game.count<o_grass_destroy>(), 8);
}

// Only the player's bullets put out a wall lamp (6 sparks, its light gone) or a cave torch; a
// burning torch sheds flames, a put-out one hisses once, shows its burnt picture and smokes for
// 90 frames.
TEST_F(Props, PlayerShotsPutOutWallLampsAndTorches) {
  player(60, 300);
  auto& wall_lamp = make<o_light_up>(300, 200);
  auto& torch = make<o_torch_cave>(500, 200);
  const rt::InstanceId torch_light = torch.light;
  EXPECT_EQ(game.find(torch_light)->y, 200 - 20 + 12);
  auto& glob = still_bullet<o_enemy_knight_bullet>(300, 200);
  glob.can_damage_player = false;
  h.step();
  EXPECT_EQ(look(wall_lamp), "s_light_up");
  EXPECT_GT(game.count<o_fire_effect>(), 0);
  glob.destroy();

  still_bullet(300, 200);
  still_bullet(500, 200);
  h.step();
  EXPECT_EQ(look(wall_lamp), "s_light_up_off");
  EXPECT_EQ(game.find(wall_lamp.light), nullptr);
  EXPECT_EQ(game.count<o_spark>(), 6);
  EXPECT_TRUE(torch.destroyed);
  game.each<o_bullet_player_parent>([](o_bullet_player_parent& b) { b.destroy(); });
  h.step();
  EXPECT_EQ(look(torch), "s_torch_cave_burnt");
  EXPECT_EQ(game.find(torch_light), nullptr);
  EXPECT_EQ(started("a_flame_extinguish"), 1);
  const int flames = game.count<o_fire_effect>();
  h.step(100);
  EXPECT_EQ(torch.smoke_count, 90);
  EXPECT_EQ(started("a_flame_extinguish"), 1);
  EXPECT_LE(game.count<o_fire_effect>(), flames) << "no new flames";
}

// A new fish rests first (2 to 4 s), then swims the other way for 1 to 2 s; a wall turns it.
// A bullet kills it with a plop and 2 to 4 small bubbles that drift, then fade in 10 frames.
TEST_F(Props, AFishRestsSwimsTurnsAtWallsAndLeavesBubbles) {
  auto& fish = make<o_fish_decoration>(300, 200);
  const rt::InstanceId fish_id = fish.id();
  const double spd = fish.spd;
  EXPECT_EQ(std::abs(spd), 0.5);
  h.step();
  EXPECT_TRUE(fish.standing);
  EXPECT_EQ(fish.frame_speed, 0.5);
  EXPECT_GE(fish.timer[o_fish_decoration::timer_rest], 119);
  EXPECT_LE(fish.timer[o_fish_decoration::timer_rest], 240);
  fish.timer[o_fish_decoration::timer_rest] = 1;
  h.step(2);
  EXPECT_FALSE(fish.standing);
  EXPECT_EQ(fish.spd, -spd);
  const double x = fish.x;
  h.step();
  EXPECT_DOUBLE_EQ(fish.x, x - spd);

  // A wall right ahead turns it.
  make<o_solid>(fish.box().right, 180).yscale = 3;
  fish.spd = 0.5;
  h.step();
  EXPECT_EQ(fish.spd, -0.5);

  still_bullet(fish.x, fish.y);
  h.step();
  EXPECT_EQ(game.find(fish_id), nullptr);
  EXPECT_EQ(started("a_fish_plop"), 1);
  const int bubbles = game.count<o_bubble_water_fish>();
  EXPECT_GE(bubbles, 2);
  EXPECT_LE(bubbles, 4);
  o_bubble_water_fish& bubble = *game.first<o_bubble_water_fish>();
  EXPECT_GE(bubble.speed(), 0.4);
  EXPECT_LE(bubble.speed(), 0.7);
  const rt::InstanceId one = bubble.id();
  bubble.timer[o_bubble_water_fish::timer_life] = 1;
  h.step();
  EXPECT_TRUE(bubble.popping);
  EXPECT_NEAR(bubble.alpha, 0.9, 1e-9) << "it fades from the frame its life ends";
  h.step(8);
  EXPECT_NE(game.find(one), nullptr);
  h.step();
  EXPECT_EQ(game.find(one), nullptr);
}

// A bird walks while the player is farther than 64 px; nearer, it flies off diagonally for good
// and is removed once out of the room. With no player it flies off at once. A bullet kills it
// with a sound, a puff and 4 to 8 feathers.
TEST_F(Props, ABirdFliesOffWhenApproachedAndFeathersFlyWhenShot) {
  make<o_solid>(0, 300).xscale = 60;
  auto& lonely = make<o_bird>(700, 295);
  h.step();
  EXPECT_TRUE(lonely.is_flying);
  const rt::InstanceId lonely_id = lonely.id();

  o_player& p = player(100, 288);
  auto& bird = make<o_bird>(300, 295);
  const rt::InstanceId bird_id = bird.id();
  bird.dir = o_bird::up_left;
  h.step(5);
  EXPECT_FALSE(bird.is_flying);
  p.x = bird.x - 40;
  h.step();
  EXPECT_TRUE(bird.is_flying);
  EXPECT_EQ(look(bird), "s_bird_flying");
  EXPECT_EQ(bird.xscale, -1);
  const double x = bird.x, y = bird.y;
  p.x = 100;  // it does not come back
  h.step();
  EXPECT_NEAR(bird.x - x, -3 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(bird.y - y, -3 / std::sqrt(2.0), 1e-9);
  h.step(200);
  EXPECT_EQ(game.find(lonely_id), nullptr);
  EXPECT_EQ(game.find(bird_id), nullptr) << "left the room";

  const int feathers = game.count<o_feather>();
  auto& shot = make<o_bird>(500, 295);
  const rt::InstanceId shot_id = shot.id();
  still_bullet(500, 295);
  h.step();
  EXPECT_EQ(game.find(shot_id), nullptr);
  EXPECT_GE(game.count<o_feather>() - feathers, 4);
  EXPECT_LE(game.count<o_feather>() - feathers, 8);
  EXPECT_EQ(started("a_player_shot_bird"), 3);
}

}  // namespace
