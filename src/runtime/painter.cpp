/*
 * Paints sprite frames in code, from a description of shape, form, colours and motion. paint_look
 * settles the colours and a hash of the name, then for each frame builds a read-only Frame and a
 * fresh Canvas, hands both to the painter of that shape, and takes the finished image out.
 * Painters share no state beyond those two, so motion comes purely from the frame's index and
 * phase. Within a painter the order of calls is the depth order: later parts cover earlier ones,
 * and tint recolours only pixels already painted, so a fill has to come before its tints. The
 * general outline goes on last, while blocks and figures see to their own.
 */
#include "runtime/painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/edge_tiles.hpp"
#include "runtime/paint_kit.hpp"
#include "runtime/pixel_font.hpp"

namespace rt {

namespace {

using namespace paint;

// Scrambles a number so that neighbouring inputs, such as brick 4 and brick 5, give unrelated
// results. The arithmetic is unsigned, so overflow wraps, and the same input gives the same
// output: a texture stays put from frame to frame. Zero maps to zero.
unsigned mix_bits(unsigned v) {
  v = (v ^ (v >> 16)) * 0x45d9f3bu;
  v = (v ^ (v >> 16)) * 0x45d9f3bu;
  return v ^ (v >> 16);
}

// Vertical shift in whole pixels, so a part moves without its edges changing shape; y grows
// downwards, so -1 lifts. Over four frames the sine runs 0, 1, 0, -1: a walk gives 0, 1, 0, 1, two
// dips a cycle, while bob and pulse give 0, -1, 0, 1. The 0.5 threshold also absorbs the rounding
// error of a sine that should be zero.
double bob_of(const Frame& f) {
  if (f.count < 2) return 0;
  if (f.look.motion == Motion::walk) return std::abs(f.s) > 0.5 ? 1 : 0;
  if (f.look.motion == Motion::bob || f.look.motion == Motion::pulse) return f.s > 0.5 ? -1 : (f.s < -0.5 ? 1 : 0);
  return 0;
}

// The eyes close on the last frame alone, and a sprite of a single frame keeps them open.
bool blinking(const Frame& f) { return f.look.motion == Motion::blink && f.count > 1 && f.index == f.count - 1; }

// Takes the centres of both eyes, but a look with one eye gets only the one at x_far. The size
// passed in is the smaller side of the sprite: below 9 an eye is a single dot, at 16 k is 1 and at
// 32 it is 2, for an eye 2k pixels square.
void eyes(Canvas& cv, const Frame& f, double x_near, double x_far, double y, double size) {
  if (f.look.eyes == 0) return;
  // Eyes grow with the sprite: one pixel on the smallest, a white and a pupil above that.
  int k = std::max(1, ri(size / 16));
  int fx = f.look.facing > 0 ? 1 : -1;
  auto block = [&](int x0, int y0, int w, int h, std::uint32_t c) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) cv.dot(x0 + i, y0 + j, c);
    }
  };
  auto eye = [&](double ex) {
    int x = ri(ex - 0.5), yy = ri(y - 0.5);
    if (size < 9) {
      cv.dot(x, yy, f.accent);
    } else if (blinking(f)) {
      // Facing left, the pupil lies to the left of the white, so the open eye starts at x - k. The
      // closed lid starts there too and covers the same 2k columns, at half the eye's height.
      block(fx > 0 ? x : x - k, yy + k, 2 * k, std::max(1, k / 2), f.accent);
    } else {
      block(x, yy, k, 2 * k, paper);
      block(x + fx * k, yy, k, 2 * k, f.accent);
    }
  };
  eye(x_far);
  // The near eye moves back by k - 1 pixels as eyes widen, which keeps it from running into the
  // far one. At k = 1 it stays where the caller put it.
  if (f.look.eyes == 2) eye(x_near - fx * (k - 1));
}

// Horizontal bands of the stripe colour over a part between two heights.
template <typename F>
void stripes(Canvas& cv, const Frame& f, F inside, double top, double bottom) {
  if (f.look.stripes == 0) return;
  // Cutting the height into 2n + 1 bands and tinting the odd ones leaves the part's own colour at
  // both ends. Two stripes over a height of 10 make bands of 2, with 2 to 4 and 6 to 8 tinted.
  double band = (bottom - top) / (2 * f.look.stripes + 1);
  cv.tint([&](P p) { return inside(p) && static_cast<int>(std::floor((p.y - top) / band)) % 2 == 1; }, f.stripe);
}

