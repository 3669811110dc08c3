/*
 * Gathers the lights of a room into a list of discs and subtracts those discs from a black surface
 * laid over the room. Both overlays share the surface code; they differ in the kind they pass,
 * which changes the discs, and in how their frame step moves `fog_alpha`. The surface has to be
 * made at creation, before the first draw, and is freed at the room's end.
 */
#include "bosses/dark_lights.hpp"

#include <algorithm>
#include <cmath>

#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/quessa/quessa_set_pieces.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/enemy_parent.hpp"
#include "enemies/flyers.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "player/shields_summon.hpp"
#include "world/fire_hazards.hpp"

namespace {

constexpr double player_hole_held = 96, player_hole_cycling = 64;
constexpr double glow_widths = 1.3;  // a light's hole is this many of its widths across the radius
constexpr double flicker_low = 0.98, flicker_high = 1.02;
constexpr double fire_shot_held = 3.5, fire_shot_cycling = 3;
constexpr double heat_per_hot = 2;
constexpr double summon_rise = 1.0 / 3;     // of its height: where the summoned creature glows
constexpr double final_bird_widths = 5;

// A mirrored instance has a negative scale, so the sign is dropped before the size is used as a
// radius.
double width_of(const rt::Instance& in) { return std::abs(in.sprite_width() * in.xscale); }
double height_of(const rt::Instance& in) { return std::abs(in.sprite_height() * in.yscale); }

}  // namespace

std::vector<LightDisc> dark_light_discs(Game& game, DarkKind kind) {
  const bool held = kind == DarkKind::held;
  rt::Random& random = game.random;
  const auto flicker = [&random] { return random.range(flicker_low, flicker_high); };
  std::vector<LightDisc> discs;
  const auto add = [&discs](const rt::Instance& in, double radius) { discs.push_back({in.x, in.y, radius}); };

  game.each<o_player>([&](o_player& p) { add(p, held ? player_hole_held : player_hole_cycling); });

  const rt::TypeId angry_bird = game.types.id_of<o_enemy_angry_bird>();
  const rt::TypeId big_bird = game.types.id_of<o_boss_quessa_bird_big>();
  game.each<o_enemy_parent>([&](o_enemy_parent& e) {
    if (e.is_a(angry_bird)) {
      const auto& bird = static_cast<const o_enemy_angry_bird&>(e);
      // This bird's `c_size` is the radius itself. It flickers only in the cycling dark and while
      // `face_lit()` holds.
      add(e, held || !bird.face_lit() ? e.c_size : e.c_size * flicker());
    } else if (held && e.is_a(big_bird)) {
      // In the cycling dark the big bird falls through to the general rule below and is sized by
      // its sprite.
      add(e, e.c_size);
    } else {
      // A 40 px wide enemy gets 1.3 * 40 = 52 px, give or take 2 %, in the cycling dark. The held
      // dark multiplies that by `c_size`, so a `c_size` of 0 gives a disc that is skipped when
      // drawn.
      add(e, glow_widths * width_of(e) * flicker() * (held ? e.c_size : 1));
    }
  });

  const rt::TypeId fire_shot = game.types.id_of<o_bullet_fire>();
  game.each<o_bullet_parent>([&](o_bullet_parent& b) {
    // A fire shot 10 px wide gets about 45 px in the held dark and 39 in the cycling one; another
    // bullet of that width gets 13.
    const double k = b.is_a(fire_shot) ? (held ? fire_shot_held : fire_shot_cycling) : 1;
    add(b, glow_widths * width_of(b) * flicker() * k);
  });

  game.each<o_fire_barrel>([&](o_fire_barrel& f) { add(f, glow_widths * width_of(f)); });
  game.each<o_fire_ground>([&](o_fire_ground& f) { add(f, glow_widths * width_of(f)); });
  game.each<o_fire_barrel_explosion>([&](o_fire_barrel_explosion& f) { add(f, glow_widths * width_of(f)); });
  game.each<o_metal_block>([&](o_metal_block& m) { add(m, glow_widths * width_of(m) + heat_per_hot * m.hot); });
  game.each<o_vandrix_attack>([&](o_vandrix_attack& v) {
    discs.push_back({v.x, v.y - height_of(v) * summon_rise, glow_widths * width_of(v)});
  });

  if (held) {
    game.each<o_quessa_bird_final>([&](o_quessa_bird_final& q) { add(q, final_bird_widths * width_of(q)); });
    game.each<o_boss_quessa_bird>([&](o_boss_quessa_bird& q) { add(q, glow_widths * width_of(q)); });
  }
  return discs;
}

