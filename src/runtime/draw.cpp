#include "runtime/draw.hpp"

namespace rt {

void DrawList::begin_frame() {
  commands_.clear();
  targets_.clear();
  blend_ = Blend::normal;
  phase_ = Target::world;
}

void DrawList::set_phase(Target target) {
  phase_ = target;
  targets_.clear();
  blend_ = Blend::normal;
}

DrawCmd& DrawList::push(DrawCmd cmd) {
  if (!targets_.empty()) {
    cmd.target = Target::surface;
    cmd.target_surface = targets_.back();
  } else {
    cmd.target = phase_;
  }
  cmd.blend = blend_;
  commands_.push_back(std::move(cmd));
  return commands_.back();
}

void DrawList::sprite(SpriteId sprite, double frame, double x, double y, double xscale, double yscale,
                      double angle, int tint, double alpha) {
  DrawCmd c;
  c.kind = DrawKind::sprite;
  c.sprite = sprite;
  c.frame = static_cast<int>(frame);
  c.x = x;
  c.y = y;
  c.xscale = xscale;
  c.yscale = yscale;
  c.angle = angle;
  c.color = tint;
  c.alpha = alpha;
  push(std::move(c));
}

void DrawList::rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) {
  DrawCmd c;
  c.kind = DrawKind::rect;
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.color = color;
  c.alpha = alpha;
  c.outline = outline;
  push(std::move(c));
}

void DrawList::circle(double x, double y, double radius, int color, double alpha, bool outline) {
  DrawCmd c;
  c.kind = DrawKind::circle;
  c.x = x;
  c.y = y;
  c.radius = radius;
  c.color = color;
  c.alpha = alpha;
  c.outline = outline;
  push(std::move(c));
}

void DrawList::line(double x1, double y1, double x2, double y2, double width, int color, double alpha) {
  DrawCmd c;
  c.kind = DrawKind::line;
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.width = width;
  c.color = color;
  c.alpha = alpha;
  push(std::move(c));
}

void DrawList::triangle(double x1, double y1, double x2, double y2, double x3, double y3, int color, double alpha,
                        bool outline) {
  DrawCmd c;
  c.kind = DrawKind::triangle;
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.x3 = x3;
  c.y3 = y3;
  c.color = color;
  c.alpha = alpha;
  c.outline = outline;
  push(std::move(c));
}

DrawCmd& DrawList::text(double x, double y, std::string text, FontId font, int color, double alpha) {
  DrawCmd c;
  c.kind = DrawKind::text;
  c.x = x;
  c.y = y;
  c.text = std::move(text);
  c.font = font;
  c.halign = halign_;
  c.valign = valign_;
  c.color = color;
  c.alpha = alpha;
  return push(std::move(c));
}

void DrawList::surface(SurfaceId id, double x, double y, double xscale, double yscale, int tint, double alpha) {
  if (!surface_exists(id)) return;
  DrawCmd c;
  c.kind = DrawKind::surface;
  c.surface = id;
  c.x = x;
  c.y = y;
  c.xscale = xscale;
  c.yscale = yscale;
  c.color = tint;
  c.alpha = alpha;
  push(std::move(c));
}

void DrawList::clear(int color, double alpha) {
  DrawCmd c;
  c.kind = DrawKind::clear;
  c.color = color;
  c.alpha = alpha;
  push(std::move(c));
}

SurfaceId DrawList::surface_create(int width, int height) {
  Surface s{width < 1 ? 1 : width, height < 1 ? 1 : height, true, next_serial_++};
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    if (!surfaces_[i].alive) {
      surfaces_[i] = s;
      return static_cast<SurfaceId>(i);
    }
  }
  surfaces_.push_back(s);
  return static_cast<SurfaceId>(surfaces_.size() - 1);
}

void DrawList::surface_free(SurfaceId id) {
  if (surface_exists(id)) surfaces_[static_cast<std::size_t>(id)].alive = false;
}

bool DrawList::surface_exists(SurfaceId id) const {
  return id >= 0 && id < static_cast<SurfaceId>(surfaces_.size()) && surfaces_[static_cast<std::size_t>(id)].alive;
}

const Surface* DrawList::surface_info(SurfaceId id) const {
  return surface_exists(id) ? &surfaces_[static_cast<std::size_t>(id)] : nullptr;
}

bool DrawList::begin_surface(SurfaceId id) {
  if (!surface_exists(id)) return false;
  targets_.push_back(id);
  return true;
}

void DrawList::end_surface() {
  if (!targets_.empty()) targets_.pop_back();
}

std::vector<DrawCmd> DrawList::commands_for(Target target) const {
  std::vector<DrawCmd> out;
  for (const DrawCmd& c : commands_) {
    if (c.target == target) out.push_back(c);
  }
  return out;
}

}  // namespace rt
