#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/named_table.hpp"

namespace rt {

class Instance;
using PathId = int;
constexpr PathId no_path = -1;

struct PathPoint {
  double x = 0, y = 0;
};

// A path: points joined by straight lines or by a smooth curve through them, open or
// closed (a closed path runs on from its last point back to its first).
class Path {
 public:
  Path(std::string name, std::vector<PathPoint> points, bool smooth, bool closed);

  const std::string& name() const { return name_; }
  const std::vector<PathPoint>& points() const { return points_; }
  bool smooth() const { return smooth_; }
  bool closed() const { return closed_; }
  double length() const { return lengths_.empty() ? 0 : lengths_.back(); }
  // The point at a fraction of the length, 0 the start and 1 the end (clamped).
  PathPoint at(double fraction) const;

 private:
  std::string name_;
  std::vector<PathPoint> points_;
  bool smooth_;
  bool closed_;
  std::vector<PathPoint> line_;  // the path as short straight pieces
  std::vector<double> lengths_;  // length along line_ up to each of its points
};

class PathRegistry {
 public:
  PathId add(Path path) {  // replaces a path of the same name
    std::string name = path.name();
    return list_.add(name, std::move(path));
  }
  PathId find(std::string_view name) const { return list_.find(name); }  // no_path when unknown
  const Path* get(PathId id) const { return list_.get(id); }

 private:
  NamedTable<Path> list_;
};

// What an instance does on reaching an end of its path.
enum class PathEnd {
  stop,      // stays at the end
  restart,   // jumps back to the start and goes on
  carry_on,  // goes on from here: the path starts again where it ended
  reverse,   // turns back, on the end point itself
};

// An instance's progress along its path; the motion phase moves it.
struct PathFollow {
  PathId path = no_path;
  double position = 0;  // fraction of the length, 0 to 1
  double speed = 0;     // px per frame; negative runs backward
  PathEnd end = PathEnd::stop;
  double x_offset = 0, y_offset = 0;  // added to the path's points
};

// One frame along the path, for the motion phase.
void follow_path(Instance& in, const PathRegistry& paths);

}  // namespace rt