// With a rise of 12 the result is 0 at 12 or more frames left, 0.5 at 6 and 1 at 0. A timer
// already below 0 clamps to 1 as well. `rise` divides, so it must be above 0.
double dark_blackout_alpha(double timer_left, double rise) {
  return std::clamp((rise - timer_left) / rise, 0.0, 1.0);
}

// --- The shared darkness --------------------------------------------------------------------

void DarkOverlay::make_darkness() {
  depth = front_depth;
  fog_alpha = 1;
  surf = game().draw.surface_create(static_cast<int>(game().room_width()), static_cast<int>(game().room_height()));
}

void DarkOverlay::draw_darkness(DarkKind kind) {
  rt::DrawList& draw = game().draw;
  if (!draw.begin_surface(surf)) return;
  draw.clear(rt::c_black, std::clamp(fog_alpha, 0.0, 1.0));
  // Subtracting is for the discs alone: the blend must be normal again before the surface is
  // drawn, or the dark would be taken from the room instead of laid over it.
  draw.set_blend(rt::Blend::subtract);
  // Each light clears the dark fully at its centre, less and less outward, and not at all at
  // its radius: what is taken away fades to nothing there, its opacity with its colour.
  for (const LightDisc& d : dark_light_discs(game(), kind)) {
    if (d.radius > 0) draw.circle_colour(d.x, d.y, d.radius, rt::c_white, rt::c_black, 1, 0);
  }
  draw.set_blend(rt::Blend::normal);
  draw.end_surface();
  draw.surface(surf, 0, 0);
}

void DarkOverlay::on_room_end() {
  game().draw.surface_free(surf);
  surf = rt::no_surface;
}

// --- The held darkness ----------------------------------------------------------------------

void o_dark_light::on_create() {
  make_darkness();
  light_up = false;
  fog_dec = 0.08;
  fog_inc = 0.01;
  time_to_shine = 180;
}

void o_dark_light::on_timer(int n) {
  if (n == timer_light_up) light_up = true;
}

void o_dark_light::on_frame() {
  // The step is fixed, so a full dark clears in about 20 frames; `fog_dec` and `fog_inc` are not
  // read here.
  if (light_up && !at_most(fog_alpha, 0)) fog_alpha -= fade_step;
}

void o_dark_light::on_draw() { draw_darkness(DarkKind::held); }

// --- The cycling darkness -------------------------------------------------------------------

void o_dark_light_final::on_create() {
  make_darkness();
  fog_dec = 0.08;
  fog_inc = 0.0075;
  time_to_shine = first_spell;
  // Before the room settings: a changed `time_to_shine` counts from the second spell on.
  timer[timer_spell] = first_spell;
}

void o_dark_light_final::on_frame() {
  // One cycle: while the timer runs the dark rises to 1, once it has run out the dark falls, and
  // at 0 the timer is set again. With the values from creation the fall takes 13 frames and the
  // return roughly 140.
  if (timer[timer_spell] >= 0) {
    if (fog_alpha < 1) fog_alpha += fog_inc;
  } else if (!at_most(fog_alpha, 0)) {
    fog_alpha -= fog_dec;
  } else {
    timer[timer_spell] = time_to_shine;
  }
}

void o_dark_light_final::on_draw() {
  draw_darkness(DarkKind::cycling);
  // The blackout covers the lights too. It stays opaque from the end of the spell until the timer
  // is set again, which hides the fade of the fog.
  const double blackout = dark_blackout_alpha(timer[timer_spell], blackout_share * time_to_shine);
  if (blackout > 0) game().draw.rect(0, 0, game().room_width(), game().room_height(), rt::c_black, blackout);
}

namespace {

template <typename T>
rt::TypeBuilder<T> overlay_fields(rt::TypeBuilder<T> kind) {
  using Number = double T::*;
  // The fields belong to the base, so `&T::fog_alpha` is a pointer to a member of `DarkOverlay`;
  // the cast makes it one of `T`, the type being registered.
  return kind.field("fog_alpha", static_cast<Number>(&T::fog_alpha))
      .field("fog_dec", static_cast<Number>(&T::fog_dec))
      .field("fog_inc", static_cast<Number>(&T::fog_inc))
      .field("time_to_shine", static_cast<Number>(&T::time_to_shine));
}

}  // namespace

void register_dark_lights(Game& game) {
  overlay_fields(game.types.add<o_dark_light, rt::Instance>()).field("light_up", &o_dark_light::light_up);
  overlay_fields(game.types.add<o_dark_light_final, rt::Instance>());
}