// Layers run from back to front: far wing, legs, body, stripes, belly, beak, near wing, eyes. The
// legs start at the body's centre line and rely on the body to cover their tops.
void paint_creature(Canvas& cv, const Frame& f) {
  double W = f.w, H = f.h, fx = f.look.facing;
  bool winged = f.look.form == "winged";
  double flap = f.look.motion == Motion::flap && f.count > 1 ? f.c : 0;
  // A winged creature takes its bob from the flap, not from bob_of: at flap 1 the wing tips are at
  // their highest and the body sits one pixel up, at -1 both are low.
  double bob = winged ? std::round(-flap) : bob_of(f);
  double cx = W / 2, cy = H * 0.55 + bob;
  double rx = (W - 2) * 0.36, ry = (H - 2) * 0.27;
  auto wing = [&](double back) {
    double root = cx - fx * rx * 0.1 + back * fx * rx * 0.3;
    double tip_y = cy - ry - (H * 0.3) * flap;
    tip_y = std::clamp(tip_y, 1.0, H - 2);
    std::vector<P> pts = {{root - fx * rx * 0.5, cy - ry * 0.2}, {root + fx * rx * 0.4, cy - ry * 0.2},
                          {root - fx * rx * 0.9, tip_y}};
    // The points are captured by copy because the returned test outlives this call's local vector.
    return [pts](P p) { return in_polygon(p, pts); };
  };
  if (winged) cv.fill(wing(1), darker(f.color, 0.3));
  if (!winged) {
    // The step is multiplied by the side, so the legs mirror each other: they spread while the
    // sine is positive and close while it is negative. The feet stay on row H - 1 even when the
    // body bobs.
    double step = f.look.motion == Motion::walk && f.count > 1 ? f.s * W * 0.08 : 0;
    for (double side : {-1.0, 1.0}) {
      double lx = cx + side * rx * 0.5 + side * step;
      cv.fill([&](P p) { return in_rect(p, lx - 1, cy, lx + 1, H - 1); }, darker(f.color, 0.4));
    }
  }
  auto body = [&](P p) { return in_ellipse(p, cx, cy, rx, ry); };
  cv.fill(body, f.color);
  stripes(cv, f, body, cy - ry, cy + ry);
  cv.tint([&](P p) { return in_ellipse(p, cx + fx * rx * 0.15, cy + ry * 0.45, rx * 0.6, ry * 0.55); }, f.color2);
  // A beak or snout at the front.
  double front = cx + fx * rx;
  std::vector<P> beak = {{front - fx * 1.5, cy - ry * 0.35}, {front - fx * 1.5, cy + ry * 0.15},
                         {front + fx * std::max(2.0, W * 0.12), cy - ry * 0.1}};
  // An accent equal to ink, which is what a creature gets when none is given, would make the beak
  // as dark as the outline, so a fixed colour stands in. Another accent colours the beak as well
  // as the eyes.
  cv.fill([&](P p) { return in_polygon(p, beak); }, f.accent == ink ? 0xffe0a526 : f.accent, false);
  if (winged) cv.fill(wing(-1), lighter(f.color, 0.2));
  eyes(cv, f, cx + fx * rx * 0.25, cx + fx * rx * 0.55, cy - ry * 0.45, std::min(W, H));
}

// A dome: the upper half of an ellipse centred on the bottom edge. Width and height change in
// opposite directions by k, so the blob squashes as it widens, while the base stays on the ground.
// In a wobble the lean follows the cosine and the squash the sine, a quarter of a cycle apart.
void paint_blob(Canvas& cv, const Frame& f) {
  double W = f.w, H = f.h, fx = f.look.facing;
  bool moving = f.count > 1 && (f.look.motion == Motion::pulse || f.look.motion == Motion::wobble);
  double k = moving ? 0.12 * f.s : 0;
  double lean = f.look.motion == Motion::wobble && f.count > 1 ? f.c * W * 0.06 : 0;
  double base = H - 1;
  // The cap keeps a pixel free on each side for the outline. At W = 16 the resting radius is 6.3,
  // and the widest frame would reach 7.056 but is held at 7.
  double rx = std::min((W - 2) / 2, (W - 2) / 2 * 0.9 * (1 + k));
  double ry = (H - 2) * 0.85 * (1 - k);
  double cx = W / 2;
  auto body = [&](P p) {
    double t = (base - p.y) / ry;  // leans more towards the top
    return p.y <= base && in_ellipse(P{p.x - lean * t, p.y}, cx, base, rx, ry);
  };
  cv.fill(body, f.color);
  stripes(cv, f, body, base - ry, base);
  // The highlight and the eyes take about the share of the lean that the body has at their height,
  // 0.7 at 0.72 of the way up and 0.5 at 0.55, so they travel with the body instead of sliding
  // over it.
  cv.dot(ri(cx - rx * 0.5 + lean * 0.7), ri(base - ry * 0.72), lighter(f.color, 0.7));
  cv.dot(ri(cx - rx * 0.5 + lean * 0.7) + 1, ri(base - ry * 0.72), lighter(f.color, 0.5));
  double ey = base - ry * 0.55;
  eyes(cv, f, cx - rx * 0.2 + fx * rx * 0.2 + lean * 0.5, cx + rx * 0.25 + fx * rx * 0.2 + lean * 0.5, ey,
       std::min(W, H));
}

// A row of metal teeth on a base plate along the bottom edge, lit on their left faces, with
// a bright point on each tip.
void paint_spikes(Canvas& cv, const Frame& f) {
  const Ramp r = ramp_of(f.color);
  const int tooth = std::max(4, f.w / 2);
  const int plate = std::max(2, f.h / 8);
  const int height = std::max(3, f.h * 7 / 10);
  for (int x = 0; x < f.w; ++x) {
    // Distance from the tooth's middle, near 0 at the peak and near 1 at the foot. In a 16 by 16
    // tile a tooth is 8 wide, the plate 2 high and the height 11: column 0 gives 0.875 and a top
    // at row 13, column 3 gives 0.125 and a top at row 4. Only columns 3 and 4 fall below 0.3 and
    // get the bright tip.
    const double from_peak = std::abs((x % tooth) + 0.5 - tooth / 2.0) / (tooth / 2.0);
    const int top = f.h - plate - static_cast<int>(std::round((1 - from_peak) * height));
    const bool lit = (x % tooth) < tooth / 2;
    for (int y = top; y < f.h - plate; ++y) cv.dot(x, y, lit ? r.light : r.shade);
    for (int y = f.h - plate; y < f.h; ++y) cv.dot(x, y, y == f.h - plate ? r.base : r.shade);
    if (from_peak < 0.3) cv.dot(x, top, paper);
  }
  if (f.look.outlined) {
    // The outline fills only transparent pixels beside opaque ones, and the plate already fills
    // the last row, so the bottom edge has to be drawn over it by hand.
    cv.outline(f.line);
    for (int x = 0; x < f.w; ++x) cv.dot(x, f.h - 1, f.line);
  }
}

