#pragma once
// What the shape painters share: colour mixing, inside tests, the canvas that shades each part
// from its ramp, and the frame being painted. Only the painter's own files include this.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/image.hpp"
#include "runtime/look.hpp"

namespace rt::paint {

constexpr std::uint32_t ink = 0xff141018;    // the darkest colour of the palette
constexpr std::uint32_t paper = 0xfff4f1ea;  // the lightest

inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  auto ch = [&](int shift) {
    double va = static_cast<double>((a >> shift) & 0xff);
    double vb = static_cast<double>((b >> shift) & 0xff);
    return static_cast<std::uint32_t>(std::lround(va + (vb - va) * t)) << shift;
  };
  return (a & 0xff000000u) | ch(16) | ch(8) | ch(0);
}
inline std::uint32_t with_alpha(std::uint32_t c, int a) {
  return (c & 0x00ffffffu) | (static_cast<std::uint32_t>(a) << 24);
}
inline std::uint32_t lighter(std::uint32_t c, double t = 0.35) { return mix(c, paper, t); }
inline std::uint32_t darker(std::uint32_t c, double t = 0.3) { return mix(c, ink, t); }
inline int ri(double v) { return static_cast<int>(std::lround(v)); }

struct P {
  double x, y;
};

inline bool in_ellipse(P p, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return false;
  double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}
inline bool in_rect(P p, double x0, double y0, double x1, double y1) {
  return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}
inline bool in_round_rect(P p, double x0, double y0, double x1, double y1, double r) {
  if (!in_rect(p, x0, y0, x1, y1)) return false;
  double cx = std::clamp(p.x, x0 + r, x1 - r), cy = std::clamp(p.y, y0 + r, y1 - r);
  double dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= r * r;
}
// Within r of the segment from a to b: a limb.
inline bool in_capsule(P p, P a, P b, double r) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len2 = vx * vx + vy * vy;
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
  const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
  return dx * dx + dy * dy <= r * r;
}
inline bool in_polygon(P p, const std::vector<P>& pts) {
  bool in = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
      in = !in;
    }
  }
  return in;
}

// The pixels a part can reach, when known: only those are tested.
struct Clip {
  int x0 = 0, y0 = 0, x1 = 1 << 20, y1 = 1 << 20;
};

// One sprite frame being painted. Parts are filled one over the other, each with its ramp: lit
// on the edges that face the light (up and left), shaded on those facing away; the outline
// goes round the whole at the end.
class Canvas {
 public:
  Canvas(int w, int h) : img(w, h) {}
  Image img;

  template <typename F>
  void fill(F inside, std::uint32_t base, bool shaded = true, Clip clip = {}) {
    const Ramp r = ramp_of(base);
    const int a = alpha_of(base);
    // The part's mask first, with a border of one pixel, so each pixel is tested once.
    const int mw = img.width + 2;
    mask_.assign(static_cast<std::size_t>(mw * (img.height + 2)), 0);
    const int x0 = std::max(0, clip.x0), y0 = std::max(0, clip.y0);
    const int x1 = std::min(img.width, clip.x1), y1 = std::min(img.height, clip.y1);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        mask_[static_cast<std::size_t>((y + 1) * mw + x + 1)] = inside(P{x + 0.5, y + 0.5}) ? 1 : 0;
      }
    }
    auto at = [&](int x, int y) { return mask_[static_cast<std::size_t>((y + 1) * mw + x + 1)] != 0; };
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (!at(x, y)) continue;
        std::uint32_t c = base;
        if (shaded && (!at(x, y - 1) || (!at(x - 1, y) && at(x + 1, y)))) c = with_alpha(r.light, a);
        else if (shaded && (!at(x, y + 1) || !at(x + 1, y))) c = with_alpha(r.shade, a);
        img.set(x, y, c);
      }
    }
  }
  // Recolours the painted pixels where the test holds.
  template <typename F>
  void tint(F inside, std::uint32_t color) {
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        if (alpha_of(img.at(x, y)) > 0 && inside(P{x + 0.5, y + 0.5})) img.set(x, y, color);
      }
    }
  }
  void dot(int x, int y, std::uint32_t c) { img.set(x, y, c); }
  void outline(std::uint32_t line) {
    Image before = img;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        if (alpha_of(before.at(x, y)) != 0) continue;
        bool next = alpha_of(before.at(x - 1, y)) == 255 || alpha_of(before.at(x + 1, y)) == 255 ||
                    alpha_of(before.at(x, y - 1)) == 255 || alpha_of(before.at(x, y + 1)) == 255;
        if (next) img.set(x, y, line);
      }
    }
  }
  // As outline, but each outline pixel takes the darkest tone of the part it borders, so a
  // face is rimmed in dark skin and a coat in dark cloth.
  void outline_by_part() {
    Image before = img;
    const int dx[] = {0, -1, 1, 0}, dy[] = {1, 0, 0, -1};  // the part below wins, then the sides
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        if (alpha_of(before.at(x, y)) != 0) continue;
        for (int k = 0; k < 4; ++k) {
          const std::uint32_t next = before.at(x + dx[k], y + dy[k]);
          if (alpha_of(next) == 255) {
            img.set(x, y, ramp_of(ramp_of(next).shade).dark);
            break;
          }
        }
      }
    }
  }

 private:
  std::vector<std::uint8_t> mask_;
};

// Everything a shape painter needs for one frame.
struct Frame {
  const Look& look;
  int w, h;
  int index, count;
  double phase;  // 0 up to 1 across the frames
  double s, c;   // sine and cosine of the phase's turn
  std::uint32_t color, color2, accent, stripe, line;
  unsigned hash;
};

void paint_figure(Canvas& cv, const Frame& f);

}  // namespace rt::paint
