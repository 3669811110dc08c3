// Paints every sprite of the catalogues given into one PNG, a row of frames per sprite under
// its name, in columns, enlarged, so an author can look at the art without running the game.
//   sprite_sheet OUT.png [--scale N] CATALOGUE.csv...
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_images.hpp"
#include "runtime/atlas.hpp"
#include "runtime/csv.hpp"
#include "runtime/pixel_font.hpp"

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
  // Rows of frames, each under its sprite's name, in columns no taller than a screen or two.
  // Long frame sets such as the 47 edge tiles wrap onto several lines.
  constexpr int gap = 4, label = 9, column_height = 2000, frames_per_line = 12;
  struct Placed {
    int x, y;
  };
  std::vector<std::vector<rt::Image>> rows;
  std::vector<Placed> places;
  std::vector<std::string> problems;
  int width = 0, height = 0, column_x = gap, column_w = 0, y = gap;
  for (const rt::Sprite& s : sprites.all()) {
    rows.push_back(rt::sprite_frames(s, png_folder, sdl::load_png, problems));
    const int per_line = std::min(s.frames, frames_per_line);
    const int lines = (s.frames + frames_per_line - 1) / frames_per_line;
    const int row_w = std::max(static_cast<int>(s.name.size()) * 6, per_line * (s.width * scale + gap));
    const int row_h = label + lines * (s.height * scale + gap);
    if (y > gap && y + row_h > column_height) {
      column_x += column_w + 3 * gap;
      column_w = 0;
      y = gap;
    }
    places.push_back({column_x, y});
    column_w = std::max(column_w, row_w);
    y += row_h;
    width = std::max(width, column_x + column_w + gap);
    height = std::max(height, y);
  }
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  rt::Image sheet(std::max(1, width), std::max(1, height));
  for (int j = 0; j < sheet.height; ++j) {
    for (int i = 0; i < sheet.width; ++i) sheet.set(i, j, ((i / 8 + j / 8) % 2) ? 0xff2c2a48 : 0xff34324f);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The name in the pixel font; an underscore shows as a dash.
    int x = places[r].x;
    for (char ch : sprites.all()[r].name) {
      const char up = ch == '_' ? '-' : static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (const rt::PixelGlyph* g = rt::pixel_glyph(std::string_view(&up, 1))) {
        for (int gy = 0; gy < 7; ++gy) {
          for (int gx = 0; gx < 5; ++gx) {
            if ((*g)[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)] == '#') {
              sheet.set(x + gx, places[r].y + gy, 0xffb8b4c8);
            }
          }
        }
      }
      x += 6;
    }
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      const rt::Image& f = rows[r][k];
      const int at_x = places[r].x + static_cast<int>(k % frames_per_line) * (f.width * scale + gap);
      const int at_y = places[r].y + label + static_cast<int>(k / frames_per_line) * (f.height * scale + gap);
      for (int j = 0; j < f.height * scale; ++j) {
        for (int i = 0; i < f.width * scale; ++i) {
          std::uint32_t c = f.at(i / scale, j / scale);
          if (rt::alpha_of(c) > 0) sheet.set(at_x + i, at_y + j, c | 0xff000000u);
        }
      }
    }
  }
  std::string why;
  if (!sdl::save_png(sheet, out, why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  return 0;
}
