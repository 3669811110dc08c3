#pragma once
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// The doors of the built rooms against the door table. A door whose target room, point or fade
// step is no link of its room is a problem, and so is a link to a built room that no door makes;
// a link to a room not built yet, and a room of the table not built yet, is missing (a room of the
// table may lead into a playground room in the meantime). Rooms outside the table are not checked.
struct DoorTableCheck {
  std::vector<std::string> problems;
  std::vector<std::string> missing;
};
DoorTableCheck door_table_check(Game& game, const std::vector<rt::RoomMap>& maps);

// The rooms of the door table and the other ways that no way reaches from rm_innit, but for those
// no way reaches by design. With built_only, the ways between built rooms, and the built rooms.
std::vector<std::string> unreachable_rooms(const Game& game, bool built_only);

// Arrivals in the rooms of the door table. A walk-in door, and a checkpoint (Continue brings the
// player back to its point), names in the editor the entry marker its point is meant to pick:
// the marker nearest that point must bear the name. The marker nearest (0, 0), the point of a
// first entry and of the fall-down's continue, is named "first", and in rm_lvl1_0 the one nearest
// the new game's point is named "new game". A room of one marker has nothing to choose. One line
// per arrival that picks another marker.
std::vector<std::string> arrival_marker_problems(Game& game, const std::vector<rt::RoomMap>& maps);

// Placed objects that keep a done flag under their room, kind and position: two of one kind at one
// place would share it, and a position with a fraction would be written differently by another
// build. One line per such object, naming the map file.
std::vector<std::string> save_key_problems(const Game& game, const std::vector<rt::RoomMap>& maps);
