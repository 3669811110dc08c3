/*
 * Throws up the pieces of broken things and clears them away again. A piece gets its random motion
 * in on_create; on_frame then turns it and fades it once ground lies beneath, while a life timer
 * and the room's edge end pieces that never settle. o_dirt_part shares none of this: a collision
 * or leaving the room ends it, and on_destroy leaves the puff.
 */
#include "world/debris.hpp"

#include <algorithm>

#include "world/destructible_blocks.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"

void o_destroy_parts_parent::on_create() {
  rt::Random& random = game().random;
  if (!default_sprite_.empty()) sprite = game().sprites.find(default_sprite_);
  set_motion(random.range(-1, 1), random.range(-2, -4));
  angle_amount = random.range(-max_turn, max_turn);
  gravity = fall_gravity;
  timer[life_timer] = life_frames;
}

void o_destroy_parts_parent::on_frame() {
  angle += angle_amount;
  // The probe is a single point, one pixel below half the sprite's height, so it meets the ground
  // only if the sprite's origin sits at its middle.
  if (!game().any_at<o_solid>(rt::Point{x, y + sprite_height() / 2.0 + 1})) return;
  // Resting: the turn dies down, the speeds stop (gravity still presses it into the ground).
  angle_amount += angle_amount > 0 ? -turn_damping : turn_damping;
  angle_amount = std::clamp(angle_amount, -max_turn, max_turn);
  // At 0.0075 a frame an alpha of 1 lasts about 133 resting frames; at grass's 0.025 it lasts 40.
  alpha -= resting_fade_;
  set_motion(0, 0);
  if (faded_out(alpha)) destroy();
}

void o_destroy_parts_parent::on_timer(int n) {
  if (n == life_timer) destroy();
}

void o_destroy_parts_parent::on_end_frame() {
  if (outside_room(*this)) destroy();
}

void o_grass_destroy::on_create() {
  o_destroy_parts_parent::on_create();
  // The max keeps the range at 0 to 0 for a sprite without frames.
  frame = game().random.int_range(0, std::max(sprite_frames(), 1) - 1);
}

void o_dirt_part::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_dirt_part");
  frame = random.int_range(0, std::max(sprite_frames(), 1) - 1);
  gravity = chunk_gravity;
  set_direction(random.range(45, 135));
  set_speed(random.range(1, 2));
}

void o_dirt_part::on_solid(o_solid& solid) {
  if (solid.is_a<o_dirt>() || solid.is_a<o_dirt_big>()) return;
  destroy();
}

void o_dirt_part::on_end_frame() {
  if (outside_room(*this)) destroy();
}

void o_dirt_part::on_destroy() { game().create<o_puff_effect>(x, y, layer()); }

void register_debris(Game& game) {
  game.types.add<o_destroy_parts_parent, rt::Instance>().field("angle_amount", &o_destroy_parts_parent::angle_amount);
  game.types.add<o_grass_destroy, o_destroy_parts_parent>();
  game.types.add<o_feather, o_destroy_parts_parent>();
  game.types.add<o_dirt_part, rt::Instance>().on_collision<o_solid>(&o_dirt_part::on_solid);
}
