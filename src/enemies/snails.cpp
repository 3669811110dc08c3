/*
 * Runs a snail, plain or final, that crawls, hides and then rolls. While crawling it sends out
 * probes that are handed the hide state; the end of the hide animation starts the roll, and no
 * state here leads out of that. on_frame picks the fall values for air or water before the state
 * runs, because the roll reads them. The final kind adds its globs in the hook just ahead of the
 * state.
 */
#include "enemies/snails.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/walking.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

using Snail = o_enemy_mover;

constexpr double plain_hp = 8, final_hp = 12;
constexpr double plain_speed = 0.6, final_speed = 1.2;
constexpr double fall_cap = 8, fall_add = 0.2;
constexpr double water_fall_cap = 2, water_fall_add = 0.1;
constexpr double crawl_fall_add = 0.2;
constexpr double wall_look = 2;
constexpr double edge_ahead = 14, edge_drop = 4;
constexpr double roll_wall_gap = 3;
constexpr double roll_step = 1.5;  // twice a frame
constexpr int glob_every = 60;
constexpr int globs = 2;
constexpr double glob_direction = 100, glob_fan = 20;

// Lifts the snail while a solid covers the point just above its middle's foot, by at most
// the room's height so a snail buried in a solid cannot hold the frame.
void rise_out_of_floor(Snail& self) {
  const double limit = self.world().room_height();
  for (double lifted = 0; lifted < limit && floor_at(self.world(), self.x, self.y + self.sprite_height() * self.yscale / 2 - 1);
       ++lifted) {
    self.y -= 1;
  }
}

// A snail sunk into the floor overlaps it too, so it counts as standing and gets lifted out
// instead of falling further.
bool nothing_below(const Snail& self) { return !self.overlaps_at<o_solid>(0, 1); }

void snail_walk_state(Snail& self) {
  if (nothing_below(self)) {
    // The crawl has its own fixed step and cap; the water values from on_frame act on the roll
    // alone.
    self.grav = std::clamp(self.grav + crawl_fall_add, 0.0, fall_cap);
    self.y += self.grav;
  } else {
    rise_out_of_floor(self);
    self.grav = 0;
    // hsp keeps its sign and xscale carries the direction, so a flip is enough to turn, and the
    // step below already goes the new way.
    if (wall_ahead(self, wall_look, self.xscale) ||
        !floor_at(self.world(), self.x + edge_ahead * self.xscale, bbox_bottom(self) + edge_drop)) {
      self.xscale = -self.xscale;
    }
    self.x += self.hsp * self.xscale;
  }
  if (probe_due(self.tracker_count)) launch_probe(self, self.xscale, Snail::hide);
}

void snail_hide_state(Snail& self) {
  self.sprite = self.hide_look;
  if (animation_ends(self)) {
    self.state = Snail::roll;
    self.sprite = self.roll_look;
  }
}

void snail_roll_state(Snail& self) {
  if (nothing_below(self)) {
    // The clamp also brakes: a snail falling at 8 that enters water is cut to 2 at once.
    self.grav = std::clamp(self.grav + self.grav_add, 0.0, self.max_grav);
    self.y += self.grav;
  } else {
    self.grav = 0;
  }
  rise_out_of_floor(self);
  // Only walls turn a rolling snail. It has no ledge test, so it rolls off edges and keeps moving
  // sideways as it falls.
  if (floor_at(self.world(), self.x + self.sprite_width() * self.xscale / 2 + roll_wall_gap * self.xscale, self.y)) {
    self.xscale = -self.xscale;
    tall_squash(self);
  }
  // A plain snail covers 0.6 * 1.5 * 2 = 1.8 px a frame, a final one 3.6, at a scale of 1.
  for (int i = 0; i < 2; ++i) self.x += roll_step * self.hsp * self.xscale;
}

}  // namespace

void Snail::start_as(std::string_view look, double start_hp, double crawl_speed) {
  sprite = world().sprites.find(look);
  // Compares the exact type, so a derived kind gets the final look.
  hide_look = world().sprites.find(type() == world().types.id_of<o_enemy_mover>() ? "s_enemy_snail_hide"
                                                                                : "s_enemy_snail_hide_final");
  roll_look = world().sprites.find("s_enemy_snail_roll");
  max_hp = hp = start_hp;
  hsp = crawl_speed;
  max_grav = fall_cap;
  grav_add = fall_add;
  grav = tracker_count = count = 0;
  state_array = {"snail_walk_state", "snail_hide_state", "snail_roll_state"};
  state = walk;
}

void Snail::on_kind_create() {
  start_as("s_enemy_mover", plain_hp, plain_speed);
  light = purple_glow(*this);
}

void Snail::on_frame() {
  destroy_if_dead();
  const bool in_water = overlaps_at<o_water>(0, 0);
  max_grav = in_water ? water_fall_cap : fall_cap;
  grav_add = in_water ? water_fall_add : fall_add;
  before_state();
  ease_squash();
  run_state();
  after_state();
}

void Snail::after_state() { glow_and_flames(*this, light, count); }

void Snail::on_destroy() {
  o_enemy_parent::on_destroy();
  put_out(*this, light);
}

void o_enemy_mover_final::on_kind_create() { start_as("s_enemy_mover_final", final_hp, final_speed); }

void o_enemy_mover_final::before_state() {
  if (state != roll) return;
  count += 1;
  // count rises before this test, so the first globs come on the 60th rolling frame, not the
  // first.
  if (static_cast<int>(count) % glob_every != 0) return;
  lob_globs(*this, globs, glob_direction, glob_fan);
}

// Skips Snail::on_destroy, which puts out a light that this kind's on_kind_create does not make.
void o_enemy_mover_final::on_destroy() { o_enemy_parent::on_destroy(); }

void register_snails(Game& game) {
  game.types.add<o_enemy_mover, o_enemy_parent>()
      .field("hsp", &Snail::hsp)
      .field("max_grav", &Snail::max_grav)
      .field("grav_add", &Snail::grav_add)
      .field("grav", &Snail::grav)
      .field("tracker_count", &Snail::tracker_count)
      .field("count", &Snail::count);
  game.types.add<o_enemy_mover_final, o_enemy_mover>();
  // The names are those start_as puts in state_array, which both kinds share.
  game.scripts.add("snail_walk_state", snail_walk_state);
  game.scripts.add("snail_hide_state", snail_hide_state);
  game.scripts.add("snail_roll_state", snail_roll_state);
}
