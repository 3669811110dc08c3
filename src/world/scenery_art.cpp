/*
 * Paints scrolling backdrops out of rectangles, triangles and circles. A table pairs a layer's
 * name with a painting function and a repeat width; the function fills a Painter's list of shapes,
 * with random numbers seeded from the name. An o_backdrop builds its layer's list once at creation
 * and replays it at each draw in the order painted, so what is added later covers what came
 * earlier. Copies are laid side by side from the layer's offset until the view is filled.
 */
#include "world/scenery_art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "world/scenery_sky.hpp"

namespace {

using Kind = BackdropArt::Kind;

// Colours are blue-green-red; the art reads easier written red-green-blue.
constexpr int rgb(int r, int g, int b) { return (b << 16) | (g << 8) | r; }

// Layers with no vertical repeat are drawn once in height, so the ground itself has to reach past
// the bottom of the view.
constexpr double deep = 900;  // how far a layer's ground reaches below its top edge

// A fixed seed per layer, so a layer looks the same every time and takes nothing from the
// game's own random numbers.
std::uint64_t seed_of(std::string_view name) {
  // FNV-1a over the name's bytes; the product wraps, which unsigned arithmetic allows. The cast
  // keeps characters above 127 from being sign-extended before the xor. Renaming a layer gives it
  // a different seed and so a different look.
  std::uint64_t h = 14695981039346656037ull;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

// Holds the growing list of shapes and the layer's own generator. Draws come from one sequence, so
// adding or removing a range() call changes the random features painted after it in that layer,
// and in no other layer.
class Painter {
 public:
  explicit Painter(std::string_view name) : random_(seed_of(name)) {}
  BackdropArt art;

  void rect(double x1, double y1, double x2, double y2, int col, double alpha = 1) {
    art.shapes.push_back({Kind::rect, x1, y1, x2, y2, 0, 0, col, alpha});
  }
  void triangle(double x1, double y1, double x2, double y2, double x3, double y3, int col, double alpha = 1) {
    art.shapes.push_back({Kind::triangle, x1, y1, x2, y2, x3, y3, col, alpha});
  }
  void circle(double x, double y, double r, int col, double alpha = 1) {
    // The radius travels in x2, where draw_backdrop reads it back.
    art.shapes.push_back({Kind::circle, x, y, r, 0, 0, 0, col, alpha});
  }
  double range(double low, double high) { return random_.range(low, high); }

 private:
  rt::Random random_;
};

// --- The painted families ----------------------------------------------------------------

// A view-sized night sky: a gradient to a glow at the horizon, a crescent moon and fixed stars.
void sky(Painter& p) {
  constexpr int bands = 36;
  constexpr double width = rt::screen_width + 20, height = rt::screen_height + 20;
  const int top = rgb(16, 20, 52), middle = rgb(58, 50, 104), horizon = rgb(176, 104, 120);
  auto colour_at = [&](double share) {
    // Two blends joined at 0.6: a share of 0.3 is halfway from top to middle, 0.8 halfway from
    // middle to horizon.
    return share < 0.6 ? merge_colour(top, middle, share / 0.6) : merge_colour(middle, horizon, (share - 0.6) / 0.4);
  };
  for (int i = 0; i < bands; ++i) {
    const double y1 = height * i / bands, y2 = height * (i + 1) / bands;
    // One pixel extra below keeps a gap from showing between bands; the next band covers it.
    p.rect(0, y1, width, y2 + 1, colour_at((i + 0.5) / bands));
  }
  for (int i = 0; i < 70; ++i) {
    const double sx = p.range(0, width), sy = p.range(0, height * 0.6), size = p.range(0, 1) < 0.2 ? 2 : 1;
    p.rect(sx, sy, sx + size, sy + size, rgb(236, 232, 255), p.range(0.3, 0.9));
  }
  constexpr double moon_x = 500, moon_y = 78, moon_r = 20;
  // The rings are faint but stacked: the outermost has a radius of 20 * 3.4 = 68, the innermost
  // 26, so near the moon all eight overlap and the glow is strongest.
  for (int ring = 8; ring >= 1; --ring) p.circle(moon_x, moon_y, moon_r * (1 + ring * 0.3), rgb(150, 140, 200), 0.035);
  p.circle(moon_x, moon_y, moon_r, rgb(246, 238, 206));
  // A smaller disc in the sky's colour at this height, moved up and to the right, covers part of
  // the moon and leaves the crescent at the lower left.
  p.circle(moon_x + 9, moon_y - 6, moon_r * 0.85, colour_at(moon_y / height));
}

// A day sky hanging from the top of the view: blue above, hazy toward the horizon.
void day_sky(Painter& p, double width) {
  constexpr int bands = 30;
  constexpr double height = rt::screen_height + 20;
  for (int i = 0; i < bands; ++i) {
    const double share = (i + 0.5) / bands;
    const int col = share < 0.7 ? merge_colour(rgb(74, 132, 214), rgb(146, 190, 236), share / 0.7)
                                : merge_colour(rgb(146, 190, 236), rgb(236, 222, 200), (share - 0.7) / 0.3);
    p.rect(0, height * i / bands, width, height * (i + 1) / bands + 1, col);
  }
}

// Peaks along a line, their ground filling down below; where a lit colour is given, each peak's
// left face catches the light.
void ridge(Painter& p, int col, double base, double low, double high, double period, int peaks, int lit = -1) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i <= peaks * 2; ++i) {
    // Even points are valleys and odd ones peaks, spaced period / (peaks * 2) apart: 960 / 12 = 80
    // px for 6 peaks. The shift of up to 12 px either way needs that spacing above 24, or
    // neighbours could change places. The first and last points are not shifted, so the tile runs
    // from 0 to period exactly.
    const double px = period * i / (peaks * 2) + (i % (peaks * 2) == 0 ? 0 : p.range(-12, 12));
    const double rise = i % 2 == 1 ? p.range(low, high) : p.range(0, low * 0.4);
    points.emplace_back(px, base - rise);
  }
  points.back().second = points.front().second;  // the ends meet, so the copies join
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const auto [x1, y1] = points[i];
    const auto [x2, y2] = points[i + 1];
    p.triangle(x1, y1, x2, y2, x2, base + 1, col);
    p.triangle(x1, y1, x2, base + 1, x1, base + 1, col);
  }
  // Peaks are the odd points. The lit face runs from the peak four fifths of the way down to the
  // valley on its left, and to a foot slightly right of the peak, 70 percent of the way to the
  // base. A negative colour skips the loop.
  for (std::size_t i = 1; lit >= 0 && i + 1 < points.size(); i += 2) {
    const auto [vx, vy] = points[i - 1];
    const auto [px, py] = points[i];
    const double foot = py + (base - py) * 0.7;
    p.triangle(px, py, vx + (px - vx) * 0.2, vy + (py - vy) * 0.2, px + (px - vx) * 0.05, foot, lit);
  }
  p.rect(0, base, period, base + deep, col);
}

