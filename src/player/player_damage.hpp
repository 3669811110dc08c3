#pragma once

#include "player/player.hpp"

constexpr double contact_damage = 10;
constexpr double mobile_contact_damage = contact_damage - 3.5;
constexpr double hole_damage = 99999;

// A contact hit's cost on this platform.
double player_contact_damage(const Game& game);
// The hit shared by every damaging contact: sound, flash, shake, health, the knock-back.
void player_take_hit(o_player& p, double amount);
// Whether enemies, bosses, bullets, blasts and hot blocks may hurt the player now.
bool player_open_to_contact(const o_player& p);
// Whether a spike block's core presses the player against other ground.
bool player_crushed(const o_player& p);
// Whether solids of any kind reach into the player from above and below at once: along a line
// 1 px inside the top of its box and one 1 px inside the bottom, each 5 px in from the sides.
bool player_pressed_by_solids(const o_player& p);
// The spike blocks' own crush test: a pressed player's health drops to 0. No player, no test.
void crush_pressed_player(Game& game);
// The coins a death costs: 5 % rounded down, then up to a multiple of 5.
double death_coin_loss(double coins);
// Notices a death: hp used up outside the dead state starts it.
void check_for_death(o_player& p);
// Starts the death; `hide_boss_bars` false leaves the bosses' bars alone, for a death that
// comes from a set piece rather than from the player's health.
void player_start_death(o_player& p, bool hide_boss_bars = true);
void player_recovery_state(o_player& p);
// The dead state: silence, the burst once the wipe has closed, the respawn on frame 240.
void player_dead_state(o_player& p);
