/*
 * Draws short-lived effects that run themselves down a step each frame and destroy themselves once
 * their alpha or scale is used up. The starting scale, speed or step is rolled in on_create where
 * it varies; on_frame then does the countdown and tests it with faded_out. Creators that want
 * other values set them on the new instance after creation, as leave_after_image does.
 */
#include "world/small_effects.hpp"

#include <algorithm>
#include <cmath>

#include "player/player.hpp"

bool outside_room(const rt::Instance& in) {
  const rt::World& world = in.world();
  // A point at 0 is still inside and one at room_width is outside. A box that only touches an edge
  // from beyond, such as one with right at 0, counts as outside.
  if (!in.has_box()) return in.x < 0 || in.y < 0 || in.x >= world.room_width() || in.y >= world.room_height();
  const rt::Box b = in.box();
  return b.right <= 0 || b.bottom <= 0 || b.left >= world.room_width() || b.top >= world.room_height();
}

void o_destroy_effect_parent::on_create() {
  if (!default_sprite_.empty()) sprite = game().sprites.find(default_sprite_);
  animation_done = false;
}

void o_destroy_effect_parent::on_frame() {
  if (sprite == rt::no_sprite) animation_done = true;  // nothing to play: only the fade is left
  if (!animation_done) return;
  xscale += grow;
  yscale += grow;
  alpha -= fade;
  if (faded_out(alpha)) destroy();
}

void o_destroy_effect_parent::on_animation_end() {
  const rt::Sprite* s = game().sprites.get(sprite);
  animation_done = true;
  // One advance short of the end: 6 frames stepping by 0.5 give 5.5, still in the last picture. It
  // reads frame_speed, so it must come before that is zeroed.
  if (s) frame = s->frames - frame_speed * s->speed;
  frame_speed = 0;
}

void o_dust_effect::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_dust_effect");
  xscale = yscale = random.range(0.5, 1.5);
  rand = random.range(0.04, 0.1);
}

void o_dust_effect::on_frame() {
  xscale -= rand;
  yscale -= rand;
  // Both scales start equal and shrink equally, so testing one is enough. A puff lasts from 5
  // frames (0.5 at 0.1) to 38 (1.5 at 0.04).
  if (faded_out(xscale)) destroy();
}

void o_smoke_effect::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_smoke_effect");
  xscale = yscale = random.range(0.25, 1);
  set_direction(90);
  set_speed(random.range(0.5, 1.5));
  alpha_dec = random.range(0.04, 0.08);
  hsp = 0;
}

void o_smoke_effect::on_frame() {
  alpha -= alpha_dec;
  if (faded_out(alpha)) {
    destroy();
    return;
  }
  const o_player* player = game().first<o_player>();
  if (!player) return;
  // Moves by the drift left from earlier frames, before the overlap below renews it. A drift of 3
  // dies out 12 frames after the player leaves the smoke.
  x -= hsp * (player->facing < 0 ? -1 : 1);
  if (overlaps_at<o_player>(0, 0)) {
    hsp = std::abs(player->hsp);
  } else if (hsp > 0) {
    hsp = std::max(0.0, hsp - drift_slowdown);
  }
}

void o_goo::on_create() {
  rt::Random& random = game().random;
  sprite = game().sprites.find("s_goo");
  xscale = random.range(1, 1.7);
  frame = random.int_range(0, 1);
}

void o_goo::on_frame() {
  xscale -= shrink;
  // Creation rolls only xscale; this copy makes the splat even from its first frame on.
  yscale = xscale;
  if (faded_out(xscale)) destroy();
}

void o_player_shade_effect::on_create() {
  alpha = start_alpha;
  col = rt::c_white;
  sc_change = 0;
}

void o_player_shade_effect::on_frame() {
  // From 0.7 at 0.025 a frame the image lasts 28 frames.
  alpha -= fade;
  if (faded_out(alpha)) {
    destroy();
    return;
  }
  if (sc_change != 0) {
    xscale += sc_change;
    yscale += sc_change;
  }
}

void o_player_shade_effect::on_draw() {
  if (sprite == rt::no_sprite) return;
  game().draw.sprite(sprite, frame, x, y, xscale, yscale, angle, col, alpha);
}

o_player_shade_effect& leave_after_image(const rt::Instance& owner) { return leave_after_image(owner, owner.layer()); }

o_player_shade_effect& leave_after_image(const rt::Instance& owner, std::string_view layer) {
  auto& shade = owner.world().create<o_player_shade_effect>(owner.x, owner.y, layer);
  shade.sprite = owner.sprite;
  shade.frame = owner.frame;
  // Holds the copied frame, so the image does not go on animating.
  shade.frame_speed = 0;
  shade.xscale = owner.xscale;
  shade.yscale = owner.yscale;
  shade.angle = owner.angle;
  return shade;
}

void register_small_effects(Game& game) {
  game.types.add<o_destroy_effect_parent, rt::Instance>().field("destroy", &o_destroy_effect_parent::animation_done);
  game.types.add<o_puff_effect, o_destroy_effect_parent>();
  game.types.add<o_gear_collected, o_destroy_effect_parent>();
  game.types.add<o_player_dash_effect, o_destroy_effect_parent>();
  game.types.add<o_dust_effect, rt::Instance>().field("rand", &o_dust_effect::rand);
  game.types.add<o_smoke_effect, rt::Instance>()
      .field("alpha_dec", &o_smoke_effect::alpha_dec)
      .field("hsp", &o_smoke_effect::hsp);
  game.types.add<o_goo, rt::Instance>();
  game.types.add<o_player_shade_effect, rt::Instance>()
      .field("sc_change", &o_player_shade_effect::sc_change)
      .field("col", &o_player_shade_effect::col);
}
