/*
 * Answers which instances a point, segment or box touches, keeping those that stand still in a
 * grid of cells and those that move in lists by type. refresh() compares each instance with its
 * last snapshot and shifts it between the two. An entry is in one or the other, never both, once
 * refresh() is done. The World queries pass a callback to visit(), which returns false when the
 * answer is known and true to see every match.
 */
#include "runtime/collision.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/world.hpp"

namespace rt {

namespace {

constexpr double cell_size = 64;
// Caps a side at 4096 cells of 64, or 262144 units; anything beyond shares the last cell. It also
// keeps cols_ * rows_ within an int.
constexpr int max_cells_per_side = 4096;
// A mover that has stood still for this many checks (a few frames) goes back into the grid.
constexpr int settle_checks = 16;

// The part [lo, hi] of a segment's parameter range, each end open or closed.
struct Span {
  double lo = 0, hi = 1;
  bool lo_open = false, hi_open = false;
  void keep_from(double t, bool open) {
    // At the same t the open end wins, being the stricter of the two.
    if (t > lo || (t == lo && open)) {
      lo = t;
      lo_open = open;
    }
  }
  void keep_to(double t, bool open) {
    if (t < hi || (t == hi && open)) {
      hi = t;
      hi_open = open;
    }
  }
  // A span shrunk to a single t still counts, but only if both ends are closed.
  bool empty() const { return lo > hi || (lo == hi && (lo_open || hi_open)); }
};

// Narrows the span to where start + t * delta lies in [low, high).
bool clip(Span& span, double start, double delta, double low, double high) {
  // A segment that does not move along this axis is inside for its whole length or not at all, and
  // dividing by its delta would fail.
  if (delta == 0) return start >= low && start < high;
  double t_low = (low - start) / delta;
  double t_high = (high - start) / delta;
  if (delta > 0) {
    span.keep_from(t_low, false);
    span.keep_to(t_high, true);
  } else {
    // Running backwards, the segment enters through the high edge, which is excluded, so that end
    // is open. From 10 by -10 into [0, 5) leaves t above 0.5 up to and including 1.
    span.keep_from(t_high, true);
    span.keep_to(t_low, false);
  }
  return !span.empty();
}

// Everything outside the grid is folded into its border cells, so boxes beyond the edge still
// share a cell if they overlap. The bound is compared as a double, because a huge value would not
// fit an int.
int cell_index(double v, int count) {
  if (!(v >= 0)) return 0;  // also NaN
  double c = std::floor(v / cell_size);
  return c >= count ? count - 1 : static_cast<int>(c);
}

}  // namespace

bool meets(const Box& box, const Point& p) { return box.contains(p.x, p.y); }

bool meets(const Box& box, const Segment& s) {
  Span span;
  // Both axes narrow the same span, so one t must satisfy both. From (0,0) to (10,10) against x in
  // [0,4) and y in [6,10), x leaves t below 0.4 and y needs at least 0.6: no hit, although each
  // axis alone overlaps.
  return clip(span, s.x1, s.x2 - s.x1, box.left, box.right) && clip(span, s.y1, s.y2 - s.y1, box.top, box.bottom);
}

bool Probe::meets(const Box& b) const {
  switch (kind) {
    case Kind::point:
      return rt::meets(b, point);
    case Kind::segment:
      return rt::meets(b, segment);
    case Kind::box:
      break;
  }
  return rt::meets(b, box);
}

Box Probe::bounds() const {
  switch (kind) {
    case Kind::point:
      return Box{point.x, point.y, point.x, point.y};
    case Kind::segment:
      return Box::spanning(segment.x1, segment.y1, segment.x2, segment.y2);
    case Kind::box:
      break;
  }
  return box;
}

// --- The broadphase ----------------------------------------------------------------

void Collisions::set_area(double width, double height) {
  auto count = [](double size) {
    double n = std::ceil(size / cell_size);
    // A width of 100 gives 2 cells. Zero, negative and NaN sizes end up at 1, so the grid is never
    // without a cell.
    return n >= 1 && n <= max_cells_per_side ? static_cast<int>(n) : n > max_cells_per_side ? max_cells_per_side : 1;
  };
  cols_ = count(width);
  rows_ = count(height);
  // This empties all cells at once, which is why the entries below only drop their has_cells flag
  // instead of being unlinked one by one.
  cells_.assign(static_cast<std::size_t>(cols_ * rows_), {});
  // Whatever survives the room change is tested live until it settles into the new grid.
  for (std::size_t slot = 0; slot < entries_.size(); ++slot) {
    Entry& e = entries_[slot];
    if (!e.in || !e.gridded) continue;
    e.gridded = false;
    e.has_cells = false;
    // With settle at 0 the next refresh() puts the entry into the new grid without waiting for it
    // to stand still.
    e.still = 0;
    e.settle = 0;
    movers_of(e.type).push_back(static_cast<int>(slot));
  }
  stale_ = true;
}

// These are the fields that refresh() compares; a gridded instance whose box changed for another
// reason would stay in its old cells.
Collisions::Snapshot Collisions::snapshot(const Instance& in) {
  return Snapshot{in.x, in.y, in.xscale, in.yscale, in.angle, in.sprite, in.mask};
}

// The entry keeps the instance's address, and refresh() reads through it, so the instance must not
// move in memory and has to be removed before it is destroyed.
void Collisions::add(Instance& in) {
  int slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<int>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  e = Entry{};
  e.in = &in;
  e.type = in.type();
  e.seen = snapshot(in);
  slot_of_[&in] = slot;
  movers_of(e.type).push_back(slot);
}

void Collisions::remove(const Instance& in) {
  auto it = slot_of_.find(&in);
  if (it == slot_of_.end()) return;
  int slot = it->second;
  slot_of_.erase(it);
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  // The entry is wiped only after this, as unlinking needs its stored box and the list search its
  // type.
  if (e.gridded) {
    unlink_cells(slot);
  } else {
    std::erase(movers_of(e.type), slot);
  }
  e = Entry{};
  free_.push_back(slot);
}

int Collisions::mover_count() const {
  int n = 0;
  for (const auto& list : movers_) n += static_cast<int>(list.size());
  return n;
}

void Collisions::refresh() {
  stale_ = false;
  bool settled = false;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.in) continue;
    Snapshot now = snapshot(*e.in);
    int slot = static_cast<int>(i);
    if (e.gridded) {
      if (now == e.seen) continue;
      e.seen = now;
      // An entry with settle 0 goes into the grid on its first check even if it has moved. One
      // that came back from the grid needs 16 unchanged checks in a row, and any change restarts
      // the count.
      to_movers(slot);
    } else if (now == e.seen || e.settle == 0) {
      e.seen = now;
      if (++e.still >= e.settle) {
        to_grid(slot);
        settled = true;
      }
    } else {
      e.seen = now;
      e.still = 0;
    }
  }
  // Those gone into the grid leave the movers' lists together: a room's worth of new
  // terrain settles in one pass, not one search each.
  if (settled) {
    for (std::vector<int>& movers : movers_) {
      std::erase_if(movers, [&](int slot) { return entries_[static_cast<std::size_t>(slot)].gridded; });
    }
  }
}