// Two rails with rungs across, the rest left open; rails lit on the left, rungs on top.
void paint_rungs(Canvas& cv, const Frame& f) {
  const Ramp r = ramp_of(f.color);
  const int rail = std::max(2, f.w / 8);
  // At a width of 16 the ladder spans columns 2 to 13 with rails 2 wide, and the rungs cross
  // columns 4 to 11 on rows 1 and 2 of every 4. No outline is added here, and paint_look adds none
  // to blocks.
  const int left = std::max(0, f.w / 2 - f.w * 3 / 8), right = std::min(f.w, f.w / 2 + f.w * 3 / 8);
  for (int y = 0; y < f.h; ++y) {
    for (int x = left; x < right; ++x) {
      const bool on_left = x < left + rail, on_right = x >= right - rail;
      if (on_left || on_right) {
        const bool lit = x == (on_left ? left : right - rail);
        cv.dot(x, y, lit ? r.light : (x == (on_left ? left + rail - 1 : right - 1) ? r.dark : r.shade));
      } else if (y % 4 == 1) {
        cv.dot(x, y, r.light);
      } else if (y % 4 == 2) {
        cv.dot(x, y, r.dark);
      }
    }
  }
}

// The neighbours a tile frame is painted for: those of its edge tile, or none at all.
unsigned joined_sides(const Frame& f) { return f.look.motion == Motion::edges ? edge_tile_pattern(f.index) : 0; }

// How far a pixel lies from the nearest open side or corner of its tile, in pixels.
int depth_in(int x, int y, int w, int h, unsigned joined) {
  using namespace edge;
  // More than any distance within the tile, so a tile joined on all sides and corners counts as
  // deep throughout.
  const int far = w + h;
  int d = far;
  if (!(joined & n)) d = std::min(d, y);
  if (!(joined & s)) d = std::min(d, h - 1 - y);
  if (!(joined & w)) d = std::min(d, x);
  if (!(joined & e)) d = std::min(d, w - 1 - x);
  // An open corner matters only where both sides beside it are joined; otherwise one of those
  // sides is open and at least as near. Taking the larger of the two offsets gives square steps
  // round the corner: in a 16-wide tile, pixel (13, 4) is max(2, 4) = 4 from the top right.
  if ((joined & (n | e)) == (n | e) && !(joined & ne)) d = std::min(d, std::max(w - 1 - x, y));
  if ((joined & (s | e)) == (s | e) && !(joined & se)) d = std::min(d, std::max(w - 1 - x, h - 1 - y));
  if ((joined & (s | w)) == (s | w) && !(joined & sw)) d = std::min(d, std::max(x, h - 1 - y));
  if ((joined & (n | w)) == (n | w) && !(joined & nw)) d = std::min(d, std::max(x, y));
  return d;
}

// The rim of a block tile: a lit lip on the top and left sides that face open air, a shaded one
// at the bottom and right, the outline on each open side, rounded outer corners and a dark notch
// at inner ones. Laid as edge tiles, a mass also darkens away from its surface.
void block_rim(Canvas& cv, const Frame& f, std::uint32_t base) {
  using namespace edge;
  const int W = f.w, H = f.h;
  const Ramp r = ramp_of(base);
  const unsigned joined = joined_sides(f);
  // The darkening has to come before the rim, or it would dull the lit lip and the outline. A 16
  // by 16 tile open only at the top keeps rows 0 to 4, darkens rows 5 to 9 by 0.2 and rows 10 to
  // 15 by 0.38.
  if (f.look.motion == Motion::edges) {
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const int d = depth_in(x, y, W, H, joined);
        const double t = d >= 10 ? 0.38 : (d >= 5 ? 0.2 : 0);
        if (t > 0) cv.dot(x, y, mix(cv.img.at(x, y), 0xff141220, t));
      }
    }
  }
  const bool open_n = !(joined & n), open_s = !(joined & s), open_w = !(joined & w), open_e = !(joined & e);
  // Each later pass covers the one before: side lips first, then the cap and the bottom shade
  // across the full width, then the outline on the outermost pixels.
  for (int y = 0; y < H; ++y) {
    if (open_w) cv.dot(std::min(1, W - 1), y, r.light);
    if (open_e) cv.dot(std::max(0, W - 2), y, r.shade);
  }
  for (int x = 0; x < W; ++x) {
    if (open_n) {  // a capping slab with a shadow under its lip
      cv.dot(x, 1, r.light);
      cv.dot(x, 2, mix(r.light, base, 0.5));
      cv.dot(x, 3, base);
      cv.dot(x, 4, r.shade);
    }
    if (open_s) cv.dot(x, H - 2, r.shade);
  }
  // The corners are shaped in terms of the outline, so a block without one stops here and keeps
  // them square.
  if (!f.look.outlined) return;
  for (int x = 0; x < W; ++x) {
    if (open_n) cv.dot(x, 0, f.line);
    if (open_s) cv.dot(x, H - 1, f.line);
  }
  for (int y = 0; y < H; ++y) {
    if (open_w) cv.dot(0, y, f.line);
    if (open_e) cv.dot(W - 1, y, f.line);
  }
  // Outer corners are cut round; inner corners close the outlines of the two neighbours.
  const struct {
    // The two sides that meet at a corner, the diagonal neighbour's bit, the corner pixel itself,
    // and the pixel one step diagonally inwards.
    unsigned a, b, corner;
    int x, y, in_x, in_y;
  } corners[] = {{n, w, nw, 0, 0, 1, 1}, {n, e, ne, W - 1, 0, W - 2, 1}, {s, w, sw, 0, H - 1, 1, H - 2},
                 {s, e, se, W - 1, H - 1, W - 2, H - 2}};
  for (const auto& k : corners) {
    // With both sides open the corner pixel turns transparent and the outline steps inwards to
    // close the gap. With just one side open the line runs straight on into the neighbour, so
    // nothing changes.
    if (!(joined & k.a) && !(joined & k.b)) {
      cv.dot(k.x, k.y, 0);
      cv.dot(k.in_x, k.in_y, f.line);
    } else if ((joined & k.a) && (joined & k.b) && !(joined & k.corner)) {
      cv.dot(k.x, k.y, f.line);
    }
  }
}

