#pragma once
#include <string>

#include "runtime/draw.hpp"
#include "runtime/instance.hpp"

// A step toward a target that never overshoots it; the step is zero or positive.
double Approach(double value, double target, double step);

// Maps a value linearly from one range onto another, unclamped; the input bounds differ.
double map_range(double value, double in_low, double in_high, double out_low, double out_high);

// The gap between two boxes, edge to edge; 0 when they overlap.
double box_distance(const rt::Box& a, const rt::Box& b);

// Text with a one-pixel drop shadow, in the list's current font and alignment.
void draw_text_shadow(rt::DrawList& draw, double x, double y, const std::string& text, int shadow_color,
                      int text_color, double alpha);

// The gap between two boxes, edge to edge; 0 when they overlap.
double box_distance(const rt::Box& a, const rt::Box& b);
