#pragma once
#include <array>
#include <string>

#include "player/player.hpp"

// The script names of the state table, entry n for state n, as the player is created. Entry
// 11 is the equipped ability's script.
std::array<rt::ScriptRef, player_state_count> player_default_state_array(const rt::World& world);

// Runs the script the current state's entry names. A name with no script holds the player
// still (and is logged once).
void run_player_state(o_player& p);

// The player's state scripts, into the game's one script table.
void register_player_states(Game& game);

// The scene hold: the holder keeps the player still, settling onto the ground while `can_fall`.
void player_immovable_state(o_player& p);
void player_victory_state(o_player& p);
// Falls in from the sky, passing through everything above y 32, until it sinks into the ground.
void player_fall_state(o_player& p);
// Lies 4 s after the fall, then arrives.
void player_fall_down_state(o_player& p);
// The arrival in a level by chapter: music, title card, the room saved as the continue point,
// the HUD back.
void player_arrival(o_player& p);
void player_fly_state(o_player& p);
