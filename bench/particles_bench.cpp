/*
 * Measures particles in two ways: a burst followed until its system is empty, with update and draw
 * timed together, and a steady crowd whose update and draw are timed apart. SteadyParticles is the
 * setup shared by the latter two and fills itself before their timed loops. The random seed is
 * fixed, so runs start from the same sequence.
 */
#include <benchmark/benchmark.h>

#include "runtime/particles.hpp"

namespace {

// A burst of 2,000 particles followed through their whole life, drawn every frame.
void BM_BurstOf2000OverItsLife(benchmark::State& state) {
  rt::Random random(7);
  rt::SpriteCatalogue sprites;
  rt::Particles particles(random, sprites);
  rt::ParticleType t;
  t.shape = rt::ParticleShape::line;
  t.speed = {1, 4, -0.02, 0};
  t.direction = {0, 360, 1, 0};
  t.orientation = {0, 0, 0, 0};
  t.orientation_relative = true;
  t.gravity = 0.1;
  t.size = {0.1, 0.5, 0.001, 0.05};
  // The loop below ends only when the last particle has died, so the life must be finite.
  t.life_min = 40;
  t.life_max = 60;
  t.colors = {255, 65535, 16777215};
  t.alphas = {1, 0.6, 0};
  t.blend = rt::Blend::add;
  rt::ParticleTypeId type = particles.add_type(t);
  rt::ParticleSystemId system = particles.add_system(0);
  rt::EmitterId emitter = particles.add_emitter(system);
  *particles.emitter(emitter) = rt::Emitter{system, 0, 0, 640, 360, rt::EmitterShape::rectangle, rt::Spread::gaussian,
                                             rt::no_particles, 0};
  rt::DrawList draw;
  // No game instance stands behind these particles, so the answer is the same for whatever id is
  // asked.
  auto running = [](rt::InstanceId) { return rt::Particles::Owner::running; };
  int frames = 0;
  for (auto _ : state) {
    // The system was drained by the pass before, so each pass starts with this burst alone.
    particles.burst(emitter, type, 2000);
    while (!particles.system(system)->particles.empty()) {
      draw.begin_frame();
      particles.update(running);
      particles.draw(system, draw);
      ++frames;
    }
    benchmark::DoNotOptimize(draw.commands().size());
  }
  // Averaged over the passes: 183 frames in 3 passes give 61.
  state.counters["frames_per_life"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BurstOf2000OverItsLife)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Particles of a long life in one system, moved (and drawn) frame after frame: the cost of
// one particle in one frame.
struct SteadyParticles {
  // Members are initialised in the order written, so random and sprites must stay above particles,
  // and particles above system.
  rt::Random random{7};
  rt::SpriteCatalogue sprites;
  rt::Particles particles{random, sprites};
  rt::ParticleSystemId system = particles.add_system(0);
  rt::ParticleTypeId type = rt::no_particles;

  SteadyParticles(int count, bool falling) {
    rt::ParticleType t;
    t.shape = rt::ParticleShape::pixel;
    t.speed = {0.5, 2, 0, 0};
    t.direction = {0, 360, 0, 0};
    t.gravity = falling ? 0.05 : 0;
    // Over a billion frames, so no particle dies during the measurement and the count given to
    // SetItemsProcessed stays true.
    t.life_min = t.life_max = 1 << 30;
    t.alphas = {1, 0};
    type = particles.add_type(t);
    rt::EmitterId emitter = particles.add_emitter(system);
    *particles.emitter(emitter) = rt::Emitter{system, 0, 0, 640, 360, rt::EmitterShape::rectangle, rt::Spread::even,
                                               rt::no_particles, 0};
    particles.burst(emitter, type, count);
  }
};

void BM_ParticleUpdate(benchmark::State& state) {
  SteadyParticles s(static_cast<int>(state.range(0)), state.range(1) != 0);
  auto running = [](rt::InstanceId) { return rt::Particles::Owner::running; };
  for (auto _ : state) s.particles.update(running);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleUpdate)->ArgNames({"particles", "gravity"})->Args({10000, 0})->Args({10000, 1});

void BM_ParticleDraw(benchmark::State& state) {
  // Nothing is updated in this benchmark, so every pass draws the same particles in the same
  // places.
  SteadyParticles s(static_cast<int>(state.range(0)), false);
  rt::DrawList draw;
  for (auto _ : state) {
    draw.begin_frame();
    s.particles.draw(s.system, draw);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleDraw)->Arg(10000);

}  // namespace