// The caller takes the slot out of the movers' list.
void Collisions::to_grid(int slot) {
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  e.gridded = true;
  // An instance without a box counts as gridded but sits in no cell, so it leaves the movers'
  // lists without being found by place.
  e.has_cells = e.in->has_box();
  if (!e.has_cells) return;
  // The box is stored because the instance will have moved by the time it is unlinked; the same
  // box must lead back to the same cells.
  e.box = e.in->box();
  int c0, r0, c1, r1;
  cells_of(e.box, c0, r0, c1, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) cells_[static_cast<std::size_t>(r * cols_ + c)].push_back(slot);
  }
}

void Collisions::to_movers(int slot) {
  unlink_cells(slot);
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  e.gridded = false;
  e.still = 0;
  e.settle = settle_checks;
  movers_of(e.type).push_back(slot);
}

void Collisions::unlink_cells(int slot) {
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  if (!e.has_cells) return;
  int c0, r0, c1, r1;
  cells_of(e.box, c0, r0, c1, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      auto& cell = cells_[static_cast<std::size_t>(r * cols_ + c)];
      // The order within a cell carries no meaning, so the last slot fills the gap instead of
      // shifting the rest.
      auto found = std::find(cell.begin(), cell.end(), slot);
      if (found != cell.end()) {
        *found = cell.back();
        cell.pop_back();
      }
    }
  }
  e.has_cells = false;
}

// Both edges are included: a box from 60 to 130 covers columns 0 to 2. The max keeps each range at
// one cell or more, even for a reversed or NaN edge.
void Collisions::cells_of(const Box& b, int& c0, int& r0, int& c1, int& r1) const {
  c0 = cell_index(b.left, cols_);
  c1 = std::max(c0, cell_index(b.right, cols_));
  r0 = cell_index(b.top, rows_);
  r1 = std::max(r0, cell_index(b.bottom, rows_));
}

