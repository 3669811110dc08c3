// Paints every sprite of the catalogues given into one PNG, a row of frames per sprite,
// enlarged, so an author can look at the art without running the game.
//   sprite_sheet OUT.png [--scale N] CATALOGUE.csv...
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_images.hpp"
#include "runtime/atlas.hpp"
#include "runtime/csv.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sprite_sheet OUT.png [--scale N] CATALOGUE.csv...\n");
    return 2;
  }
  std::string out = argv[1];
  int scale = 3;
  rt::SpriteCatalogue sprites;
  std::string png_folder;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--scale" && i + 1 < argc) {
      scale = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    std::optional<std::string> text = rt::read_text_file(arg);
    if (!text) {
      std::fprintf(stderr, "%s: cannot be read\n", arg.c_str());
      return 1;
    }
    for (const std::string& p : sprites.load_csv(*text, arg)) std::fprintf(stderr, "%s\n", p.c_str());
    png_folder = arg.substr(0, arg.find_last_of('/') + 1) + "sprites";
  }
  constexpr int gap = 4;
  int width = 0, height = gap;
  std::vector<std::vector<rt::Image>> rows;
  std::vector<std::string> problems;
  for (const rt::Sprite& s : sprites.all()) {
    rows.push_back(rt::sprite_frames(s, png_folder, sdl::load_png, problems));
    width = std::max(width, gap + s.frames * (s.width * scale + gap));
    height += s.height * scale + gap;
  }
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  rt::Image sheet(std::max(1, width), height);
  for (int y = 0; y < sheet.height; ++y) {
    for (int x = 0; x < sheet.width; ++x) sheet.set(x, y, ((x / 8 + y / 8) % 2) ? 0xff2c2a48 : 0xff34324f);
  }
  int y = gap;
  for (const auto& frames : rows) {
    int x = gap;
    for (const rt::Image& f : frames) {
      for (int j = 0; j < f.height * scale; ++j) {
        for (int i = 0; i < f.width * scale; ++i) {
          std::uint32_t c = f.at(i / scale, j / scale);
          if (rt::alpha_of(c) > 0) sheet.set(x + i, y + j, c | 0xff000000u);
        }
      }
      x += f.width * scale + gap;
    }
    y += (frames.empty() ? 0 : frames[0].height * scale) + gap;
  }
  std::string why;
  if (!sdl::save_png(sheet, out, why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  return 0;
}