// Pines standing on their ground.
void trees(Painter& p, int col, double base, double size, double period, int count) {
  for (int i = 0; i < count; ++i) {
    const double tx = period * (i + p.range(0, 1)) / count, h = size * p.range(0.7, 1.3), w = h * 0.42;
    const double foot = base + p.range(0, 6);
    p.rect(tx - w * 0.08, foot - h * 0.25, tx + w * 0.08, foot + 1, col);
    for (int tier = 0; tier < 3; ++tier) {
      // For a tree 100 high and 42 wide the tiers span 20 to 62, 44 to 86 and 68 to 110 above the
      // foot, overlapping by 18, and their widths are 42, 32.8 and 23.5.
      const double bottom = foot - h * (0.2 + tier * 0.24), top = bottom - h * 0.42, half = w * (1 - tier * 0.22) / 2;
      p.triangle(tx - half, bottom, tx + half, bottom, tx, top, col);
    }
  }
  p.rect(0, base + 4, period, base + deep, col);
}

// A strip of ground with tufts along its edge.
void grass(Painter& p, int col, double base, double period) {
  for (double gx = 0; gx < period; gx += p.range(4, 9)) {
    const double h = p.range(3, 9);
    p.triangle(gx, base + 1, gx + 5, base + 1, gx + p.range(1, 4), base - h, col);
  }
  p.rect(0, base, period, base + deep, col);
}

