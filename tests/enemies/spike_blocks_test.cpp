#include "enemies/spike_blocks.hpp"

#include <gtest/gtest.h>

#include "walker_room.hpp"
#include "world/coins.hpp"
#include "world/water.hpp"

namespace {

using Block = o_enemy_spiker;
using test::WalkerRoom;

constexpr double air_x = 800, air_y = 100;

// A block placed in the air with the room's settings given right after its creation.
template <typename Kind = Block>
Kind& block(WalkerRoom& r, double x = air_x, double y = air_y) {
  return r.game.create<Kind>(x, y, "Enemies");
}

o_enemy_spiker_collider& core_of(WalkerRoom& r, const SpikeBlock& b) {
  auto* core = r.game.find_as<o_enemy_spiker_collider>(b.collider);
  EXPECT_NE(core, nullptr);
  return *core;
}

// A horizontal or vertical block ramps to 1 px a frame in 10 frames, glides until the reversal
// two seconds on, and takes 20 frames to glide back at full speed; its core stays with it. Any
// other type rides the water only, so with none it stays put.
TEST(SpikeBlock, GlidesAlongItsLineByType) {
  struct Case {
    const char* name;
    double type;
    double dx, dy;  // the direction of its first leg
  } cases[] = {{"horizontal", 0, 1, 0}, {"vertical", 1, 0, 1}, {"water rider", 2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    Block& b = block(r);
    b.type = c.type;
    const o_enemy_spiker_collider& core = core_of(r, b);
    EXPECT_DOUBLE_EQ(core.xscale, 0.7);
    EXPECT_FALSE(core.can_be_destroyed);
    r.step(10);
    EXPECT_NEAR(b.spd, 1, 1e-9);
    double x = b.x, y = b.y;
    r.step();
    EXPECT_NEAR(b.spd, 1, 1e-9) << "no further";
    EXPECT_NEAR(b.x - x, c.dx, 1e-9);
    EXPECT_NEAR(b.y - y, c.dy, 1e-9);
    EXPECT_DOUBLE_EQ(core.x, b.x);
    EXPECT_DOUBLE_EQ(core.y, b.y);
    r.step(109);  // frame 120: the first leg ends
    EXPECT_DOUBLE_EQ(b.target_spd, 1);
    r.step();
    EXPECT_DOUBLE_EQ(b.target_spd, -1);
    r.step(18);
    EXPECT_GT(b.spd, -1 + 0.05);
    r.step();
    EXPECT_NEAR(b.spd, -1, 1e-9);
    x = b.x, y = b.y;
    r.step();
    EXPECT_NEAR(b.x - x, -c.dx, 1e-9);
    EXPECT_NEAR(b.y - y, -c.dy, 1e-9);
  }
}

// The reversal timer starts one frame after creation, so the room's change_time and sign are
// the ones used; a block with no speed never moves.
TEST(SpikeBlock, TheRoomsSettingsTakeHold) {
  WalkerRoom r;
  r.begin(40);
  Block& b = block(r);
  b.change_time = 30;
  b.target_spd = -b.target_spd;
  Block& still = block(r, air_x + 100);
  still.target_spd = 0;
  r.step(30);
  EXPECT_DOUBLE_EQ(b.target_spd, -1);
  EXPECT_LT(b.x, air_x) << "it starts the other way";
  r.step();
  EXPECT_DOUBLE_EQ(b.target_spd, 1);
  r.step(200);
  EXPECT_DOUBLE_EQ(still.x, air_x + 100);
  EXPECT_DOUBLE_EQ(still.y, air_y);
}

// Riders move by the water's speed only while it travels. Sinking, the plain block rests where
// its core meets the ground; the final block sinks on through it.
TEST(SpikeBlock, RidesTheMovingWater) {
  struct Case {
    const char* name;
    bool final_kind;
    bool moving;
    double spd;
    double expected_dy;  // over the 10 frames
  } cases[] = {
      {"rising", false, true, -0.5, -5},
      {"resting", false, false, -0.5, 0},
      {"sinking onto the floor", false, true, 1, 0},
      {"final rising", true, true, -0.5, -5},
      {"final resting", true, false, -0.5, 0},
      {"final sinking through the floor", true, true, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.begin(40);
    auto& water = r.game.create<o_water_moving>(700, 200, "Instances");
    water.xscale = 12;
    water.yscale = 10;
    // The core (22.4 px) just touches the floor.
    const double y = test::floor_y - 32 * 0.7 / 2;
    SpikeBlock& b = c.final_kind ? static_cast<SpikeBlock&>(block<o_enemy_spiker_final>(r, air_x, y))
                                 : static_cast<SpikeBlock&>(block(r, air_x, y));
    if (!c.final_kind) static_cast<Block&>(b).type = 2;
    test::set_water_moving(water, c.moving);
    water.spd = c.spd;
    r.step(10);
    EXPECT_NEAR(b.y - y, c.expected_dy, 1e-9);
    EXPECT_DOUBLE_EQ(b.x, air_x);
  }
}

// A bullet, piercing or not, plinks off: gone with the sound, and the block keeps its health,
// shows no flash and no squash.
TEST(SpikeBlock, BulletsPlinkOff) {
  for (const bool piercing : {false, true}) {
    SCOPED_TRACE(piercing ? "piercing" : "plain");
    WalkerRoom r;
    r.begin(40);
    Block& b = block(r);
    b.target_spd = 0;
    r.step(2);
    const std::size_t from = r.sounds_so_far();
    auto& bullet = r.shoot_at(b, 3, piercing);
    const rt::InstanceId shot = bullet.id();
    r.step();
    EXPECT_EQ(r.game.find(shot), nullptr);
    EXPECT_EQ(r.plays("a_bullet_shot_spiker", from), 1);
    EXPECT_DOUBLE_EQ(b.hp, 6);
    EXPECT_DOUBLE_EQ(b.damage, 0);
    EXPECT_TRUE(b.timer_idle(o_enemy_parent::timer_flash));
    EXPECT_DOUBLE_EQ(b.scale_x, 1);
  }
}

// Killed like any enemy (here by a spike it glides into), it pays out and its core goes too.
TEST(SpikeBlock, DiesWithItsCore) {
  WalkerRoom r;
  r.lay("o_spike", air_x + 40, air_y - 8);
  r.begin(40);
  Block& b = block(r);
  const rt::InstanceId id = b.id(), core = b.collider;
  r.step(40);
  EXPECT_EQ(r.game.find(id), nullptr);
  EXPECT_EQ(r.game.find(core), nullptr);
  EXPECT_GT(r.game.count<o_coin_parent>(), 0);
}

}  // namespace

namespace {

// Its frame event is its own: with no player it still glides, and its crush test finds nobody.
TEST(SpikeBlock, GlidesOnWithoutAPlayer) {
  WalkerRoom r;
  r.begin(40);
  Block& b = block(r);
  r.player().destroy();
  r.step(20);
  EXPECT_GT(b.x, air_x + 5);
}

}  // namespace
