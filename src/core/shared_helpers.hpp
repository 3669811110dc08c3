#pragma once
#include <string>

#include "runtime/draw.hpp"
#include "runtime/instance.hpp"
#include "runtime/world.hpp"

// A step toward a target that never overshoots it; the step is zero or positive.
double Approach(double value, double target, double step);

// -1, 0 or 1 by the value's sign.
inline double sign(double v) { return (v > 0) - (v < 0); }

// Maps a value linearly from one range onto another, unclamped; the input bounds differ.
double map_range(double value, double in_low, double in_high, double out_low, double out_high);

// The direction in degrees from the first point to the second, counter-clockwise with y down.
double point_direction(double x1, double y1, double x2, double y2);

// The gap between two boxes, edge to edge; 0 when they overlap.
double box_distance(const rt::Box& a, const rt::Box& b);

// Text with a one-pixel drop shadow, in the list's current font and alignment.
void draw_text_shadow(rt::DrawList& draw, double x, double y, const std::string& text, int shadow_color,
                      int text_color, double alpha);

// Plays a sound once at a pitch drawn from the range.
void play_pitched(rt::World& world, std::string_view sound, int priority, double pitch_low, double pitch_high);

// Two numbers closer than this compare as equal, for equality and for order alike, so that an
// eased or stepped value arrives after a finite number of frames.
constexpr double compare_tolerance = 0.00001;
inline bool at_most(double value, double limit) { return value < limit + compare_tolerance; }
inline bool at_least(double value, double limit) { return value > limit - compare_tolerance; }
