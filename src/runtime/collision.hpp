#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/instance.hpp"
#include "runtime/types.hpp"

namespace rt {

struct Point {
  double x = 0, y = 0;
};

// A closed segment: both end points belong to it.
struct Segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The boxes follow one rule: left and top edges belong to a box, right and bottom edges
// do not. A point on a right edge is outside; a segment that only runs along a right or
// bottom edge misses; two boxes that share an edge do not overlap.
bool meets(const Box& box, const Point& p);
bool meets(const Box& box, const Segment& s);
inline bool meets(const Box& box, const Box& other) { return box.overlaps(other); }

// One query shape: a box, a point or a segment.
struct Probe {
  enum class Kind { box, point, segment };
  Kind kind = Kind::box;
  Box box;
  Point point;
  Segment segment;

  static Probe of(const Box& b) { return Probe{Kind::box, b, {}, {}}; }
  static Probe of(const Point& p) { return Probe{Kind::point, {}, p, {}}; }
  static Probe of(const Segment& s) { return Probe{Kind::segment, {}, {}, s}; }
  bool meets(const Box& b) const;
  // The area that holds every box this probe can meet (edges included).
  Box bounds() const;
};

// The broadphase behind the collision queries. Instances that sit still live in a uniform
// grid; an instance seen moving goes to a small per-type list of movers that is always
// tested at its live position, and back into the grid once it has stayed put for a while.
// Positions are compared at the first query of each phase of the frame loop (and at every
// query made outside it), so game code may move any instance by writing x and y.
class Collisions {
 public:
  explicit Collisions(const TypeRegistry& types) : types_(types) {}

  // A new room: the grid covers it (instances outside fall in the border cells).
  void set_area(double width, double height);
  void add(Instance& in);
  void remove(const Instance& in);
  // The frame loop calls these around each phase; between phases every query rechecks.
  void phase_begins() {
    in_phase_ = true;
    stale_ = true;
  }
  void phase_ends() { in_phase_ = false; }

  // Calls fn(instance) once for each live, active instance of `type` or its children, other
  // than `except`, whose box meets the probe, in no particular order, until fn returns
  // false. fn only collects: it must not create, move or remove instances.
  template <typename F>
  void visit(const Probe& probe, TypeId type, const Instance* except, F&& fn);

  // For tests and benchmarks: how many instances were tested live instead of through the
  // grid at the last query.
  int mover_count() const;

 private:
  struct Snapshot {
    double x = 0, y = 0, xscale = 0, yscale = 0, angle = 0;
    SpriteId sprite = no_sprite, mask = no_sprite;
    bool operator==(const Snapshot&) const = default;
  };
  struct Entry {
    Instance* in = nullptr;  // nullptr: a free slot
    TypeId type = no_type;
    Snapshot seen;
    Box box;               // the box it was put in the grid with
    bool gridded = false;  // else in movers_[type]
    bool has_cells = false;
    int still = 0;         // checks in a row without a change, while a mover
    int settle = 0;        // checks without a change before it goes into the grid; 0 for
                           // the newly made, which have not been seen moving yet
    std::uint32_t stamp = 0;
  };

  static Snapshot snapshot(const Instance& in);
  void refresh();
  void to_grid(int slot);
  void to_movers(int slot);
  void cells_of(const Box& b, int& c0, int& r0, int& c1, int& r1) const;
  void unlink_cells(int slot);
  const std::vector<TypeId>& kinds_of(TypeId type);
  std::vector<int>& movers_of(TypeId type);
  template <typename F>
  bool test(int slot, const Probe& probe, TypeId type, const Instance* except, F& fn);

  const TypeRegistry& types_;
  std::vector<Entry> entries_;
  std::vector<int> free_;
  std::unordered_map<const Instance*, int> slot_of_;
  std::vector<std::vector<int>> movers_;  // by type
  std::vector<std::vector<int>> cells_;
  std::vector<std::vector<TypeId>> kinds_;  // a type and its descendants, built on demand
  int kinds_generation_ = -1;  // the type tree the index was built from
  int cols_ = 1, rows_ = 1;
  std::uint32_t stamp_ = 0;
  bool in_phase_ = false;
  bool stale_ = true;
};

template <typename F>
bool Collisions::test(int slot, const Probe& probe, TypeId type, const Instance* except, F& fn) {
  Entry& e = entries_[static_cast<std::size_t>(slot)];
  if (e.stamp == stamp_) return true;
  e.stamp = stamp_;
  Instance* in = e.in;
  if (in == except || !in->exists() || !types_.is_a(e.type, type)) return true;
  // A gridded box may be out of date within a phase: the live box decides.
  if (e.gridded && !probe.meets(e.box)) return true;
  if (!in->has_box() || !probe.meets(in->box())) return true;
  return fn(*in);
}

template <typename F>
void Collisions::visit(const Probe& probe, TypeId type, const Instance* except, F&& fn) {
  if (stale_ || !in_phase_) refresh();
  ++stamp_;
  for (TypeId kind : kinds_of(type)) {
    if (static_cast<std::size_t>(kind) >= movers_.size()) continue;
    for (int slot : movers_[static_cast<std::size_t>(kind)]) {
      if (!test(slot, probe, type, except, fn)) return;
    }
  }
  int c0, r0, c1, r1;
  cells_of(probe.bounds(), c0, r0, c1, r1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      for (int slot : cells_[static_cast<std::size_t>(r * cols_ + c)]) {
        if (!test(slot, probe, type, except, fn)) return;
      }
    }
  }
}

}  // namespace rt
