#pragma once
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// Rooms whose trigger brings in the final boss's normal form: its chain sets fields on the
// background sun and the tentacles by name and drops Pellow at the room's centre, so the room
// must hold an o_sun_final_cutscene, an o_final_boss_tentacle and an o_solid_baby floor under
// that drop. Returns one line per missing piece, naming the map file.
std::vector<std::string> final_room_problems(const Game& game, const std::vector<rt::RoomMap>& maps);