// Puffs of round clouds; flat and faint ones make fog.
void clouds(Painter& p, int col, double y, double spread, double radius, double period, int count, double alpha) {
  for (int i = 0; i < count; ++i) {
    const double cx = period * (i + p.range(0.1, 0.9)) / count, cy = y + p.range(-spread, spread);
    const int puffs = static_cast<int>(p.range(4, 7));
    for (int k = 0; k < puffs; ++k) {
      const double r = radius * p.range(0.5, 1);
      // Puffs overlap and their alphas build up: at 0.08 two of them cover about 15 percent of
      // what lies behind.
      p.circle(cx + p.range(-1.6, 1.6) * radius, cy + p.range(-0.4, 0.3) * radius, r, col, alpha);
    }
  }
}

// Points of light on a tile of the view's size, over a night colour when one is given.
void stars(Painter& p, int col, int count, double size, int night = -1) {
  // Repeats in height as well, since the painted tile is one screen; the repeat in width comes
  // from the table.
  p.art.period_y = rt::screen_height;
  if (night >= 0) p.rect(0, 0, rt::screen_width, rt::screen_height, night);
  for (int i = 0; i < count; ++i) {
    const double sx = p.range(0, rt::screen_width), sy = p.range(0, rt::screen_height);
    const double s = size * p.range(0.5, 1);
    p.rect(sx, sy, sx + s, sy + s, col, p.range(0.4, 1));
  }
}

// Sea to the bottom, its top a row of rounded crests with a light line.
void waves(Painter& p, int col, int crest, double base, double period) {
  constexpr double step = 24;
  // Crests 13.2 px in radius stand 24 apart, so neighbours overlap and leave no gaps along the
  // top. The period has to be a multiple of 24 for the copies to join: 480 holds 20.
  for (double wx = 0; wx < period; wx += step) p.circle(wx + step / 2, base + 6, step * 0.55, col);
  p.rect(0, base + 6, period, base + deep, col);
  for (double wx = 0; wx < period; wx += step) p.rect(wx + 6, base + 12, wx + 18, base + 14, crest, 0.5);
}

// Blocks of houses with some lit windows.
void skyline(Painter& p, int col, int window, double base, double low, double high, double period) {
  double bx = 0;
  while (bx < period) {
    // The last house is cut to what remains of the period, so the next copy starts flush with it.
    const double w = std::min(p.range(28, 72), period - bx), h = p.range(low, high);
    p.rect(bx, base - h, bx + w, base + 1, col);
    for (double wy = base - h + 8; wy < base - 8; wy += 12) {
      for (double wx = bx + 6; wx + 4 < bx + w - 4; wx += 10) {
        if (p.range(0, 1) < 0.3) p.rect(wx, wy, wx + 4, wy + 5, window, p.range(0.5, 0.9));
      }
    }
    bx += w;
  }
  p.rect(0, base, period, base + deep, col);
}

// An endless train of cars with lit windows, rushing past.
void train(Painter& p, int col, int window, double y, double period) {
  constexpr double car = 196, gap = 8, height = 38;
  // A car and its coupling take 204 px, and the period of 816 holds exactly four. Another period
  // would break the train at the join unless it too is a multiple of 204.
  for (double cx = 0; cx + car <= period; cx += car + gap) {
    p.rect(cx, y, cx + car, y + height, col);
    p.rect(cx + 4, y - 4, cx + car - 4, y, col);
    for (double wx = cx + 12; wx + 16 < cx + car - 8; wx += 24) p.rect(wx, y + 8, wx + 14, y + 18, window, 0.85);
    p.circle(cx + 30, y + height, 7, col);
    p.circle(cx + car - 30, y + height, 7, col);
    p.rect(cx + car, y + 20, cx + car + gap, y + 24, col);
  }
}

// Pale souls with trailing tails on a tile of the view's size.
void souls(Painter& p, int col, int count, double size) {
  p.art.period_y = rt::screen_height;
  for (int i = 0; i < count; ++i) {
    const double sx = p.range(0, rt::screen_width), sy = p.range(0, rt::screen_height), r = size * p.range(0.6, 1);
    p.circle(sx, sy, r * 2.4, col, 0.08);
    p.triangle(sx - r, sy, sx + r, sy, sx + p.range(-r, r), sy + r * 4, col, 0.35);
    p.circle(sx, sy, r, col, 0.6);
  }
}

