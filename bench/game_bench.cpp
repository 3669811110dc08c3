#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/composition.hpp"
#include "player/player.hpp"
#include "world/terrain.hpp"

namespace {

// A headless game whose room holds `count` instances of the kind, laid left to right and
// row by row before the player, as terrain is.
std::unique_ptr<MurvellineGame> game_with(std::string_view kind, int count, double room_width = 20000) {
  auto game = std::make_unique<MurvellineGame>(Setup{});
  game->log.set_echo(false);
  rt::RoomDef room;
  room.name = "rm_bench";
  room.width = room_width;
  room.height = 20000;
  room.layers = {{"Instances", 0}};
  const int per_row = static_cast<int>(room_width / 32);
  for (int i = 0; i < count; ++i) {
    room.placed.push_back({std::string(kind), (i % per_row) * 32.0, 64.0 + (i / per_row) * 32.0, "Instances", 1, 1, 0, nullptr});
  }
  room.placed.push_back({"o_player", 100, 32, "Instances", 1, 1, 0, nullptr});
  const rt::RoomId id = game->rooms.add(std::move(room));
  game->World::start(id);
  return game;
}

// One-way ledges decide every frame whether they have a shape for the player: the cost per
// ledge must not grow with the number of ledges.
void BM_FrameWithOneWayLedges(benchmark::State& state) {
  auto game = game_with(o_solid_above::type_name, static_cast<int>(state.range(0)));
  for (auto _ : state) game->step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithOneWayLedges)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Solids are the most numerous instances: a big room of them, most out of view.
void BM_FrameWithSolids(benchmark::State& state) {
  auto game = game_with(o_solid::type_name, static_cast<int>(state.range(0)));
  for (auto _ : state) game->step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithSolids)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A copy of the assets whose rooms folder holds `count` maps: the playground's map under
// new names, each with its line in the room order.
std::filesystem::path assets_with_rooms(int count) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::temp_directory_path() / ("murvelline_bench_assets_" + std::to_string(getpid()));
  fs::remove_all(assets);
  fs::copy(MURVELLINE_ASSETS, assets, fs::copy_options::recursive);
  const fs::path rooms = assets / "rooms";
  std::ofstream order(rooms / "order.txt", std::ios::app);
  for (int i = 0; i < count; ++i) {
    const std::string name = "rm_bench_copy_" + std::to_string(i);
    fs::copy_file(rooms / "rm_lvl1_default.tmj", rooms / (name + ".tmj"));
    order << name << "\n";
  }
  return assets;
}

// From nothing to the first frame of the playground, headless, with many maps present.
void BM_BootToFirstFrameWithManyMaps(benchmark::State& state) {
  const std::filesystem::path assets = assets_with_rooms(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Setup setup;
    setup.assets = assets.string();
    setup.first_room = "rm_lvl1_default";
    MurvellineGame game(setup);
    game.log.set_echo(false);
    game.start();
    game.step();
    benchmark::DoNotOptimize(game.frame_count());
  }
  std::filesystem::remove_all(assets);
}
BENCHMARK(BM_BootToFirstFrameWithManyMaps)->Arg(0)->Arg(171)->Unit(benchmark::kMillisecond);

// Entering the playground from another room and running its first frame.
void BM_EnterPlaygroundRoom(benchmark::State& state) {
  Setup setup;
  setup.first_room = "rm_lvl1_default";
  MurvellineGame game(setup);
  game.log.set_echo(false);
  game.start();
  game.step();
  const rt::RoomId playground = game.rooms.find("rm_lvl1_default");
  const rt::RoomId other = game.rooms.find("rm_lvl1_default_dash");
  bool there = true;
  for (auto _ : state) {
    game.goto_room(there ? other : playground);
    there = !there;
    game.step();
  }
}
BENCHMARK(BM_EnterPlaygroundRoom)->Unit(benchmark::kMillisecond);

}  // namespace
