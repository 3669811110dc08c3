#pragma once
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// Rooms of the level-1 boss (a trigger aimed at it, or the boss placed) that keep instances on
// the layer "hidden": its landing wakes that layer, which only the final room may fill. Returns
// one line per such instance, naming the map file and the instance.
std::vector<std::string> pellow_room_problems(const Game& game, const std::vector<rt::RoomMap>& maps);