// Robed statues on their pedestals.
void statues(Painter& p, int col, double base, double size, double period, int count) {
  for (int i = 0; i < count; ++i) {
    // Keeping to 0.2 to 0.8 of a slot leaves at least 0.4 of it between the middles of two
    // statues: 85 px at 640 / 3, more than the widest pedestal there, 180 * 0.3 * 1.4 = 75.6 px.
    const double sx = period * (i + p.range(0.2, 0.8)) / count, h = size * p.range(0.8, 1.2), w = h * 0.3;
    p.rect(sx - w * 0.7, base - h * 0.18, sx + w * 0.7, base + 1, col);
    p.triangle(sx - w / 2, base - h * 0.18, sx + w / 2, base - h * 0.18, sx, base - h * 0.88, col);
    p.circle(sx, base - h * 0.86, w * 0.24, col);
  }
  p.rect(0, base, period, base + deep, col);
}

// The hospital ward of the ending, in room space: its back wall with windows and a red cross,
// the ceiling, and the bed in the middle with its cabinet.
void ward(Painter& p) {
  constexpr double left = 0, right = 624, ceiling = 32, top = 48, floor = 320;
  const int wall = rgb(200, 218, 206), rail = rgb(150, 172, 160), frame = rgb(86, 100, 108), glass = rgb(176, 214, 240);
  p.rect(left, top, right, floor, wall);
  // The ceiling runs 80 px past the back wall to 704, along the top of the right-hand wall, so it
  // is still there when that wall's layer is not drawn.
  p.rect(left, ceiling, right + 80, top, frame);
  p.rect(left, 244, right, 252, rail);
  for (double wx = 40; wx + 64 < right; wx += 176) {
    p.rect(wx, 96, wx + 64, 176, frame);
    p.rect(wx + 4, 100, wx + 60, 172, glass, 0.85);
    p.rect(wx + 30, 100, wx + 34, 172, frame);
  }
  p.rect(596, 80, 604, 104, rgb(220, 40, 40));
  p.rect(588, 88, 612, 96, rgb(220, 40, 40));
  const int sheet = rgb(246, 246, 250), steel = rgb(130, 140, 150);
  p.rect(444, 280, 450, floor, steel);
  p.rect(490, 296, 496, floor, steel);
  p.rect(446, 300, 494, 308, sheet);
  p.rect(446, 296, 462, 302, rgb(232, 236, 244));
  p.rect(316, 292, 340, floor, rgb(170, 132, 96));
}

// The ward's right-hand wall, which the blast blows away.
void ward_wall(Painter& p) {
  constexpr double left = 624, right = 704, top = 48, floor = 320, course = 12;
  const int brick = rgb(176, 100, 80), mortar = rgb(132, 80, 70);
  p.rect(left, top, right, floor, mortar);
  for (double by = top; by < floor; by += course) {
    // Every second course is shifted by half a brick: 0, 10, 0, 10. Shifted bricks start left of
    // the wall and are clipped to it, as is the last course, which begins at 312 and would end at
    // 323.
    const double shift = std::fmod((by - top) / course, 2) * 10;
    for (double bx = left - shift; bx < right; bx += 20) {
      p.rect(std::max(bx + 1, left), by + 1, std::min(bx + 19, right), std::min(by + course - 1, floor), brick);
    }
  }
}

// --- Which layer shows what ----------------------------------------------------------------

struct LayerArt {
  const char* layer;
  std::function<void(Painter&)> paint;
  // The repeat width, which has to match the one the painter was given; 0 draws the layer once.
  double period;
};

