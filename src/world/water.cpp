/*
 * Fills water with fish and bubbles, draws it with an optional surface strip, and moves the kind
 * that rises and sinks. Moving water shares the bubble rounds and the drawing of still water but
 * sets itself up separately, with its own timer numbers. A bubble rises until something ends its
 * life; from then on its popping flag stays set and the frame step fades it until it is destroyed.
 * The fish's bubble follows the same flag without rising by itself or making a sound.
 */
#include "world/water.hpp"

#include <algorithm>
#include <cmath>

#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "world/shootable_props.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"

namespace {

// A random point of the box, `inset` in from its edges (its middle when it is too small).
rt::Point point_inside(rt::Random& random, const rt::Box& box, double inset) {
  // Capping at the middle keeps the range from turning over. With an inset of 8, a box from 0 to
  // 10 gives left 5 and right 5, so the point falls in the middle.
  const double left = std::min(box.left + inset, (box.left + box.right) / 2);
  const double top = std::min(box.top + inset, (box.top + box.bottom) / 2);
  const double right = std::max(box.right - inset, left), bottom = std::max(box.bottom - inset, top);
  return rt::Point{random.range(left, right), random.range(top, bottom)};
}

int whole_tiles(double scale) { return static_cast<int>(std::floor(scale)); }

}  // namespace

// --- Still water ----------------------------------------------------------------------------

void o_water::on_create() {
  Game& g = game();
  sprite = g.sprites.find("s_water");
  alpha = see_through;
  draw_waves = false;
  index = 0;
  index_spd = 0.2;
  // 1.
  const int fish = static_cast<int>(std::floor((whole_tiles(xscale) + whole_tiles(yscale)) * fish_per_tile));
  const rt::Box body = box();
  // A pool 10 tiles by 4 gets floor(14 * 0.7) = 9 fish; one whole tile in the sum gives none.
  for (int i = 0; i < fish; ++i) {
    const rt::Point at = point_inside(g.random, body, inset);
    g.create<o_fish_decoration>(at.x, at.y, "Decoration");
  }
  timer[timer_bubbles] = 1;
}

void o_water::make_bubbles(int timer_n) {
  Game& g = game();
  // Whole-number division: 10 tiles by 4 make 7 bubbles a round, and a sum of 1 makes none.
  const int count = (whole_tiles(xscale) + whole_tiles(yscale)) / 2;
  const rt::Box body = box();
  for (int i = 0; i < count; ++i) {
    const rt::Point at = point_inside(g.random, body, inset);
    g.create<o_bubble_water>(at.x, at.y, "Effects");
  }
  // Rearms the timer the caller named, since still and moving water keep their bubbles on
  // different timers. Without this there would be a single round.
  timer[static_cast<std::size_t>(timer_n)] = g.random.range(bubbles_low, bubbles_high);
}

void o_water::on_timer(int n) {
  // 2.
  if (n == timer_bubbles) make_bubbles(timer_bubbles);
}

void o_water::draw_water(bool waves) {
  rt::DrawList& draw = game().draw;
  draw.sprite(sprite, frame, x, y, xscale, yscale, angle, tint, alpha);
  if (!waves) return;
  // 3. The strip stands on the water's top, copy after copy across its width.
  const rt::SpriteId strip = game().sprites.find("s_water_top");
  const rt::Sprite* s = game().sprites.get(strip);
  // A strip without width would never move the loop below forward.
  if (!s || s->width <= 0) return;
  const rt::Box body = box();
  const double width = body.right - body.left;
  // The last copy is not cut: a 32 px strip over 100 px of water is drawn at 0, 32, 64 and 96 and
  // hangs 28 px over the end.
  for (double along = 0; along < width; along += s->width) {
    draw.sprite(strip, std::floor(index), body.left + along + s->origin_x, body.top - s->height + s->origin_y, 1, 1,
                0, rt::c_white, 1);
  }
  // The strip advances here, in the drawing, so it stands still while waves are off. At 0.2 a draw
  // each picture lasts five draws.
  index += index_spd;
  if (!(index < s->frames)) index = 0;
}

void o_water::on_draw() { draw_water(draw_waves); }

// --- Moving water ---------------------------------------------------------------------------

void o_water_moving::on_create() {
  // No fish: the still water's creation is not run.
  Game& g = game();
  sprite = g.sprites.find("s_water");
  alpha = see_through;
  index = 0;
  index_spd = 0.2;
  target_height_innit = 128;
  target_height = 128;
  spd_innit = 1;
  spd = 0;
  change_time = 3 * 60;
  moving = false;
  timer[timer_start] = 1;
  timer[timer_water_bubbles] = 2;
}

// Built from the starting y, so it stays the same while the block travels. With a 16 px tile, a
// block placed at 200 with yscale 4 gives 264.
double o_water_moving::placed_bottom() const { return ystart + sprite_height() * yscale; }