// Spikes and rungs leave parts of the tile transparent and have painters of their own. The other
// forms fill the whole tile, mark a texture on it pixel by pixel and finish with the rim. A form
// that no branch knows still gets the rim on a flat face, whereas "plain" returns before it.
void paint_block(Canvas& cv, const Frame& f) {
  if (f.look.form == "spikes") return paint_spikes(cv, f);
  if (f.look.form == "rungs") return paint_rungs(cv, f);
  int W = f.w, H = f.h;
  // Every odd frame of a "states" block is the block opened: only its two halves, swung to its ends.
  if (f.look.motion == Motion::states && f.index % 2 == 1) {
    // At a width of 16 the halves are columns 0 and 1 and columns 14 and 15. The return skips
    // texture and rim, so the middle stays transparent.
    const int flap = std::max(2, W / 8);
    cv.fill([&](P p) { return in_rect(p, 0, 0, flap, H) || in_rect(p, W - flap, 0, W, H); }, f.color, false);
    return;
  }
  std::uint32_t base = f.look.motion == Motion::flash && f.index % 2 == 1 ? lighter(f.color, 0.3) : f.color;
  cv.fill([&](P p) { return in_rect(p, 0, 0, W, H); }, base, false);
  const std::string& form = f.look.form;
  if (form == "plain") return;  // one flat colour, for overlays that code tints
  std::uint32_t seam = f.color2;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      bool mark = false, light = false;
      if (form == "bricks") {
        // In a 16 by 16 tile bricks are 8 by 4 including their seams. Even courses have joints at
        // columns 7 and 15, odd ones are shifted by half a brick and have them at 3 and 11. Adding
        // the same shift in the brick's number makes the darker tone change exactly at the joints.
        int bh = std::max(3, H / 4), bw = std::max(4, W / 2);
        int course = y / bh;
        int off = course % 2 == 1 ? bw / 2 : 0;
        mark = y % bh == bh - 1 || (x + off) % bw == bw - 1;
        light = !mark && y % bh == 0;
        // Some bricks a shade darker, so a wall is no grid of equal tiles.
        const unsigned brick = mix_bits(f.hash + static_cast<unsigned>(course * 31 + (x + off) / bw));
        if (!mark && !light && brick % 4 == 0) cv.dot(x, y, mix(base, 0xff100a24, 0.14));
      } else if (form == "planks") {
        int ph = std::max(3, H / 3);
        // At a height of 16 a plank takes 5 rows: seams on rows 4, 9 and 14, and a dot near each
        // end on rows 2, 7 and 12.
        mark = y % ph == ph - 1 || ((x == 2 || x == W - 3) && y % ph == ph / 2);
        light = !mark && y % ph == 0;
      } else if (form == "grate") {
        mark = x % 4 == 3 || y % 4 == 3;
      } else if (form == "dots") {
        // Alternate columns of dots are set two rows lower: column 1 has them on rows 1 and 5,
        // column 5 on rows 3 and 7.
        mark = x % 4 == 1 && y % 4 == 1 + (x / 4) % 2 * 2;
      } else if (form == "stone" || form == "vines") {
        // Courses of stones of uneven length, the joints placed by the sprite's name.
        int sh = std::max(4, H / 3);
        int course = y / sh;
        unsigned row_hash = mix_bits(f.hash + static_cast<unsigned>(course) * 977u);
        // Stones in a course are W / 2 wide give or take 2, so 6 to 10 at a width of 16, and never
        // under 5. The course's hash sets both width and shift, and a second hash per stone
        // lightens about one in three as a whole. Neither uses the frame index, so the wall does
        // not flicker when animated.
        int sw = std::max(5, W / 2 + static_cast<int>(row_hash % 5) - 2);
        int off = static_cast<int>(row_hash % static_cast<unsigned>(sw));
        mark = y % sh == sh - 1 || (x + off) % sw == sw - 1;
        unsigned stone = mix_bits(row_hash + static_cast<unsigned>((x + off) / sw));
        light = !mark && (y % sh == 0 || stone % 3 == 0);
      }
      if (mark) cv.dot(x, y, seam);
      else if (light) cv.dot(x, y, lighter(base, 0.2));
    }
  }
  if (form == "vines") {
    // A strand hanging down the stones, with leaves: a wall that asks to be climbed. Its sway
    // repeats once a tile, so strands run on unbroken from tile to tile.
    const Ramp leaf = ramp_of(f.stripe);
    for (int y = 0; y < H; ++y) {
      const int x = W / 2 + ri(1.5 * std::sin(2 * std::numbers::pi * y / H));
      cv.dot(x, y, leaf.base);
      cv.dot(x + 1, y, leaf.shade);
      // Two leaves a tile, on rows 4 and 12 at a height of 16. The strand is two pixels wide, x
      // and x + 1, so offsets -2 and 3 put the leaf tips equally far out on either side, with the
      // second pixel joining each to the strand.
      if (y % (H / 2) == H / 4) {
        const int side = y < H / 2 ? -2 : 3;
        cv.dot(x + side, y, leaf.light);
        cv.dot(x + side + (side < 0 ? 1 : -1), y, leaf.base);
        cv.dot(x + side, y + 1, leaf.shade);
      }
    }
  }
  // Last, so that the lip and outline cover the texture along the open sides.
  block_rim(cv, f, base);
}

