/*
 * Runs the brute as state scripts that share one frame counter, one speed and the facing in
 * xscale. Patrol leads to the wind-up on a sighting or enough damage, the wind-up to the charge,
 * the charge to the slam's slide, and the slide back to the wind-up, with a turn first when the
 * player is behind. The wind-up and the slide wait for an exact count, so whatever enters them
 * must leave tracking_counter at 0.
 */
#include "enemies/brute.hpp"

#include <cmath>

#include "core/screen_effects.hpp"
#include "enemies/walking.hpp"
#include "player/player.hpp"
#include "world/terrain.hpp"

namespace {

using Brute = o_enemy_brakmire_baby;

// Patrol.
constexpr double wall_look = 6;
// step_every is a multiple of this, which keeps the probes evenly spaced across the counter's
// reset: 10, 20 and on to 60, then 10 again.
constexpr double probe_every = 10;
constexpr double patrol_ground_ahead = 56;
constexpr double patrol_ground_drop = 3;
constexpr double step_every = 60;  // a footstep once a second
constexpr double step_shake_gap = 800;
constexpr double step_shake = 5, step_shake_seconds = 0.2;
constexpr double alert_damage = 6;

// Wind-up.
constexpr double give_up_gap = 500;
constexpr double wind_up_frames = 18;
constexpr double mouth_ahead = 36, mouth_spread = 10;

// Charge and slam.
constexpr double charge_frame_speed = 5;
constexpr double charge_speed = 8, charge_ease = 0.1;
constexpr double charge_ground_drop = 1;
constexpr int slam_priority = 3;
constexpr double slam_pitch_low = 0.8, slam_pitch_high = 1.2;
constexpr double slam_shake = 15, slam_shake_seconds = 0.4;
constexpr double slide_ease = 0.1;
// Easing towards 0 shrinks the speed but does not land on it, so the slide needs this cut-off.
constexpr double slide_stop = 0.1;
constexpr double stand_frames = 18;

// The brute's ground is anything of the o_solid_baby family, by precise mask.
bool ground_at(const Brute& self, double px, double py) {
  return self.world().any_covers<o_solid_baby>(rt::Point{px, py});
}

// The facing stays as it is until the animation ends; behemoth_turn_state then flips it and enters
// `then`.
void start_turn(Brute& self, int then) {
  self.state = Brute::turn;
  self.sprite = self.looks.turn;
  self.frame = 0;
  self.frame_speed = 1;
  self.next_state = then;
}

void behemoth_patrol_state(Brute& self) {
  self.sprite = self.looks.walk;
  const double side = self.xscale;
  if (wall_ahead(self, wall_look, side) ||
      !ground_at(self, self.x + patrol_ground_ahead * side, bbox_bottom(self) + patrol_ground_drop)) {
    start_turn(self, Brute::patrol);
  }
  self.tracking_counter += 1;
  if (std::fmod(self.tracking_counter, probe_every) == 0) launch_probe(self, side);
  if (std::fmod(self.tracking_counter, step_every) == 0) {
    self.tracking_counter = 0;
    if (player_within(self, step_shake_gap)) screenshake(self, step_shake, step_shake_seconds);
  }
  if (self.seen_player || self.damage >= alert_damage) {
    self.frame = 0;
    self.frame_speed = 1;
    self.state = Brute::prepare;
    self.tracking_counter = 0;
  }
  self.x += self.hsp * side;
}

void spit_globs(Brute& self) {
  rt::Random& random = self.game().random;
  flat_squash(self);
  throw_glob_fan(self, self.xscale, [&] {
    return rt::Point{self.x + mouth_ahead * self.xscale + random.range(-mouth_spread, mouth_spread),
                     self.y + random.range(-mouth_spread, mouth_spread)};
  });
}

void behemoth_prepare_state(Brute& self) {
  if (player_farther(self, give_up_gap)) {
    self.sprite = self.looks.walk;
    self.frame_speed = 1;
    self.state = Brute::patrol;
    return;
  }
  if (animation_ends(self)) self.frame_speed = 0;
  self.tracking_counter += 1;
  // Equality is enough because patrol and the slide both hand over a counter of 0; the charge
  // begins on the 18th frame.
  if (self.tracking_counter != wind_up_frames) return;
  if (self.game().random.int_range(0, 1) == 0) spit_globs(self);
  self.sprite = self.looks.walk;
  self.frame_speed = 1;
  // The sighting is used up, so a later patrol needs a new one, or enough damage, to wind up
  // again.
  self.seen_player = false;
  self.tracking_counter = 0;
  self.state = Brute::charge;
}

void behemoth_charge_state(Brute& self) {
  self.frame_speed = charge_frame_speed;
  // Each frame closes a tenth of the gap to 8: from 0.75 the speed goes to 1.475, then to 2.1275.
  self.hsp += (charge_speed - self.hsp) * charge_ease;
  const double side = self.xscale;
  const double front = self.x + self.sprite_width() * side / 2 + 1;
  if (wall_ahead(self, wall_look, side) || !ground_at(self, front, bbox_bottom(self) + charge_ground_drop)) {
    play_pitched(self, "a_hunter_fall", slam_priority, slam_pitch_low, slam_pitch_high);
    self.frame_speed = 0;
    screenshake(self, slam_shake, slam_shake_seconds);
    self.state = Brute::stugger;
    tall_squash(self);
  }
  self.x += self.hsp * side;
}

void behemoth_stugger_state(Brute& self) {
  self.frame = 1;
  self.hsp += (0 - self.hsp) * slide_ease;
  // Backwards, since xscale still points the way it charged. A slam at nearly full speed slides it
  // about 71 pixels over 42 frames.
  self.x -= self.hsp * self.xscale;
  if (self.hsp > slide_stop) return;
  self.hsp = 0;
  self.tracking_counter += 1;
  if (self.tracking_counter != stand_frames) return;
  self.tracking_counter = 0;
  // Back to walking speed: the next charge eases up from it, and a patrol after a given-up wind-up
  // would stand still at 0.
  self.hsp = self.hsp_init;
  self.state = Brute::prepare;
  // Has to follow the line that sets the state: start_turn overwrites it with turn and keeps
  // prepare for afterwards.
  check_for_turn(self);
}

void behemoth_turn_state(Brute& self) {
  if (!animation_ends(self)) return;
  self.xscale = -self.xscale;
  self.frame = 0;
  self.state = self.next_state;
  self.sprite = self.looks.walk;
}

}  // namespace

