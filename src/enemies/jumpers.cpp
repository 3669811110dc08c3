/*
 * Drives two frogs, which share their frame and leap code, and a swimmer run by named state
 * scripts. A frog's frame picks its limits for water or dry ground, then runs the resting or the
 * airborne step. Squatting starts the leap picture, the end of that picture launches the leap, and
 * the airborne step hands back to resting once the slide has stopped. The tougher frog changes
 * numbers and hooks but not that flow. The swimmer's states hand over to each other through state
 * and share hsp, grav and the facing in xscale.
 */
#include "enemies/jumpers.hpp"

#include <algorithm>
#include <cmath>

#include "core/shared_helpers.hpp"
#include "enemies/walking.hpp"
#include "player/bullets.hpp"
#include "player/player.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace {

using Frog = o_enemy_jumper;
using Swimmer = o_enemy_patient_swimming;

// Frogs.
constexpr double plain_hp = 8, final_hp = 12;
constexpr double plain_sight = 120, final_sight = 180;
constexpr double rest_fall_add = 0.25;
constexpr double fall_boost = 1.5;  // it falls faster than it rose
constexpr int frog_priority = 4;
constexpr int globs = 4;
constexpr double glob_direction = 120, glob_fan = 6;

// Swimmer.
constexpr double swimmer_hp = 8;
constexpr double swimmer_sight = 640;
constexpr double water_pull = 0.7;
constexpr double ahead_reach = 72;  // sprite widths
constexpr double lunge_reach = 112;
constexpr double chase_factor = 3;
constexpr double walk_fall_add = 0.2, walk_fall_cap = 8;
constexpr double wall_rise = 8, edge_drop = 4;

bool nothing_below(const rt::Instance& in) { return !in.overlaps_at<o_solid>(0, 1); }

// The side of the player seen from the enemy; level with it, the side it faces.
double side_of_player(const rt::Instance& self) {
  const o_player* player = self.world().first<o_player>();
  return player ? side_toward(self.x, player->x, self.xscale) : self.xscale;
}

bool player_on(const rt::Instance& self, const rt::Segment& segment) {
  return self.world().any_at<o_player>(segment, &self);
}

bool water_on(const rt::Instance& self, const rt::Segment& segment) {
  return self.world().any_at<o_water>(segment, &self);
}

void swimmer_swim_state(Swimmer& self) { self.swim_state(); }
void swimmer_jump_state(Swimmer& self) { self.jump_state(); }
void swimmer_hop_state(Swimmer& self) { self.hop_state(); }

}  // namespace

// --- Frogs ---------------------------------------------------------------------------

void Frog::start_as(std::string_view idle, std::string_view leap, double start_hp) {
  idle_look_ = world().sprites.find(idle);
  leap_look_ = world().sprites.find(leap);
  squash_sound_ = game().audio.find("a_frog_squash");
  jump_sound_ = game().audio.find("a_frog_jump");
  sprite = idle_look_;
  max_hp = hp = start_hp;
  state = ground;
}

void Frog::on_kind_create() {
  start_as("s_enemy_frog_idle", "s_enemy_frog", plain_hp);
  sight = plain_sight;
  light = purple_glow(*this);
}

template <typename Kind>
void Frog::move() {
  // position is x or y by reference, so each overlap test sees the steps already taken. With speed
  // 4 and a wall 2 px away, the full step overlaps, two single steps are made and the third is
  // refused; the speed is then 0, so the common add below moves nothing.
  auto along = [this](double& speed, double& position, double dx, double dy) {
    if (overlaps_at<Kind>(speed * dx, speed * dy)) {
      const double s = sign(speed);
      for (double stepped = 0; stepped < std::abs(speed) && !overlaps_at<Kind>(s * dx, s * dy); ++stepped) {
        position += s;
      }
      speed = 0;
    }
    position += speed;
  };
  along(xspeed, x, 1, 0);
  along(yspeed, y, 0, 1);
}