// A ledge: a turf or board top over a plank, thinner than a tile. Laid as edge tiles it runs
// on unbroken between its neighbours and is capped only at its ends.
void paint_platform(Canvas& cv, const Frame& f) {
  using namespace edge;
  const double W = f.w, H = f.h;
  const unsigned joined = joined_sides(f);
  // An open end stays one pixel short of the tile's edge, which leaves room for the outline; a
  // joined end runs right up to it and meets the next tile.
  const double x0 = joined & w ? 0 : 1, x1 = joined & e ? W : W - 1;
  // For a height of 16, bottom is 10 and top is 3: the ledge fills rows 1 to 9, with turf on rows
  // 1 to 3, row 1 of it lit, tufts on row 4, joints from row 5 down and a shaded row 9. Row 0 is
  // left for the outline.
  const double bottom = std::max(4.0, std::round(H * 0.6));
  const double top = std::max(2.0, std::round(bottom / 3));
  cv.fill([&](P p) { return in_round_rect(p, x0, 1, x1, bottom, joined & (w | e) ? 0.0 : 1.0); }, f.color);
  const Ramp grass = ramp_of(f.color2), wood = ramp_of(f.color);
  cv.tint([&](P p) { return p.y < 1 + top; }, f.color2);
  cv.tint([&](P p) { return p.y < 2; }, grass.light);
  // Tufts hang over the plank's top; the plank has joints every half tile.
  cv.tint([&](P p) { return p.y >= 1 + top && p.y < 2 + top && static_cast<int>(p.x) % 5 != 2; }, grass.shade);
  cv.tint([&](P p) { return p.y > 2 + top && static_cast<int>(p.x) % 8 == 7; }, wood.dark);
  cv.tint([&](P p) { return p.y >= bottom - 1; }, wood.shade);
}

// A one-pixel diagonal sweeping from the top left to the bottom right. The factor 2 takes it
// across in the first half of the cycle and leaves the second half as a pause. For 16 by 16 and 8
// frames d0 is -16, -8, 0, 8, 16 and on, so the line shows in frames 1 to 3 only.
void glint(Canvas& cv, const Frame& f) {
  if (f.look.motion != Motion::glint || f.count < 2) return;
  double d0 = -f.h + f.phase * (f.w + f.h) * 2.0;
  std::uint32_t shine = f.accent;
  cv.tint([&](P p) { double d = p.x + p.y - f.h; return std::abs(d - d0) < 1.0 && alpha_of(cv.img.at(static_cast<int>(p.x), static_cast<int>(p.y))) == 255; },
          shine);
}

void paint_pickup(Canvas& cv, const Frame& f) {
  double W = f.w, H = f.h;
  double lift = f.look.motion == Motion::bob && f.count > 1 ? std::round(f.s) : 0;
  double cx = W / 2, cy = H / 2 + lift;
  // Half the lift comes off the vertical radius, so a bobbing shape stays inside the frame: at H =
  // 16 and a lift of 1 it spans 2.5 to 15.5.
  double rx = (W - 2) / 2, ry = (H - 2) / 2 - std::abs(lift) * 0.5;
  const std::string& form = f.look.form;
  if (form == "coin") {
    // One loop is half a turn, as both faces of the coin look alike. Four frames give widths of 1,
    // 0.71, 0.2 and 0.71; the floor of 0.2 keeps the coin visible edge on.
    double squeeze = f.look.motion == Motion::spin && f.count > 1 ? std::max(0.2, std::abs(std::cos(std::numbers::pi * f.phase))) : 1.0;
    double rxs = std::max(1.0, rx * squeeze);
    cv.fill([&](P p) { return in_ellipse(p, cx, cy, rxs, ry); }, f.color);
    // On a narrow coin the inner ellipse would shrink to nothing and the ring would become a solid
    // disc, so it is left out.
    if (rxs > 2.5) {
      cv.tint([&](P p) { return in_ellipse(p, cx, cy, rxs * 0.62, ry * 0.62) && !in_ellipse(p, cx, cy, rxs * 0.62 - 1, ry * 0.62 - 1); },
              darker(f.color, 0.3));
    }
  } else if (form == "gem") {
    std::vector<P> pts = {{cx - rx * 0.55, cy - ry}, {cx + rx * 0.55, cy - ry}, {cx + rx, cy - ry * 0.35},
                          {cx, cy + ry},              {cx - rx, cy - ry * 0.35}};
    cv.fill([&](P p) { return in_polygon(p, pts); }, f.color);
    std::vector<P> facet = {{cx - rx * 0.5, cy - ry * 0.9}, {cx, cy - ry * 0.9}, {cx - rx * 0.2, cy - ry * 0.3}};
    cv.tint([&](P p) { return in_polygon(p, facet); }, lighter(f.color, 0.5));
  } else if (form == "heart") {
    double r = rx * 0.52;
    // Both lobes and the point are one test, so the shading follows the outer edge of the heart
    // and no seams show where the pieces overlap.
    auto heart = [&](P p) {
      std::vector<P> tri = {{cx - rx, cy - ry * 0.25}, {cx + rx, cy - ry * 0.25}, {cx, cy + ry}};
      return in_ellipse(p, cx - r * 0.95, cy - ry * 0.35, r, r) || in_ellipse(p, cx + r * 0.95, cy - ry * 0.35, r, r) ||
             in_polygon(p, tri);
    };
    cv.fill(heart, f.color);
  } else if (form == "star") {
    std::vector<P> pts;
    // Ten points 36 degrees apart, starting straight up, alternate between the outer radius and
    // 0.45 of it. The lower tips reach only 0.81 of the radius, so the centre is moved down by
    // 0.1, which leaves about 0.9 above and below.
    for (int i = 0; i < 10; ++i) {
      double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
      double r = i % 2 == 0 ? 1.0 : 0.45;
      pts.push_back({cx + std::cos(a) * rx * r, cy + 0.1 * ry + std::sin(a) * ry * r});
    }
    cv.fill([&](P p) { return in_polygon(p, pts); }, f.color);
  } else if (form == "orb") {
    cv.fill([&](P p) { return in_ellipse(p, cx, cy, rx, ry); }, f.color);
    cv.tint([&](P p) { return in_ellipse(p, cx - rx * 0.35, cy - ry * 0.35, rx * 0.28, ry * 0.28); }, lighter(f.color, 0.6));
  } else {  // box
    cv.fill([&](P p) { return in_rect(p, 1, 1 + lift, W - 1, H - 1 + lift); }, f.color);
    cv.tint([&](P p) { return std::abs(p.y - (1 + lift + (H - 2) * 0.38)) < 0.6; }, darker(f.color, 0.4));
    cv.fill([&](P p) { return in_rect(p, cx - 1, 1 + lift + (H - 2) * 0.3, cx + 1, 1 + lift + (H - 2) * 0.55); }, f.color2, false);
  }
  glint(cv, f);
}

