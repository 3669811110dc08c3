/*
 * Runs one frame of the player's idle, walk and jump states, built from shared steps for sideways
 * motion, falling, landing and squash. hsp is a speed without a sign and facing gives its
 * direction. vsp is also kept positive: the jump state moves up by it, vertical() moves down by
 * it. The jump state covers the rise alone; at its top or at a ceiling it passes to walk or idle,
 * whose vertical() does the fall. A state set midway takes over on the next frame, while the rest
 * of the current function still runs, so the order of the steps matters.
 */
#include "player/player_movement.hpp"

#include <algorithm>
#include <optional>

#include "player/guns.hpp"
#include "player/player_abilities.hpp"
#include "player/player_animation.hpp"
#include "player/player_damage.hpp"
#include "player/player_dash_climb.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"

using namespace movement;

namespace {

constexpr int jump_priority = 7;
constexpr int land_priority = 4;
constexpr int walk_priority = 3;
constexpr int bump_priority = 2;
constexpr int landing_dust_min = 8, landing_dust_max = 14;
constexpr double landing_dust_rise_low = -0.75, landing_dust_rise_high = -0.25;
constexpr double landing_dust_drift = 6;  // the dust drifts back at hsp / 6
constexpr double step_dust_behind = 10;
constexpr double step_dust_drift = 3;      // the footstep dust moves back at hsp / 3
constexpr double dust_spread_y = 2;
constexpr double low_ceiling_probe = 4;

// The walk animation puts a foot down on these frames.
bool on_footstep_frame(const o_player& p) { return (p.frame > 1 && p.frame < 2) || p.frame >= 3; }

void make_dust(o_player& p, double at_x, double at_y, double hspeed, double vspeed) {
  auto& dust = p.world().create<o_dust_effect>(at_x, at_y, "Effects");
  dust.set_motion(hspeed, vspeed);
}

// Wide and low for an impact; ease_squash() brings both scales back to 1 over the next frames.
void squash(o_player& p) {
  p.scale_x = p.scale_max;
  p.scale_y = p.scale_min;
}

// Landing, shared by idle and walk: the dash comes back, and the first frame near the ground
// after a jump squashes and raises dust.
void landing(o_player& p) {
  if (!p.solid_at(0, landed_range)) return;
  p.can_dash = true;
  // jumped() sets can_stretch and the end of this function clears it, so a later step off a ledge
  // without a jump restores the dash but brings no sound, squash or dust.
  if (!p.can_stretch) return;
  p.play("a_player_land", land_priority, 4, 5);
  if (!p.falling) {
    rt::Random& random = p.world().random;
    const int count = random.int_range(landing_dust_min, landing_dust_max);
    const double bottom = p.mask_box().bottom;
    for (int i = 0; i < count; ++i) {
      make_dust(p, p.x + random.range(-p.w() / 3, p.w() / 3), bottom + random.range(-dust_spread_y, dust_spread_y),
                -p.hsp * p.facing / landing_dust_drift, random.range(landing_dust_rise_low, landing_dust_rise_high));
    }
  }
  squash(p);
  p.can_stretch = false;
}

// Keeps the player a little off walls. In a gap with walls in range on both sides the two steps
// cancel out.
void wall_nudge(o_player& p) {
  if (p.solid_at(-wall_nudge_range, 0)) p.x += 1;
  if (p.solid_at(wall_nudge_range, 0)) p.x -= 1;
}

bool direction_held(const o_player& p) { return p.key_left || p.key_right; }

// A fast fall carries the feet past a one-way ledge's top within one frame, deeper than the
// ledge lets a player in and still be above it: feet that crossed its top this frame land on it.
void land_on_crossed_ledge(o_player& p, double feet_before) {
  // Taken after the move, while feet_before is from before it. With feet going from 100 to 112 and
  // a ledge top at 105, y goes back by 7 and the feet rest on 105.
  const rt::Box b = p.mask_box();
  if (b.bottom <= feet_before) return;
  std::optional<double> top;
  for (const o_solid_above* ledge : p.world().all_at<o_solid_above>(rt::Box{b.left, feet_before, b.right, b.bottom}, &p)) {
    const double ledge_top = ledge->box().top;
    // A top higher than the old feet, beyond the margin, belongs to a ledge the player is still
    // passing through and is ignored. Of several crossed ledges the highest, with the smallest y,
    // wins, as the feet met it first.
    if (ledge_top >= feet_before - o_solid_above::feet_margin && (!top || ledge_top < *top)) top = ledge_top;
  }
  if (top) p.y -= b.bottom - *top;
}

}  // namespace