// At 0.5 a frame a slide of -2 goes to -1.5, -1, -0.5 and 0. The last step is set outright, so the
// speed cannot cross zero and slide back.
void Frog::apply_friction(double amount) {
  if (xspeed == 0) return;
  if (std::abs(xspeed) - amount > 0) {
    xspeed -= amount * xscale;
  } else {
    xspeed = 0;
  }
}

void Frog::on_frame() {
  const bool player_here = game().exists<o_player>();
  if (player_here && hp <= 0) destroy();
  ease_squash();
  const bool in_water = game().exists<o_water>() && overlaps_at<o_water>(0, 0);
  // Set ahead of the steps that read them. A value written to these three from elsewhere is lost
  // at the next frame event, so lasting changes belong in the _innit and _water fields.
  max_grav = in_water ? max_grav_water : max_grav_innit;
  gravity_acceleration = in_water ? gravity_acceleration_water : gravity_acceleration_innit;
  max_speed = in_water ? max_speed_water : max_speed_innit;
  if (state == ground) {
    // A resting frog freezes without a player, while one in the air still finishes its leap.
    if (player_here) ground_step();
  } else if (state == air) {
    air_step();
  }
  after_frame();
}

void Frog::squat() {
  // Set again every frame it holds: the same sprite does not restart.
  sprite = leap_look_;
  frame_speed = 1;
}

void Frog::ground_step() {
  if (nothing_below(*this)) {
    yspeed += gravity_acceleration;
    y += yspeed;
  }
  if (overlaps_at<o_solid>(0, 0)) y -= 1;
  const bool footing = !nothing_below(*this);
  // A shot needs no sight and skips the wait after a landing, but both ways need floor underfoot.
  if ((player_within(*this, sight) && timer[timer_wait] <= 0 && footing) ||
      (overlaps_at<o_bullet_player_parent>(0, 0) && footing)) {
    if (!game().audio.sound_playing(squash_sound_)) game().audio.play(squash_sound_, frog_priority);
    squat();
  }
  if (!overlaps_at<o_solid>(0, grav)) {
    grav += rest_fall_add;
    y += grav;
    grav = std::clamp(grav, 0.0, max_grav);
  }
}

void Frog::air_step() {
  frame = sprite_frames() - 1;  // it holds the leap's last frame
  if (nothing_below(*this)) {
    // A plain frog's dry leap starts at -4 and loses 0.1 a frame, so it rises for about 40 frames,
    // then gains 0.15 a frame coming down.
    yspeed += yspeed < 0 ? gravity_acceleration : fall_boost * gravity_acceleration;
  } else {
    yspeed = 0;
    apply_friction(acceleration);
    if (xspeed == 0 && yspeed == 0) {
      tall_squash(*this);
      state = ground;
      sprite = idle_look_;
      timer[timer_wait] = landing_wait;
      frame = 0;
    }
  }
  // Keeps the facing on xspeed's side for the next apply_friction.
  if (xspeed != 0) xscale = sign(xspeed);
  move<o_solid>();
}

void Frog::after_frame() { glow_and_flames(*this, light, count); }

// After the parent has handled the bullet, a resting frog squats without the sight, wait and
// footing tests of ground_step. A leap in progress goes on.
void Frog::on_player_bullet(o_bullet_player_parent& bullet) {
  o_enemy_parent::on_player_bullet(bullet);
  if (state == ground) squat();
}

void Frog::on_animation_end() {
  if (state != ground || sprite != leap_look_) return;
  on_leap();
  if (const o_player* player = game().first<o_player>()) {
    // A player to the left of a dry plain frog gives xspeed -2 and yspeed -4. With no player both
    // speeds stay as they were.
    xspeed = sign(player->x - x) * max_speed;
    yspeed = -std::abs(2 * xspeed);
  }
  flat_squash(*this);
  game().audio.play(jump_sound_, frog_priority);
  // Lifts it off the floor at once; the next air_step would otherwise find footing, zero yspeed
  // and cut the leap short.
  move<o_solid>();
  state = air;
}

