/*
 * Reads the parsed maps without starting a room. One pass over a room's placements remembers the
 * first one whose settings aim at the surgeon and notes whether some floor piece spans the room's
 * centre. A line is written when the trigger is there and the floor is not; rooms without the
 * trigger are passed over, whatever floor they have.
 */
#include "levels/duo_floor_check.hpp"

#include <algorithm>
#include <sstream>

#include "bosses/surgeon_fight.hpp"
#include "runtime/settings.hpp"

namespace {

constexpr double floor_cell = 16;  // the intro floor's sprite, before its scale

// Whether the settings aim the trigger at the surgeon.
bool brings_surgeon(const rt::PlacedSource& source) {
  if (!source.settings) return false;
  for (const rt::SettingsStatement& statement : source.settings->statements) {
    if (statement.kind != rt::SettingsStatement::Kind::assign || statement.target != "target_enemy") continue;
    if (statement.value.size() == 1 && statement.value[0].kind == rt::SettingsExpr::Kind::name &&
        statement.value[0].name == o_boss_surgeon::type_name) {
      return true;
    }
  }
  return false;
}

// The span is half open and allows for mirrored pieces: x 64 with xscale 4 covers 64 up to but not
// including 128, and x 128 with xscale -4 covers the same. A piece with a negative y is not
// accepted.
bool floor_under(const rt::Placement& placed, double x) {
  const double left = placed.x, right = placed.x + floor_cell * placed.xscale;
  return placed.type == o_fenwhistle_intro_collision::type_name && std::min(left, right) <= x &&
         x < std::max(left, right) && placed.y >= 0;
}

}  // namespace

std::vector<std::string> duo_floor_problems(const Game& /*game*/, const std::vector<rt::RoomMap>& maps) {
  std::vector<std::string> problems;
  for (const rt::RoomMap& map : maps) {
    const rt::Placement* trigger = nullptr;
    bool has_floor = false;
    const double centre = map.room.width / 2;
    for (std::size_t i = 0; i < map.room.placed.size(); ++i) {
      const rt::Placement& placed = map.room.placed[i];
      // Keeps the first match for the message; the pointer leads into the map, which outlives the
      // loop.
      if (!trigger && i < map.sources.size() && brings_surgeon(map.sources[i])) trigger = &placed;
      has_floor |= floor_under(placed, centre);
    }
    if (!trigger || has_floor) continue;
    std::ostringstream line;
    line << map.room.name << ".tmj: the " << trigger->type << " at (" << trigger->x << ", " << trigger->y
         << ") brings in o_boss_surgeon, but no o_fenwhistle_intro_collision lies under x " << centre
         << ", where Fenwhistle drops in: it would fall forever";
    problems.push_back(line.str());
  }
  return problems;
}
