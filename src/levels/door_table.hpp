#pragma once
#include <span>
#include <string_view>

// One door link of the game: the room the door stands in, the room it leads to, the point the
// player is given before the change, and the fade step. A point is a number or an expression of
// the door's own room: "W", "H", "W - 64", "W / 2".
struct DoorLink {
  std::string_view room;
  std::string_view target;
  std::string_view x;
  std::string_view y;
  double fade = 0.025;
};

// Every door link of every room, in the order each room lists its doors.
std::span<const DoorLink> door_table();

// The ways from room to room that no door makes: the boot chain, the menus, the cars, the
// elevator, the scenes and the explosions.
struct CodeEdge {
  std::string_view from;
  std::string_view to;
};
std::span<const CodeEdge> code_edges();

// The rooms no way reaches by design: nothing leads into rm_lvl6_17, and the development rooms
// are opened by hand.
bool unreached_by_design(std::string_view room);

// A link's coordinate in a room of this size; NaN when the text is none of the
// forms above.
double link_coordinate(std::string_view text, double room_width, double room_height);