void Frog::on_destroy() {
  o_enemy_parent::on_destroy();
  put_out(*this, light);
}

// Makes no light, so this kind's after_frame and on_destroy have none to tend. Gravity and fall
// limit in water stay those of the plain frog.
void o_enemy_jumper_final::on_kind_create() {
  start_as("s_enemy_frog_idle_final", "s_enemy_frog_final", final_hp);
  sight = final_sight;
  max_speed_innit = max_speed = 4;
  max_speed_water = 2;
  gravity_acceleration_innit = gravity_acceleration = 0.2;
  max_grav_innit = max_grav = 8;
}

void o_enemy_jumper_final::on_leap() {
  lob_globs(*this, globs, glob_direction, glob_fan);  // up and to the left whichever way it leaps
}

void o_enemy_jumper_final::on_destroy() { o_enemy_parent::on_destroy(); }

// --- Swimmer -------------------------------------------------------------------------

void Swimmer::on_kind_create() {
  swimming_look_ = world().sprites.find("s_enemy_patient_swimming");
  walking_look_ = world().sprites.find("s_enemy_patient_walking");
  sprite = swimming_look_;
  max_hp = hp = swimmer_hp;
  sight = swimmer_sight;
  state_array = {"patient_swim_state", "patient_jump_state", "patient_hop_state"};
  state = swim;
}

void Swimmer::on_frame() {
  if (player_farther(*this, sight)) return;
  o_enemy_parent::on_frame();
  // Measured after the parent's frame event, so a lunge run from there uses the value of the frame
  // before.
  water_spd_multiplier = overlaps_at<o_water>(0, 0) ? water_pull : 1;
}

// Picks the direction once: hop_state then turns at walls and ledges without looking for the
// player again.
void Swimmer::go_ashore() {
  const double side = side_of_player(*this);
  hsp = hsp_innit * side;
  xscale = side;
  state = hop;
}

void Swimmer::swim_state() {
  const double h = sprite_height();
  if (!overlaps_at<o_water>(0, -h / 3)) {
    // Its upper third is out: it sinks back, or comes down on land.
    y += grav;
    if (grav < max_grav) grav += grav_add;
    // Looks as far down as the next fall step, so it changes state before sinking into the floor.
    if (overlaps_at<o_solid>(0, grav)) go_ashore();
    return;
  }
  const double bottom = bbox_bottom(*this);
  if (!water_on(*this, {bbox_left(*this), bottom, bbox_right(*this), bottom})) go_ashore();
  grav = 0;
  // Signed by the facing, so the line of sight below runs ahead of it on either side. A player on
  // that line raises its speed from 0.5 to 1.5.
  const double w = sprite_width() * xscale;
  hsp = (player_on(*this, {x, y, x + ahead_reach * w, y}) ? chase_factor : 1) * hsp_innit * xscale;
  x += hsp;
  // For i = 1 the line runs from y to y - 112, straight up, and vsp becomes -5; for i = -1 it runs
  // down and vsp becomes 5. Up is tried last, so it wins when the player touches both lines.
  for (const double i : {-1.0, 1.0}) {
    if (player_on(*this, {x, y, x, y - lunge_reach * i}) && !overlaps_at<o_solid>(0, -vsp_innit)) {
      angle = 90 * i * xscale;
      dir = i;
      state = jump;
      vsp = -i * vsp_innit;
    }
  }
  if (overlaps_at<o_solid>(hsp, 0)) xscale = -xscale;
  if (!game().exists<o_water_moving>()) return;
  const o_water_moving* water = instance_at<o_water_moving>(0, 1);
  if (water && water->moving && !overlaps_at<o_solid>(0, water->spd)) y += water->spd;
}

