/*
 * Holds small stateless helpers for stepping, mapping, angles, distances, shadowed text and
 * pitched sounds.
 */
#include "core/shared_helpers.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

double Approach(double value, double target, double step) {
  // From 9 toward 10 with step 3 this gives min(12, 10) = 10. A value already on the target takes
  // the other return and stays there.
  if (value < target) return std::min(value + step, target);
  return std::max(value - step, target);
}

double map_range(double value, double in_low, double in_high, double out_low, double out_high) {
  // The output range may run backwards: 5 from 0..10 onto 2..1 gives 1.5.
  return (value - in_low) / (in_high - in_low) * (out_high - out_low) + out_low;
}

double point_direction(double x1, double y1, double x2, double y2) {
  // The y difference is negated because y grows downward: from (0, 0) to (0, -5) the result is 90.
  // Results run from -180 to 180, not from 0 to 360.
  return std::atan2(-(y2 - y1), x2 - x1) * 180 / std::numbers::pi;
}

void draw_text_shadow(rt::DrawList& draw, double x, double y, const std::string& text, int shadow_color,
                      int text_color, double alpha) {
  // The shadow goes first so that the text covers it.
  draw.text(x + 1, y + 1, text, draw.font(), shadow_color, alpha);
  draw.text(x, y, text, draw.font(), text_color, alpha);
}

double box_distance(const rt::Box& a, const rt::Box& b) {
  // A gap is positive on one side at most, and overlap on an axis gives 0. Gaps of 3 across and 4
  // down give 5.
  const double dx = std::max({0.0, a.left - b.right, b.left - a.right});
  const double dy = std::max({0.0, a.top - b.bottom, b.top - a.bottom});
  return std::hypot(dx, dy);
}

void play_pitched(rt::World& world, std::string_view sound, int priority, double pitch_low, double pitch_high) {
  world.audio.play(sound, priority, false, 1, world.random.range(pitch_low, pitch_high));
}
