/*
 * Decides for each room whether the boss can turn up in it, placed directly or named as a
 * trigger's target, and only then reports what the room keeps on the hidden layer. The two passes
 * over the same list are needed because an instance on that layer may come before the trigger that
 * makes the room count.
 */
#include "levels/pellow_room_check.hpp"

#include <algorithm>

#include "bosses/pellow.hpp"
#include "enemies/spawn_trigger.hpp"
#include "world/locks.hpp"

namespace {

// Descends into nested `then` statements, so an assignment inside a branch counts even if that
// branch may never run. Only a bare name as the whole value matches; a longer expression does not.
bool aims_at(const std::vector<rt::SettingsStatement>& statements, std::string_view kind) {
  return std::any_of(statements.begin(), statements.end(), [&](const rt::SettingsStatement& s) {
    const bool aimed = s.kind == rt::SettingsStatement::Kind::assign && s.target == "target_enemy" &&
                       s.value.size() == 1 && s.value.front().kind == rt::SettingsExpr::Kind::name &&
                       s.value.front().name == kind;
    return aimed || aims_at(s.then, kind);
  });
}

}  // namespace

std::vector<std::string> pellow_room_problems(const Game& game, const std::vector<rt::RoomMap>& maps) {
  const rt::TypeId trigger = game.types.id_of<o_enemy_trigger>();
  const rt::TypeId boss = game.types.id_of<o_boss_pellow>();
  std::vector<std::string> problems;
  for (const rt::RoomMap& map : maps) {
    bool pellow_room = false;
    // Placements and sources are paired by index, and the shorter list ends the loop.
    for (std::size_t i = 0; i < map.room.placed.size() && i < map.sources.size(); ++i) {
      const rt::TypeId kind = game.types.find(map.room.placed[i].type);
      if (kind == rt::no_type) continue;
      const auto& settings = map.sources[i].settings;
      pellow_room |= game.types.is_a(kind, boss) ||
                     (game.types.is_a(kind, trigger) && settings && aims_at(settings->statements, o_boss_pellow::type_name));
    }
    if (!pellow_room) continue;
    for (std::size_t i = 0; i < map.room.placed.size() && i < map.sources.size(); ++i) {
      if (map.room.placed[i].layer != o_hidden_activate::hidden_layer) continue;
      problems.push_back(map.sources[i].where + ": on layer \"hidden\" in a room of " +
                         std::string(o_boss_pellow::type_name) + ", whose landing wakes that layer");
    }
  }
  return problems;
}
