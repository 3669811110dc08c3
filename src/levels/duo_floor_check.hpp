#pragma once
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// Rooms whose trigger brings in the surgeon with no invisible intro floor under the room's
// centre. At half time Fenwhistle drops in there and falls until it stands on an
// `o_fenwhistle_intro_collision`: without one it falls forever and the fight never goes on.
// Returns one line per such room, naming the map file and the trigger.
std::vector<std::string> duo_floor_problems(const Game& game, const std::vector<rt::RoomMap>& maps);