void check_for_turn(Brute& self) {
  const o_player* player = self.game().first<o_player>();
  if (!player) return;
  // A player at exactly the same x is on neither side, so no turn starts.
  const bool behind = (player->x > self.x && self.xscale == -1) || (player->x < self.x && self.xscale == 1);
  if (behind) start_turn(self, Brute::prepare);
}

void Brute::on_kind_create() {
  const rt::SpriteCatalogue& sprites = game().sprites;
  looks = {sprites.find("s_enemy_behemoth"), sprites.find("s_enemy_behemoth_turn")};
  sprite = looks.walk;
  mask = looks.walk;
  max_hp = hp = start_hp;
  damage = 0;
  c_size = dark_hole;
  hsp_init = hsp = walk_speed;
  tracking_counter = 0;
  seen_player = false;
  next_state = charge;
  // Listed in the order of the State enum and spelled as in register_brute; change them together.
  state_array = {"behemoth_patrol_state", "behemoth_prepare_state", "behemoth_charge_state",
                 "behemoth_stugger_state", "behemoth_turn_state"};
  state = patrol;
}

void register_brute(Game& game) {
  game.types.add<Brute, o_enemy_parent>()
      .field("hsp_init", &Brute::hsp_init)
      .field("hsp", &Brute::hsp)
      .field("tracking_counter", &Brute::tracking_counter)
      .field("next_state", &Brute::next_state);
  game.scripts.add("behemoth_patrol_state", behemoth_patrol_state);
  game.scripts.add("behemoth_prepare_state", behemoth_prepare_state);
  game.scripts.add("behemoth_charge_state", behemoth_charge_state);
  game.scripts.add("behemoth_stugger_state", behemoth_stugger_state);
  game.scripts.add("behemoth_turn_state", behemoth_turn_state);
}