void o_water_moving::on_timer(int n) {
  if (n == timer_start) {
    // 3. By now the room's settings have given their rest.
    timer[timer_rest] = change_time;
  } else if (n == timer_rest) {
    // 2. A departure.
    spd = spd_innit;
    // The exact comparison works because the target was assigned from this same expression;
    // changing yscale on the way would break it. The sign of spd_innit must match the target
    // chosen here. With the default values, the first departure picks the placed bottom, where the
    // block already is, with speed 1; the second picks 128 with speed -1 and the block rises.
    target_height = target_height == placed_bottom() ? target_height_innit : placed_bottom();
    spd_innit = -spd_innit;
  } else if (n == timer_water_bubbles) {
    // 4.
    make_bubbles(timer_water_bubbles);
  }
}

void o_water_moving::on_frame() {
  // 1.
  const rt::Box target{x, target_height, x, target_height};
  // The target is a single point level with the block's left edge, so the distance is vertical:
  // from the top when rising, from the bottom when sinking. Rising to 128, a top at 130 is 2 away
  // and moves to 129, which counts as arrived.
  if (box_distance(box(), target) > arrival) {
    moving = true;
    y += spd;
  } else if (timer_idle(timer_rest)) {
    // Reached only when no rest is running; rearming it on each resting frame would keep it from
    // ever running out.
    moving = false;
    timer[timer_rest] = change_time;
  }
}

void o_water_moving::on_draw() { draw_water(true); }

// --- Bubbles --------------------------------------------------------------------------------

void o_bubble_water::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_bubble_water");
  spd = random.range(spd_low, spd_high);
  blow_in_water = true;
  popping = false;
  timer[timer_life] = random.range(life_low, life_high);
  xscale = yscale = random.range(scale_low, scale_high);
  // 1. Born in a wall, it is never seen.
  if (overlaps_at<o_solid>(0, 0)) destroy();
}

// Stopping the life timer keeps on_timer from running later, so a bubble ended by a wall, the
// surface or the player pops without a sound.
void o_bubble_water::end_life() {
  popping = true;
  timer[timer_life] = -1;
}

void o_bubble_water::on_timer(int n) {
  if (n != timer_life) return;
  // 3. Only a bubble whose life ran out by itself is heard, and only in view.
  const rt::View& view = game().view;
  if (x >= view.x && x <= view.x + view.width && y >= view.y && y <= view.y + view.height) {
    play_pitched(game(), game().random.choose({"a_bubble_pop0", "a_bubble_pop1", "a_bubble_pop2"}), pop_priority,
                 pop_pitch_low, pop_pitch_high);
  }
  popping = true;
}

void o_bubble_water::on_frame() {
  // 2.
  if (!popping) {
    // Looks one step ahead of the bubble's top, so it pops before leaving the water. With the
    // surface at 100, a top at 100.5 and a speed of 1, the point tested is 99.5, already outside.
    const rt::Point above{x, box().top - spd};
    // With blow_in_water off, neither walls nor the surface stop the bubble; only its timer or the
    // player does.
    if ((!overlaps_at<o_solid>(0, 0) && game().any_at<o_water>(above)) || !blow_in_water) {
      y -= spd;
    } else {
      end_life();
    }
  }
  // 4.
  if (!popping) return;
  xscale += pop_grow;
  yscale += pop_grow;
  // From full strength the pop fades in about five frames while the bubble grows by about 0.5.
  alpha -= pop_fade;
  if (faded_out(alpha)) destroy();
}

void o_bubble_water::on_player(o_player& /*player*/) {
  if (!popping) end_life();
}

void o_bubble_water_fish::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_bubble_water_fish");
  timer[timer_life] = random.range(life_low, life_high);
  xscale = yscale = random.range(scale_low, scale_high);
}

void o_bubble_water_fish::on_timer(int n) {
  if (n == timer_life) popping = true;
}

void o_bubble_water_fish::on_frame() {
  if (!popping) return;
  alpha -= fade;
  if (faded_out(alpha)) destroy();
}

void register_water(Game& game) {
  game.types.add<o_water, rt::Instance>()
      .field("draw_waves", &o_water::draw_waves)
      .field("index", &o_water::index)
      .field("index_spd", &o_water::index_spd);
  game.types.add<o_water_moving, o_water>()
      .field("target_height_innit", &o_water_moving::target_height_innit)
      .field("target_height", &o_water_moving::target_height)
      .field("spd_innit", &o_water_moving::spd_innit)
      .field("spd", &o_water_moving::spd)
      .field("change_time", &o_water_moving::change_time)
      .field("moving", &o_water_moving::moving);
  game.types.add<o_bubble_water, rt::Instance>()
      .field("spd", &o_bubble_water::spd)
      .field("blow_in_water", &o_bubble_water::blow_in_water)
      .field("popping", &o_bubble_water::popping)
      .on_collision(&o_bubble_water::on_player);
  game.types.add<o_bubble_water_fish, rt::Instance>().field("popping", &o_bubble_water_fish::popping);
}
