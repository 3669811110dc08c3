/*
 * Draws additive light: flying sparks and point lights, both through draw_glow. A spark does its
 * per-frame work in on_draw, first drawing its trail and glow, then shifting the trail, turning
 * and slowing until it destroys itself. A light is passive: light_on returns an id that the owner
 * keeps and hands to move_light and remove_light.
 */
#include "world/sparks_lights.hpp"

#include <algorithm>

void draw_glow(rt::DrawList& draw, double x, double y, double radius, int col, double amount) {
  const double strength = std::min(amount, 1.0);
  if (radius <= 0 || strength <= 0) return;
  // The mode found is put back rather than reset to normal, because a spark calls this in the
  // middle of its own additive drawing.
  rt::Blend before = draw.blend();
  draw.set_blend(rt::Blend::add);
  // Added light: full colour at the centre, nothing (black) at the rim, so the glow has no edge.
  draw.circle_colour(x, y, radius, col, rt::c_black, strength);
  draw.set_blend(before);
}

void o_spark::on_create() {
  rt::Random& random = game().random;
  set_direction(random.range(0, 360));
  set_speed(random.range(2, 15));
  dir_change = random.range(-20, 20);
  speed_decay = random.range(0.87, 0.98);
  // The trail starts on the spark itself; otherwise its first lines would reach back to (0, 0).
  xp = xpp = x;
  yp = ypp = y;
}

void o_spark::on_draw() {
  rt::DrawList& draw = game().draw;
  // The line keeps its full width down to speed 1, then thins: a width of 4 is 2 at speed 0.5.
  const double width = std::min(speed(), 1.0) * line_width;
  draw.set_blend(rt::Blend::add);
  draw.line(xp, yp, x, y, width, col_head);
  draw.line(xpp, ypp, xp, yp, width, col_tail);
  // The speed is also the glow's radius. At the default intensity of 20 the strength stays capped
  // at 1 to the end, since even speed 0.1 gives 2, so the glow shrinks without dimming.
  draw_glow(draw, x, y, speed(), col_head, speed() * intensity);
  draw.set_blend(rt::Blend::normal);

  // The older point must take xp before xp is replaced, or the tail segment would have no length.
  xpp = xp;
  ypp = yp;
  xp = xprevious;
  yp = yprevious;
  set_direction(direction() + dir_change);
  dir_change *= dir_change_decay;
  // The decay must be below 1 or the spark would not end. Speed 15 at decay 0.9 lasts 48 draws.
  set_speed(speed() * speed_decay);
  if (speed() < slowest) destroy();
}

o_spark& straight_spark(GameObject& maker, const std::string& layer, int col, double decay, double line_width) {
  o_spark& spark = maker.game().create<o_spark>(maker.x, maker.y, layer);
  spark.depth = maker.depth - 1;
  spark.col_head = spark.col_tail = col;
  spark.speed_decay = decay;
  spark.dir_change = 0;
  spark.line_width = line_width;
  return spark;
}

void move_light(Game& game, rt::InstanceId light, double x, double y) {
  if (rt::Instance* lamp = game.find(light)) {
    lamp->x = x;
    lamp->y = y;
  }
}

void remove_light(Game& game, rt::InstanceId& light) {
  if (rt::Instance* lamp = game.find(light)) lamp->destroy();
  // Cleared even when the light was already gone, so the owner keeps no stale id.
  light = rt::noone;
}

void o_light_bullet::on_draw() {
  double extra_radius = 0, extra_intensity = 0;
  if (flickering) {
    // Rolled anew at each draw and only ever added. With an intensity of 1 or more just the radius
    // visibly flickers, as draw_glow caps the strength.
    extra_radius = game().random.range(flicker_radius_min, flicker_radius_max);
    extra_intensity = game().random.range(0, flicker_intensity_max);
  }
  draw_glow(game().draw, x, y, radius + extra_radius, col, intensity + extra_intensity);
}

rt::InstanceId light_on(GameObject& owner, double depth_offset, int col, double intensity, bool flickering,
                        double radius) {
  o_light_bullet& lamp = owner.game().create<o_light_bullet>(owner.x, owner.y, owner.layer());
  lamp.depth = owner.depth + depth_offset;
  lamp.col = col;
  lamp.intensity = intensity;
  lamp.flickering = flickering;
  lamp.radius = radius;
  return lamp.id();
}

void register_sparks_lights(Game& game) {
  game.types.add<o_spark, rt::Instance>()
      .field("line_width", &o_spark::line_width)
      .field("dir_change", &o_spark::dir_change)
      .field("dir_change_decay", &o_spark::dir_change_decay)
      .field("speed_decay", &o_spark::speed_decay)
      .field("col_head", &o_spark::col_head)
      .field("col_tail", &o_spark::col_tail)
      .field("intensity", &o_spark::intensity)
      .field("xp", &o_spark::xp)
      .field("yp", &o_spark::yp)
      .field("xpp", &o_spark::xpp)
      .field("ypp", &o_spark::ypp);
  game.types.add<o_light_bullet, rt::Instance>()
      .field("col", &o_light_bullet::col)
      .field("intensity", &o_light_bullet::intensity)
      .field("radius", &o_light_bullet::radius)
      .field("flickering", &o_light_bullet::flickering);
}
