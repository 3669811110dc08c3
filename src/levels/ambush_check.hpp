#pragma once
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// Rooms whose ambush would open its locks before it starts: an ambush trigger and an arena lock
// outside the layer "hidden", with no enemy and no boss outside it. The trigger hides the layer
// in the room's first frame, so such a lock sees no foe and opens at once; its locks belong on
// "hidden" with the ambush. A boss arena brings its own locks and its boss, and is not reported.
// Returns one line per such room, naming the map file and the lock.
std::vector<std::string> ambush_lock_problems(const Game& game, const std::vector<rt::RoomMap>& maps);
