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
  auto running = [](rt::InstanceId) { return rt::Particles::Owner::running; };
  int frames = 0;
  for (auto _ : state) {
    particles.burst(emitter, type, 2000);
    while (!particles.system(system)->particles.empty()) {
      draw.begin_frame();
      particles.update(running);
      particles.draw(system, draw);
      ++frames;
    }
    benchmark::DoNotOptimize(draw.commands().size());
  }
  state.counters["frames_per_life"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BurstOf2000OverItsLife)->Unit(benchmark::kMillisecond);

}  // namespace
