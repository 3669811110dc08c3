#pragma once
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// Rooms with a scene whose cast is not all placed. A speaker a scene names by kind is the first
// of that kind in the room, so a missing one leaves the page over the talker and the camera
// still; some scenes also need props to end at all (the dream: the rocket and a flock
// spawner, the hospital: its wall layer shown). Nothing in the running game checks them. Returns one line per missing kind,
// naming the map file, the scene and why it matters.
std::vector<std::string> scene_cast_problems(const Game& game, const std::vector<rt::RoomMap>& maps);
