/*
 * Finds the title-card triggers placed in each room, derived kinds included, and looks in their
 * settings for three assignments by name. Only the presence of an assignment counts; its value is
 * not looked at.
 */
#include "levels/title_card_check.hpp"

#include <algorithm>
#include <array>

#include "ui/title_cards.hpp"

namespace {

constexpr std::array<const char*, 3> needed = {"my_zone", "my_index", "my_level"};

// An assignment nested under `then` counts as well, so a name set in just one branch passes.
bool sets(const std::vector<rt::SettingsStatement>& statements, const std::string& name) {
  return std::any_of(statements.begin(), statements.end(), [&](const rt::SettingsStatement& s) {
    return (s.kind == rt::SettingsStatement::Kind::assign && s.target == name) || sets(s.then, name);
  });
}

}  // namespace

std::vector<std::string> title_card_creator_problems(const Game& game, const std::vector<rt::RoomMap>& maps) {
  const rt::TypeId creator = game.types.id_of<o_title_card_creator>();
  std::vector<std::string> problems;
  for (const rt::RoomMap& map : maps) {
    for (std::size_t i = 0; i < map.room.placed.size() && i < map.sources.size(); ++i) {
      const rt::TypeId kind = game.types.find(map.room.placed[i].type);
      if (kind == rt::no_type || !game.types.is_a(kind, creator)) continue;
      const rt::PlacedSource& source = map.sources[i];
      std::string missing;
      for (const char* name : needed) {
        // A trigger with no settings at all lacks all three names. One that sets only my_index is
        // reported as lacking "my_zone, my_level".
        if (source.settings && sets(source.settings->statements, name)) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(name);
      }
      if (!missing.empty()) problems.push_back(source.where + ": a title-card trigger without " + missing);
    }
  }
  return problems;
}