void paint_projectile(Canvas& cv, const Frame& f) {
  double W = f.w, H = f.h, fx = f.look.facing;
  std::uint32_t base = f.look.motion == Motion::flash && f.index % 2 == 1 ? lighter(f.color, 0.4) : f.color;
  auto X = [&](double x) { return fx > 0 ? x : W - x; };  // paints facing right, mirrored for left
  const std::string& form = f.look.form;
  if (form == "ball") {
    double r = std::max(1.0, std::min(H - 2, W - 2) / 2 * 0.85);
    // The trail is painted from the far end, smallest and faintest first: radii of 0.34, 0.56 and
    // 0.78 of the ball with alpha 75, 135 and 195. Being less than opaque, these discs draw no
    // outline of their own.
    for (int k = 3; k >= 1; --k) {
      double tr = r * (1 - 0.22 * k);
      double tx = W - 1 - r - k * r * 0.8;
      cv.fill([&](P p) { return in_ellipse(p, X(tx), H / 2, tr, tr); }, with_alpha(lighter(base, 0.2 * k), 255 - 60 * k), false);
    }
    cv.fill([&](P p) { return in_ellipse(p, X(W - 1 - r), H / 2, r, r); }, base);
    cv.tint([&](P p) { return in_ellipse(p, X(W - 1 - r * 0.9), H / 2 - r * 0.2, r * 0.4, r * 0.4); }, f.color2);
  } else if (form == "bolt") {
    double half = std::max(1.0, (H - 2) * 0.3);
    cv.fill([&](P p) { return in_round_rect(p, 1, H / 2 - half, W - 1, H / 2 + half, half); }, base);
    cv.tint([&](P p) { return std::abs(p.y - H / 2) < 0.6 && in_rect(p, 2, 0, W - 2, H); }, f.color2);
  } else if (form == "arrow") {
    double head = std::max(3.0, W * 0.3);
    // The point is mirrored here rather than the rectangle: mirrored ends would come in the wrong
    // order, and in_rect would then hold nowhere.
    cv.fill([&](P p) { double x = fx > 0 ? p.x : W - p.x; return in_rect(P{x, p.y}, 1, H / 2 - 0.6, W - head, H / 2 + 0.6); }, darker(base, 0.2), false);
    std::vector<P> tip = {{X(W - head), 1}, {X(W - 1), H / 2}, {X(W - head), H - 1}};
    cv.fill([&](P p) { return in_polygon(p, tip); }, base);
    std::vector<P> tail = {{X(1), 1}, {X(4), H / 2}, {X(1), H - 1}};
    cv.fill([&](P p) { return in_polygon(p, tail); }, f.color2);
  } else {  // shard
    std::vector<P> pts = {{X(1), H / 2}, {X(W * 0.35), 1}, {X(W - 1), H / 2}, {X(W * 0.35), H - 1}};
    cv.fill([&](P p) { return in_polygon(p, pts); }, base);
  }
}

void paint_spark(Canvas& cv, const Frame& f) {
  double W = f.w, H = f.h;
  double cx = W / 2, cy = H / 2;
  double len = std::min(W, H) / 2 - 0.5;
  bool diagonal = f.look.motion == Motion::spin && f.index % 2 == 1;
  double thick = std::min(W, H) >= 12 ? 1.0 : 0.5;
  auto arms = [&](P p) {
    double dx = p.x - cx, dy = p.y - cy;
    if (diagonal) {
      // Turns the point by 45 degrees without changing lengths, so the same upright cross test
      // below yields a diagonal one.
      double u = (dx + dy) * std::numbers::sqrt2 / 2, v = (dx - dy) * std::numbers::sqrt2 / 2;
      dx = u;
      dy = v;
    }
    // Arms narrow towards their tips. In a 16-pixel frame the half width falls from 1.35 at the
    // centre to about 0.47 at the end.
    double taper = thick * (1 - std::max(std::abs(dx), std::abs(dy)) / (len + 1)) + 0.35;
    double reach = diagonal ? len * 0.8 : len;
    return (std::abs(dx) <= taper && std::abs(dy) <= reach) || (std::abs(dy) <= taper && std::abs(dx) <= reach);
  };
  cv.fill(arms, f.color, false);
  cv.tint([&](P p) { return std::abs(p.x - cx) < std::max(1.0, len * 0.3) && std::abs(p.y - cy) < std::max(1.0, len * 0.3); }, f.accent);
}

