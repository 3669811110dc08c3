/*
 * Compares the level data with what the game expects of it, in four separate checks. The door
 * table check and the marker check put the maps' rooms into the game and start them to read live
 * doors, since targets are set by then. The reachability check walks a graph made from the door
 * table and the code edges and starts nothing. The save key check needs just the placements and
 * the type tree. Problems come back as text, and the door table check keeps links it cannot test
 * apart from real mismatches.
 */
#include "levels/level_data_check.hpp"

#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <sstream>

#include "levels/door_links.hpp"
#include "levels/door_table.hpp"
#include "world/doors.hpp"

namespace {

// Coordinates and fade steps that differ by less than this count as equal, which absorbs rounding
// in computed values.
constexpr double same_point = 1e-6;
constexpr const char* playground_prefix = "rm_lvl1_default";
constexpr const char* first_marker = "first";
constexpr const char* first_level = "rm_lvl1_0";
constexpr const char* new_game_marker = "new game";
// The point a new game arrives at, used to find which marker of the first level it picks.
constexpr double new_game_x = 192, new_game_y = -256;

std::string number(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string point(double x, double y) { return "(" + number(x) + ", " + number(y) + ")"; }

bool in_table(std::string_view room) {
  for (const DoorLink& link : door_table()) {
    if (link.room == room) return true;
  }
  return false;
}

// A live door's values copied out, with the target room as a name so it can be compared with the
// table's text.
struct DoorRead {
  std::string kind;
  double x = 0, y = 0;
  std::string target;
  double target_x = 0, target_y = 0, fade = 0;
};

template <typename Door>
void read_doors(Game& game, std::vector<DoorRead>& out) {
  game.each<Door>([&](Door& door) {
    out.push_back(DoorRead{std::string(Door::type_name), door.xstart, door.ystart, game.rooms.name(door.target_room),
                           door.target_x, door.target_y, door.alpha_value});
  });
}

// Starts the room, so afterwards the game's room size is that of this room, which door_table_check
// relies on.
std::vector<DoorRead> doors_of(Game& game, rt::RoomId id) {
  game.start(id);
  std::vector<DoorRead> doors;
  read_doors<o_door>(game, doors);
  read_doors<o_menu_door>(game, doors);
  return doors;
}

// False when either value is NaN, so a table link whose coordinate text cannot be read matches no
// door and gets reported.
bool same(double a, double b) { return std::abs(a - b) < same_point; }

struct Marker {
  double x = 0, y = 0;
  std::string name;
};

// A placed instance as the map file gives it: where it stands in the file, for messages, and its
// name, which for doors and checkpoints says which entry marker is meant.
struct Named {
  std::string kind, where, name;
  double x = 0, y = 0;
};

struct MapPlaces {
  std::vector<Marker> markers;
  std::vector<Named> doors, checkpoints;
};

// Taken from the map and not from the running room, because the names and file positions come from
// the sources.
MapPlaces places_of(const rt::RoomMap& map) {
  MapPlaces out;
  for (std::size_t i = 0; i < map.room.placed.size() && i < map.sources.size(); ++i) {
    const rt::Placement& p = map.room.placed[i];
    const rt::PlacedSource& s = map.sources[i];
    if (p.type == o_door_player_position::type_name) out.markers.push_back({p.x, p.y, s.name});
    if (p.type == o_door::type_name) out.doors.push_back({p.type, s.where, s.name, p.x, p.y});
    if (p.type == "o_checkpoint") out.checkpoints.push_back({p.type, s.where, s.name, p.x, p.y});
  }
  return out;
}

// Null when there are no markers. The strict comparison keeps the earlier marker on a tie: for a
// point at x 100, markers at 40 and 160 in the same row are both 60 away and the first listed
// wins.
const Marker* nearest(const std::vector<Marker>& markers, double x, double y) {
  const Marker* best = nullptr;
  double best_d = 0;
  for (const Marker& m : markers) {
    const double d = std::hypot(m.x - x, m.y - y);
    if (!best || d < best_d) {
      best = &m;
      best_d = d;
    }
  }
  return best;
}

std::string marker_text(const Marker& m) {
  return "the marker at " + point(m.x, m.y) + (m.name.empty() ? " (unnamed)" : " '" + m.name + "'");
}

}  // namespace

DoorTableCheck door_table_check(Game& game, const std::vector<rt::RoomMap>& maps) {
  use_map_rooms(game, maps);
  DoorTableCheck out;
  std::set<std::string_view> seen;
  for (const DoorLink& first : door_table()) {
    // The table may list a room many times; its first link handles them all, so the room is
    // started once.
    if (!seen.insert(first.room).second) continue;
    const std::string room(first.room);
    const rt::RoomId id = game.rooms.find(room);
    if (id == rt::no_room) {
      out.missing.push_back(room + " (not built)");
      continue;
    }
    const std::vector<DoorRead> doors = doors_of(game, id);
    // Must follow doors_of, which makes this the running room. Link texts are measured in the
    // door's own room: "W - 64" in a room 640 wide is 576.
    const double w = game.room_width(), h = game.room_height();
    std::vector<bool> used(doors.size(), false);
    for (const DoorLink& link : door_table()) {
      if (link.room != first.room) continue;
      const std::string target(link.target);
      if (game.rooms.find(target) == rt::no_room) {
        // A link to a room that does not exist is noted as missing, not as a problem, and is not
        // compared with the doors.
        out.missing.push_back(room + " -> " + target + " (" + target + " not built)");
        continue;
      }
      const double tx = link_coordinate(link.x, w, h), ty = link_coordinate(link.y, w, h);
      bool made = false;
      for (std::size_t i = 0; i < doors.size(); ++i) {
        const DoorRead& d = doors[i];
        if (d.target == target && same(d.target_x, tx) && same(d.target_y, ty) && same(d.fade, link.fade)) {
          // The search goes on after a match, so two identical doors are both covered by one link
          // and neither is reported below.
          used[i] = true;
          made = true;
        }
      }
      if (!made) {
        out.problems.push_back(room + ": no door leads to " + target + " at " + point(tx, ty) + " (" +
                               std::string(link.x) + ", " + std::string(link.y) + ") with fade step " +
                               number(link.fade));
      }
    }
    for (std::size_t i = 0; i < doors.size(); ++i) {
      const DoorRead& d = doors[i];
      // A leftover door is excused when it leads to a room whose name starts with the playground
      // prefix.
      if (used[i] || d.target.starts_with(playground_prefix)) continue;
      out.problems.push_back(room + ": the " + d.kind + " at " + point(d.x, d.y) + " leads to " + d.target + " at " +
                             point(d.target_x, d.target_y) + " with fade step " + number(d.fade) +
                             ", which is no link of the room");
    }
  }
  return out;
}

std::vector<std::string> unreachable_rooms(const Game& game, bool built_only) {
  auto counts = [&](std::string_view room) { return !built_only || game.rooms.find(std::string(room)) != rt::no_room; };
  std::map<std::string_view, std::vector<std::string_view>> next;
  std::vector<std::string_view> rooms;
  auto add = [&](std::string_view from, std::string_view to) {
    for (std::string_view r : {from, to}) {
      if (counts(r) && !next.count(r)) {
        // Creates an empty entry, so a room with no way out is still known and is listed once, in
        // order of first mention.
        next[r];
        rooms.push_back(r);
      }
    }
    // A way counts when both its ends do. With built_only, a route A to B to C where B is not
    // built is cut at B, and C is reported unless another way leads there.
    if (counts(from) && counts(to)) next[from].push_back(to);
  };
  for (const DoorLink& link : door_table()) add(link.room, link.target);
  for (const CodeEdge& edge : code_edges()) add(edge.from, edge.to);

  std::set<std::string_view> reached;
  std::deque<std::string_view> queue{"rm_innit"};
  while (!queue.empty()) {
    const std::string_view room = queue.front();
    queue.pop_front();
    // Skipping rooms already reached is what ends the walk, since doors commonly lead back and
    // forth between two rooms.
    if (!reached.insert(room).second) continue;
    for (std::string_view to : next[room]) queue.push_back(to);
  }
  std::vector<std::string> out;
  for (std::string_view room : rooms) {
    if (!reached.count(room) && !unreached_by_design(room)) out.emplace_back(room);
  }
  return out;
}

std::vector<std::string> arrival_marker_problems(Game& game, const std::vector<rt::RoomMap>& maps) {
  std::map<std::string, MapPlaces> places;
  for (const rt::RoomMap& map : maps) {
    // Rooms that are the source of no link in the door table are left out, both as rooms to check
    // and as door targets.
    if (map.ok() && in_table(map.room.name)) places[map.room.name] = places_of(map);
  }
  std::vector<std::string> problems;
  // Finds the marker nearest to the arrival point and compares its name with the one meant. An
  // arrival without a meant name is itself a problem once the room has several markers, because
  // the choice then rests on distance alone.
  auto expect = [&](const std::string& who, const std::string& room, double x, double y, const std::string& meant) {
    const std::vector<Marker>& markers = places[room].markers;
    // With a single marker its name is not checked either, so it may stay unnamed.
    if (markers.size() == 1) return;  // every arrival lands at the one marker
    const Marker* m = nearest(markers, x, y);
    if (!m) {
      problems.push_back(who + " lands the player at " + point(x, y) + " in " + room + ", which has no entry marker");
    } else if (meant.empty()) {
      problems.push_back(who + " names no entry marker; its point " + point(x, y) + " in " + room + " picks " +
                         marker_text(*m));
    } else if (m->name != meant) {
      problems.push_back(who + " means the marker '" + meant + "' of " + room + ", but its point " + point(x, y) +
                         " picks " + marker_text(*m));
    }
  };

  // Has to come before doors_of below, which starts rooms by id and must find the maps' versions
  // of them.
  use_map_rooms(game, maps);
  for (auto& [room, seen] : places) {
    if (!seen.markers.empty()) {
      // A first entry arrives at (0, 0), so the marker nearest that corner must be the one with
      // this name.
      expect(room + ".tmj: a first entry", room, 0, 0, first_marker);
      if (room == first_level) expect(room + ".tmj: the new game", room, new_game_x, new_game_y, new_game_marker);
    }
    for (const Named& checkpoint : seen.checkpoints) {
      // A checkpoint is taken to arrive in its own room at its own position.
      expect(checkpoint.where, room, checkpoint.x, checkpoint.y, checkpoint.name);
    }
    if (seen.doors.empty()) continue;
    for (const DoorRead& door : doors_of(game, game.rooms.find(room))) {
      if (door.kind != o_door::type_name || !places.count(door.target)) continue;
      for (const Named& placed : seen.doors) {
        // Joins the two views of one door by start position: the live door has the target after
        // settings, the placed one has the name and the place in the file.
        if (!same(placed.x, door.x) || !same(placed.y, door.y)) continue;
        expect(placed.where, door.target, door.target_x, door.target_y, placed.name);
      }
    }
  }
  return problems;
}

std::vector<std::string> save_key_problems(const Game& game, const std::vector<rt::RoomMap>& maps) {
  // The families whose members are checked; a name the game has no type for is skipped. Derived
  // kinds are included through is_a below.
  std::vector<rt::TypeId> keyed;
  for (const char* kind : {"o_coin_parent", "o_checkpoint", "o_badge", "o_news_item", "o_health_pickup",
                           "o_chapter_lever", "o_boss_parent"}) {
    if (const rt::TypeId id = game.types.find(kind); id != rt::no_type) keyed.push_back(id);
  }
  std::vector<std::string> problems;
  for (const rt::RoomMap& map : maps) {
    // Starts empty for each map, so the same kind at the same point in two rooms is no clash. The
    // exact type is part of the key, so two different kinds may share a point.
    std::set<std::tuple<std::string, double, double>> taken;
    for (std::size_t i = 0; i < map.room.placed.size() && i < map.sources.size(); ++i) {
      const rt::Placement& p = map.room.placed[i];
      const rt::TypeId kind = game.types.find(p.type);
      bool has_key = false;
      for (rt::TypeId family : keyed) has_key = has_key || (kind != rt::no_type && game.types.is_a(kind, family));
      if (!has_key) continue;
      const std::string& where = map.sources[i].where;
      // A position such as 32.5 differs from its floor, 32, and is reported; negative whole
      // numbers pass.
      if (p.x != std::floor(p.x) || p.y != std::floor(p.y)) {
        problems.push_back(where + ": keeps a done flag at " + point(p.x, p.y) + "; its position must be whole numbers");
      }
      // The insert fails from the second instance on, so three on one point give two lines, and
      // the first one is not named.
      if (!taken.insert({p.type, p.x, p.y}).second) {
        problems.push_back(where + ": another " + p.type + " stands at " + point(p.x, p.y) +
                           "; the two would share one done flag");
      }
    }
  }
  return problems;
}
