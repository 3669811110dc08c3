/*
 * Works on the parsed maps as plain data, without starting a room. A small table pairs a driver
 * kind with the darkness kind it needs and says how the driver enters a room. For each map and
 * table row, one test looks for the driver, either among the placements or in the settings of a
 * placed instance, and a second looks for the darkness among the placements. A driver found
 * without its darkness becomes one line.
 */
#include "levels/darkness_check.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "bosses/dark_lights.hpp"
#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/quessa/quessa_set_pieces.hpp"
#include "runtime/settings.hpp"

namespace {

struct Driver {
  std::string_view kind;  // made by a trigger, or placed
  bool by_trigger;
  std::string_view darkness;
};

constexpr std::array<Driver, 3> drivers = {{
    {o_boss_quessa_bird::type_name, true, o_dark_light::type_name},
    {o_quessa_bird_jumpscare::type_name, true, o_dark_light::type_name},
    {o_quessa_bird_bg::type_name, false, o_dark_light_final::type_name},
}};

// Matches an assignment whose value is one bare name; a longer expression does not count, even if
// it mentions the kind.
bool aims_at(const rt::PlacedSource& source, std::string_view kind) {
  if (!source.settings) return false;
  return std::any_of(source.settings->statements.begin(), source.settings->statements.end(),
                     [&](const rt::SettingsStatement& s) {
                       return s.kind == rt::SettingsStatement::Kind::assign && s.target == "target_enemy" &&
                              s.value.size() == 1 && s.value[0].kind == rt::SettingsExpr::Kind::name &&
                              s.value[0].name == kind;
                     });
}

bool drives(const rt::RoomMap& map, const Driver& driver) {
  for (std::size_t i = 0; i < map.room.placed.size(); ++i) {
    if (!driver.by_trigger && map.room.placed[i].type == driver.kind) return true;
    // Sources run parallel to the placements by index, and the bounds check covers a map that has
    // fewer of them.
    if (driver.by_trigger && i < map.sources.size() && aims_at(map.sources[i], driver.kind)) return true;
  }
  return false;
}

bool places(const rt::RoomMap& map, std::string_view kind) {
  return std::any_of(map.room.placed.begin(), map.room.placed.end(),
                     [&](const rt::Placement& placed) { return placed.type == kind; });
}

}  // namespace

std::vector<std::string> darkness_problems(const Game& /*game*/, const std::vector<rt::RoomMap>& maps) {
  std::vector<std::string> problems;
  for (const rt::RoomMap& map : maps) {
    for (const Driver& driver : drivers) {
      // Rows are judged separately, so a room that triggers both bird kinds and places no
      // o_dark_light gets two lines.
      if (!drives(map, driver) || places(map, driver.darkness)) continue;
      problems.push_back(map.room.name + ".tmj: " + std::string(driver.by_trigger ? "a trigger brings in " : "") +
                         std::string(driver.kind) + ", but the room places no " + std::string(driver.darkness) +
                         " for it to drive");
    }
  }
  return problems;
}
