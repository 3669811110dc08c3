/*
 * Puts the maps' rooms into the game, starts them and inspects the live instances, so positions
 * and targets are those left after settings have run. The door check first reads all rooms into
 * plain records and then compares them, because a door may lead to a room that is read later. The
 * ladder and platform checks judge each room while it is the running one. All three go through
 * use_map_rooms first, which changes the game's room list and leaves it changed.
 */
#include "levels/door_links.hpp"

#include <map>
#include <sstream>

#include "core/game_manager.hpp"
#include "world/doors.hpp"
#include "world/moving_platforms.hpp"
#include "world/terrain.hpp"

namespace {

// A copy of a door's values, holding no reference to the instance, so it stays valid once another
// room is started.
struct DoorSeen {
  std::string kind;
  double x = 0, y = 0;
  rt::Box box;
  rt::RoomId target_room = rt::no_room;
  double target_x = 0, target_y = 0;
  bool exact = false;  // lands on its point, not on the nearest marker
};

struct RoomSeen {
  std::string file;
  std::vector<DoorSeen> doors;
  std::vector<std::pair<double, double>> markers;
};

std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string point(double x, double y) { return "(" + number(x) + ", " + number(y) + ")"; }

// The player's collision box standing at a point.
rt::Box player_box(const Game& game, double x, double y) {
  // The mask is the sprite's box moved so that its origin sits on the point: with origin_x 16 and
  // box_left 4, a player at x 100 has its left edge at 88. Without the sprite a one-unit box at
  // the point stands in.
  const rt::Sprite* mask = game.sprites.get(game.sprites.find("s_player"));
  if (!mask) return rt::Box{x, y, x + 1, y + 1};
  return rt::Box{x - mask->origin_x + mask->box_left, y - mask->origin_y + mask->box_top,
                 x - mask->origin_x + mask->box_right, y - mask->origin_y + mask->box_bottom};
}

// Gives the first door that overlaps the player standing there, or null. The pointer leads into
// the room's record, which must outlive it.
const DoorSeen* door_around(const Game& game, const RoomSeen& room, double x, double y) {
  const rt::Box player = player_box(game, x, y);
  for (const DoorSeen& door : room.doors) {
    if (door.box.overlaps(player)) return &door;
  }
  return nullptr;
}

template <typename Door>
void read_doors(Game& game, RoomSeen& seen, bool exact) {
  game.each<Door>([&](Door& door) {
    // A door without a collision box cannot be touched, so it is neither an exit to check nor one
    // to land in.
    if (!door.has_box()) return;
    seen.doors.push_back(DoorSeen{std::string(Door::type_name), door.x, door.y, door.box(), door.target_room,
                                  door.target_x, door.target_y, exact});
  });
}

RoomSeen read_room(Game& game, rt::RoomId id) {
  RoomSeen seen;
  seen.file = game.rooms.name(id) + ".tmj";
  // The room must be started before the reads below, which see the instances of the running room.
  game.start(id);
  read_doors<o_door>(game, seen, false);
  read_doors<o_menu_door>(game, seen, true);
  game.each<o_door_player_position>(
      [&](o_door_player_position& marker) { seen.markers.emplace_back(marker.xstart, marker.ystart); });
  return seen;
}

}  // namespace

std::vector<rt::RoomId> use_map_rooms(Game& game, const std::vector<rt::RoomMap>& maps) {
  // Entered as in a running game, after the boot room: some kinds save the game as they are created.
  if (!game.exists<o_game_manager>()) game.start();
  std::vector<rt::RoomId> ids;
  for (const rt::RoomMap& map : maps) {
    // A map that did not parse gets no id, so the result can be shorter than the maps and must not
    // be matched to them by index.
    if (!map.ok()) continue;
    const rt::RoomId id = game.rooms.find(map.room.name);
    if (id == rt::no_room) {
      rt::RoomDef room = map.room;
      room.number = rt::no_room;
      ids.push_back(game.rooms.add(std::move(room)));
    } else {
      rt::RoomDef& room = *game.rooms.get(id);
      room = map.room;
      // The assignment above replaces the whole definition, its number included, so the number is
      // set back to the id the room is found under.
      room.number = id;
      ids.push_back(id);
    }
  }
  return ids;
}

