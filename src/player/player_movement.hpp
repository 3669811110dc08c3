#pragma once

#include "player/player.hpp"

// Ground and air movement: the idle, walk and jump states and the routines they share.
namespace movement {

constexpr double ground_accel = 0.175;
constexpr double air_accel = 0.07;
constexpr double turn_speed = 0.5;
constexpr double slide_ground = 0.25;
constexpr double slide_air = 0.1;
constexpr double rise_drift = 0.15;
constexpr double dash_decay = 0.84;
constexpr double dash_stop = 0.5;
constexpr double rise_slowdown = 0.4;
constexpr double fall_accel = 0.3;
constexpr double landed_range = 8;
constexpr double jump_ground_range = 19;
constexpr double coyote_frames = 10;
constexpr double head_room = 8;
constexpr double wall_nudge_range = 3;
constexpr double jump_stretch = 1.15;
constexpr double walk_step_back = 2;

}  // namespace movement

// Whether a footstep (or the wall scrape, the same sound) is playing.
bool walk_sound_playing(const o_player& p);
// Whether the place test 4 px ahead (`dis` along `facing`) meets a solid.
bool collision(const o_player& p);
// The jump test: jump pressed, head room ahead, and ground within reach or the coyote window open.
bool player_can_jump(const o_player& p);
// Starts every jump: sounds, stretch, the hold timer and the rise state.
void jumped(o_player& p);
// Turning drops the speed: a direction held against the facing turns the player round.
void turn_to_keys(o_player& p);
// One frame of walking: acceleration, wall stops, turning, the move; may set state 0.
void horizontal(o_player& p);
// One frame of falling and landing.
void vertical(o_player& p);
// The squash eases toward 1 by `scale_decay` of the gap.
void ease_squash(o_player& p);
void decay_dash(o_player& p);

void player_idle_state(o_player& p);
void player_walk_state(o_player& p);
void player_jump_state(o_player& p);
