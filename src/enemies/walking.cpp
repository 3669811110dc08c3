/*
 * Works out where an enemy stands to the player, walls and ground, and carries out moves that
 * several kinds share, such as turning, probing, throwing globs and glowing. The functions are
 * free and keep no state: counters, light ids and scales belong to the enemy, which passes them in
 * on each call. The tests build on each other, from box gap to alert and from a single floor point
 * to the decision to turn. Player tests look the player up anew each time, so they hold no pointer
 * between frames.
 */
#include "enemies/walking.hpp"

#include <algorithm>
#include <cmath>

#include "enemies/enemy_bullets.hpp"
#include "world/fire_effects.hpp"
#include "world/sparks_lights.hpp"
#include "enemies/spawn_trigger.hpp"
#include "player/player.hpp"
#include "world/terrain.hpp"

namespace {

constexpr int probe_every = 10;
constexpr int fan_globs = 6;
// The fans mirror each other about 90 degrees: right runs 82, 78 … 62 and left 98, 102 … 118, so
// each pair adds up to 180.
constexpr double fan_right = 82, fan_left = 98, fan_step = 4;
constexpr double glob_gravity_low = 0.1, glob_gravity_high = 0.2;
constexpr double lob_rise = 6, lob_spread = 6;
constexpr double lob_gravity_low = 0.15, lob_gravity_high = 0.23;
constexpr int glow_col = 8388736;  // purple
constexpr double glow_intensity = 0.3, glow_margin = 2;
constexpr int flame_every = 5;
constexpr double flame_speed_low = 1, flame_speed_high = 2.5;

// The gap to the player's box, or false without a player.
bool gap_to_player(const GameObject& enemy, double& gap) {
  const o_player* player = enemy.game().first<o_player>();
  if (!player) return false;
  gap = box_gap(enemy.box(), player->box());
  return true;
}

}  // namespace

double box_gap(const rt::Box& a, const rt::Box& b) {
  // On each axis at most one difference is positive, and 0 stands for overlap on that axis. Boxes
  // 30 px apart across and 40 px apart down give a gap of 50.
  const double dx = std::max({0.0, b.left - a.right, a.left - b.right});
  const double dy = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
  return std::hypot(dx, dy);
}

bool player_within(const GameObject& enemy, double d) {
  double gap = 0;
  return gap_to_player(enemy, gap) && gap < d;
}

// Not the same as !player_within: with no player both tests are false, while the negation would be
// true.
bool player_farther(const GameObject& enemy, double d) {
  double gap = 0;
  return gap_to_player(enemy, gap) && gap >= d;
}

bool alerted(const o_enemy_parent& enemy, double d) {
  // Damage counts only while hp is below max_hp, whereas seen_player holds at any distance until
  // it is cleared.
  return player_within(enemy, d) || enemy.hp < enemy.max_hp || enemy.seen_player;
}

double bbox_bottom(const rt::Instance& in) { return in.box().bottom - 1; }
double bbox_left(const rt::Instance& in) { return in.box().left; }
double bbox_right(const rt::Instance& in) { return in.box().right - 1; }

bool wall_ahead(const rt::Instance& in, double d, double side) { return in.overlaps_at<o_solid>(d * side, 0); }

bool floor_at(const rt::World& world, double px, double py) { return world.any_covers<o_solid>(rt::Point{px, py}); }

bool floor_ahead(const rt::Instance& in, double d, double side) {
  // The box's bottom is exclusive, so bbox_bottom + 1 is the first row below the feet. The
  // distance runs from the origin x, not from the box's edge.
  return floor_at(in.world(), in.x + d * side, bbox_bottom(in) + 1);
}

bool blocked_ahead(const rt::Instance& in, double wall_d, double edge_d, double side) {
  return wall_ahead(in, wall_d, side) || !floor_ahead(in, edge_d, side);
}

void turn_at_wall_or_edge(rt::Instance& in, double d, double& move_spd) {
  // The scale serves as the side, so its size stretches the reach: at xscale 1.5 a d of 10 looks
  // 15 px ahead.
  if (!blocked_ahead(in, d, d, in.xscale)) return;
  in.xscale = -in.xscale;
  move_spd = -move_spd;
}

