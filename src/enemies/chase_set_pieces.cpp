/*
 * Each prop checks the room for itself every frame and keeps little state of its own. The bananas
 * link the hatch to the giant: they read the hatch's frame, fall, and once gone shut it and create
 * the entrance giant. The anvil and the rope depend on the chasing giant being present, while the
 * head depends only on how near the player is. The bird needs nothing but its two turning points.
 */
#include "enemies/chase_set_pieces.hpp"

#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/chase_giant.hpp"
#include "player/player.hpp"
#include "world/terrain.hpp"

namespace {

constexpr int hatch_open = 1, hatch_shut = 0;

}  // namespace

void o_bananas_tollam_barro_door::on_create() {
  sprite = game().sprites.find("s_bananas_tollam_barro_door");
  // The picture must not animate, because its frame number is the hatch's state and the bananas
  // read it.
  frame_speed = 0;
}

void o_bananas_tollam_barro::on_create() {
  sprite = game().sprites.find("s_bananas_tollam_barro");
  dropped = false;
}

void o_bananas_tollam_barro::on_frame() {
  // The hatch is kept by id and looked up each frame. If the id finds nothing, the first hatch in
  // the room is taken instead.
  auto* hatch = game().find_as<o_bananas_tollam_barro_door>(hatch_);
  if (!hatch) {
    hatch = game().first<o_bananas_tollam_barro_door>();
    if (hatch) hatch_ = hatch->id();
  }
  // The dropped flag keeps an open hatch from restarting the countdown every frame, which would
  // put off the fall for good.
  if (hatch && static_cast<int>(hatch->frame) == hatch_open && !dropped) {
    dropped = true;
    timer[timer_fall] = fall_after;
  }
  // A timer reading of -1 means it is not running, so this starts it only once. With a room 480 px
  // high and a sprite of 32, y must pass 608.
  if (y > world().room_height() + below_heights * sprite_height() && timer[timer_gone] == -1) {
    timer[timer_gone] = gone_after;
  }
}

void o_bananas_tollam_barro::on_timer(int n) {
  if (n == timer_fall) {
    gravity = fall_gravity;
    game().audio.play("a_bananas_fall", sound_priority);
  } else if (n == timer_gone) {
    destroy();
    game().audio.play("a_enemy_death_md", sound_priority);
    if (auto* hatch = game().find_as<o_bananas_tollam_barro_door>(hatch_)) hatch->frame = hatch_shut;
    game().create<o_enemy_barro_cutscene>(giant_x, giant_y, "Enemies");
  }
}

void o_tollam_barro_anvil::on_create() {
  sprite = game().sprites.find("s_tollam_barro_anvil_hang");
  released_sprite_ = game().sprites.find("s_tollam_barro_anvil");
  // The check waits one frame, so a giant created after the anvil in the same room start still
  // counts.
  timer[timer_check] = 1;
}

// Only a room that has a chasing giant by then keeps its anvil.
void o_tollam_barro_anvil::on_timer(int n) {
  if (n == timer_check && !game().exists<o_enemy_barro>()) destroy();
}

void o_tollam_barro_anvil::on_frame() {
  // The picture doubles as the state: released() compares it, and nothing here sets the hanging
  // one again. The giant may walk on and the anvil still falls.
  if (world().any_at<o_enemy_barro>(rt::Segment{x, y, x, y + reach}, this)) sprite = released_sprite_;
  if (!released()) return;
  // Looks one pixel under its box. Gravity is chosen anew each frame, so an anvil at rest falls
  // again if its floor is removed.
  if (has_box() && world().any_covers<o_solid>(rt::Point{x, box().bottom + 1}, this)) {
    gravity = 0;
    set_vspeed(0);
  } else {
    gravity = fall_gravity;
  }
}

void o_tollam_barro_bird::on_create() {
  sprite = game().sprites.find("s_tollam_barro_bird");
  target_x = x;
  target_x2 = x;
  set_hspeed(fly_speed);
}

// Between the points hspeed alone carries it. Beyond one, the direct step of 2 px is added to
// bring it back: with target_x at 300, a bird at 301 is put at 299 and heads left.
void o_tollam_barro_bird::on_frame() {
  if (x > target_x) {
    x -= fly_speed;
    set_hspeed(-fly_speed);
    xscale = -1;
  } else if (x < target_x2) {
    x += fly_speed;
    set_hspeed(fly_speed);
    xscale = 1;
  }
}

void o_tollam_barro_head::on_create() {
  front_ = game().sprites.find("s_tollam_barro_head");
  side_ = game().sprites.find("s_tollam_barro_head_side");
  sprite = front_;
  // Its own height is the starting target, so it does not rise until target_y is given another
  // value.
  target_y = y;
  dis = 250;
  seen = false;
}

void o_tollam_barro_head::on_frame() {
  const o_player* player = game().first<o_player>();
  if (player && has_box() && player->has_box() && box_distance(box(), player->box()) < dis) {
    // Exactly 100 px to either side it keeps the picture it had.
    if (player->x < x - side_beyond) {
      sprite = side_;
      xscale = -1;
    } else if (player->x > x + side_beyond) {
      sprite = side_;
      xscale = 1;
    } else if (player->x != x - side_beyond && player->x != x + side_beyond) {
      sprite = front_;
      xscale = player->x < x ? -1 : 1;
    }
    if (!seen) {
      seen = true;
      screenshake(*this, shake_strength, shake_seconds);
    }
    // Covers 3 percent of the remaining way each frame, so it slows as it nears: with 100 px to go
    // it moves 3, then 2.91.
    y += (target_y - y) * rise_rate;
  } else {
    // Cleared when the player leaves, so each new approach shakes the screen again.
    seen = false;
    y += (ystart - y) * rise_rate;
  }
}

void o_sir_fenwhistle_rope::on_create() { sprite = game().sprites.find("s_sir_fenwhistle_rope"); }

// There is no waiting frame as the anvil has, so the chasing giant must exist before the rope's
// first frame.
void o_sir_fenwhistle_rope::on_frame() {
  if (!game().exists<o_enemy_barro>()) destroy();
}

void register_chase_set_pieces(Game& game) {
  game.types.add<o_bananas_tollam_barro_door, rt::Instance>();
  game.types.add<o_bananas_tollam_barro, rt::Instance>().field("dropped", &o_bananas_tollam_barro::dropped);
  game.types.add<o_tollam_barro_anvil, rt::Instance>();
  game.types.add<o_tollam_barro_bird, rt::Instance>()
      .field("target_x", &o_tollam_barro_bird::target_x)
      .field("target_x2", &o_tollam_barro_bird::target_x2);
  game.types.add<o_tollam_barro_head, rt::Instance>()
      .field("target_y", &o_tollam_barro_head::target_y)
      .field("dis", &o_tollam_barro_head::dis)
      .field("seen", &o_tollam_barro_head::seen);
  game.types.add<o_sir_fenwhistle_rope, rt::Instance>();
}
