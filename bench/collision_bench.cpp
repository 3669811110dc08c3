#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "runtime/world.hpp"

namespace {

class Solid : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "bench_solid";
};

// Does a number of place tests in its frame event, where the game's movers do theirs.
class Prober : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "bench_prober";
  int tests = 0;
  int hits = 0;
  void on_frame() override {
    for (int i = 0; i < tests; ++i) hits += overlaps_at<Solid>(0, (i % 3) - 1) ? 1 : 0;
  }
};

// Does a number of precise point tests, as the crush test and the floor probes of walkers do.
class PointProber : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "bench_point_prober";
  int tests = 0;
  int hits = 0;
  void on_frame() override {
    for (int i = 0; i < tests; ++i) hits += world().any_covers<Solid>(rt::Point{x + (i % 3) * 6, y}) ? 1 : 0;
  }
};

// Walks back and forth among the solids, testing ahead, below, above and behind each frame.
class Walker : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "bench_walker";
  double step = 1;
  bool testing = true;
  int hits = 0;
  void on_frame() override {
    if (testing) {
      hits += overlaps_at<Solid>(step, 0) ? 1 : 0;
      hits += overlaps_at<Solid>(0, 1) ? 1 : 0;
      hits += overlaps_at<Solid>(0, -1) ? 1 : 0;
      hits += overlaps_at<Solid>(-step, 0) ? 1 : 0;
    }
    x += step;
    if (std::fmod(x, 64.0) == 0) step = -step;
  }
};

constexpr double spacing = 32;

// Solids of 16 px in rows 32 px apart, so the density, not the room, stays the same.
std::unique_ptr<rt::World> solid_world(int solids) {
  auto world = std::make_unique<rt::World>();
  world->log.set_echo(false);
  world->types.add<Solid, rt::Instance>();
  world->types.add<Prober, rt::Instance>();
  world->types.add<Walker, rt::Instance>();
  world->types.add<PointProber, rt::Instance>();
  rt::Sprite box;
  box.name = "s_box";
  box.width = box.height = 16;
  box.box_right = box.box_bottom = 16;
  rt::SpriteId sprite = world->sprites.add(box);
  int columns = static_cast<int>(std::ceil(std::sqrt(solids * 2.0)));
  rt::RoomDef room;
  room.name = "bench_room";
  room.width = columns * spacing;
  room.height = (solids / columns + 1) * spacing;
  room.layers = {{"Instances", 0}};
  for (int i = 0; i < solids; ++i) {
    rt::Placement p;
    p.type = Solid::type_name;
    p.x = (i % columns) * spacing;
    p.y = (i / columns) * spacing;
    p.layer = "Instances";
    // Terrain colliders: the tile layer draws the ground, the solids only collide.
    p.settings = [sprite](rt::Instance& in) {
      in.sprite = sprite;
      in.visible = false;
    };
    room.placed.push_back(std::move(p));
  }
  world->rooms.add(std::move(room));
  world->start();
  world->step();
  return world;
}

constexpr int tests_per_frame = 100000;  // so that the frame's own cost is small beside them

void BM_PlaceTestAmongSolids(benchmark::State& state) {
  auto world = solid_world(static_cast<int>(state.range(0)));
  // The same spot among the cells in every room, so that only the room size differs.
  auto& prober = world->create<Prober>(200, 100, "Instances");
  prober.sprite = world->sprites.find("s_box");
  prober.tests = tests_per_frame;
  world->step();
  for (auto _ : state) world->step();
  benchmark::DoNotOptimize(prober.hits);
  state.SetItemsProcessed(state.iterations() * tests_per_frame);
}
BENCHMARK(BM_PlaceTestAmongSolids)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same spot, asked by point against the solids' painted pictures.
void BM_PrecisePointTestAmongSolids(benchmark::State& state) {
  auto world = solid_world(static_cast<int>(state.range(0)));
  rt::Sprite painted = *world->sprites.get(world->sprites.find("s_box"));
  painted.look = "block color=stone form=bricks";
  world->sprites.add(painted);
  auto& prober = world->create<PointProber>(200, 100, "Instances");
  prober.tests = tests_per_frame;
  world->step();
  for (auto _ : state) world->step();
  benchmark::DoNotOptimize(prober.hits);
  state.SetItemsProcessed(state.iterations() * tests_per_frame);
}
BENCHMARK(BM_PrecisePointTestAmongSolids)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// With argument 0 the walkers only walk: the difference is the cost of the 1,200 tests.
void BM_FrameOf300MoversAmong5000Solids(benchmark::State& state) {
  auto world = solid_world(5000);
  rt::SpriteId sprite = world->sprites.find("s_box");
  for (int i = 0; i < 300; ++i) {
    // In the gaps between the solids, one row apart.
    auto& w = world->create<Walker>(16 + (i % 60) * 2 * spacing, 16 + (i / 60) * 4 * spacing, "Instances");
    w.sprite = sprite;
    w.xscale = w.yscale = 0.5;
    w.testing = state.range(0) != 0;
  }
  world->step();
  for (auto _ : state) world->step();
  // As of the last query: without tests the instances are never checked.
  if (state.range(0) != 0) state.counters["movers_tested_live"] = world->collisions().mover_count();
}
BENCHMARK(BM_FrameOf300MoversAmong5000Solids)->Arg(4)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
