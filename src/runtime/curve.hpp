#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/named_table.hpp"

namespace rt {

using CurveId = int;
constexpr CurveId no_curve = -1;

struct CurvePoint {
  double position = 0;  // 0 to 1
  double value = 0;
};

// One channel of an animation curve: points in order of position, joined by straight lines
// or by a smooth curve that never overshoots the values of the points on either side.
struct CurveChannel {
  std::string name;
  bool smooth = false;
  std::vector<CurvePoint> points;
  // The value at a position; before the first point and after the last the end values hold.
  double sample(double position) const;
};

struct Curve {
  std::string name;
  std::vector<CurveChannel> channels;
  const CurveChannel* channel(std::string_view name) const;
  // The named channel (the first when no name is given) at a position; 0 without such a channel.
  double sample(double position, std::string_view channel_name = {}) const;
};

// The animation curves of the game, from assets/curves.csv.
class CurveRegistry {
 public:
  // Reads the curves' CSV text: a header row, then one row per point with the columns
  // curve, channel, kind (linear or smooth), position, value; a channel's rows come in order
  // of position. Returns the problems found, each as "FILE:LINE: reason"; good rows are kept.
  std::vector<std::string> load_csv(std::string_view text, const std::string& file_name);

  CurveId add(Curve curve) {  // replaces a curve of the same name
    std::string name = curve.name;
    return list_.add(name, std::move(curve));
  }
  CurveId find(std::string_view name) const { return list_.find(name); }  // no_curve when unknown
  const Curve* get(CurveId id) const { return list_.get(id); }
  const Curve* get(std::string_view name) const { return get(find(name)); }

 private:
  NamedTable<Curve> list_;
};

}  // namespace rt
