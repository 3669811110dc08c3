#pragma once
#include <string>
#include <vector>

#include "runtime/sprite.hpp"

namespace rt {

constexpr int c_white = 16777215;  // colours are 24-bit blue-green-red
constexpr int c_black = 0;
constexpr double screen_width = 640;
constexpr double screen_height = 360;

enum class Blend { normal, add, subtract, multiply };
enum class DrawKind { sprite, rect, circle, line, triangle, text, surface, clear };
enum class Target { world, screen, surface };
enum class Align { start, middle, end };

using SurfaceId = int;
using FontId = int;
constexpr SurfaceId no_surface = -1;
constexpr FontId no_font = -1;

// One recorded drawing step. Positions are in the target's space: world commands in room
// pixels (the renderer applies the camera view), screen commands on the 640×360 layer,
// surface commands in the surface's own pixels.
struct DrawCmd {
  DrawKind kind = DrawKind::sprite;
  Target target = Target::world;
  SurfaceId target_surface = no_surface;  // with Target::surface: which one
  SurfaceId surface = no_surface;         // the surface drawn, for DrawKind::surface
  Blend blend = Blend::normal;
  SpriteId sprite = no_sprite;
  int frame = 0;
  double x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  double xscale = 1, yscale = 1, angle = 0;
  double radius = 0, width = 1;
  int color = c_white;
  int rim_color = -1;  // a filled circle's colour at its edge, blended from `color` at its centre; -1: none
  double rim_alpha = -1;  // with `rim_color`: the opacity at the edge, blended from `alpha`; -1: `alpha`
  double alpha = 1;
  bool outline = false;
  std::string text{};
  FontId font = no_font;
  Align halign = Align::start, valign = Align::start;
  double wrap_width = -1;  // text wraps at this width when positive
  double line_sep = -1;    // distance between wrapped lines; the font's own when not positive
};

struct Surface {
  int width = 0;
  int height = 0;
  bool alive = false;
  unsigned serial = 0;  // new for every surface made, so a reused id reads as a new surface
};

// The camera view: the part of the room the world layer shows, and the offset of the
// port it is shown through (screen shake moves the port, not the view).
struct View {
  double x = 0, y = 0;
  double width = screen_width, height = screen_height;
  double port_x = 0, port_y = 0;
};

// The draw commands of one frame, in the order they were given. Surfaces keep their
// picture between frames, so the renderer replays commands in this order.
class DrawList {
 public:
  void begin_frame();
  void set_phase(Target target);  // world or screen, set by the frame loop
  Target phase() const { return phase_; }

  void set_blend(Blend blend) { blend_ = blend; }
  Blend blend() const { return blend_; }
  // The font and alignment that later text commands take.
  void set_font(FontId font) { font_ = font; }
  FontId font() const { return font_; }
  void set_halign(Align a) { halign_ = a; }
  void set_valign(Align a) { valign_ = a; }

  void sprite(SpriteId sprite, double frame, double x, double y, double xscale = 1, double yscale = 1,
              double angle = 0, int tint = c_white, double alpha = 1);
  void rect(double x1, double y1, double x2, double y2, int color, double alpha = 1, bool outline = false);
  void circle(double x, double y, double radius, int color, double alpha = 1, bool outline = false);
  // A filled circle whose colour runs from `centre` to `rim` at its edge, and its opacity from
  // `alpha` to `rim_alpha` (-1: the same all over).
  void circle_colour(double x, double y, double radius, int centre, int rim, double alpha = 1,
                     double rim_alpha = -1);
  void line(double x1, double y1, double x2, double y2, double width, int color, double alpha = 1);
  void triangle(double x1, double y1, double x2, double y2, double x3, double y3, int color, double alpha = 1,
                bool outline = false);
  DrawCmd& text(double x, double y, std::string text, FontId font, int color = c_white, double alpha = 1);
  void surface(SurfaceId id, double x, double y, double xscale = 1, double yscale = 1, int tint = c_white,
               double alpha = 1);
  void clear(int color, double alpha = 1);  // fills the current target

  SurfaceId surface_create(int width, int height);
  void surface_free(SurfaceId id);
  bool surface_exists(SurfaceId id) const;
  const Surface* surface_info(SurfaceId id) const;
  // Draw commands go into the surface until the matching end; targets nest.
  bool begin_surface(SurfaceId id);
  void end_surface();
  bool in_surface() const { return !targets_.empty(); }

  const std::vector<DrawCmd>& commands() const { return commands_; }
  std::vector<DrawCmd> commands_for(Target target) const;

 private:
  DrawCmd& push(DrawCmd cmd);
  std::vector<DrawCmd> commands_;
  std::vector<Surface> surfaces_;
  std::vector<SurfaceId> targets_;
  Target phase_ = Target::world;
  Blend blend_ = Blend::normal;
  FontId font_ = no_font;
  Align halign_ = Align::start, valign_ = Align::start;
  unsigned next_serial_ = 1;
};

}  // namespace rt
