/*
 * Keeps an instance's motion consistent and works out its collision box and whether it needs
 * drawing. Motion is stored twice, as speed and direction and as horizontal and vertical parts:
 * set_speed derives the parts from the polar form, set_motion does the reverse, and the other
 * motion setters end in one of these two. Types, sprites, the view and the draw list are reached
 * through world_, which must be set before they are needed.
 */
#include "runtime/instance.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/world.hpp"

namespace rt {

namespace {
constexpr double to_radians = std::numbers::pi / 180.0;
}

const std::string& Instance::type_name_of() const { return world_->types.info(type_).name; }

bool Instance::is_a(TypeId ancestor) const { return world_->types.is_a(type_, ancestor); }

void Instance::destroy() { world_->destroy(*this); }

void Instance::remove_without_event() { world_->remove_without_event(*this); }

void Instance::set_speed(double s) {
  speed_ = s;
  hspeed_ = s * std::cos(direction_ * to_radians);
  // Angles run counter-clockwise while y grows downward, hence the minus: speed 5 at direction 90
  // gives a vspeed of -5, which is up. A negative speed moves backwards and leaves the direction
  // alone.
  vspeed_ = -s * std::sin(direction_ * to_radians);
}

void Instance::set_direction(double degrees) {
  direction_ = std::fmod(degrees, 360.0);
  // fmod keeps the sign of its input, so -90 stays -90 there and becomes 270 here.
  if (direction_ < 0) direction_ += 360.0;
  set_speed(speed_);
}

void Instance::set_motion(double h, double v) {
  hspeed_ = h;
  vspeed_ = v;
  speed_ = std::hypot(h, v);
  // Standing still keeps the last direction, so a later speed goes the same way.
  if (h != 0 || v != 0) {
    // For h = 0 and v = -5 this is atan2(5, 0), so 90 degrees, matching set_speed.
    direction_ = std::atan2(-v, h) / to_radians;
    if (direction_ < 0) direction_ += 360.0;
  }
}

void Instance::set_hspeed(double h) { set_motion(h, vspeed_); }
void Instance::set_vspeed(double v) { set_motion(hspeed_, v); }

void Instance::add_motion(double amount, double degrees) {
  set_motion(hspeed_ + amount * std::cos(degrees * to_radians), vspeed_ - amount * std::sin(degrees * to_radians));
}

bool Instance::has_box() const { return world_->sprites.get(mask != no_sprite ? mask : sprite) != nullptr; }

Box Instance::box() const { return box_at(x, y); }

Box Instance::box_at(double at_x, double at_y) const {
  // A mask takes the place of the sprite for collisions. If neither resolves, the box shrinks to
  // the single point (at_x, at_y).
  const Sprite* s = world_->sprites.get(mask != no_sprite ? mask : sprite);
  if (!s) return Box{at_x, at_y, at_x, at_y};
  double l = (s->box_left - s->origin_x) * xscale;
  double r = (s->box_right - s->origin_x) * xscale;
  double t = (s->box_top - s->origin_y) * yscale;
  double b = (s->box_bottom - s->origin_y) * yscale;
  if (angle == 0) return Box::spanning(at_x + l, at_y + t, at_x + r, at_y + b);
  // Quarter turns are exact, so a hanging block's box meets its neighbours edge to edge.
  double turns = angle / 90.0;
  double c, sn;
  if (turns == std::floor(turns)) {
    // Brings negative and repeated turns into 0 to 3: -90 degrees is -1 turns, then 3, giving c =
    // 0 and sn = -1. Going through std::cos would leave a tiny nonzero value instead of 0.
    int q = static_cast<int>(std::fmod(std::fmod(turns, 4.0) + 4.0, 4.0));
    c = q == 0 ? 1 : q == 2 ? -1 : 0;
    sn = q == 1 ? 1 : q == 3 ? -1 : 0;
  } else {
    c = std::cos(angle * to_radians);
    sn = std::sin(angle * to_radians);
  }
  // Counter-clockwise on screen, where y grows downward.
  double xs[4], ys[4];
  int n = 0;
  for (double px : {l, r}) {
    for (double py : {t, b}) {
      // At 90 degrees the offset (10, 0) lands at (0, -10), above the origin. All four corners are
      // turned, and their extremes form the upright box.
      xs[n] = at_x + px * c + py * sn;
      ys[n] = at_y - px * sn + py * c;
      ++n;
    }
  }
  return Box{*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
             *std::max_element(ys, ys + 4)};
}

int Instance::sprite_frames() const {
  const Sprite* s = world_->sprites.get(sprite);
  return s ? s->frames : 0;
}

int Instance::sprite_width() const {
  const Sprite* s = world_->sprites.get(sprite);
  return s ? s->width : 0;
}

int Instance::sprite_height() const {
  const Sprite* s = world_->sprites.get(sprite);
  return s ? s->height : 0;
}

void Instance::draw_self() {
  if (sprite == no_sprite) return;
  DrawList& draw = world_->draw;
  const Sprite* s = world_->sprites.get(sprite);
  if (s && draw.phase() == Target::world && !draw.in_surface()) {
    // Out of the view's sight (the port's shake included) it is not drawn at all.
    const View& view = world_->view;
    // The farthest the sprite extends from its origin on either side: width 32 with origin 8 gives
    // max(8, 24) = 24, then scaled.
    double reach_x = std::max(std::abs(s->origin_x), std::abs(s->width - s->origin_x)) * std::abs(xscale);
    double reach_y = std::max(std::abs(s->origin_y), std::abs(s->height - s->origin_y)) * std::abs(yscale);
    // The corner distance covers the sprite at whatever angle it is turned.
    if (angle != 0) reach_x = reach_y = std::hypot(reach_x, reach_y);
    // The port offset is converted from screen to view units. Subtracting 1 here and adding 2 to
    // the size below leaves a margin of one unit on each side.
    const double left = view.x - view.port_x * view.width / screen_width - 1;
    const double top = view.y - view.port_y * view.height / screen_height - 1;
    if (x + reach_x < left || x - reach_x > left + view.width + 2 || y + reach_y < top ||
        y - reach_y > top + view.height + 2) {
      return;
    }
  }
  draw.sprite(sprite, frame, x, y, xscale, yscale, angle, tint, alpha);
}

}  // namespace rt
