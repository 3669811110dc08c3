#include <benchmark/benchmark.h>

#include <SDL.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/composition.hpp"
#include "platform/sdl/sdl_images.hpp"
#include "platform/sdl/sdl_loop.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "runtime/atlas.hpp"

namespace {

// The software renderer over the off-screen picture, with the game's painted atlas.
struct SoftwarePicture {
  MurvellineGame game{Setup{}};
  std::unique_ptr<sdl::Display> display;
  std::unique_ptr<sdl::PictureRenderer> picture;

  SoftwarePicture() {
    game.log.set_echo(false);
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS);
    std::string why;
    display = sdl::Display::open_offscreen(why);
    picture = std::make_unique<sdl::PictureRenderer>(display->renderer(), game.fonts, nullptr);
    std::vector<std::string> problems;
    picture->upload_atlas(rt::build_atlas(game.sprites, std::string(MURVELLINE_ASSETS) + "/sprites", sdl::load_png, problems));
  }
  ~SoftwarePicture() {
    picture.reset();
    display.reset();
    SDL_Quit();
  }
};

// N sprites in view drawn into the picture by the software renderer.
void BM_DrawSpritesInView(benchmark::State& state) {
  SoftwarePicture p;
  const rt::SpriteId sprite = p.game.sprites.find("s_solid");
  rt::DrawList draw;
  draw.set_phase(rt::Target::world);
  for (int i = 0; i < state.range(0); ++i) draw.sprite(sprite, 0, (i * 37) % 620, (i * 53) % 340);
  for (auto _ : state) p.picture->render(draw, p.game.view, p.game.sprites);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawSpritesInView)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The real-time loop over the playground, picture drawn in software: pictures shown per
// logic frame, and the CPU it takes per second of play (the window's own copy left out).
void BM_RealTimeLoopInThePlayground(benchmark::State& state) {
  SoftwarePicture p;
  p.game.setup.first_room = "rm_lvl1_default";
  p.game.start();
  sdl::GameLoop loop(p.game, p.display.get(), p.picture.get());
  constexpr long frames = 60;
  double cpu = 0, wall = 0;
  long ran = 0;
  for (auto _ : state) {
    const double cpu_before = cpu_seconds();
    const Uint64 before = SDL_GetPerformanceCounter();
    ran += loop.run(sdl::LoopSettings{frames, true});
    wall += static_cast<double>(SDL_GetPerformanceCounter() - before) / static_cast<double>(SDL_GetPerformanceFrequency());
    cpu += cpu_seconds() - cpu_before;
  }
  state.counters["presents_per_frame"] = static_cast<double>(loop.presents()) / static_cast<double>(ran);
  state.counters["cpu_s_per_s"] = cpu / wall;
}
BENCHMARK(BM_RealTimeLoopInThePlayground)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
