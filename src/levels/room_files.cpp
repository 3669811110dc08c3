#include "levels/room_files.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/camera.hpp"
#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "levels/core_rooms.hpp"
#include "player/player.hpp"
#include "runtime/csv.hpp"

namespace {

// A controller or a player placed in a development room, so that the room runs on its own,
// gives way to the one that came with the game.
void keep_if_first(rt::Instance& placed) {
  bool earlier = false;
  placed.world().each_of(placed.type(), [&](rt::Instance& other) { earlier = earlier || &other != &placed; });
  if (earlier) placed.destroy();
}

// The endings' rooms: the player is held where it is placed and the room fades in, whether
// the credits led here in black or the menu's fade is still on.
o_player& arrive_held_player(rt::Instance& placed) {
  Game& game = static_cast<Game&>(placed.world());
  o_player& player = take_placed_player(placed);
  player.state = o_player::state_immovable;
  player.can_fall = true;
  if (o_camera* camera = game.first<o_camera>()) camera->transport = false;
  return player;
}

void arrive_held(rt::Instance& placed) { arrive_held_player(placed); }

// The same where a figure of the player stands in for it; the player stands behind the figure,
// so that its lamp lights the figure.
void arrive_unseen(rt::Instance& placed) { arrive_held_player(placed).visible = false; }

// For authors: a playground where every gun is in hand. The flags go into the main map as a
// gun pickup writes them, so the progression record keeps them at every room start.
void own_all_guns(rt::Instance& placed) {
  Game& game = static_cast<Game&>(placed.world());
  o_player_stats* stats = game.first<o_player_stats>();
  if (!stats) return;
  for (std::size_t i = 1; i < stats->gun.size(); ++i) {
    stats->gun[i].owned = true;
    main_save_map(game).set(stats->key_gun[i], true);
  }
}

// The settings' functions: text(KEY), a key's translation in the current language.
std::optional<rt::Value> settings_call(rt::World& world, std::string_view function, const std::vector<rt::Value>& args) {
  if (function != "text" || args.size() != 1 || !rt::is_string(args[0])) return std::nullopt;
  return rt::Value{text(static_cast<Game&>(world), std::get<std::string>(args[0]))};
}

// The settings' names: the phone build's switch, so a room can choose by it.
std::optional<rt::Value> settings_value(rt::World& world, std::string_view name) {
  if (name != "runs_on_mobile") return std::nullopt;
  return rt::Value{static_cast<Game&>(world).global.runs_on_mobile};
}

}  // namespace

rt::SettingsNames game_settings_names() { return rt::SettingsNames{settings_value, settings_call}; }

namespace {

// What the game's maps need to be read: its tiles, its hooks and its functions.
std::shared_ptr<rt::RoomMapContext> game_map_context(const std::filesystem::path& folder,
                                                     std::vector<std::string>& problems) {
  auto context = std::make_shared<rt::RoomMapContext>();
  context->hooks["keep_if_first"] = keep_if_first;
  context->hooks["own_all_guns"] = own_all_guns;
  context->hooks["arrive_held"] = arrive_held;
  context->hooks["arrive_unseen"] = arrive_unseen;
  context->names = game_settings_names();
  const std::filesystem::path tileset = folder / "terrain.tsj";
  if (auto text = rt::read_text_file(tileset.string())) {
    rt::TileTableRead table = rt::read_tile_table(*text, tileset.string());
    context->tiles = std::move(table.tiles);
    problems = std::move(table.problems);
  } else {
    problems.push_back(tileset.string() + ": cannot be read; it names the terrain kinds");
  }
  return context;
}

}  // namespace

GameRoomFiles read_game_rooms(const std::filesystem::path& folder, const std::vector<std::string>& built_in) {
  GameRoomFiles out;
  auto context = game_map_context(folder, out.problems);
  out.folder = rt::read_room_folder(folder, context, built_in);
  return out;
}

void load_game_rooms(Game& game, const std::filesystem::path& folder) {
  game.code_rooms.clear();
  for (rt::RoomId id = game.rooms.first(); id != rt::no_room; id = game.rooms.next(id)) {
    game.code_rooms.push_back(game.rooms.name(id));
  }
  // Only the index at the start: each map is read when its room is first entered.
  std::vector<std::string> problems;
  auto context = game_map_context(folder, problems);
  for (const std::string& problem : problems) game.log.error(problem);
  rt::add_rooms_when_entered(rt::index_room_folder(folder, game.code_rooms), context, game.rooms, game.log);
  load_shared_paths(game, folder);
}

void load_shared_paths(Game& game, const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "paths.tmj";
  auto text = rt::read_text_file(file.string());
  if (!text) {
    game.log.error(file.string() + ": cannot be read; it holds the shared paths");
    return;
  }
  rt::PathShapes shapes = rt::read_path_shapes(*text, file.string());
  for (const std::string& problem : shapes.problems) game.log.error(problem);
  for (const rt::PathShape& shape : shapes.paths) {
    if (shape.points.empty()) {
      game.log.error(file.string() + ": path '" + shape.name + "' has no points; it is left out");
      continue;
    }
    std::vector<rt::PathPoint> points;
    for (const auto& [px, py] : shape.points) points.push_back(rt::PathPoint{px, py});
    game.paths.add(rt::Path(shape.name, std::move(points), shape.smooth, shape.closed));
  }
}
