/*
 * Checks an emitter object against the particle engine's own records: a test makes an
 * `o_particles`, calls its setters or steps the game, then reads the particle type, emitter region
 * or system that the object's ids lead to. Setter calls are followed by reads with no frame
 * between them, so the settings must reach the engine at once. Following a target and removal by
 * timer or player state are checked after `h.step()`. Removal is judged on both sides, by the
 * instance and by its particle system.
 */
#include <gtest/gtest.h>

#include <set>

#include "world/particle_emitter.hpp"
#include "world_room.hpp"

namespace {

using ParticleEmitter = test::WorldRoom;

// Both lookups dereference the result unchecked, so the emitter must still exist. Tests keep the
// returned reference across setter calls, which works only while setters change the same record in
// place.
const rt::ParticleType& type_of(Game& game, const o_particles& p) { return *game.particles.type(p.particle_type()); }
const rt::Emitter& emitter_of(Game& game, const o_particles& p) { return *game.particles.emitter(p.particle_emitter()); }

// Compares exactly, without a tolerance, which suits values passed through without arithmetic;
// `what` tells apart several calls within one test.
void expect_range(const rt::ParticleRange& r, double min, double max, double change, double wiggle,
                  const char* what) {
  EXPECT_EQ(r.min, min) << what;
  EXPECT_EQ(r.max, max) << what;
  EXPECT_EQ(r.change, change) << what;
  EXPECT_EQ(r.wiggle, wiggle) << what;
}

TEST_F(ParticleEmitter, CreationSetsUpItsOwnTypeAndAPointEmitterBesideIt) {
  auto& p = make<o_particles>(100, 50, "Effects");
  const rt::ParticleType& t = type_of(game, p);
  EXPECT_EQ(t.blend, rt::Blend::add);
  EXPECT_EQ(t.shape, rt::ParticleShape::pixel);
  expect_range(t.size, 1, 2, 0, 0, "size");
  EXPECT_EQ(t.colors, std::vector<int>{rt::c_white});
  EXPECT_EQ(t.alphas, (std::vector<double>{1, 0}));
  EXPECT_EQ(t.life_min, 20);
  EXPECT_EQ(t.life_max, 60);
  expect_range(t.orientation, 90, 90, 0, 0, "orientation");
  EXPECT_TRUE(t.orientation_relative);
  expect_range(t.speed, 1, 1.5, 0, 0, "speed");
  EXPECT_EQ(t.gravity, 0);
  // The region offsets start at 1 on every side: a point one pixel right of and below it.
  const rt::Emitter& e = emitter_of(game, p);
  EXPECT_EQ(e.x1, 101);
  EXPECT_EQ(e.x2, 101);
  EXPECT_EQ(e.y1, 51);
  EXPECT_EQ(e.y2, 51);
  EXPECT_EQ(game.particles.system(p.particle_system())->depth, -100);  // the layer's depth
}

TEST_F(ParticleEmitter, SettersFillWhatTheCallerLeavesOut) {
  auto& p = make<o_particles>(0, 0);
  const rt::ParticleType& t = type_of(game, p);

  p.set_size(3);
  expect_range(t.size, 3, 3, 0, 0, "one size");
  p.set_size(1, 4, 0.1, 0.2);
  expect_range(t.size, 1, 4, 0.1, 0.2, "full size");
  // The marker fills only its own place: the maximum takes the minimum, 2, while the change of 0.5
  // after it still counts.
  p.set_size(2, o_particles::left_out, 0.5);
  expect_range(t.size, 2, 2, 0.5, 0, "size with its maximum written as left out");
  p.set_direction(260);
  expect_range(t.direction, 260, 260, 0, 0, "direction");
  p.set_speed(10, 20);
  expect_range(t.speed, 10, 20, 0, 0, "speed");
  p.set_orientation(0, 0, 0, 0, false);
  EXPECT_FALSE(t.orientation_relative);
  // Arguments left out return to their defaults rather than keep the last call's values, so the
  // flag turned off just above is on again.
  p.set_orientation(5);
  expect_range(t.orientation, 5, 5, 0, 0, "orientation");
  EXPECT_TRUE(t.orientation_relative);
  p.set_life(30);
  EXPECT_EQ(t.life_min, 30);
  EXPECT_EQ(t.life_max, 30);

  p.set_color(255);
  EXPECT_EQ(t.colors, std::vector<int>{255});
  p.set_color(255, 65535);
  EXPECT_EQ(t.colors, (std::vector<int>{255, 65535}));
  p.set_color(255, 65535, 0);
  EXPECT_EQ(t.colors, (std::vector<int>{255, 65535, 0}));
  p.set_color_mix(rt::c_white, 12632256);
  EXPECT_TRUE(t.color_mix);
  // A plain colour call must also end the mix mode set before it.
  p.set_color(255);
  EXPECT_FALSE(t.color_mix);
  p.set_alpha(0.2);
  EXPECT_EQ(t.alphas, std::vector<double>{0.2});
  p.set_alpha(1, 0.5, 0);
  EXPECT_EQ(t.alphas, (std::vector<double>{1, 0.5, 0}));
  p.set_blend(false);
  EXPECT_EQ(t.blend, rt::Blend::normal);
  p.set_blend();
  EXPECT_EQ(t.blend, rt::Blend::add);
  p.set_shape(3);
  EXPECT_EQ(t.shape, rt::ParticleShape::line);
  p.set_gravity(0.2, 270);
  EXPECT_EQ(t.gravity, 0.2);
}

TEST_F(ParticleEmitter, TheRegionFollowsThePositionTheOffsetAndTheRandomParts) {
  auto& p = make<o_particles>(100, 50);
  p.set_emitter_size(-10, 10, -5, 5);
  const rt::Emitter& e = emitter_of(game, p);
  EXPECT_EQ(e.x1, 90);
  EXPECT_EQ(e.x2, 110);
  EXPECT_EQ(e.y1, 45);
  EXPECT_EQ(e.y2, 55);

  p.set_offset(4, 2);  // re-placed at its position plus the offset
  EXPECT_EQ(p.x, 104);
  EXPECT_EQ(p.y, 52);
  // The offset outlives the move: x is 200 + 4 = 204, the left edge 204 - 10 = 194, and the bottom
  // edge 100 + 2 + 5 = 107.
  p.set_position(200, 100);
  EXPECT_EQ(p.x, 204);
  EXPECT_EQ(e.x1, 194);
  EXPECT_EQ(e.y2, 107);

  p.set_emitter_random();
  EXPECT_EQ(e.x1, 194) << "the random parts wait for the next update";
  std::set<double> lefts;
  for (int i = 0; i < 50; ++i) {
    p.update_emitter();
    // Each edge lands between its full offset and the emitter's own x, 204, so the region never
    // turns inside out. The small tolerance allows for rounding at the far left.
    EXPECT_GT(e.x1, 194 - 1e-9);
    EXPECT_LE(e.x1, 204);
    EXPECT_GE(e.x2, 204);
    EXPECT_LT(e.x2, 214);
    lefts.insert(e.x1);
  }
  // Many distinct values among 50 updates show that the edge is drawn anew at each update, not
  // once.
  EXPECT_GT(lefts.size(), 40u);
}

TEST_F(ParticleEmitter, ItFollowsItsTargetAndGoesWithThePlayersDeathItsTimerOrTheRoom) {
  o_player& pl = player(300, 100);
  auto& follower = make<o_particles>(0, 0);
  const rt::InstanceId follower_id = follower.id();
  follower.set_target(pl.id());
  // Moved after the target was set, so only following during the step can bring the emitter to
  // 320.
  pl.x = 320;
  h.step();
  EXPECT_EQ(follower.x, 320);
  EXPECT_EQ(emitter_of(game, follower).x1, 321);

  auto& timed = make<o_particles>(0, 0);
  timed.set_timer(3);
  timed.burst(5);
  // Ids are copied while the emitter lives, because the checks after its removal can't go through
  // the reference.
  const rt::ParticleSystemId timed_system = timed.particle_system();
  const rt::InstanceId timed_id = timed.id();
  EXPECT_EQ(game.particles.system(timed_system)->particles.size(), 5u);
  h.step(2);
  EXPECT_NE(game.find(timed_id), nullptr);
  h.step();
  EXPECT_EQ(game.find(timed_id), nullptr);
  EXPECT_EQ(game.particles.system(timed_system), nullptr) << "its particles vanish with it";

  pl.state = 5;
  h.step();
  EXPECT_EQ(game.find(follower_id), nullptr);

  // Put back first, so that the room change, not the player's state, is what removes the next
  // emitter.
  pl.state = 0;
  auto& roomy = make<o_particles>(0, 0);
  roomy.stream(2);
  h.step();
  const rt::ParticleSystemId roomy_system = roomy.particle_system();
  enter("rm_test");
  EXPECT_EQ(game.count<o_particles>(), 0);
  EXPECT_EQ(game.particles.system(roomy_system), nullptr);
}

TEST_F(ParticleEmitter, MakingOneNeitherReseedsNorDrawsFromTheRunsGenerator) {
  // The same seed gives the same numbers whether or not an emitter was made meanwhile.
  game.random.seed(77);
  const double without = game.random.range(0, 1);
  game.random.seed(77);
  make<o_particles>(10, 10).stream(3);
  // Exact equality is meant: a single draw taken by creation or `stream` would make this the
  // second number after the seed instead of the first.
  EXPECT_EQ(game.random.range(0, 1), without);
}

}  // namespace
