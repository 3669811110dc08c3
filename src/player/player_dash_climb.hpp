#pragma once

#include "player/player.hpp"

// The dash, clinging to and climbing the climbable walls, and ladders: each a check that the free
// movement states call and a state script.
namespace dash_climb {

constexpr double dash_squash = 1.2;         // of scale_min, at the start of a dash
constexpr double dash_stretch_per_speed = 0.05;
constexpr double dash_ease = 0.2;           // share of the way to the top speed per frame
constexpr double dash_look_ahead = 16;
constexpr double dash_bump = 5;
constexpr double dash_lock_frames = 0.15 * 60;
constexpr double dash_smoke_drift = 0.5;    // of the dash speed
constexpr int dash_smoke_min = 2, dash_smoke_max = 4;

constexpr double wall_reach = 6;           // past the front edge
constexpr double wall_carry = 1.3;         // of the rising speed, on a grab while rising
constexpr double wall_hang_probe = 4;
constexpr double wall_keep_off = 2;
constexpr double wall_slow_rise = 0.05;    // climb speed change per frame, with jump held while rising
constexpr double wall_slide = 0.12;        // otherwise
constexpr double wall_fastest_up = -5, wall_fastest_down = 2;
constexpr double wall_head_room = 8;
constexpr double wall_run_up = -3;         // of jump_spd, on a jump press
constexpr double wall_jump_push = 4;
constexpr double wall_end_probe = 8;
constexpr double wall_drop = 16;           // down and off a wall whose climb runs into a solid
constexpr double wall_let_go = 2;
constexpr double wall_lock_frames = 0.4 * 60;

constexpr double ladder_speed = 1.5;
constexpr double ladder_centring = 0.25;
constexpr double ladder_step_up = 8;
constexpr double ladder_jump_lock = 20;
constexpr double ladder_bottom_lock = 30;
constexpr double ladder_top_probe = 2;
constexpr double ladder_floor_probe = 4;
constexpr double ladder_bottom_probe = 2;

}  // namespace dash_climb

// Dash pressed, a dash available and the cooldown over: the dash state starts.
void check_for_dash(o_player& p);
// The start of every dash: sounds, the squash, state 8.
void start_dash(o_player& p);
void player_dash_state(o_player& p);
// A climbable wall just ahead: the player grabs it and turns its back to it.
void check_for_wall_climb(o_player& p);
void player_wall_climb_state(o_player& p);
// Up or down on a ladder, with the re-grab lock over: the ladder state starts.
void check_for_ladder(o_player& p);
void player_ladder_climb_state(o_player& p);
