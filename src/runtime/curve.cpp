/*
 * Loads curves from CSV rows and samples them by finding the two points around a position and
 * blending between them. Sampling relies on each channel's positions growing strictly, which the
 * loader enforces row by row; points put together elsewhere must keep to the same rule.
 */
#include "runtime/curve.hpp"

#include <cmath>

#include "runtime/csv.hpp"

namespace rt {

namespace {

constexpr std::size_t column_count = 5;

// Divides by the distance between the points, so they must not share a position.
double slope(const CurvePoint& a, const CurvePoint& b) { return (b.value - a.value) / (b.position - a.position); }

// The tangent at point k: the neighbouring slopes' weighted harmonic mean, 0 at a peak or a
// flat, so that the curve between two points stays between their values.
double tangent(const std::vector<CurvePoint>& p, std::size_t k) {
  if (k == 0) return slope(p[0], p[1]);
  if (k + 1 == p.size()) return slope(p[k - 1], p[k]);
  double d0 = slope(p[k - 1], p[k]), d1 = slope(p[k], p[k + 1]);
  // Covers slopes of opposite sign and flat ones, and also keeps zero out of the divisions below.
  if (d0 * d1 <= 0) return 0;
  double h0 = p[k].position - p[k - 1].position, h1 = p[k + 1].position - p[k].position;
  // The gentler slope weighs more: with both gaps 1 and slopes 1 and 3 this gives 6 / (3 + 1) =
  // 1.5, where a plain mean gives 2.
  return 3 * (h0 + h1) / ((2 * h1 + h0) / d0 + (h1 + 2 * h0) / d1);
}

}  // namespace

double CurveChannel::sample(double position) const {
  if (points.empty()) return 0;
  // Written as a negation so that a NaN position also ends here, with the first value.
  if (!(position > points.front().position)) return points.front().value;
  if (position >= points.back().position) return points.back().value;
  // Needs no bounds check: the position is below the last point's, so the loop stops there at the
  // latest.
  std::size_t i = 1;
  while (points[i].position <= position) ++i;
  const CurvePoint& a = points[i - 1];
  const CurvePoint& b = points[i];
  double h = b.position - a.position;
  double t = (position - a.position) / h;
  if (!smooth) return a.value + (b.value - a.value) * t;
  double t2 = t * t, t3 = t2 * t;
  // A cubic Hermite blend: a.value at t = 0 and b.value at t = 1. The tangents are per unit of
  // position while t runs from 0 to 1, so they are scaled by h. With just two points it comes out
  // as a straight line.
  return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * h * tangent(points, i - 1) +
         (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * h * tangent(points, i);
}

const CurveChannel* Curve::channel(std::string_view channel_name) const {
  for (const CurveChannel& c : channels) {
    if (c.name == channel_name) return &c;
  }
  return nullptr;
}

double Curve::sample(double position, std::string_view channel_name) const {
  const CurveChannel* c = channel(channel_name);
  if (channel_name.empty() && !channels.empty()) c = &channels.front();
  return c ? c->sample(position) : 0;
}

std::vector<std::string> CurveRegistry::load_csv(std::string_view text, const std::string& file_name) {
  // Rows gather here first because add replaces a curve of the same name; adding row by row would
  // keep only the latest piece.
  std::vector<Curve> read;
  std::vector<std::string> problems = each_csv_row(
      text, file_name, column_count, [&](const std::vector<std::string>& row) -> std::optional<std::string> {
    const std::string& curve_name = row[0];
    const std::string& channel_name = row[1];
    CurvePoint point;
    std::string bad;
    if (curve_name.empty() || channel_name.empty()) {
      bad = "the curve and the channel need names";
    } else if (row[2] != "linear" && row[2] != "smooth") {
      bad = "kind must be 'linear' or 'smooth', not '" + row[2] + "'";
    } else if (!parse_number(row[3], point.position) || point.position < 0 || point.position > 1) {
      bad = "position must be a number from 0 to 1, not '" + row[3] + "'";
    } else if (!parse_number(row[4], point.value)) {
      bad = "value is not a number: '" + row[4] + "'";
    }
    // Looked up afresh for each row, since push_back may move the elements and leave older
    // pointers dangling.
    Curve* curve = nullptr;
    for (Curve& c : read) {
      if (c.name == curve_name) curve = &c;
    }
    CurveChannel* channel = nullptr;
    if (bad.empty() && curve) {
      for (CurveChannel& c : curve->channels) {
        if (c.name == channel_name) channel = &c;
      }
    }
    bool smooth = row[2] == "smooth";
    // A channel's first good row fixes its kind.
    if (bad.empty() && channel && channel->smooth != smooth) {
      bad = "channel '" + channel_name + "' is already " + (channel->smooth ? "smooth" : "linear");
    } else if (bad.empty() && channel && point.position <= channel->points.back().position) {
      bad = "positions of channel '" + channel_name + "' must grow from row to row";
    }
    // Returns before anything is created, so a bad row leaves no curve or channel without points
    // behind.
    if (!bad.empty()) return "curve '" + curve_name + "': " + bad;
    if (!curve) {
      read.push_back(Curve{curve_name, {}});
      curve = &read.back();
    }
    if (!channel) {
      curve->channels.push_back(CurveChannel{channel_name, smooth, {}});
      channel = &curve->channels.back();
    }
    channel->points.push_back(point);
    return std::nullopt;
  });
  for (Curve& c : read) add(std::move(c));
  return problems;
}

}  // namespace rt
