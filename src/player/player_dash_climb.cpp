#include "player/player_dash_climb.hpp"

#include <algorithm>

#include "player/guns.hpp"
#include "player/player_abilities.hpp"
#include "player/player_animation.hpp"
#include "player/player_damage.hpp"
#include "player/player_movement.hpp"
#include "world/small_effects.hpp"
#include "world/terrain.hpp"

using namespace dash_climb;

namespace {

constexpr int dash_priority = 5;
constexpr int punch_priority = 4;
constexpr int bump_priority = 2;
constexpr int scrape_priority = 3;

void dash_trail(o_player& p) {
  rt::Random& random = p.world().random;
  const int puffs = random.int_range(dash_smoke_min, dash_smoke_max);
  for (int i = 0; i < puffs; ++i) {
    auto& smoke = p.world().create<o_smoke_effect>(p.x + p.w() / 3, p.y + random.range(-p.h() / 3, p.h() / 3),
                                                   "Enemies");
    smoke.hsp = dash_smoke_drift * p.dash_spd;
  }
  p.world().create<o_player_dash_effect>(p.x, p.y, "Enemies");
}

// The hop that leaves a ladder, by a jump press or over its top.
void jump_off_ladder(o_player& p) {
  p.stop_jumping = false;
  p.timer[o_player::timer_ladder] = ladder_jump_lock;
  jumped(p);
}

bool away_from_wall_held(const o_player& p) { return (p.key_left && p.facing == -1) || (p.key_right && p.facing == 1); }

void leave_wall_when_it_ends(o_player& p) {
  const rt::Box b = p.mask_box();
  const rt::World& world = p.world();
  const bool floor = world.any_at<o_solid>(rt::Point{p.x, b.bottom + p.climb_spd + wall_end_probe}, &p);
  const double wall_x = p.x - p.facing * (p.w() / 2 + wall_reach);
  const bool wall = world.any_at<o_solid_wall_climb>(rt::Segment{wall_x, p.y - p.h() / 3, wall_x, p.y + p.h() / 3}, &p);
  const bool ceiling = world.any_at<o_solid>(rt::Point{p.x, b.top - p.climb_spd - wall_end_probe}, &p);
  if (!floor && wall && !ceiling) return;
  if (p.climb_spd < 0) {
    jumped(p);  // over the top with a jump
  } else {
    p.state = o_player::state_walk;
  }
  if (p.solid_at(0, -p.climb_spd)) {
    p.y += wall_drop;
    p.state = o_player::state_walk;
  }
  p.x += wall_let_go * p.facing;
  p.vsp = 0;
  p.wall_check = wall_lock_frames;
}

}  // namespace

void check_for_dash(o_player& p) {
  if (!p.key_dash_pressed || !p.can_dash || !p.timer_idle(o_player::timer_dash_lock)) return;
  start_dash(p);
}

void start_dash(o_player& p) {
  p.play("a_player_dash", dash_priority, 0.4, 0.6);
  p.play("a_player_punch", punch_priority, 1.5, 1.8);
  p.state = o_player::state_dash;
  p.dash_lenght = 0;
  p.dash_spd = 0;
  p.vsp = 0;
  p.scale_x = p.scale_y = p.scale_min * dash_squash;
  p.can_dash = false;
}

void player_dash_state(o_player& p) {
  // 1.
  apply_anim(p);
  ease_squash(p);
  p.scale_y = p.scale_max - dash_stretch_per_speed * p.dash_spd;
  // 2.
  if (player_can_jump(p)) jumped(p);
  // 3.
  const double ahead = (p.dash_spd + dash_look_ahead) * p.facing;
  const bool blocked = p.solid_at(ahead, 0);
  if (p.key_dash && !blocked && p.dash_lenght <= p.max_dash_length) {
    dash_trail(p);
    p.dash_spd += (p.max_dash_spd - p.dash_spd) * dash_ease;
    p.dash_lenght += 1;
  } else {
    // A climbable wall takes the dash without a bump: the wall check grabs it.
    if (blocked && !p.overlaps_at<o_solid_wall_climb>(ahead, 0)) {
      p.scale_x = p.scale_min;
      p.scale_y = p.scale_max;
      p.play("a_bullet_solid", bump_priority, 0.8, 1.2);
      p.x -= dash_bump * p.facing;
      p.dash_spd = 0;
    }
    p.timer[o_player::timer_dash_lock] = dash_lock_frames;
    p.can_jump = true;
    p.vsp = 0;
    p.state = o_player::state_walk;
  }
  // 4. Also on the ending frame; what is left decays in the walk and idle states.
  p.x += p.dash_spd * p.facing;
  // 5.
  check_for_death(p);
  check_for_wall_climb(p);
}