void paint_light(Canvas& cv, const Frame& f) {
  double W = f.w, H = f.h;
  // The pulse ranges from 0.88 to 1, so the glow only ever shrinks from full size and is not cut
  // off by the frame.
  double breathe = f.look.motion == Motion::pulse && f.count > 1 ? 0.88 + 0.12 * (0.5 + 0.5 * f.s) : 1.0;
  double rx = W / 2 * breathe, ry = H / 2 * breathe;
  // Hard-edged rings rather than a smooth falloff: it keeps the pixel look.
  const std::pair<double, int> rings[] = {{1.0, 48}, {0.78, 96}, {0.56, 160}, {0.34, 255}};
  // From the outside in, each smaller disc is painted over the last with a higher alpha, and only
  // the innermost one is lightened.
  for (const auto& ring : rings) {
    const double r = ring.first;
    std::uint32_t c = r < 0.4 ? lighter(f.color, 0.6) : f.color;
    cv.fill([&](P p) { return in_ellipse(p, W / 2, H / 2, rx * r, ry * r); }, with_alpha(c, ring.second), false);
  }
}

void paint_panel(Canvas& cv, const Frame& f) {
  double W = f.w, H = f.h;
  int state = f.look.motion == Motion::states && f.count > 1 ? f.index % 3 : 0;
  std::uint32_t face = state == 1 ? lighter(f.color, 0.25) : (state == 2 ? darker(f.color, 0.2) : f.color);
  const std::string& form = f.look.form;
  if (form == "bar") {
    double mid = H / 2;
    cv.fill([&](P p) { return in_round_rect(p, 1, mid - 1.5, W - 1, mid + 1.5, 1.5); }, darker(f.color, 0.3));
    // The knob's place is the frame's share of the way along: the first frame puts it at the left
    // end, the last at the right, and a lone frame in the middle, which also avoids dividing by
    // zero. At 64 by 16 the knob is 9.6 wide, so frame 2 of 5 starts it at 27.2.
    double knob = 1 + (W - 2 - std::max(4.0, H * 0.6)) * (f.count > 1 ? f.index / (f.count - 1.0) : 0.5);
    double kw = std::max(4.0, H * 0.6);
    cv.fill([&](P p) { return in_round_rect(p, knob, 1, knob + kw, H - 1, 1.5); }, lighter(face, 0.2));
    return;
  }
  double r = std::min({3.0, W / 4, H / 4});
  double press = state == 2 ? 1 : 0;
  // A frame is the rim alone, open in the middle for what is drawn under it.
  const bool rim_only = form == "frame";
  const double rim = std::max(2.0, std::min(W, H) / 10);
  cv.fill([&](P p) {
    return in_round_rect(p, 1, 1 + press, W - 1, H - 1, r) &&
           !(rim_only && in_rect(p, 1 + rim, 1 + rim, W - 1 - rim, H - 1 - rim));
  }, face, false);
  for (int x = 0; x < f.w; ++x) {
    for (int y = 0; y < f.h; ++y) {
      if (alpha_of(cv.img.at(x, y)) == 0) continue;
      // A bevel two pixels deep wherever transparency lies above or below, which includes the
      // inner edge of a frame's opening. Recolouring while scanning is fine because lighter and
      // darker keep the alpha these tests read. The pressed state swaps the two sides, so the
      // panel looks sunk.
      bool top = alpha_of(cv.img.at(x, y - 1)) == 0 || alpha_of(cv.img.at(x, y - 2)) == 0;
      bool bottom = alpha_of(cv.img.at(x, y + 1)) == 0 || alpha_of(cv.img.at(x, y + 2)) == 0;
      if (state == 2) std::swap(top, bottom);
      if (top) cv.dot(x, y, lighter(face, 0.3));
      else if (bottom) cv.dot(x, y, darker(face, 0.35));
    }
  }
  // Frame k of a frame carries k pips on its top edge from the right: a count it shows.
  for (int k = 0; rim_only && k < f.index; ++k) {
    // Pips are 2 wide and 4 apart. For a 20 by 20 frame the rim is 2, so frame 3 has them at
    // columns 14, 10 and 6, and frame 0 has none. They come after the bevel, which would otherwise
    // recolour them.
    const double px = W - 4 - rim - 4 * k;
    cv.fill([&](P p) { return in_rect(p, px, 1, px + 2, 1 + rim); }, f.accent, false);
  }
  if (form == "check" && f.index % 2 == 1) {
    std::vector<P> tick = {{W * 0.22, H * 0.5}, {W * 0.42, H * 0.7}, {W * 0.8, H * 0.25}};
    cv.fill([&](P p) {
      auto near_seg = [&](P a, P b) {
        double t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) /
                                  ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)), 0.0, 1.0);
        double dx = p.x - (a.x + t * (b.x - a.x)), dy = p.y - (a.y + t * (b.y - a.y));
        // The radius stays above half a pixel, so the stroke cannot slip between pixel centres and
        // break up on small boxes.
        return dx * dx + dy * dy <= std::max(0.6, W / 16) * std::max(0.6, W / 16);
      };
      return near_seg(tick[0], tick[1]) || near_seg(tick[1], tick[2]);
    }, f.accent, false);
  }
}

