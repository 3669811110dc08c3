/*
 * Scans each map's placements once, without starting a room, and gathers four facts: whether a
 * trigger aims at the final boss, and whether the sun, a tentacle and a floor under the centre are
 * placed. The trigger decides whether the room is judged at all; after that the three pieces are
 * reported independently, so one room can give up to three lines.
 */
#include "levels/final_room_check.hpp"

#include <algorithm>

#include "bosses/final_intro.hpp"
#include "levels/pellow_room_check.hpp"
#include "world/terrain.hpp"

namespace {

constexpr double solid_cell = 16;  // a solid's sprite, before its scale

bool floor_under(const Game& game, const rt::Placement& placed, double x) {
  // The type is looked up so that kinds derived from o_solid_baby count as floor too; a name the
  // game does not know is no floor.
  const rt::TypeId kind = game.types.find(placed.type);
  if (kind == rt::no_type || !game.types.is_a(kind, game.types.id_of<o_solid_baby>())) return false;
  // A negative scale puts the far edge on the left, hence the min and max below; the right edge
  // itself is outside.
  const double left = placed.x, right = placed.x + solid_cell * placed.xscale;
  return std::min(left, right) <= x && x < std::max(left, right);
}

}  // namespace

std::vector<std::string> final_room_problems(const Game& game, const std::vector<rt::RoomMap>& maps) {
  std::vector<std::string> problems;
  for (const rt::RoomMap& map : maps) {
    bool chain = false, sun = false, tentacle = false, floor = false;
    for (std::size_t i = 0; i < map.room.placed.size(); ++i) {
      const rt::Placement& placed = map.room.placed[i];
      chain |= i < map.sources.size() && settings_aim_at(map.sources[i], o_wobblethorn_final::type_name);
      sun |= placed.type == o_sun_final_cutscene::type_name;
      tentacle |= placed.type == o_final_boss_tentacle::type_name;
      floor |= floor_under(game, placed, map.room.width / 2);
    }
    if (!chain) continue;
    const std::string where = map.room.name + ".tmj: its trigger brings in o_wobblethorn_final, but ";
    if (!sun) problems.push_back(where + "no o_sun_final_cutscene is placed for its sun scene");
    if (!tentacle) problems.push_back(where + "no o_final_boss_tentacle is placed for it to raise");
    if (!floor) problems.push_back(where + "no o_solid_baby lies under the room's centre, where Pellow drops in");
  }
  return problems;
}
