#pragma once
#include <functional>
#include <string_view>

#include "enemies/enemy_parent.hpp"

// What the walking enemies ask of the ground and of the player. A side is a signed factor
// (1 right, -1 left); each kind reads its own side (a field, its horizontal scale) and
// passes it in, so the helpers never decide which way an enemy faces.

// The gap between two boxes, 0 when they overlap.
double box_gap(const rt::Box& a, const rt::Box& b);
// The gap between the enemy's box and the player's is below d. False with no player.
bool player_within(const GameObject& enemy, double d);
// The opposite test: the gap is d or more. False with no player.
bool player_farther(const GameObject& enemy, double d);
// The enemy has cause to fight: the player within d, any damage, or a sighting.
bool alerted(const o_enemy_parent& enemy, double d);

// The last row and columns inside the box.
double bbox_bottom(const rt::Instance& in);
double bbox_left(const rt::Instance& in);
double bbox_right(const rt::Instance& in);

// The mask moved d px toward the side overlaps a solid.
bool wall_ahead(const rt::Instance& in, double d, double side);
// A solid covers the point by its precise mask.
bool floor_at(const rt::World& world, double px, double py);
// Ground under the point d px toward the side, just below the box.
bool floor_ahead(const rt::Instance& in, double d, double side);
// A wall wall_d ahead, or no ground edge_d ahead: time to turn.
bool blocked_ahead(const rt::Instance& in, double wall_d, double edge_d, double side);
// Turns a walker that faces by its horizontal scale at a wall or an edge d ahead: the
// scale and the step both flip.
void turn_at_wall_or_edge(rt::Instance& in, double d, double& move_spd);

// The frame index is at the last step of the animation.
bool animation_ends(const rt::Instance& in);

void tall_squash(o_enemy_parent& enemy);
void flat_squash(o_enemy_parent& enemy);

// The probe cadence: the counter goes up by one; at a multiple of ten it starts over and a
// probe is due.
bool probe_due(double& tracking_counter);
// A sight probe to the right when the facing value is exactly 1, else to the left.
void launch_probe(o_enemy_parent& enemy, double facing, int desired_state = 2);

// The side of to_x seen from from_x; straight above or below keeps the side it had.
double side_toward(double from_x, double to_x, double last_side);

// Lifts the instance 1 px at a time while its mask overlaps a solid, by at most `limit` px,
// so a walker placed inside a wall cannot hold the frame forever. Returns whether it is free.
bool push_up_out_of_solid(rt::Instance& in, int limit);

// The fan of six fire globs the knight and the brute throw on the "Bullets" layer: 82 down to 62
// degrees when the side is exactly 1, else 98 up to 118, each at the point `at` gives and with a
// gravity of 0.1 to 0.2.
void throw_glob_fan(GameObject& thrower, double side, const std::function<rt::Point()>& at);

// The purple glow of the glowing kinds: one depth nearer, steady, its width + 2 across. Returns
// the light's id for the enemy to keep.
rt::InstanceId purple_glow(GameObject& self);
// Keeps the glow on the enemy and, every fifth call (`count` back to 0), lets a flame fly from
// it on "Objects".
void glow_and_flames(GameObject& self, rt::InstanceId light, double& count);
// Puts the glow out with its owner.
void put_out(GameObject& self, rt::InstanceId& light);

// Fire globs lobbed from 6 px above the thrower on "Bullets": the i-th toward `first` − `step` × i,
// give or take 6 degrees, with a gravity of 0.15 to 0.23.
void lob_globs(GameObject& thrower, int count, double first, double step);

// A sound at a random pitch within the range.
void play_pitched(const GameObject& who, std::string_view sound, int priority, double pitch_low, double pitch_high);