const std::vector<LayerArt>& layer_arts() {
  static const std::vector<LayerArt> arts = {
      {"Forest_moon", sky, 0},
      {"Forest_mountains", [](Painter& p) { ridge(p, rgb(50, 48, 92), 320, 70, 150, 960, 6, rgb(66, 62, 112)); }, 960},
      {"Forest_mountains_near", [](Painter& p) { ridge(p, rgb(40, 40, 78), 340, 40, 100, 760, 7, rgb(52, 52, 96)); }, 760},
      {"Forest_trees_far_back", [](Painter& p) { trees(p, rgb(36, 44, 74), 372, 64, 520, 22); }, 520},
      {"Forest_grass_far_back", [](Painter& p) { grass(p, rgb(34, 42, 70), 388, 512); }, 512},
      {"Forest_trees_far", [](Painter& p) { trees(p, rgb(30, 40, 62), 392, 84, 560, 16); }, 560},
      {"Forest_grass_far", [](Painter& p) { grass(p, rgb(28, 38, 58), 404, 512); }, 512},
      {"Forest_trees_middle", [](Painter& p) { trees(p, rgb(24, 34, 50), 410, 110, 600, 12); }, 600},
      {"Forest_grass_middle", [](Painter& p) { grass(p, rgb(22, 32, 46), 420, 512); }, 512},
      {"Forest_trees_near", [](Painter& p) { trees(p, rgb(18, 28, 40), 430, 140, 640, 9); }, 640},
      {"Forest_grass_near", [](Painter& p) { grass(p, rgb(16, 26, 36), 440, 512); }, 512},
      {"Forest_grass_very_near", [](Painter& p) { grass(p, rgb(12, 20, 28), 330, 512); }, 512},
      {"City_clouds1", [](Painter& p) { clouds(p, rgb(232, 226, 240), 70, 30, 34, 1280, 5, 0.9); }, 1280},
      {"City_clouds2", [](Painter& p) { clouds(p, rgb(206, 200, 226), 110, 30, 28, 1280, 6, 0.8); }, 1280},
      {"City_clouds3", [](Painter& p) {
         // The sky covers the whole tile, so it has to come before the clouds.
         day_sky(p, 1280);
         clouds(p, rgb(180, 176, 210), 150, 24, 22, 1280, 7, 0.7); }, 1280},
      {"Desert_fog1", [](Painter& p) { clouds(p, rgb(236, 206, 170), 250, 20, 70, 1280, 6, 0.08); }, 1280},
      {"Desert_fog2", [](Painter& p) { clouds(p, rgb(226, 190, 150), 280, 20, 60, 1280, 7, 0.08); }, 1280},
      {"Desert_fog3", [](Painter& p) { clouds(p, rgb(214, 176, 136), 310, 16, 50, 1280, 8, 0.1); }, 1280},
      {"stars_near", [](Painter& p) { stars(p, rgb(255, 250, 220), 30, 3); }, rt::screen_width},
      {"stars_middle", [](Painter& p) { stars(p, rgb(220, 224, 255), 50, 2); }, rt::screen_width},
      {"stars_far", [](Painter& p) { stars(p, rgb(170, 176, 230), 90, 1.5, rgb(14, 16, 40)); }, rt::screen_width},
      {"Ocean1", [](Painter& p) { waves(p, rgb(18, 36, 72), rgb(90, 130, 190), 255, 480); }, 480},
      {"Ocean2", [](Painter& p) { waves(p, rgb(24, 46, 88), rgb(100, 140, 200), 232, 480); }, 480},
      {"Ocean3", [](Painter& p) { waves(p, rgb(30, 56, 104), rgb(110, 150, 210), 211, 480); }, 480},
      {"City0", [](Painter& p) { skyline(p, rgb(30, 30, 52), rgb(255, 214, 120), 360, 60, 150, 800); }, 800},
      {"City1", [](Painter& p) { skyline(p, rgb(44, 42, 72), rgb(240, 196, 120), 340, 80, 180, 720); }, 720},
      {"City2", [](Painter& p) { skyline(p, rgb(60, 56, 94), rgb(220, 180, 120), 320, 100, 210, 640); }, 640},
      {"Train0", [](Painter& p) { train(p, rgb(40, 36, 48), rgb(255, 220, 140), 300, 816); }, 816},
      {"Train1", [](Painter& p) { train(p, rgb(56, 50, 66), rgb(240, 206, 140), 280, 816); }, 816},
      {"Train2", [](Painter& p) { train(p, rgb(72, 66, 84), rgb(220, 190, 140), 262, 816); }, 816},
      {"Train3", [](Painter& p) { train(p, rgb(86, 80, 100), rgb(210, 184, 140), 246, 816); }, 816},
      {"Train4", [](Painter& p) { train(p, rgb(100, 94, 116), rgb(200, 178, 140), 232, 816); }, 816},
      {"Souls0", [](Painter& p) { souls(p, rgb(200, 240, 255), 14, 7); }, rt::screen_width},
      {"Souls1", [](Painter& p) { souls(p, rgb(160, 200, 240), 20, 5); }, rt::screen_width},
      {"Stones_near", [](Painter& p) { ridge(p, rgb(40, 36, 52), 380, 20, 60, 560, 9); }, 560},
      {"Stones_mid", [](Painter& p) { ridge(p, rgb(56, 50, 72), 350, 20, 70, 640, 8); }, 640},
      {"Stones_far", [](Painter& p) { ridge(p, rgb(72, 66, 94), 320, 30, 90, 720, 7); }, 720},
      {"Statues_near", [](Painter& p) { statues(p, rgb(48, 44, 62), 380, 150, 640, 3); }, 640},
      {"Hospital_ward", ward, 0},
      {"Breakable", ward_wall, 0},
      {"Statues_back", [](Painter& p) { statues(p, rgb(70, 64, 90), 340, 110, 640, 4); }, 640},
  };
  return arts;
}

}  // namespace