void paint_glyph(Canvas& cv, const Frame& f) {
  double W = f.w, H = f.h;
  bool lit = f.look.motion == Motion::flash && f.index % 2 == 1;
  std::uint32_t back = lit ? lighter(f.color, 0.3) : f.color;
  if (f.look.form == "key") {
    cv.fill([&](P p) { return in_round_rect(p, 1, 1, W - 1, H - 1, std::min(3.0, W / 4)); }, back);
  } else if (f.look.form == "round") {
    cv.fill([&](P p) { return in_ellipse(p, W / 2, H / 2, W / 2 - 1, H / 2 - 1); }, back);
  }
  const PixelGlyph* g = pixel_glyph(glyph_of_frame(f.look, f.index));
  // A character without a glyph leaves the bare pad.
  if (!g) return;
  // The 5 by 7 glyph grows by whole steps only, so its pixels stay square and even. A 24 by 24 pad
  // gives k = 2, a glyph of 10 by 14 starting at (7, 5); the scale never drops below 1.
  int k = std::max(1, std::min((f.w - 4) / 5, (f.h - 5) / 7));
  int x0 = (f.w - 5 * k) / 2, y0 = (f.h - 7 * k) / 2;
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 5; ++col) {
      if ((*g)[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] != '#') continue;
      for (int j = 0; j < k; ++j) {
        for (int i = 0; i < k; ++i) {
          int x = x0 + col * k + i, y = y0 + row * k + j;
          // The shadow goes one row below the pixel being set. Rows are painted downwards, so
          // where the glyph continues it covers the shadow again, and the shadow survives only
          // under the lower edges of strokes. It needs an opaque pad to fall on.
          if (f.look.form != "none" && alpha_of(cv.img.at(x, y + 1)) == 255) cv.dot(x, y + 1, darker(back, 0.45));
          cv.dot(x, y, f.accent);
        }
      }
    }
  }
}

struct Defaults {
  std::uint32_t color, color2, accent;
};

// Colours for whatever the look leaves unset; paint_look derives the stripe and outline colours
// from the main one instead. The return after the switch catches a value that no case names.
Defaults defaults_for(Shape s) {
  switch (s) {
    case Shape::figure: return {0xff3c6fd1, 0xfff2c7a0, ink};
    case Shape::creature: return {0xff8a4fc4, 0xffd2a878, ink};
    case Shape::blob: return {0xff4fa84f, 0xffa6d64a, ink};
    case Shape::block: return {0xff5d636e, 0xff34323d, paper};
    case Shape::platform: return {0xff8a5a3a, 0xff4fa84f, paper};
    case Shape::pickup: return {0xffe0a526, 0xfff4d35e, paper};
    case Shape::projectile: return {0xfff4d35e, paper, paper};
    case Shape::spark: return {0xfff4d35e, paper, paper};
    case Shape::light: return {0xfff4d35e, paper, paper};
    case Shape::panel: return {0xff2c3e7a, 0xff6fb6f0, paper};
    case Shape::glyph: return {0xff34323d, 0xff8a8f98, paper};
  }
  return {0xff8a8f98, 0xff5d636e, paper};
}

bool outlined_by_default(Shape s) { return s != Shape::spark && s != Shape::light && s != Shape::block; }

}  // namespace

// Returns one image per frame, in order, and an empty list for zero frames. The name serves only
// to seed the texture hash, so two blocks with the same look but different names can differ in
// their stones and bricks.
std::vector<Image> paint_look(const Look& look, int width, int height, int frames, std::string_view name) {
  Defaults d = defaults_for(look.shape);
  unsigned hash = 2166136261u;
  // An FNV-1a hash. The cast to unsigned char keeps bytes above 127 from being sign-extended,
  // which would make the result depend on whether char is signed.
  for (char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  std::vector<Image> out;
  out.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    // Dividing by the count rather than count - 1 keeps the phase below 1: four frames get 0,
    // 0.25, 0.5 and 0.75, and the loop returns to frame 0 without showing the same pose twice.
    double phase = frames > 1 ? static_cast<double>(i) / frames : 0;
    std::uint32_t color = look.color.value_or(d.color);
    // The values are matched to Frame's members by position, so the order here has to follow the
    // struct. A look that sets only its main colour gets matching stripes and outline, since both
    // fall back to tones of it.
    Frame f{look,
            width,
            height,
            i,
            frames,
            phase,
            std::sin(2 * std::numbers::pi * phase),
            std::cos(2 * std::numbers::pi * phase),
            color,
            look.color2.value_or(d.color2),
            look.accent.value_or(d.accent),
            look.stripe.value_or(darker(color, 0.35)),
            look.outline.value_or(ramp_of(color).dark),
            hash};
    Canvas cv(width, height);
    switch (look.shape) {
      case Shape::figure: paint_figure(cv, f); break;
      case Shape::creature: paint_creature(cv, f); break;
      case Shape::blob: paint_blob(cv, f); break;
      case Shape::block: paint_block(cv, f); break;
      case Shape::platform: paint_platform(cv, f); break;
      case Shape::pickup: paint_pickup(cv, f); break;
      case Shape::projectile: paint_projectile(cv, f); break;
      case Shape::spark: paint_spark(cv, f); break;
      case Shape::light: paint_light(cv, f); break;
      case Shape::panel: paint_panel(cv, f); break;
      case Shape::glyph: paint_glyph(cv, f); break;
    }
    // A spark or light is outlined only when the look names an outline colour, and a look with
    // outlined off gets none even then.
    bool outlined = look.outlined && (outlined_by_default(look.shape) || look.outline.has_value());
    // Blocks draw their own rims; figures outline before their faces go on.
    if (outlined && look.shape != Shape::block && look.shape != Shape::figure) cv.outline(f.line);
    out.push_back(std::move(cv.img));
  }
  return out;
}

// A checkerboard of 2-pixel squares inside a dark border, meant to stand out. The frames are
// identical copies, so the result still has as many as the caller asked for.
std::vector<Image> paint_placeholder(int width, int height, int frames) {
  Image img(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      bool check = ((x / 2) + (y / 2)) % 2 == 0;
      img.set(x, y, edge ? ink : (check ? 0xffff00ffu : ink));
    }
  }
  return std::vector<Image>(static_cast<std::size_t>(frames), img);
}

}  // namespace rt