// Turns the ancestor lists round, so that each type lists the types that name it as an ancestor.
// The result is kept until the generation of the types changes.
const std::vector<TypeId>& Collisions::kinds_of(TypeId type) {
  types_.ensure_sealed();
  if (kinds_generation_ != types_.generation()) {
    kinds_.assign(static_cast<std::size_t>(types_.size()), {});
    for (TypeId t = 0; t < types_.size(); ++t) {
      for (TypeId a : types_.info(t).ancestors) kinds_[static_cast<std::size_t>(a)].push_back(t);
    }
    kinds_generation_ = types_.generation();
  }
  static const std::vector<TypeId> none;
  if (type < 0 || type >= types_.size()) return none;
  return kinds_[static_cast<std::size_t>(type)];
}

// Grows the table on demand, so a reference from an earlier call may not outlive a call with a
// higher type. Negative types share list 0.
std::vector<int>& Collisions::movers_of(TypeId type) {
  std::size_t t = static_cast<std::size_t>(std::max(type, 0));
  if (t >= movers_.size()) movers_.resize(t + 1);
  return movers_[t];
}

// --- The queries of the world ------------------------------------------------------

bool World::any_at_of(TypeId type, const Probe& probe, const Instance* except) const {
  bool found = false;
  collisions_.visit(probe, type, except, [&](Instance&) {
    found = true;
    return false;
  });
  return found;
}

namespace {
constexpr double degrees_to_radians = std::numbers::pi / 180.0;
}  // namespace

bool World::covers(const Instance& in, const Point& p) const {
  const SpriteId id = in.mask != no_sprite ? in.mask : in.sprite;
  const Sprite* s = sprites.get(id);
  // Zero scales are turned away before the divisions below, and the box test spares the
  // trigonometry for points that are clearly outside.
  if (!s || in.xscale == 0 || in.yscale == 0 || !meets(in.box(), p)) return false;
  // Back into the sprite's own pixels: undo the turn, then the scales.
  const double dx = p.x - in.x, dy = p.y - in.y;
  const double c = std::cos(in.angle * degrees_to_radians), sn = std::sin(in.angle * degrees_to_radians);
  // At an angle of 90 an offset of (0, -10) becomes (10, 0), along the sprite's own x axis.
  const double lx = dx * c - dy * sn, ly = dx * sn + dy * c;
  // Floor rather than a plain cast: -0.5 becomes -1 and is rejected, where a cast would make it
  // pixel 0. With lx 10, scale 2 and origin 4 the pixel is 9.
  const double px = std::floor(lx / in.xscale + s->origin_x), py = std::floor(ly / in.yscale + s->origin_y);
  if (px < 0 || py < 0 || px >= s->width || py >= s->height) return false;
  return sprites.opaque_at(id, static_cast<int>(std::floor(in.frame)), static_cast<int>(px), static_cast<int>(py));
}

bool World::any_covers_of(TypeId type, const Point& point, const Instance* except) const {
  bool found = false;
  collisions_.visit(Probe::of(point), type, except, [&](Instance& in) {
    // A box hit alone is not enough, so the visit goes on until an opaque pixel is found.
    found = covers(in, point);
    return !found;
  });
  return found;
}

Instance* World::first_at_of(TypeId type, const Probe& probe, const Instance* except) const {
  Instance* best = nullptr;
  collisions_.visit(probe, type, except, [&](Instance& in) {
    // Matches do not come in id order, so all are visited and the lowest id wins; the answer then
    // does not depend on who is in the grid.
    if (!best || in.id() < best->id()) best = &in;
    return true;
  });
  return best;
}

std::vector<Instance*> World::all_at_of(TypeId type, const Probe& probe, const Instance* except) const {
  std::vector<Instance*> found;
  collisions_.visit(probe, type, except, [&](Instance& in) {
    found.push_back(&in);
    return true;
  });
  std::sort(found.begin(), found.end(), [](const Instance* a, const Instance* b) { return a->id() < b->id(); });
  return found;
}

// Scans the whole list, since there is no probe to narrow the search. Distance is measured to the
// instance's position, not its box, and the earlier one in the list wins a tie.
Instance* World::nearest_of(TypeId type, double px, double py, const Instance* except) const {
  Instance* best = nullptr;
  double best_distance = 0;
  for (const auto& p : list_) {
    if (p.get() == except || !p->exists() || !types.is_a(p->type_, type)) continue;
    double d = std::hypot(p->x - px, p->y - py);
    if (!best || d < best_distance) {
      best = p.get();
      best_distance = d;
    }
  }
  return best;
}

}  // namespace rt
