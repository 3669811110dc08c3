#include "world/destructible_blocks.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "enemies/death_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "player/bullets.hpp"
#include "world/debris.hpp"
#include "world/fire_hazards.hpp"
#include "world_room.hpp"

namespace {

class Blocks : public test::WorldRoom {
 protected:
  Blocks() { player(60, 300); }

  // A still bullet of a kind in the middle of a 64 px block at (192, 192).
  template <typename Bullet>
  Bullet& bullet_in_block() {
    auto& b = make<Bullet>(224, 224, "Bullets");
    b.x = 224;
    b.y = 224;
    b.set_speed(0);
    b.gravity = 0;
    return b;
  }
  template <typename Block>
  Block& big_block() {
    auto& block = make<Block>(192, 192);
    block.xscale = block.yscale = 4;
    return block;
  }
  int parts() { return game.count<o_dirt_part>(); }
};

// Each gun's hit adds half its damage to a dirt block's `hp`, one step at the most: the pistol
// and the bubble a whole step, the flame and the minigun 0.6. The frame shown moves only past a
// whole number. An enemy's bullet counts the same way; every one of them is stopped.
TEST_F(Blocks, AHitAddsHalfTheBulletsDamageAtMostOneStep) {
  struct Case {
    const char* gun;
    double step;
  };
  const Case cases[] = {{"o_bullet", 1}, {"o_bullet_bubble", 1}, {"o_bullet_fire", 0.6}, {"o_bullet_minigun", 0.6},
                        {"o_enemy_knight_bullet", 1}};
  for (const Case& c : cases) {
    auto& block = big_block<o_dirt>();
    block.hp = 0.3;
    rt::Instance& shot = game.create(game.types.id(c.gun), 224, 224, "Bullets");
    shot.x = 224;
    shot.y = 224;
    shot.set_speed(0);
    const rt::InstanceId id = shot.id();
    h.step();
    EXPECT_NEAR(block.hp, 0.3 + c.step, 1e-9) << c.gun;
    EXPECT_EQ(game.find(id), nullptr) << c.gun << " goes on";
    h.step();
    EXPECT_EQ(std::floor(block.frame), c.step == 1 ? 1 : 0) << c.gun << ": the picture shown";
    block.destroy();
  }
}

// A big-shot bullet is not used up by a block, and an invincible enemy bullet neither.
TEST_F(Blocks, AnInvincibleBulletIsNotStopped) {
  auto& block = big_block<o_dirt>();
  auto& shot = bullet_in_block<o_enemy_knight_bullet>();
  shot.invincible = true;
  h.step();
  EXPECT_EQ(block.hp, 1);
  EXPECT_FALSE(shot.destroyed());
}

// A hit throws 2 to 4 chunks around the block's corner and a hit effect; the block flashes red
// for 7 frames, drawn twice at alpha timer / 5 up to 1, while its squash eases back. The third
// full hit breaks a three-frame dirt block with 4 to 6 chunks over its area.
TEST_F(Blocks, HitsFlashSquashThrowChunksAndTheLastOneBreaksIt) {
  auto& block = big_block<o_dirt>();
  const rt::InstanceId block_id = block.id();
  ASSERT_EQ(block.sprite_frames(), 3);
  auto& shot = bullet_in_block<o_bullet>();
  shot.set_direction(90);
  h.step();
  const int thrown = parts();
  EXPECT_GE(thrown, 2);
  EXPECT_LE(thrown, 4);
  EXPECT_EQ(game.count<o_enemy_hit_effect>(), 1);
  game.each<o_dirt_part>([](o_dirt_part& part) {
    EXPECT_GE(part.x, 192 - 32 - 2);
    EXPECT_LE(part.x, 192 + 32 + 2);
  });
  EXPECT_EQ(block.scale_x, 1.25) << "a vertical shot squashes it wide";
  EXPECT_EQ(block.scale_y, 0.8);
  std::vector<double> alphas;
  for (int f = 0; f < 9; ++f) {
    int reds = 0;
    double alpha = 0;
    for (const rt::DrawCmd& d : draws()) {
      if (d.sprite != block.sprite || d.color != 255) continue;
      ++reds;
      alpha = d.alpha;
    }
    EXPECT_EQ(reds, f < 7 ? 2 : 0) << "frame " << f;
    if (reds) alphas.push_back(alpha);
    h.step();
  }
  EXPECT_EQ(alphas, (std::vector<double>{1, 1, 1, 0.8, 0.6, 0.4, 0.2}));
  EXPECT_NEAR(block.scale_x, 1 + 0.25 * std::pow(0.9, 9), 1e-9) << "10 % of the way back each frame";

  for (int hit = 2; hit <= 3; ++hit) {
    bullet_in_block<o_bullet>();
    h.step();
  }
  const int before = parts();
  h.step();
  EXPECT_EQ(game.find(block_id), nullptr);
  EXPECT_GE(parts() - before, 4);
  EXPECT_LE(parts() - before, 6);
}

// Boxes count down from 5 (the big box 7), throw box pieces and go at 0; a fire blast or a spike
// takes any block at once.
TEST_F(Blocks, BoxesCountDownAndBlastsAndSpikesTakeBlocksAtOnce) {
  auto& box = big_block<o_box>();
  const rt::InstanceId box_id = box.id();
  EXPECT_EQ(box.hp, 5);
  EXPECT_EQ(make<o_box_big>(600, 100).hp, 7);
  bullet_in_block<o_bullet>();
  h.step();
  EXPECT_EQ(box.hp, 4);
  const rt::SpriteId piece = game.sprites.find("s_box_part");
  int box_pieces = 0;
  game.each<o_dirt_part>([&](o_dirt_part& part) { box_pieces += part.sprite == piece ? 1 : 0; });
  EXPECT_EQ(box_pieces, parts());
  box.hp = 0;
  h.step();
  EXPECT_EQ(game.find(box_id), nullptr);

  auto& dirt = make<o_dirt>(400, 100);

  const rt::InstanceId dirt_id = dirt.id();
  make<o_fire_barrel_explosion>(404, 104).sprite = game.sprites.find("s_puff_effect");
  auto& falling = make<o_box>(700, 100);
  const rt::InstanceId falling_id = falling.id();
  falling.can_fall = true;
  make<o_spike>(700, 140);
  h.step(20);
  EXPECT_EQ(game.find(dirt_id), nullptr);
  EXPECT_EQ(game.find(falling_id), nullptr) << "fell onto the spike";
}

// A falling box speeds up by 0.2 a frame up to 5 and keeps its speed when it lands.
TEST_F(Blocks, AFallingBoxKeepsItsSpeedOnLanding) {
  make<o_solid>(0, 400).xscale = 60;
  auto& box = make<o_box>(300, 300);
  box.can_fall = true;
  h.step(40);
  EXPECT_GE(box.box().bottom, 400);
  EXPECT_NEAR(box.vsp, 5, 0.21) << "still at its last speed";
  const double landed_y = box.y;
  h.step(5);
  EXPECT_EQ(box.y, landed_y);
}

// The spawner's first box comes after 3 s whatever `time_to_spawn` is set to after creation,
// unless timer 0 is re-armed too; each box falls.
TEST_F(Blocks, TheSpawnerDropsItsFirstBoxAfterThreeSecondsUnlessReArmed) {
  struct Case {
    bool rearm;
    int first;
  };
  for (const Case c : {Case{false, 180}, Case{true, 60}}) {
    enter("rm_test");
    auto& spawner = make<o_box_spawner>(300, 50);
    spawner.time_to_spawn = 60;
    if (c.rearm) spawner.timer[o_box_spawner::timer_spawn] = 60;
    h.step(c.first - 1);
    EXPECT_EQ(game.count<o_box_big>(), 0) << "re-armed " << c.rearm;
    h.step();
    ASSERT_EQ(game.count<o_box_big>(), 1) << "re-armed " << c.rearm;
    EXPECT_TRUE(game.first<o_box_big>()->can_fall);
    EXPECT_EQ(game.first<o_box_big>()->layer(), "Objects");
    h.step(60);
    EXPECT_EQ(game.count<o_box_big>(), 2) << "then every `time_to_spawn`";
  }
}

}  // namespace