// With 8 frames at a speed of 0.25 this holds from 7.75, the last step before the index would run
// out.
bool animation_ends(const rt::Instance& in) { return in.frame >= in.sprite_frames() - in.frame_speed; }

void tall_squash(o_enemy_parent& enemy) {
  enemy.scale_x = enemy.scale_min;
  enemy.scale_y = enemy.scale_max;
}

void flat_squash(o_enemy_parent& enemy) {
  enemy.scale_x = enemy.scale_max;
  enemy.scale_y = enemy.scale_min;
}

bool probe_due(double& tracking_counter) {
  tracking_counter += 1;
  // The counter has to hold whole numbers: from 0 the tenth call is due, but a count with a
  // fraction never meets a multiple of ten.
  if (std::fmod(tracking_counter, probe_every) != 0) return false;
  tracking_counter = 0;
  return true;
}

void launch_probe(o_enemy_parent& enemy, double facing, int desired_state) {
  launch_sight_probe(enemy, facing == 1 ? 0 : 180).desired_state = desired_state;
}

double side_toward(double from_x, double to_x, double last_side) {
  if (to_x > from_x) return 1;
  if (to_x < from_x) return -1;
  return last_side;
}

bool push_up_out_of_solid(rt::Instance& in, int limit) {
  for (int lifted = 0; lifted < limit && in.overlaps_at<o_solid>(0, 0); ++lifted) in.y -= 1;
  // Tested again because the loop may have stopped at the limit; the lift stays even when the
  // result is false.
  return !in.overlaps_at<o_solid>(0, 0);
}

void throw_glob_fan(GameObject& thrower, double side, const std::function<rt::Point()>& at) {
  Game& game = thrower.game();
  for (int i = 0; i < fan_globs; ++i) {
    // Asked once per glob, so a callback that picks random points spreads the fan's origins.
    const rt::Point p = at();
    auto& glob = game.create<o_enemy_knight_bullet>(p.x, p.y, "Bullets");
    glob.set_direction(side == 1 ? fan_right - fan_step * i : fan_left + fan_step * i);
    glob.gravity = game.random.range(glob_gravity_low, glob_gravity_high);
  }
}

void lob_globs(GameObject& thrower, int count, double first, double step) {
  Game& game = thrower.game();
  for (int i = 0; i < count; ++i) {
    auto& glob = game.create<o_enemy_knight_bullet>(thrower.x, thrower.y - lob_rise, "Bullets");
    glob.set_direction(first - step * i + game.random.range(-lob_spread, lob_spread));
    glob.gravity = game.random.range(lob_gravity_low, lob_gravity_high);
  }
}

rt::InstanceId purple_glow(GameObject& self) {
  // The scale is negative for an enemy facing left, hence the absolute value: 32 px at xscale -1
  // gives 34.
  return light_on(self, -1, glow_col, glow_intensity, false, std::abs(self.sprite_width() * self.xscale) + glow_margin);
}

void glow_and_flames(GameObject& self, rt::InstanceId light, double& count) {
  Game& game = self.game();
  // Looked up by id on each call, so a light that is already gone is skipped while the flames go
  // on.
  if (rt::Instance* lamp = game.find(light)) {
    lamp->x = self.x;
    lamp->y = self.y;
  }
  count += 1;
  if (count < flame_every) return;
  count = 0;
  auto& flame = game.create<o_surgeon_fire>(self.x, self.y, "Objects");
  flame.dir = game.random.range(0, 360);
  flame.spd = game.random.range(flame_speed_low, flame_speed_high);
}

void put_out(GameObject& self, rt::InstanceId& light) {
  if (rt::Instance* lamp = self.game().find(light)) lamp->destroy();
  // Clearing the caller's id keeps it from naming a destroyed light.
  light = rt::noone;
}

void play_pitched(const GameObject& who, std::string_view sound, int priority, double pitch_low, double pitch_high) {
  Game& game = who.game();
  game.audio.play(sound, priority, false, 1, game.random.range(pitch_low, pitch_high));
}
