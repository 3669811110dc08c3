#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

// An additive disc whose colour falls from `amount` of `col` at the centre (1 or more: the
// full colour) to black at the edge.
void draw_glow(rt::DrawList& draw, double x, double y, double radius, int col, double amount);

// A short-lived glowing line that flies, curves and slows down. Creators make them in bursts
// and set the colours, the width and the turn; the spark removes itself once it has slowed.
class o_spark : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_spark";
  static constexpr double slowest = 0.1;  // below this speed the spark is gone

  double line_width = 4;
  double dir_change = 0;  // degrees added to the direction after each draw
  double dir_change_decay = 0.93;
  double speed_decay = 0;
  int col_head = rt::c_black;  // black adds nothing: a spark without colours is invisible
  int col_tail = rt::c_black;
  double intensity = 20;  // glow strength per unit of speed
  // The trail: (xp, yp) where the spark was a frame ago, (xpp, ypp) the frame before.
  double xp = 0, yp = 0, xpp = 0, ypp = 0;

  void on_create() override;
  void on_draw() override;
};

// One spark of a burst just in front of its maker: one colour, its decay and width, no turn.
// The direction and speed stay as the spark drew them unless the maker sets them.
o_spark& straight_spark(GameObject& maker, const std::string& layer, int col, double decay, double line_width);

// A point light. Its owner creates it, keeps it on itself every frame and destroys it; the
// light never moves or removes itself.
class o_light_bullet : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_light_bullet";
  static constexpr double flicker_radius_min = 2;
  static constexpr double flicker_radius_max = 4;
  static constexpr double flicker_intensity_max = 0.2;

  int col = rt::c_black;
  double intensity = 1;
  double radius = 1;
  bool flickering = true;

  void on_draw() override;
};

// A still light on its owner's point, on its layer, at `depth_offset` from its depth (below 0:
// in front of it). Returns the light's id for the owner to keep.
rt::InstanceId light_on(GameObject& owner, double depth_offset, int col, double intensity, bool flickering,
                        double radius);

// The owner's light kept on a point; a light already gone is left alone.
void move_light(Game& game, rt::InstanceId light, double x, double y);
// The owner's light removed, and its handle cleared.
void remove_light(Game& game, rt::InstanceId& light);

void register_sparks_lights(Game& game);
