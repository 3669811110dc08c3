#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "core/game.hpp"
#include "runtime/room.hpp"
#include "runtime/value_map.hpp"

class o_game_manager;

// Writes the main save map and the achievement map to their files, both in full. On a
// console only the main map is saved, through the console support.
void save_game(Game& game);
// Fills the maps from the save files that exist; a loaded main file restarts the room. On a
// console the console support loads the main map and answers in a later frame.
void load_game(Game& game);
// Deletes the main save with its backup (the demo's end, the secret ending), so that the next
// start cannot restore the progress from the backup. Every deletion of the main save goes here.
void delete_main_save(Game& game);
// Takes a newly loaded main map: the sound manager keeps it and the current room restarts.
void _load(Game& game, rt::ValueMap loaded);
// The main map a console load brought: it takes the place of the main save map as _load does.
void console_load(Game& game, rt::ValueMap loaded);

// The game manager's maps. The game manager stands in the first room for the whole run.
o_game_manager& game_manager(Game& game);
rt::ValueMap& main_save_map(Game& game);

// Saved values are used as indexes and ids. A value of the wrong kind or out of its range
// reads as absent, so the owner's default applies, and the key is named in the log once.
// `expected` says in the log what the value should have been.
std::optional<double> checked_number(Game& game, const rt::ValueMap& map, std::string_view key,
                                     std::string_view expected, const std::function<bool(double)>& usable);
std::optional<double> checked_index(Game& game, const rt::ValueMap& map, std::string_view key, int low, int high);
double saved_index(Game& game, const rt::ValueMap& map, std::string_view key, int low, int high, double fallback);
double saved_fraction(Game& game, const rt::ValueMap& map, std::string_view key, double fallback);
double saved_number(Game& game, const rt::ValueMap& map, std::string_view key, double fallback);
bool saved_flag(Game& game, const rt::ValueMap& map, std::string_view key, bool fallback);
rt::RoomId saved_room(Game& game, const rt::ValueMap& map, std::string_view key, rt::RoomId fallback);