void check_for_wall_climb(o_player& p) {
  if (p.wall_check > 0) p.wall_check -= 1;
  if (p.wall_check > 0) return;
  const double reach = p.w() / 2 + wall_reach;
  const double speed_reach = std::max(0.0, p.hsp - p.dash_spd);
  auto wall_at = [&p](double ahead) { return p.world().any_at<o_solid_wall_climb>(rt::Point{p.x + p.facing * ahead, p.y}, &p); };
  if (!wall_at(reach + speed_reach)) return;
  // The grab reaches on by the frame's speed, the hold only by `reach`: the player closes the gap
  // now, so that a grab that starts always holds.
  for (double moved = 0; moved < speed_reach && !wall_at(reach); moved += 1) p.x += p.facing * std::min(1.0, speed_reach - moved);
  p.dash_spd = 0;
  p.climb_spd = p.state == o_player::state_jump && !p.falling ? -wall_carry * p.vsp : 0;
  p.facing = -p.facing;  // the back to the wall
  p.state = o_player::state_wall_climb;
}

void player_wall_climb_state(o_player& p) {
  // 1.
  apply_anim(p);
  check_for_ability(p);
  // 2. The scrape.
  if (!walk_sound_playing(p)) p.play("a_player_walk", scrape_priority, 2.3, 2.5);
  // 3. Toward the wall behind, then 4. kept 2 to 4 px off it.
  if (!p.solid_at(-wall_hang_probe * p.facing, 0)) p.x -= p.facing;
  if (p.solid_at(-wall_keep_off, 0)) p.x += wall_keep_off;
  if (p.solid_at(wall_keep_off, 0)) p.x -= wall_keep_off;
  // 5.
  ease_squash(p);
  // 6.
  const bool slow_rise = p.key_jump_held && p.climb_spd < 0;
  p.climb_spd += (slow_rise ? wall_slow_rise : wall_slide) * p.grav_multiplier;
  p.climb_spd = std::clamp(p.climb_spd, wall_fastest_up, wall_fastest_down);
  p.y += p.climb_spd;
  // 7. A jump press runs up the wall, or jumps away from it with the direction away held.
  if (p.key_jump && !p.world().any_at<o_solid>(rt::Point{p.x, p.y - wall_head_room}, &p)) {
    p.climb_spd = wall_run_up * p.jump_spd;
    if (away_from_wall_held(p)) {
      p.x += wall_jump_push * p.facing;
      p.hsp = p.max_hsp;
      jumped(p);
    }
  }
  // 8.
  leave_wall_when_it_ends(p);
  // 9.
  p.can_dash = true;
  check_for_dash(p);
  check_for_death(p);
  shoot_bullet(p);
}

void check_for_ladder(o_player& p) {
  p.get_input();
  const o_ladder* nearest = p.world().nearest<o_ladder>(p.x, p.y);
  if (!nearest) return;
  p.ladder = nearest->id();
  if (!(p.key_up || p.key_down) || !p.overlaps_at<o_ladder>(0, 0) || !p.timer_idle(o_player::timer_ladder)) return;
  if (p.solid_at(0, 1) && p.key_up) p.y -= ladder_step_up;
  p.state = o_player::state_ladder;
}

void player_ladder_climb_state(o_player& p) {
  // 1.
  p.get_input();
  p.hsp = p.vsp = 0;
  ease_squash(p);
  // 2.
  p.climb_spd = p.key_up ? -ladder_speed : p.key_down ? ladder_speed : 0;
  // 3.
  if (p.key_left) {
    p.facing = -1;
  } else if (p.key_right) {
    p.facing = 1;
  }
  // 4. The player hangs beside the ladder's line.
  if (const rt::Instance* ladder = p.world().find(p.ladder)) p.x += (ladder->x + p.w() / 3 - p.x) * ladder_centring;
  // 5.
  if (p.key_jump) jump_off_ladder(p);
  // 6. Over the top.
  if (!p.overlaps_at<o_ladder>(0, -ladder_top_probe) && !p.key_down) jump_off_ladder(p);
  // 7. Off the bottom; this wins over a jump of the same frame.
  if (p.solid_at(0, ladder_floor_probe) || !p.overlaps_at<o_ladder>(0, ladder_bottom_probe)) {
    if (p.key_down) p.timer[o_player::timer_ladder] = ladder_bottom_lock;
    p.can_jump = false;
    p.state = o_player::state_idle;
  }
  // 8.
  if (!p.solid_at(0, p.climb_spd)) {
    p.y += p.climb_spd;
  } else {
    p.climb_spd = 0;
  }
  // 9.
  check_for_dash(p);
  shoot_bullet(p);
  check_for_death(p);
  apply_anim(p);
}
