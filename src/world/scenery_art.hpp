#pragma once
#include <string_view>
#include <vector>

#include "core/game.hpp"

// The painted picture of a background layer: shapes in the layer's own space, repeated every
// `period_x` (and `period_y`) pixels where those are above 0.
struct BackdropArt {
  enum class Kind { rect, triangle, circle };
  struct Shape {
    Kind kind;
    double x1, y1, x2, y2, x3, y3;  // a rect's corners, a triangle's points, a circle's centre and radius in x2
    int col;
    double alpha;
  };
  std::vector<Shape> shapes;
  double period_x = 0;
  double period_y = 0;
};

// The art of a layer by its name; empty for a layer with no painted art.
BackdropArt backdrop_art(std::string_view layer);

// Draws a layer's art with the layer's origin at (ox, oy), repeated to cover the view.
void draw_backdrop(rt::DrawList& draw, const BackdropArt& art, double ox, double oy, const rt::View& view);

// The painted picture of the layer it is placed on, drawn where the layer sits, so the
// parallax controllers move it. A room places one on each background layer it paints.
class o_backdrop : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_backdrop";

  void on_create() override;
  void on_draw() override;

 private:
  rt::LayerId layer_id_ = rt::no_layer;
  BackdropArt art_;
};

void register_scenery_art(Game& game);
