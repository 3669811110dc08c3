/*
 * Times a world step with many simple instances alive, and the restart of a room full of them.
 * bench_world only builds the world; each benchmark starts it before its timed loop, so the first
 * start is not measured.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "runtime/world.hpp"

namespace {

// A plain type that moves a little each frame, like most small effects.
class Drifter : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "bench_drifter";
  void on_frame() override { x += 0.5; }
};

std::unique_ptr<rt::World> bench_world(int placed) {
  auto world = std::make_unique<rt::World>();
  world->log.set_echo(false);
  world->types.add<Drifter, rt::Instance>();
  rt::RoomDef room;
  room.name = "bench_room";
  room.width = 4000;
  room.height = 4000;
  room.layers = {{"Instances", 0}};
  for (int i = 0; i < placed; ++i) {
    rt::Placement p;
    p.type = Drifter::type_name;
    // A grid of 100 per row, 40 apart: instance 250 lands at x 2000, y 80.
    p.x = (i % 100) * 40.0;
    p.y = (i / 100) * 40.0;
    p.layer = "Instances";
    room.placed.push_back(std::move(p));
  }
  world->rooms.add(std::move(room));
  return world;
}

void BM_FrameWithPlainInstances(benchmark::State& state) {
  auto world = bench_world(static_cast<int>(state.range(0)));
  world->start();
  for (auto _ : state) world->step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithPlainInstances)->Arg(1000);

void BM_EnterRoom(benchmark::State& state) {
  auto world = bench_world(static_cast<int>(state.range(0)));
  world->start();
  for (auto _ : state) {
    world->restart_room();
    // Timed together with the restart, so the figure includes a step in addition to the restart
    // call.
    world->step();
  }
}
BENCHMARK(BM_EnterRoom)->Arg(2000);

}  // namespace
