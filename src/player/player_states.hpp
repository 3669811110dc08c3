#pragma once
#include <array>
#include <string>

#include "player/player.hpp"

// The script names of the state table, entry n for state n, as the player is created. Entry
// 11 is the equipped ability's script.
std::array<std::string, player_state_count> player_default_state_array(const rt::World& world);

// Runs the script the current state's entry names. A script that is not built into this game
// yet holds the player still.
void run_player_state(o_player& p);

// The scene hold: the holder keeps the player still, settling onto the ground while `can_fall`.
void player_immovable_state(o_player& p);
