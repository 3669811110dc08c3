/*
 * Draws the light and sky effects: suns and halos with turning ray fans, the coloured swirl of the
 * final arena, and slanted light shafts. Objects fixed to the view first let ViewFixedSky place
 * them, then advance their own angle, and draw from that state later. The swirl asks its TwinPool
 * for the boss's remaining share at each draw and turns it into a colour through merge_colour.
 * Whatever draws with additive blending puts the former blend mode back, since the draw list is
 * shared.
 */
#include "world/scenery_sky.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bosses/boss_twin.hpp"

namespace {

constexpr double to_radians = std::numbers::pi / 180;

// The rays go first so that the sprite covers the point where they meet.
void draw_rays_and_sprite(GameObject& in, const RayFan& fan) {
  draw_ray_fan(in.game().draw, in.x, in.y, in.angle, fan);
  in.draw_self();
}

}  // namespace

// Each 8-bit channel is mixed and rounded by itself: 255 and 65280 at 0.5 give 128 in the two
// lower channels, 32896 in all. The amount must stay within 0 to 1, or a channel can leave its 8
// bits and spoil its neighbours.
int merge_colour(int from, int to, double amount) {
  int out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (from >> shift) & 0xff, b = (to >> shift) & 0xff;
    out |= static_cast<int>(std::lround(a + (b - a) * amount)) << shift;
  }
  return out;
}

const o_boss_twin* TwinPool::get(Game& game, std::string_view asker) {
  if (!looked_) {
    // Set before the search, so a failed search is not repeated: a twin created after the first
    // call is not picked up.
    looked_ = true;
    if (const o_boss_twin* twin = game.first<o_boss_twin>()) id_ = twin->id();
    if (id_ == rt::noone) {
      game.log.once(std::string(asker) + " in room '" + game.room_name() +
                    "' has no o_boss_twin to read: it takes the pool as full");
    }
  }
  return game.find_as<o_boss_twin>(id_);
}

double TwinPool::share(Game& game, std::string_view asker) {
  const o_boss_twin* twin = get(game, asker);
  // A maximum of 0 or less counts as full, which also keeps the division below from dividing by
  // zero. Otherwise 30 of 120 gives 0.25.
  if (!twin || twin->max_hp <= 0) return 1;
  return std::clamp(twin->hp / twin->max_hp, 0.0, 1.0);
}

void draw_ray_fan(rt::DrawList& draw, double x, double y, double angle, const RayFan& fan) {
  const rt::Blend before = draw.blend();
  draw.set_blend(rt::Blend::add);
  for (int k = 0; k < fan.rays; ++k) {
    // Twelve rays stand 30 degrees apart; with angle 0 and a half width of 3, ray 1 spans 27 to 33
    // degrees. Sines are subtracted below because y grows downward.
    const double middle = angle + 360.0 * k / fan.rays;
    const double a = (middle - fan.half_width) * to_radians, b = (middle + fan.half_width) * to_radians;
    draw.triangle(x, y, x + std::cos(a) * fan.length, y - std::sin(a) * fan.length, x + std::cos(b) * fan.length,
                  y - std::sin(b) * fan.length, fan.col, fan.alpha);
  }
  draw.set_blend(before);
}

void ViewFixedSky::on_frame() {
  x = game().view.x + xstart;
  y = game().view.y + ystart;
}

void o_sun::on_create() {
  sprite = game().sprites.find("s_sun_lvl2");  // rooms of other chapters set theirs
  const rt::Curve* curve = game().curves.get("c_sun");
  const rt::CurveChannel* channel = curve ? curve->channel("c_sun") : nullptr;
  if (channel) channel_ = *channel;
}

void o_sunshine::on_create() { sprite = game().sprites.find("s_sunshine_lvl2"); }

void o_sunshine_gun::on_create() { sprite = game().sprites.find("s_sunshine_gun"); }

void o_clouds_final::on_create() { sprite = game().sprites.find("s_clouds_final"); }

void o_sun::on_frame() {
  ViewFixedSky::on_frame();
  // Sampled before p steps, so the swing begins exactly at 0; p is 0.999 after 333 steps and 1.002
  // after 334.
  angle = channel_.sample(p);
  // The end of the curve still shows for a frame before it starts over: 335 frames a swing.
  if (p >= 1) {
    p = 0;
  } else {
    p += curve_step;
  }
}

void o_sun::on_draw() { draw_rays_and_sprite(*this, fan); }

void o_sunshine::on_frame() {
  ViewFixedSky::on_frame();
  angle += turn;
}

void o_sunshine::on_draw() { draw_rays_and_sprite(*this, fan); }

void o_sunshine_gun::on_frame() { angle += turn; }

void o_sunshine_gun::on_draw() { draw_rays_and_sprite(*this, fan); }

// The pool picks a colour between red and green first, then the copy's number pulls it towards
// violet, from 0.1 for copy 1 to 0.7 for copy 7.
int o_clouds_final::copy_colour(int i, double pool_share) {
  return merge_colour(merge_colour(red, green, pool_share), violet, violet_step * i);
}

void o_clouds_final::on_frame() {
  ViewFixedSky::on_frame();
  angle += turn;
}

void o_clouds_final::on_draw() {
  if (sprite == rt::no_sprite) return;
  const double pool_share = pool_.share(game(), type_name);
  // Copy 1 is drawn at twice the object's scale, copy 2 at its own and copy 7 at about 0.29 of it,
  // so the smaller copies land on top of the larger.
  for (int i = 1; i <= copies; ++i) {
    const double divisor = scale_step * i;
    game().draw.sprite(sprite, frame, x, y, xscale / divisor, yscale / divisor, angle + angle_step * i,
                       copy_colour(i, pool_share), alpha);
  }
}

void o_sunshine_spawner::on_create() {
  // One draw sets the spacing for the whole row. In a room 1000 px wide, a step of 500 puts shafts
  // at 0, 500 and 1000.
  const double step = game().random.range(step_min, step_max);
  for (int k = 0; k * step < reach * game().room_width(); ++k) {
    game().create<o_sunshine_foreground>(k * step, 0, "Sunshine");
  }
}

void o_sunshine_foreground::on_create() {
  xscale = game().random.range(1, 2);
  alpha = game().random.range(0.3, 0.8);
}

// Moving the view 100 px right moves the shaft 40 px left, 140 on screen. That brings shafts
// placed past the room's right edge into it.
void o_sunshine_foreground::on_frame() { x = xstart - view_share * game().view.x; }

void o_sunshine_foreground::on_draw() {
  rt::DrawList& draw = game().draw;
  const double w = width * xscale, h = game().room_height();
  // The corners of a slanted strip, split into two triangles along x0 to x2; in a room 400 px high
  // the bottom edge lies 140 px left of the top.
  const double x0 = x, x1 = x + w, x2 = x1 - slant * h, x3 = x0 - slant * h;
  const rt::Blend before = draw.blend();
  draw.set_blend(rt::Blend::add);
  draw.triangle(x0, y, x1, y, x2, y + h, col, alpha * strength);
  draw.triangle(x0, y, x2, y + h, x3, y + h, col, alpha * strength);
  draw.set_blend(before);
}

void register_scenery_sky(Game& game) {
  game.types.add<o_sun, rt::Instance>().field("p", &o_sun::p);
  game.types.add<o_sunshine, rt::Instance>();
  game.types.add<o_sunshine_gun, rt::Instance>();
  game.types.add<o_clouds_final, rt::Instance>();
  game.types.add<o_sunshine_spawner, rt::Instance>();
  game.types.add<o_sunshine_foreground, rt::Instance>();
}
