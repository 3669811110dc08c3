/*
 * Records draw calls as a list of commands, in call order, for something else to carry out later.
 * Each command is stamped on entry with the current blend mode and its destination: the innermost
 * open surface, or the current phase when none is open. Commands last one frame, while surfaces
 * live until they are freed.
 */
#include "runtime/draw.hpp"

namespace rt {

void DrawList::begin_frame() {
  commands_.clear();
  targets_.clear();
  blend_ = Blend::normal;
  phase_ = Target::world;
}

// Drops surfaces still open, so a begin_surface without its end cannot swallow the next phase's
// drawing.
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
  // The reference points into the list, so it is for finishing the command at once; begin_frame
  // empties the list.
  return commands_.back();
}

void DrawList::sprite(SpriteId sprite, double frame, double x, double y, double xscale, double yscale,
                      double angle, int tint, double alpha) {
  // The cast cuts off the fraction: frame 2.9 draws image 2.
  push({.kind = DrawKind::sprite, .sprite = sprite, .frame = static_cast<int>(frame), .x = x, .y = y,
        .xscale = xscale, .yscale = yscale, .angle = angle, .color = tint, .alpha = alpha});
}

void DrawList::rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) {
  push({.kind = DrawKind::rect, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .color = color, .alpha = alpha,
        .outline = outline});
}

void DrawList::circle(double x, double y, double radius, int color, double alpha, bool outline) {
  push({.kind = DrawKind::circle, .x = x, .y = y, .radius = radius, .color = color, .alpha = alpha,
        .outline = outline});
}

void DrawList::circle_colour(double x, double y, double radius, int centre, int rim, double alpha,
                             double rim_alpha) {
  push({.kind = DrawKind::circle,
        .x = x,
        .y = y,
        .radius = radius,
        .color = centre,
        .rim_color = rim,
        .rim_alpha = rim_alpha,
        .alpha = alpha});
}

void DrawList::line(double x1, double y1, double x2, double y2, double width, int color, double alpha) {
  push({.kind = DrawKind::line, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .width = width, .color = color,
        .alpha = alpha});
}

void DrawList::triangle(double x1, double y1, double x2, double y2, double x3, double y3, int color, double alpha,
                        bool outline) {
  push({.kind = DrawKind::triangle, .x = x1, .y = y1, .x2 = x2, .y2 = y2, .x3 = x3, .y3 = y3, .color = color,
        .alpha = alpha, .outline = outline});
}

DrawCmd& DrawList::text(double x, double y, std::string text, FontId font, int color, double alpha) {
  // Alignment is copied into the command, so changing it later does not affect text already
  // recorded.
  return push({.kind = DrawKind::text, .x = x, .y = y, .color = color, .alpha = alpha, .text = std::move(text),
               .font = font, .halign = halign_, .valign = valign_});
}

void DrawList::surface(SurfaceId id, double x, double y, double xscale, double yscale, int tint, double alpha) {
  // Checked when recorded only; freeing the surface afterwards leaves the command in the list.
  if (!surface_exists(id)) return;
  push({.kind = DrawKind::surface, .surface = id, .x = x, .y = y, .xscale = xscale, .yscale = yscale,
        .color = tint, .alpha = alpha});
}

void DrawList::clear(int color, double alpha) { push({.kind = DrawKind::clear, .color = color, .alpha = alpha}); }

SurfaceId DrawList::surface_create(int width, int height) {
  // Sizes below 1 become 1. The new serial tells this surface from an earlier one that had the
  // same id.
  Surface s{width < 1 ? 1 : width, height < 1 ? 1 : height, true, next_serial_++};
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    // The lowest free slot is taken first: with 0, 1 and 2 made and 1 freed, the next id is 1
    // again.
    if (!surfaces_[i].alive) {
      surfaces_[i] = s;
      return static_cast<SurfaceId>(i);
    }
  }
  surfaces_.push_back(s);
  return static_cast<SurfaceId>(surfaces_.size() - 1);
}

void DrawList::surface_free(SurfaceId id) {
  // The slot is only marked, not erased, because ids are indexes and the later ones must not
  // shift.
  if (surface_exists(id)) surfaces_[static_cast<std::size_t>(id)].alive = false;
}

bool DrawList::surface_exists(SurfaceId id) const {
  return id >= 0 && id < static_cast<SurfaceId>(surfaces_.size()) && surfaces_[static_cast<std::size_t>(id)].alive;
}

// Look the pointer up again when needed: once freed, the slot may be filled with another surface.
const Surface* DrawList::surface_info(SurfaceId id) const {
  return surface_exists(id) ? &surfaces_[static_cast<std::size_t>(id)] : nullptr;
}

bool DrawList::begin_surface(SurfaceId id) {
  // Nothing is pushed on failure, so call end_surface only after true; otherwise it closes the
  // surface outside this one.
  if (!surface_exists(id)) return false;
  targets_.push_back(id);
  return true;
}

void DrawList::end_surface() {
  if (!targets_.empty()) targets_.pop_back();
}

// Copies the matches in call order. Target::surface gathers the commands of all surfaces together;
// target_surface tells them apart.
std::vector<DrawCmd> DrawList::commands_for(Target target) const {
  std::vector<DrawCmd> out;
  for (const DrawCmd& c : commands_) {
    if (c.target == target) out.push_back(c);
  }
  return out;
}

}  // namespace rt