void Swimmer::jump_state() {
  y += vsp;
  if (overlaps_at<o_solid>(0, vsp)) vsp = 0;
  // dir turns the pull round: a lunge up, starting at -5, is pulled down, and a dive, starting at
  // 5, is pulled back up.
  vsp += grav_add * dir * water_spd_multiplier;
  const bool upper_in_water = overlaps_at<o_water>(0, -sprite_height() / 3.0);
  if (dir == 1) {
    if (upper_in_water) {
      state = swim;
      angle = 0;
    } else if (overlaps_at<o_solid>(0, vsp)) {
      go_ashore();
      angle = 0;
    }
  } else if (!upper_in_water) {
    // The dive is over once its upper third is out of the water; swim_state then lets it sink
    // back.
    state = swim;
    angle = 0;
  }
}

void Swimmer::hop_state() {
  sprite = walking_look_;
  const double h = sprite_height();
  const double wade = bbox_bottom(*this) - h / 3;
  if (water_on(*this, {bbox_left(*this), wade, bbox_right(*this), wade})) {
    sprite = swimming_look_;
    state = swim;
    return;
  }
  if (nothing_below(*this)) {
    grav = std::clamp(grav + walk_fall_add, 0.0, walk_fall_cap);
    y += grav;
    return;
  }
  const double limit = world().room_height();
  // A fall step of up to 8 px can end inside the floor. The room height bounds the lift, so a
  // column solid all the way up cannot loop forever.
  for (double lifted = 0; lifted < limit && floor_at(world(), x, y + h / 2 - 1); ++lifted) y -= 1;
  grav = 0;
  const double ahead = x + sprite_width() * xscale / 2;
  const double bottom = bbox_bottom(*this);
  // With the bottom of its box at 100 it turns for a wall at 92 or for missing floor at 104, and
  // already steps the other way in this frame.
  if (floor_at(world(), ahead, bottom - wall_rise) || !floor_at(world(), ahead, bottom + edge_drop)) hsp = -hsp;
  x += hsp;
  if (hsp != 0) xscale = sign(hsp);
}

void register_jumpers(Game& game) {
  game.types.add<o_enemy_jumper, o_enemy_parent>()
      .field("max_speed_innit", &Frog::max_speed_innit)
      .field("max_speed_water", &Frog::max_speed_water)
      .field("gravity_acceleration_innit", &Frog::gravity_acceleration_innit)
      .field("gravity_acceleration_water", &Frog::gravity_acceleration_water)
      .field("max_grav_innit", &Frog::max_grav_innit)
      .field("max_grav_water", &Frog::max_grav_water)
      .field("max_speed", &Frog::max_speed)
      .field("gravity_acceleration", &Frog::gravity_acceleration)
      .field("max_grav", &Frog::max_grav)
      .field("acceleration", &Frog::acceleration)
      .field("xspeed", &Frog::xspeed)
      .field("yspeed", &Frog::yspeed)
      .field("grav", &Frog::grav)
      .field("count", &Frog::count)
      .on_collision(&Frog::on_player_bullet);
  game.types.add<o_enemy_jumper_final, o_enemy_jumper>();
  game.types.add<o_enemy_patient_swimming, o_enemy_parent>()
      .field("hsp_innit", &Swimmer::hsp_innit)
      .field("hsp", &Swimmer::hsp)
      .field("vsp_innit", &Swimmer::vsp_innit)
      .field("vsp", &Swimmer::vsp)
      .field("dir", &Swimmer::dir)
      .field("grav", &Swimmer::grav)
      .field("grav_add", &Swimmer::grav_add)
      .field("max_grav", &Swimmer::max_grav)
      .field("water_spd_multiplier", &Swimmer::water_spd_multiplier);
  // state_array uses these names, listed there in the order of the State enum; a rename must be
  // made in both places.
  game.scripts.add("patient_swim_state", swimmer_swim_state);
  game.scripts.add("patient_jump_state", swimmer_jump_state);
  game.scripts.add("patient_hop_state", swimmer_hop_state);
}
