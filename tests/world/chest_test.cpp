#include "world/chest.hpp"

#include <gtest/gtest.h>

#include "player/bullets.hpp"
#include "world/coins.hpp"
#include "world/small_effects.hpp"
#include "world_room.hpp"

namespace {

class Chest : public test::WorldRoom {
 protected:
  Chest() {
    player(60, 300);
    make<o_solid>(0, 300).xscale = 60;
  }
  // A bullet standing still over the chest's lid, clear of its solid body.
  o_bullet_player_parent& bullet_on_lid(double x) {
    auto& b = make<o_bullet>(x, 283, "Bullets");
    b.x = x;
    b.y = 283;
    b.set_speed(0);
    b.invincible = true;
    return b;
  }
  int coins_worth() {
    double total = 0;
    game.each<o_coin_parent>([&](o_coin_parent& c) { total += c.my_value; });
    return static_cast<int>(total);
  }
};

// Every frame a bullet overlaps it costs 1 with a 6-frame flash; at 0 it plays its opening one
// picture a frame, then drops 140 in 8 coins thrown up at 5, loses its body and is removed with
// a puff 120 frames later.
TEST_F(Chest, ShotOpenItDropsOneHundredAndFortyAndGoes) {
  auto& chest = make<o_chest>(400, 300);
  const rt::InstanceId body = chest.collider;
  ASSERT_NE(game.find(body), nullptr);
  EXPECT_EQ(game.find(body)->xscale, 0.6);
  EXPECT_EQ(game.find(body)->layer(), "Solid");
  const rt::InstanceId shot = bullet_on_lid(400).id();
  for (double hp : {2.0, 1.0, 0.0}) {
    h.step();
    EXPECT_EQ(chest.hp, hp);
    EXPECT_EQ(chest.timer[o_chest::timer_flash], 6);
  }
  game.find(shot)->destroy();
  const std::size_t sounds = game.audio.started().size();
  int frames = 0;
  while (!chest.can_destroy && frames < 60) {
    h.step();
    ++frames;
  }
  EXPECT_EQ(frames, chest.sprite_frames());
  EXPECT_EQ(game.find(body), nullptr);
  EXPECT_EQ(chest.frame, chest.sprite_frames() - 1);
  EXPECT_EQ(game.count<o_coin_sm>(), 4);
  EXPECT_EQ(game.count<o_coin_md>(), 2);
  EXPECT_EQ(game.count<o_coin_big>(), 2);
  EXPECT_EQ(coins_worth(), 140);
  // Thrown up at 5, one frame of gravity since.
  game.each<o_coin_parent>([](o_coin_parent& c) { EXPECT_NEAR(c.vspeed(), -5 + 0.2, 1e-9); });
  bool opened_sound = false;
  for (std::size_t i = sounds; i < game.audio.started().size(); ++i) {
    opened_sound = opened_sound || game.audio.started()[i].name == "a_chest_collect";
  }
  EXPECT_TRUE(opened_sound);

  // Hits after the opening still flash and count, and change nothing else.
  bullet_on_lid(400);
  h.step();
  EXPECT_EQ(chest.hp, -1);
  EXPECT_EQ(chest.timer[o_chest::timer_flash], 6);

  const rt::InstanceId id = chest.id();
  h.step(118);
  EXPECT_NE(game.find(id), nullptr);
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_EQ(game.count<o_puff_effect>(), 1);  // the drop's puffs are long gone
}

// The flash: the chest drawn a second time in red at alpha timer / 7.
TEST_F(Chest, AHitFlashesRed) {
  auto& chest = make<o_chest>(400, 300);
  chest.timer[o_chest::timer_flash] = 6;
  h.step();
  int reds = 0;
  for (const rt::DrawCmd& d : draws()) {
    if (d.sprite != chest.sprite) continue;
    if (d.color == 255) {
      ++reds;
      EXPECT_NEAR(d.alpha, 5.0 / 7, 1e-9);
    }
  }
  EXPECT_EQ(reds, 1);
}

// It keeps no done flag: on every visit it stands closed again.
TEST_F(Chest, ItStandsClosedOnEveryVisit) {
  game.rooms.add(room("rm_chest", {{"o_chest", 400, 300, "Instances", 1, 1, 0, nullptr}}));
  enter("rm_chest");
  game.first<o_chest>()->hp = 0;
  h.step(20);
  EXPECT_TRUE(game.first<o_chest>()->can_destroy);
  enter("rm_test");
  enter("rm_chest");
  ASSERT_NE(game.first<o_chest>(), nullptr);
  EXPECT_EQ(game.first<o_chest>()->hp, 3);
  EXPECT_FALSE(game.first<o_chest>()->can_destroy);
}

}  // namespace