bool walk_sound_playing(const o_player& p) {
  return p.world().audio.sound_playing(p.walk_sound);
}

bool collision(const o_player& p) { return p.solid_at(p.dis * p.facing, 0); }

bool player_can_jump(const o_player& p) {
  // Needs head room at the next step, then ground in range or a running coyote timer. The can_jump
  // flag is not consulted; it controls the arming of that timer in the walk state.
  return p.key_jump && !p.solid_at((p.hsp + 1) * p.facing, -head_room) &&
         (p.solid_at(0, jump_ground_range) || p.timer[o_player::timer_coyote] > -1);
}

// Sets up the jump without moving the player; the rise itself happens in player_jump_state. It
// tests nothing, so callers decide whether a jump is allowed.
void jumped(o_player& p) {
  p.play("a_player_jump", jump_priority, 0.8, 1.2);
  p.play(p.world().random.choose({"a_player_jump_sound0", "a_player_jump_sound1", "a_player_jump_sound2",
                                  "a_player_jump_sound3", "a_player_jump_sound4"}),
         jump_priority, 0.9, 1.1);
  p.can_stretch = true;
  p.can_jump = true;
  p.stop_jumping = false;
  p.scale_x = p.scale_min;
  p.scale_y = p.scale_max * jump_stretch;
  p.timer[o_player::timer_jump] = p.jump_time;
  p.state = o_player::state_jump;
}

// Multiplying alone would never reach 0, so a speed at or below dash_stop is cut to 0.
void decay_dash(o_player& p) { p.dash_spd = p.dash_spd > dash_stop ? p.dash_spd * dash_decay : 0; }

void ease_squash(o_player& p) {
  p.scale_x += (1 - p.scale_x) * p.scale_decay;
  p.scale_y += (1 - p.scale_y) * p.scale_decay;
}

// Right wins when both keys are held. As hsp has no sign, a turn replaces it with turn_speed;
// otherwise the full old speed would carry over into the new direction.
void turn_to_keys(o_player& p) {
  if (p.key_right) {
    if (p.facing == -1) p.hsp = turn_speed;
    p.facing = 1;
  } else if (p.key_left) {
    if (p.facing == 1) p.hsp = turn_speed;
    p.facing = -1;
  }
}

void horizontal(o_player& p) {
  // 1. The wall line just ahead of the pose's front edge.
  const rt::Box b = p.mask_box();
  const double line_x = p.x + p.facing * (p.w() / 2 - p.hsp + p.dash_spd);
  // At scale 1 the line ends 5 px inside the box's top and bottom, so the floor underfoot or a
  // ceiling touching the head does not count as a wall.
  const rt::Segment wall_line{line_x, b.bottom - p.scale_y - 4, line_x, b.top + p.scale_y + 4};
  if (!p.world().any_at<o_solid>(wall_line, &p)) {
    decay_dash(p);
    p.hsp += !p.falling && p.state != o_player::state_jump ? ground_accel : air_accel;
  } else {
    // A wall stops the player and freezes the walk pose. With a fire barrel ahead hsp keeps
    // building instead, though step 4 still moves the player only if no solid blocks the way.
    if (!p.kind_at("o_fire_barrel", 16 * p.facing, -2)) {
      p.frame_speed = 0;
      p.frame = p.falling ? 1 : 0;
      p.hsp = 0;
    } else {
      p.hsp += air_accel;
    }
    p.dash_spd = 0;
  }
  // 2.
  p.hsp = std::clamp(p.hsp, 0.0, p.max_hsp);
  // 3.
  turn_to_keys(p);
  // 4.
  if (!p.solid_at((p.hsp - p.dash_spd) * p.facing, 0)) p.x += (p.hsp + p.dash_spd) * p.facing;
  // 5.
  if (!direction_held(p)) {
    // Tells the idle state to let the remaining hsp run out as a slide.
    p.stopped = true;
    p.state = o_player::state_idle;
  }
}