std::vector<std::string> door_arrival_problems(Game& game, const std::vector<rt::RoomMap>& maps) {
  const std::vector<rt::RoomId> ids = use_map_rooms(game, maps);
  std::map<rt::RoomId, RoomSeen> rooms;
  for (rt::RoomId id : ids) rooms[id] = read_room(game, id);

  std::vector<std::string> problems;
  for (const auto& [id, room] : rooms) {
    for (const auto& [mx, my] : room.markers) {
      if (const DoorSeen* door = door_around(game, room, mx, my)) {
        problems.push_back(room.file + ": the entry marker at " + point(mx, my) + " lies in the " + door->kind +
                           " at " + point(door->x, door->y) + "; a player arriving there goes straight back through it");
      }
    }
    for (const DoorSeen& door : room.doors) {
      const auto target = rooms.find(door.target_room);
      // A target outside the given maps was never read, so nothing can be said about the arrival
      // there.
      if (target == rooms.end()) continue;
      // Where markers decide, the marker check above covers the arrival.
      if (!door.exact && !target->second.markers.empty()) continue;
      if (const DoorSeen* other = door_around(game, target->second, door.target_x, door.target_y)) {
        problems.push_back(room.file + ": the " + door.kind + " at " + point(door.x, door.y) + " lands the player at " +
                           point(door.target_x, door.target_y) + " in " + game.rooms.name(door.target_room) +
                           ", inside the " + other->kind + " at " + point(other->x, other->y) +
                           ", which sends it straight on");
      }
    }
  }
  return problems;
}

std::vector<std::string> ladder_top_problems(Game& game, const std::vector<rt::RoomMap>& maps) {
  std::vector<std::string> problems;
  const rt::Sprite* mask = game.sprites.get(game.sprites.find("s_player"));
  // A third of this width sets how far from the ladder's line the climber hangs; without the
  // sprite it hangs on the line itself.
  const double width = mask ? mask->width : 0;
  for (rt::RoomId id : use_map_rooms(game, maps)) {
    game.start(id);
    game.each<o_ladder>([&](o_ladder& ladder) {
      if (!ladder.has_box()) return;
      const rt::Box strip = ladder.box();
      // The climber hangs a third of its width beside the ladder's line, and climbs until its feet
      // are past the top.
      const double hang_x = ladder.x + width / 3;
      const rt::Box body = player_box(game, hang_x, 0);
      // Just the height of the body is used, so the y of 0 above does not matter. The path begins
      // one body height above the ladder's top, and the last unit at the bottom is left out so
      // that the ground the ladder stands on does not count. A strip from 100 to 200 and a body 40
      // high give a path from 60 to 199.
      const rt::Box path{body.left, strip.top - (body.bottom - body.top), body.right, strip.bottom - 1};
      for (const o_solid* solid : game.all_at<o_solid>(path)) {
        if (dynamic_cast<const o_solid_above*>(solid)) continue;  // a climber passes up through a ledge
        problems.push_back(game.rooms.name(id) + ".tmj: the ladder at " + point(strip.left, strip.top) +
                           " cannot be climbed to its top: the " + solid->type_name_of() + " at " +
                           point(solid->x, solid->y) + " is in the way of a climber at x " + number(hang_x));
        // One blocking solid is enough to report the ladder; further ones would only repeat the
        // line.
        break;
      }
    });
  }
  return problems;
}

std::vector<std::string> platform_type_problems(Game& game, const std::vector<rt::RoomMap>& maps) {
  std::vector<std::string> problems;
  // Shared by platforms and spawners, which are reported at their start position, so the point
  // still matches the map if the instance has moved.
  auto check = [&](rt::RoomId id, std::string_view kind, int type, double x, double y) {
    if (type == o_moving_platform::type_horizontal || type == o_moving_platform::type_vertical) return;
    problems.push_back(game.rooms.name(id) + ".tmj: the " + std::string(kind) + " at " + point(x, y) + " has type " +
                       std::to_string(type) + "; a platform travels by type 0 (in x) or 1 (in y) only");
  };
  for (rt::RoomId id : use_map_rooms(game, maps)) {
    game.start(id);
    game.each<o_moving_platform>([&](o_moving_platform& p) { check(id, p.type_name, p.type, p.xstart, p.ystart); });
    game.each<o_moving_platform_spawner>(
        [&](o_moving_platform_spawner& s) { check(id, s.type_name, s.type, s.xstart, s.ystart); });
  }
  return problems;
}
