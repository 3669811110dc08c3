/*
 * Moves the save maps between memory and storage, and reads single values from them with checks.
 * Off a console, load_game passes a readable main file to _load, which replaces the main map,
 * informs the sound manager and restarts the room. On a console the load is only requested here,
 * and the result enters through console_load, which takes the same path. The readers for single
 * values return the caller's fallback when a key is absent, and also log the key when its value is
 * unusable.
 */
#include "core/save_system.hpp"

#include <cmath>

#include "core/console_support.hpp"
#include "core/game_manager.hpp"
#include "core/music.hpp"

o_game_manager& game_manager(Game& game) {
  // The game manager is created first and never destroyed; without it nothing can run.
  o_game_manager* manager = game.first<o_game_manager>();
  if (!manager) throw std::logic_error("the game manager is missing");
  return *manager;
}

rt::ValueMap& main_save_map(Game& game) { return game_manager(game).main_map(); }

void save_game(Game& game) {
  o_game_manager& gm = game_manager(game);
  if (game.global.runs_on_console) {
    // The achievement map lives for the run only on a console.
    if (o_console_support* console = game.first<o_console_support>()) console->save(gm.main_map(), gm.file_name);
    // Returns even when no console support was found, so a console never falls through to the save
    // folder below.
    return;
  }
  rt::SaveFolder* saves = game.setup.saves;
  if (!saves) return;
  saves->write_save(gm.file_name, gm.main_map());
  saves->write_save(gm.file_name_ach, gm.achievement_map());
}

void load_game(Game& game) {
  o_game_manager& gm = game_manager(game);
  if (game.global.runs_on_console) {
    if (o_console_support* console = game.first<o_console_support>()) console->load(gm.file_name);
    return;
  }
  rt::SaveFolder* saves = game.setup.saves;
  if (!saves) return;
  std::optional<rt::ValueMap> main = saves->read_save(gm.file_name);
  std::optional<rt::ValueMap> achievements = saves->read_save(gm.file_name_ach);
  // Assigned even when nothing could be read, so achievements held in memory are cleared in that
  // case. The main map is left as it was when its own file is unusable.
  gm.achievement_map() = achievements.value_or(rt::ValueMap{});
  // An unusable main file counts as none: the game runs on defaults and nothing restarts.
  if (main) _load(game, std::move(*main));
}

void delete_main_save(Game& game) {
  if (rt::SaveFolder* saves = game.setup.saves) saves->delete_save(game_manager(game).file_name);
}

void _load(Game& game, rt::ValueMap loaded) {
  o_game_manager& gm = game_manager(game);
  // The new map must be in place before the sound manager is called, and the restart comes last.
  // The progress record reads the map at room start, so it then picks up the loaded values.
  gm.main_map() = std::move(loaded);
  if (o_sound_manager* sound = game.first<o_sound_manager>()) sound->take_main_map(gm);
  game.restart_room();
}

void console_load(Game& game, rt::ValueMap loaded) { _load(game, std::move(loaded)); }

namespace {

void report(Game& game, std::string_view key, std::string_view expected) {
  game.log.once("save data: the value under '" + std::string(key) + "' is not " + std::string(expected) +
                "; the default is used");
}

}  // namespace

std::optional<double> checked_number(Game& game, const rt::ValueMap& map, std::string_view key,
                                     std::string_view expected, const std::function<bool(double)>& usable) {
  const rt::Value* v = map.find(key);
  // An absent key is normal, as in a new game, so it is not reported.
  if (!v) return std::nullopt;
  const double d = rt::as_number(*v, NAN);
  // The kind is tested first, so usable is only asked about values that were stored as numbers.
  if (!rt::is_number(*v) || !usable(d)) {
    report(game, key, expected);
    return std::nullopt;
  }
  return d;
}

std::optional<double> checked_index(Game& game, const rt::ValueMap& map, std::string_view key, int low, int high) {
  // With a range of 0 to 3, 2 passes, 2.5 fails the floor test and 4 fails the limit. NaN fails
  // too, because it does not equal itself.
  return checked_number(game, map, key,
                        "a whole number from " + std::to_string(low) + " to " + std::to_string(high),
                        [&](double d) { return std::floor(d) == d && d >= low && d <= high; });
}

double saved_index(Game& game, const rt::ValueMap& map, std::string_view key, int low, int high, double fallback) {
  return checked_index(game, map, key, low, high).value_or(fallback);
}

double saved_fraction(Game& game, const rt::ValueMap& map, std::string_view key, double fallback) {
  return checked_number(game, map, key, "a number from 0 to 1", [](double d) { return d >= 0 && d <= 1; })
      .value_or(fallback);
}

double saved_number(Game& game, const rt::ValueMap& map, std::string_view key, double fallback) {
  return checked_number(game, map, key, "a number", [](double d) { return std::isfinite(d); }).value_or(fallback);
}

bool saved_flag(Game& game, const rt::ValueMap& map, std::string_view key, bool fallback) {
  const rt::Value* v = map.find(key);
  if (!v) return fallback;
  // Only text is refused. A stored number goes on to as_bool and is not reported as a wrong kind.
  if (rt::is_string(*v)) {
    report(game, key, "a boolean");
    return fallback;
  }
  return rt::as_bool(*v, fallback);
}

rt::RoomId saved_room(Game& game, const rt::ValueMap& map, std::string_view key, rt::RoomId fallback) {
  const std::optional<double> id = checked_index(game, map, key, 0, game.rooms.size() - 1);
  if (!id) return fallback;
  const rt::RoomId room = static_cast<rt::RoomId>(*id);
  // An id inside the range can still belong to a slot with no room or no name, so the index check
  // alone is not enough.
  if (!game.rooms.get(room) || game.rooms.name(room).empty()) {
    report(game, key, "a room of the game");
    return fallback;
  }
  return room;
}
