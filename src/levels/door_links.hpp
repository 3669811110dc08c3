#pragma once
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// The maps' rooms in the game, in place of the game's rooms of the same names (a map of a room
// not in the order gets a room without a number). Returns their ids in the maps' order.
std::vector<rt::RoomId> use_map_rooms(Game& game, const std::vector<rt::RoomMap>& maps);

// Where the doors of the maps land the player, checked against the doors of the rooms they lead
// to. A player who starts a room inside a door goes straight through it (the room's first frame
// is still black), so an entry marker inside a door, or the exact point a door lands the player
// on inside a door, would bounce the player between two rooms. The maps' rooms take the place of
// the game's rooms of the same names; each is entered once to read its doors after their
// settings. Returns one line per such arrival, naming the map file and both doors.
std::vector<std::string> door_arrival_problems(Game& game, const std::vector<rt::RoomMap>& maps);

// Ladders whose climb to the top a solid blocks, beside the ladder where the climber hangs or above
// its top (a one-way ledge lets a climber through). One line per ladder, naming the map file.
std::vector<std::string> ladder_top_problems(Game& game, const std::vector<rt::RoomMap>& maps);

// Platforms and platform spawners whose `type` is neither 0 (back and forth in x) nor 1 (in y):
// the rising and the touch-started kinds are not built, so such a platform would stand still.
// One line per instance, naming the map file.
std::vector<std::string> platform_type_problems(Game& game, const std::vector<rt::RoomMap>& maps);