// Finds the first entry with this name, comparing characters and not pointers. period_x is set
// here for whichever layer is found; period_y is left to the painter, and the star and soul
// painters set it. An unknown name gives an empty art, which o_backdrop logs at creation and skips
// when drawing.
BackdropArt backdrop_art(std::string_view layer) {
  for (const LayerArt& a : layer_arts()) {
    if (a.layer != layer) continue;
    Painter p(layer);
    a.paint(p);
    p.art.period_x = a.period;
    return p.art;
  }
  return {};
}

void draw_backdrop(rt::DrawList& draw, const BackdropArt& art, double ox, double oy, const rt::View& view) {
  // One copy further back on each axis covers shapes that reach over their copy's edge.
  auto first_copy = [](double origin, double edge, double period) {
    // floor() rounds towards minus infinity, so this also holds for edges left of the origin. With
    // origin 100, edge 1000 and period 480: floor(1.875) - 1 = 0, so copies start at 100, 580 and
    // so on.
    return period > 0 ? origin + (std::floor((edge - origin) / period) - 1) * period : origin;
  };
  // Without a period the end equals the start, and the step of at least 1 ends the loop after one
  // copy.
  const double x_end = art.period_x > 0 ? view.x + view.width : ox;
  const double y_end = art.period_y > 0 ? view.y + view.height : oy;
  for (double by = first_copy(oy, view.y, art.period_y); by <= y_end; by += std::max(art.period_y, 1.0)) {
    for (double bx = first_copy(ox, view.x, art.period_x); bx <= x_end; bx += std::max(art.period_x, 1.0)) {
      for (const BackdropArt::Shape& s : art.shapes) {
        switch (s.kind) {
          case Kind::rect:
            draw.rect(bx + s.x1, by + s.y1, bx + s.x2, by + s.y2, s.col, s.alpha);
            break;
          case Kind::triangle:
            draw.triangle(bx + s.x1, by + s.y1, bx + s.x2, by + s.y2, bx + s.x3, by + s.y3, s.col, s.alpha);
            break;
          case Kind::circle:
            draw.circle(bx + s.x1, by + s.y1, s.x2, s.col, s.alpha);
            break;
        }
      }
    }
  }
}

void o_backdrop::on_create() {
  layer_id_ = game().find_layer(layer());
  art_ = backdrop_art(layer());
  if (art_.shapes.empty()) game().log.once("o_backdrop: layer '" + layer() + "' has no painted art");
}

void o_backdrop::on_draw() {
  // Looked up at each draw because the layer's offsets may have changed; the object's own position
  // plays no part.
  const rt::Layer* l = game().layer_at(layer_id_);
  if (!l || art_.shapes.empty()) return;
  draw_backdrop(game().draw, art_, l->x_offset, l->y_offset, game().view);
}

void register_scenery_art(Game& game) { game.types.add<o_backdrop, rt::Instance>(); }
