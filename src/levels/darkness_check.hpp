#pragma once
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// Rooms whose darkness driver has no darkness to drive: a trigger bringing in the bird boss or
// the jumpscare with no `o_dark_light` in the room (the fight would never darken it, the scene
// would lift and lower nothing), or an `o_quessa_bird_bg` with no `o_dark_light_final` (it
// would never come nearer, and the room would have no time limit). Returns one line per room
// and driver, naming the map file.
std::vector<std::string> darkness_problems(const Game& game, const std::vector<rt::RoomMap>& maps);
