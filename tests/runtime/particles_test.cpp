/*
 * Runs particle systems inside a small harness world and checks them by their stored particles and
 * by the draw commands of a frame. A system belongs to an instance and holds emitters; a burst or
 * stream through an emitter adds particles of a type to its system, and each step of the world
 * ages, moves and draws them. The tests cover looks over a life, motion, where particles appear,
 * the tie to the owner, and drawing order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/harness.hpp"

namespace {

// Red sits in the lowest byte and blue in the highest of the three: 255, 255 * 256 and 255 *
// 65536. The hex masks below follow this order.
constexpr int red = 255, green = 65280, blue = 16711680;

// A bare instance type, needed because a particle system is added with the id of the instance that
// owns it.
class Owner : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "owner";
};

struct ParticlesTest : ::testing::Test {
  test::Harness<> h;
  // Refers into h, so it must be declared after it: members are initialised in order of
  // declaration.
  rt::Particles& parts = h.world.particles;
  void SetUp() override {
    // The type is registered before the rooms start and before a test creates an Owner.
    h.world.types.add<Owner, rt::Instance>();
    h.add_room("rm_a");
    h.add_room("rm_b");
    h.start("rm_a");
  }
  // A system owned by a new instance, with one emitter at a point.
  rt::EmitterId point_emitter(Owner& owner, double x, double y, double depth = 0) {
    rt::ParticleSystemId s = parts.add_system(depth, owner.id());
    rt::EmitterId e = parts.add_emitter(s);
    rt::Emitter* em = parts.emitter(e);
    // A region shrunk to one point, so the start position does not depend on a random draw.
    em->x1 = em->x2 = x;
    em->y1 = em->y2 = y;
    return e;
  }
  std::vector<rt::DrawCmd> world_draws() const { return h.draws(rt::Target::world); }
};

TEST_F(ParticlesTest, ColourAndAlphaOverTheLife) {
  rt::ParticleType t;
  t.colors = {red, green, blue};
  t.alphas = {1, 0};
  t.life_min = t.life_max = 10;
  t.blend = rt::Blend::add;
  rt::ParticleTypeId type = parts.add_type(t);
  auto& owner = h.create<Owner>();
  parts.burst(point_emitter(owner, 5, 5), type, 1);

  struct Seen {
    int color;
    double alpha;
  };
  std::vector<Seen> seen;
  // Two steps more than the life of 10, so a particle that lingers would add extra entries to
  // seen.
  for (int frame = 0; frame < 12; ++frame) {
    h.step();
    for (const rt::DrawCmd& c : world_draws()) {
      EXPECT_EQ(c.blend, rt::Blend::add);
      seen.push_back({c.color, c.alpha});
    }
  }
  ASSERT_EQ(seen.size(), 10u);  // drawn once for every frame of its life, then gone
  EXPECT_EQ(seen[0].color, red);
  EXPECT_DOUBLE_EQ(seen[0].alpha, 1);
  EXPECT_EQ(seen[5].color, green);
  EXPECT_DOUBLE_EQ(seen[5].alpha, 0.5);
  // At age 9 of 10 the particle is 1.8 steps along the two between three colours, so green keeps
  // 0.2 * 255 = 51 (0x33) and blue has 0.8 * 255 = 204 (0xcc).
  EXPECT_EQ(seen[9].color, 0xcc3300);  // 80 % of the way from green to blue
  EXPECT_NEAR(seen[9].alpha, 0.1, 1e-12);
  EXPECT_EQ(h.world.draw.blend(), rt::Blend::normal);  // put back after the particles

  // One colour and one alpha hold for the whole life; a mix stays with each particle.
  rt::ParticleType mix;
  mix.colors = {red, blue};
  mix.color_mix = true;
  mix.alphas = {0.4};
  mix.life_min = mix.life_max = 5;
  parts.burst(point_emitter(owner, 0, 0), parts.add_type(mix), 20);
  std::vector<int> first;
  for (int frame = 0; frame < 4; ++frame) {
    h.step();
    auto cmds = world_draws();
    // The earlier particle has run out by now, so only the new burst is drawn.
    ASSERT_EQ(cmds.size(), 20u);
    for (std::size_t i = 0; i < cmds.size(); ++i) {
      EXPECT_DOUBLE_EQ(cmds[i].alpha, 0.4);
      EXPECT_EQ(cmds[i].color & 0x00ff00, 0);  // a mix of red and blue has no green
      // The first frame stores each particle's colour and later frames must match it by index,
      // which also requires the drawing order to stay the same.
      if (frame == 0) first.push_back(cmds[i].color);
      else EXPECT_EQ(cmds[i].color, first[i]);
    }
  }
  // Each particle takes its own mix, so the burst does not come out in a single colour.
  EXPECT_NE(first.front(), first.back());
}

TEST_F(ParticlesTest, MotionWithSpeedDirectionAndGravity) {
  rt::ParticleType t;
  t.speed = {2, 2};
  t.direction = {0, 0};
  t.gravity = 0.5;
  // Angles are in degrees and y grows downwards on screen: 270 points down, so gravity adds to y.
  t.gravity_direction = 270;
  t.orientation = {90, 90};
  t.orientation_relative = true;
  t.shape = rt::ParticleShape::line;
  auto& owner = h.create<Owner>();
  parts.burst(point_emitter(owner, 100, 100), parts.add_type(t), 1);
  h.step();
  const auto& p0 = parts.systems().begin()->second.particles.at(0);
  // The first step shows the particle where it was born; motion begins with the next one.
  EXPECT_EQ(p0.x, 100);
  h.step(2);
  // Looked up again after the steps instead of reusing p0.
  const auto& p = parts.systems().begin()->second.particles.at(0);
  // Two frames of motion: (2, 0.5), then (2, 1) once gravity has added to the speed.
  EXPECT_NEAR(p.x, 104, 1e-9);
  EXPECT_NEAR(p.y, 101.5, 1e-9);
  auto cmds = world_draws();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_EQ(cmds[0].kind, rt::DrawKind::line);
  // Relative orientation 90 on a flight about 27 degrees below the horizontal: the streak
  // stands across it, more upright than flat.
  EXPECT_GT(std::abs(cmds[0].y2 - cmds[0].y), std::abs(cmds[0].x2 - cmds[0].x));
}

TEST_F(ParticlesTest, EmittersLinesGaussianSpreadAndStreams) {
  auto& owner = h.create<Owner>();
  rt::ParticleSystemId s = parts.add_system(0, owner.id());
  rt::ParticleType t;
  // A life far longer than the test, so no particle expires and the counts below are exact.
  t.life_min = t.life_max = 1000;
  rt::ParticleTypeId type = parts.add_type(t);

  rt::EmitterId line = parts.add_emitter(s);
  *parts.emitter(line) = rt::Emitter{s, 0, 0, 100, 50, rt::EmitterShape::line, rt::Spread::even, rt::no_particles, 0};
  parts.burst(line, type, 50);
  // The line runs from (0, 0) to (100, 50), so a point on it has y equal to half of x.
  for (const rt::Particle& p : parts.system(s)->particles) EXPECT_NEAR(p.y, p.x / 2, 1e-9);

  rt::EmitterId even = parts.add_emitter(s);
  rt::EmitterId bunched = parts.add_emitter(s);
  for (rt::EmitterId e : {even, bunched}) {
    rt::Emitter* em = parts.emitter(e);
    em->x2 = em->y2 = 100;
  }
  parts.emitter(bunched)->spread = rt::Spread::gaussian;
  // Empties the system, bursts 1000 particles and returns the share with x in the middle half, 25
  // to 75. An even spread gives about 0.5, a bunched one clearly more. Clearing first matters
  // because both emitters feed the same system.
  auto middle_share = [&](rt::EmitterId e) {
    parts.system(s)->particles.clear();
    parts.burst(e, type, 1000);
    int middle = 0;
    for (const rt::Particle& p : parts.system(s)->particles) {
      EXPECT_TRUE(p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 100);
      if (p.x >= 25 && p.x <= 75) ++middle;
    }
    return middle / 1000.0;
  };
  EXPECT_NEAR(middle_share(even), 0.5, 0.08);
  EXPECT_GT(middle_share(bunched), 0.8);

  parts.system(s)->particles.clear();
  parts.stream(even, type, 8);
  // Eight particles per frame over three frames make 24.
  h.step(3);
  EXPECT_EQ(parts.system(s)->particles.size(), 24u);
  // A count of 0 stops the stream; particles already out stay.
  parts.stream(even, type, 0);
  h.step();
  EXPECT_EQ(parts.system(s)->particles.size(), 24u);
}

TEST_F(ParticlesTest, SystemsGoWithTheirOwnerAndPauseWithIt) {
  rt::ParticleType t;
  t.speed = {1, 1};
  t.life_min = t.life_max = 1000;
  rt::ParticleTypeId type = parts.add_type(t);
  auto& gone = h.create<Owner>();
  auto& paused = h.create<Owner>();
  auto& left = h.create<Owner>();
  rt::EmitterId e_gone = point_emitter(gone, 0, 0);
  rt::EmitterId e_paused = point_emitter(paused, 0, 0);
  rt::EmitterId e_left = point_emitter(left, 0, 0);
  for (rt::EmitterId e : {e_gone, e_paused, e_left}) parts.stream(e, type, 1);
  h.step(2);
  ASSERT_EQ(parts.systems().size(), 3u);

  gone.destroy();
  h.world.deactivate(paused);
  // Kept across the steps below, so it relies on this system staying in place while another one is
  // removed.
  const rt::ParticleSystem* frozen = parts.system(parts.emitter(e_paused)->system);
  // A copy, so that it still shows the state before the steps.
  std::vector<rt::Particle> before = frozen->particles;
  h.step(3);
  EXPECT_EQ(parts.emitter(e_gone), nullptr);
  EXPECT_EQ(parts.systems().size(), 2u);
  ASSERT_EQ(frozen->particles.size(), before.size());  // no new ones, none moved
  EXPECT_EQ(frozen->particles[0].x, before[0].x);
  std::size_t drawn = world_draws().size();
  // A paused system is still drawn; it just gains and moves nothing. The total is its old
  // particles plus those of the system left running.
  EXPECT_EQ(drawn, before.size() + parts.system(parts.emitter(e_left)->system)->particles.size());
  h.world.activate(paused);
  h.step();
  EXPECT_GT(frozen->particles.size(), before.size());

  h.world.goto_room(h.world.rooms.find("rm_b"));
  // The change of room ends the owners, and the systems go with them.
  h.step(2);
  EXPECT_TRUE(parts.systems().empty());
  EXPECT_TRUE(world_draws().empty());
}

TEST_F(ParticlesTest, SystemsDrawAmongInstancesByDepth) {
  rt::SpriteId dot = h.add_sprite("s_dot", 1, 1);
  auto& back = h.create<Owner>(1, 0);
  back.sprite = dot;
  back.depth = 10;
  auto& front = h.create<Owner>(2, 0);
  front.sprite = dot;
  front.depth = -10;
  rt::ParticleType t;
  t.shape = rt::ParticleShape::disc;
  // The system gets depth 0 although its owner is at -10, which shows that its own depth decides
  // the order. Larger depths are drawn first: 10, then 0, then -10.
  parts.burst(point_emitter(front, 50, 50, 0), parts.add_type(t), 1);
  h.step();
  auto cmds = world_draws();
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].x, 1);
  EXPECT_EQ(cmds[1].kind, rt::DrawKind::circle);
  EXPECT_EQ(cmds[1].radius, 32);
  EXPECT_EQ(cmds[2].x, 2);
}

}  // namespace
