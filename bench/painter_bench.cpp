/*
 * Times build_atlas alone: the catalogue is read and parsed once before the loop, and an
 * unreadable file or any reported problem skips the benchmark.
 */
#include <benchmark/benchmark.h>

#include "runtime/atlas.hpp"
#include "runtime/csv.hpp"

namespace {

// Painting the whole sprite catalogue into its atlas, as every start-up does.
void BM_PaintTheCatalogue(benchmark::State& state) {
  const std::string file = std::string(MURVELLINE_ASSETS) + "/sprites.csv";
  const std::optional<std::string> text = rt::read_text_file(file);
  rt::SpriteCatalogue sprites;
  if (!text || !sprites.load_csv(*text, file).empty()) {
    state.SkipWithError("the sprite catalogue cannot be read");
    return;
  }
  int frames = 0;
  // Frames are totalled over all sprites, so that a slower result can be set against a larger
  // catalogue.
  for (const rt::Sprite& s : sprites.all()) frames += s.frames;
  for (auto _ : state) {
    std::vector<std::string> problems;
    rt::SpriteAtlas atlas = rt::build_atlas(sprites, "", nullptr, problems);
    benchmark::DoNotOptimize(atlas);
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_PaintTheCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
