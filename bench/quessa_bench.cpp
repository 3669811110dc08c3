#include <benchmark/benchmark.h>

#include <memory>

#include "bosses/dark_lights.hpp"
#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/quessa/quessa_hazards.hpp"
#include "enemies/gallery_enemies.hpp"
#include "enemies/death_effects.hpp"
#include "game/composition.hpp"
#include "player/player.hpp"
#include "world/coins.hpp"
#include "world/sparks_lights.hpp"

namespace {

std::unique_ptr<MurvellineGame> fight_room() {
  auto game = std::make_unique<MurvellineGame>(Setup{});
  game->log.set_echo(false);
  rt::RoomDef room;
  room.name = "rm_bench";
  room.width = 640;
  room.height = 360;
  room.layers = {{"Instances", 0}, {"Enemies", -100}};
  room.placed.push_back({"o_player", 100, 300, "Instances", 1, 1, 0, nullptr});
  const rt::RoomId id = game->rooms.add(std::move(room));
  // The boot's game manager and saves come along; its splash room's player stays behind.
  game->start();
  game->each<o_player>([](o_player& p) { p.destroy(); });
  game->goto_room(id);
  game->step();
  return game;
}

// What a burst leaves, gone before the next one.
void clear_burst(Game& game) {
  const auto remove = [](rt::Instance& in) { in.remove_without_event(); };
  game.each<o_coin_parent>(remove);
  game.each<o_enemy_blood>(remove);
  game.each<o_enemy_blood_follow>(remove);
  game.each<o_enemy_dead_corpse>(remove);
  game.each<o_enemy_explosion>(remove);
  game.each<o_spark>(remove);
  game.step();
}

// Wagons are never removed off the room: a ride that lasts `n` × 1.2 s leaves `n` of them
// moving, each testing the player every frame.
void BM_FrameWithPiledWagons(benchmark::State& state) {
  auto game = fight_room();
  for (int i = 0; i < state.range(0); ++i) game->create<o_boss_quessa_train_wagon>(600 - i * 108.0, 288, "Enemies");
  for (auto _ : state) game->step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithPiledWagons)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

// The giant bird's removal is an enemy's death by 999 HP: some 375 coins, puffs and drops in
// one frame (argument 0), and with 1 also the next frame, which moves them all.
void BM_GiantBirdRemoval(benchmark::State& state) {
  auto game = fight_room();
  const bool with_next_frame = state.range(0) != 0;
  for (auto _ : state) {
    game->create<o_boss_quessa_bird_big>(320, 200, "Enemies").destroy();
    if (with_next_frame) game->step();
    state.PauseTiming();
    clear_burst(*game);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GiantBirdRemoval)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The darkness redraws its room-sized surface every frame with one disc per light.
void BM_DarknessWithLights(benchmark::State& state) {
  auto game = fight_room();
  game->create<o_dark_light_final>(0, 0, "Instances");
  for (int i = 0; i < state.range(0); ++i) {
    game->create<o_enemy_test_dummy>(20.0 + (i % 30) * 20, 40.0 + (i / 30) * 20, "Enemies");
  }
  for (auto _ : state) game->step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DarknessWithLights)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