void vertical(o_player& p) {
  if (!p.solid_at(0, p.vsp)) {
    // At vsp 0 the test above is of the player's own spot, so even a standing player is marked as
    // falling here. The landed_range test below clears that again; with no ground in range the
    // fall begins.
    if (p.vsp == 0) p.falling = true;
    const double feet_before = p.mask_box().bottom;
    p.y += p.vsp * p.grav_multiplier;
    land_on_crossed_ledge(p, feet_before);
  } else if (p.vsp > 0) {
    p.falling = false;
  }
  // Tested again from the new position: ground within the next step ends the fall before the
  // player can run into it.
  if (p.solid_at(0, p.vsp)) {
    p.stop_jumping = false;
    p.vsp = 0;
    p.falling = false;
  }
  if (p.falling && p.solid_at(0, landed_range)) {
    p.falling = false;
    // grav is the upper limit in the clamp below, so vsp stays at 0 until grav is raised again.
    p.grav = 0;
  }
  // Closes what is left of the gap by 1 px a frame until the feet touch the ground.
  if (!p.falling && !p.solid_at(0, 1)) p.y += 1;
  if (p.falling) {
    p.vsp += fall_accel;
  } else {
    p.vsp = 0;
  }
  p.vsp = std::clamp(p.vsp, 0.0, p.grav);
}

void player_idle_state(o_player& p) {
  apply_anim(p);
  ease_squash(p);
  check_for_ability(p);
  landing(p);
  if (player_can_jump(p)) jumped(p);
  wall_nudge(p);
  // The jump key is excluded so that state_walk does not overwrite the state_jump that jumped()
  // may have set just above.
  if (direction_held(p) && !p.key_jump) {
    p.frame = 1;
    p.state = o_player::state_walk;
  }
  decay_dash(p);
  // The slide to a stop after a walk.
  if (p.stopped && p.hsp > 0 && !collision(p)) {
    if (!walk_sound_playing(p) && on_footstep_frame(p)) p.play("a_player_walk", walk_priority, 0.9, 1.2);
    p.x += (p.hsp + p.dash_spd) * p.facing;
    p.hsp -= p.solid_at(0, 4) ? slide_ground : slide_air;
  } else if (p.hsp <= 0 || collision(p)) {
    // The slide's last subtraction can leave hsp below 0; the next frame ends here and resets it.
    p.stopped = false;
    p.hsp = 0;
    p.dash_spd = 0;
  }
  vertical(p);
  shoot_bullet(p);
  check_for_dash(p);
  check_for_ladder(p);
  check_for_death(p);
  // A true can_jump keeps the walk state from arming the coyote timer again while it runs.
  if (p.timer[o_player::timer_coyote] > 0) p.can_jump = true;
  if (p.timer_idle(o_player::timer_sleep)) p.timer[o_player::timer_sleep] = o_player::sleep_frames;
  if (p.key_up || p.key_left || p.key_down || p.key_right || p.key_jump || p.key_action || p.key_ability) {
    p.sleep = false;
  }
}

