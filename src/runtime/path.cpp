/*
 * A path is flattened once, on construction, into straight pieces with their running lengths, from
 * which at finds the point at a fraction of the whole. start_path sets an instance up at one end
 * and keeps speed, end behaviour and offset in path_follow. Each follow_path call then moves it
 * one step and writes path point plus offset over whatever x and y held.
 */
#include "runtime/path.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/world.hpp"

namespace rt {

namespace {

constexpr int smooth_steps = 8;  // straight pieces per stretch of a smooth path

// The Catmull-Rom curve through b and c, with a and d as the neighbours that shape it.
PathPoint through(const PathPoint& a, const PathPoint& b, const PathPoint& c, const PathPoint& d, double t) {
  // At t = 0 this gives b and at t = 1 it gives c, so neighbouring stretches meet.
  double t2 = t * t, t3 = t2 * t;
  auto blend = [&](double pa, double pb, double pc, double pd) {
    return 0.5 * (2 * pb + (pc - pa) * t + (2 * pa - 5 * pb + 4 * pc - pd) * t2 + (3 * pb - pa - 3 * pc + pd) * t3);
  };
  return PathPoint{blend(a.x, b.x, c.x, d.x), blend(a.y, b.y, c.y, d.y)};
}

}  // namespace

Path::Path(std::string name, std::vector<PathPoint> points, bool smooth, bool closed)
    : name_(std::move(name)), points_(std::move(points)), smooth_(smooth), closed_(closed) {
  const std::size_t n = points_.size();
  if (n < 2 || !smooth_) {
    line_ = points_;
    if (closed_ && n > 1) line_.push_back(points_.front());
  } else {
    auto point = [&](long i) {
      long count = static_cast<long>(n);
      // Indexes run from -1 to past the end: of four points, -1 becomes 3 on a closed path and 0
      // on an open one, whose end point stands in for its missing neighbour.
      if (closed_) return points_[static_cast<std::size_t>(((i % count) + count) % count)];
      return points_[static_cast<std::size_t>(std::clamp(i, 0L, count - 1))];
    };
    long stretches = static_cast<long>(closed_ ? n : n - 1);
    for (long i = 0; i < stretches; ++i) {
      for (int s = 0; s < smooth_steps; ++s) {
        line_.push_back(through(point(i - 1), point(i), point(i + 1), point(i + 2), double(s) / smooth_steps));
      }
    }
    // The steps stop at 7/8 of a stretch, so the final end point is added here.
    line_.push_back(closed_ ? points_.front() : points_.back());
  }
  double total = 0;
  for (std::size_t i = 0; i < line_.size(); ++i) {
    if (i > 0) total += std::hypot(line_[i].x - line_[i - 1].x, line_[i].y - line_[i - 1].y);
    lengths_.push_back(total);
  }
}

PathPoint Path::at(double fraction) const {
  if (line_.empty()) return PathPoint{};
  double total = length();
  // The negated test also sends a NaN fraction to the start.
  if (total <= 0 || !(fraction > 0)) return line_.front();
  if (fraction >= 1) return line_.back();
  double along = fraction * total;
  // The lengths start at 0 and along is above that, so i is at least 1. With lengths 0, 5, 15 and
  // fraction 0.5, along is 7.5, i is 2 and t is 0.25.
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), along);
  std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
  const PathPoint& a = line_[i - 1];
  const PathPoint& b = line_[i];
  double piece = lengths_[i] - lengths_[i - 1];
  double t = piece > 0 ? (along - lengths_[i - 1]) / piece : 0;
  return PathPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void Instance::start_path(PathId id, double speed, PathEnd end, bool relative) {
  const Path* path = world_->paths.get(id);
  if (!path) {
    world_->log.error("start_path: " + type_name_of() + " has no path number " + std::to_string(id));
    return;
  }
  PathFollow& f = path_follow;
  f.path = id;
  f.speed = speed;
  f.end = end;
  f.position = speed < 0 ? 1 : 0;
  PathPoint from = path->at(f.position);
  if (relative) {
    // The offset keeps the instance where it stands: at (130, 60), with a path from (100, 50), it
    // is (30, 10).
    f.x_offset = x - from.x;
    f.y_offset = y - from.y;
  } else {
    f.x_offset = f.y_offset = 0;
    x = from.x;
    y = from.y;
  }
}

namespace {
constexpr double arrival_tolerance = 1e-9;
}  // namespace

void follow_path(Instance& in, const PathRegistry& paths) {
  PathFollow& f = in.path_follow;
  if (f.path == no_path) return;
  const Path* path = paths.get(f.path);
  if (!path) {
    f.path = no_path;
    return;
  }
  double total = path->length();
  if (total > 0) f.position += f.speed / total;
  bool forward = f.speed >= 0;
  double past = forward ? f.position - 1 : -f.position;
  // Steps of a fraction of the length add up with rounding: an end missed by a hair is met.
  if (total > 0 && past >= -arrival_tolerance) {
    past = std::fmod(std::max(past, 0.0), 1.0);
    switch (f.end) {
      case PathEnd::stop:
        f.position = forward ? 1 : 0;
        // The local path pointer still serves the code below, which sets the instance down on the
        // end point.
        f.path = no_path;
        break;
      case PathEnd::restart:
        f.position = forward ? past : 1 - past;
        break;
      case PathEnd::carry_on: {
        PathPoint start = path->at(0), finish = path->at(1);
        double sign = forward ? 1 : -1;
        // On a path from (0, 0) to (100, 0), position 1.02 becomes 0.02 with 100 added to the
        // offset, so x reads 102 and does not jump back.
        f.x_offset += sign * (finish.x - start.x);
        f.y_offset += sign * (finish.y - start.y);
        f.position = forward ? past : 1 - past;
        break;
      }
      case PathEnd::reverse:
        // It turns on the end point itself, so that frame reads the end's position.
        f.speed = -f.speed;
        f.position = forward ? 1 : 0;
        break;
    }
  }
  PathPoint p = path->at(f.position);
  in.x = p.x + f.x_offset;
  in.y = p.y + f.y_offset;
}

}  // namespace rt
