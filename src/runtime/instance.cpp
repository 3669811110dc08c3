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

void Instance::set_speed(double s) {
  speed_ = s;
  hspeed_ = s * std::cos(direction_ * to_radians);
  vspeed_ = -s * std::sin(direction_ * to_radians);
}

void Instance::set_direction(double degrees) {
  direction_ = std::fmod(degrees, 360.0);
  if (direction_ < 0) direction_ += 360.0;
  set_speed(speed_);
}

void Instance::set_motion(double h, double v) {
  hspeed_ = h;
  vspeed_ = v;
  speed_ = std::hypot(h, v);
  // Standing still keeps the last direction, so a later speed goes the same way.
  if (h != 0 || v != 0) {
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
  const Sprite* s = world_->sprites.get(mask != no_sprite ? mask : sprite);
  if (!s) return Box{at_x, at_y, at_x, at_y};
  double l = at_x + (s->box_left - s->origin_x) * xscale;
  double r = at_x + (s->box_right - s->origin_x) * xscale;
  double t = at_y + (s->box_top - s->origin_y) * yscale;
  double b = at_y + (s->box_bottom - s->origin_y) * yscale;
  return Box{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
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
  world_->draw.sprite(sprite, frame, x, y, xscale, yscale, angle, tint, alpha);
}

}  // namespace rt