void player_walk_state(o_player& p) {
  apply_anim(p);
  check_for_ability(p);
  ease_squash(p);
  landing(p);
  // Ground in range makes coyote arming possible again. In the air the flag stays true after the
  // arming, so a fall gets one window.
  if (p.solid_at(0, landed_range)) p.can_jump = false;
  // Footsteps.
  if (!p.falling && p.hsp > 0 && on_footstep_frame(p)) {
    if (!walk_sound_playing(p)) p.play("a_player_walk", walk_priority, 0.7, 1.1);
    const rt::Box b = p.mask_box();
    make_dust(p, p.x - step_dust_behind * p.facing,
              b.bottom + p.world().random.range(-dust_spread_y, dust_spread_y),
              -p.facing * p.hsp / step_dust_drift, 0);
  }
  // Coyote arming: the back foot has left the ground.
  const double back_x = p.x - p.facing * p.w() / 2 + p.facing;
  if (!p.can_jump && !p.world().any_at<o_solid>(rt::Point{back_x, p.mask_box().bottom}, &p)) {
    p.timer[o_player::timer_coyote] = coyote_frames;
    p.can_jump = true;
  }
  if (player_can_jump(p)) {
    p.scale_x = p.scale_y = 1;
    jumped(p);
  } else if (p.solid_at(p.hsp * p.facing, -low_ceiling_probe) && p.key_jump) {
    p.x -= walk_step_back * p.facing;
    jumped(p);
  }
  wall_nudge(p);
  // Comes before horizontal(), which chooses ground or air acceleration by the falling flag
  // settled here.
  vertical(p);
  horizontal(p);
  shoot_bullet(p);
  check_for_dash(p);
  check_for_death(p);
  if (p.timer[o_player::timer_coyote] > 0) p.can_jump = true;
  // Comes after the movement because a grab reverses facing, which the steps above use as their
  // direction.
  check_for_wall_climb(p);
}

void player_jump_state(o_player& p) {
  apply_anim(p);
  check_for_ability(p);
  // In water a jump press restarts the rise without ground or coyote time.
  if (p.in_water && p.key_jump) jumped(p);
  const double reach = p.hsp + p.dash_spd;
  // Both sides have to be free 2 px up for the rise to go on, whichever way the player faces.
  if (!p.solid_at(reach, -2) && !p.solid_at(-reach, -2)) {
    ease_squash(p);
    // Full speed holds until the key is released or the jump timer ends, then it falls by
    // rise_slowdown a frame, so a short press gives a lower jump.
    p.vsp = p.stop_jumping ? p.vsp - rise_slowdown : p.jump_spd;
    // Uses up the coyote window, so the fall after this jump cannot start another one from it.
    p.timer[o_player::timer_coyote] = -1;
    if (!direction_held(p) && p.hsp > 0) {
      if (!p.solid_at(2 * p.facing, 0)) {
        p.x += p.hsp * p.facing;
      } else {
        p.hsp = 0;
      }
      p.hsp -= rise_drift;
    }
    // Called only with a direction held, because horizontal() would otherwise switch the state to
    // idle in mid-rise.
    if (direction_held(p)) horizontal(p);
    if (p.solid_at(0, -1)) {
      squash(p);
      p.y += 1;
    }
    if (p.key_jump_released || p.timer_idle(o_player::timer_jump)) p.stop_jumping = true;
    if (p.vsp <= 0) {
      p.stop_jumping = false;
      p.vsp = 0;
      p.state = p.hsp > 0 ? o_player::state_walk : o_player::state_idle;
    }
    if (!p.solid_at(0, -p.vsp - 2)) {
      p.y -= p.vsp;
    } else {
      if (p.solid_at(0, -4)) p.play("a_bullet_solid", bump_priority, 0.8, 1.2);
      squash(p);
      // Ends the rise at the ceiling at once; otherwise the player would hang there until the jump
      // timer ran out.
      p.falling = true;
      p.vsp = 0;
      p.state = p.hsp > 0 ? o_player::state_walk : o_player::state_idle;
    }
  } else {
    // Blocked at a side: vsp is left alone, so the rise can resume later, and clearing hsp
    // shortens the reach of the next frame's test.
    p.hsp = 0;
    if (p.solid_at(2 + p.dash_spd, 0)) p.x -= 2 - p.dash_spd;
    if (p.solid_at(-2 - p.dash_spd, 0)) p.x += 2 + p.dash_spd;
  }
  shoot_bullet(p);
  check_for_dash(p);
  check_for_death(p);
  check_for_wall_climb(p);
}
