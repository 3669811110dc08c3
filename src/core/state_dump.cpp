/*
 * Turns the running game into one JSON object without changing it. dump_state walks the instances
 * and leaves the conversion to the helpers, and instance fields and save maps share value_json, so
 * a value looks the same in both places.
 */
#include "core/state_dump.hpp"

#include "core/game_manager.hpp"

namespace {

nlohmann::json value_json(const rt::Value& v) {
  // Numbers, booleans and strings keep their kind in the JSON. The last line throws for anything
  // but a string, so a new kind of value needs its own branch before it.
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return std::get<std::string>(v);
}

nlohmann::json map_json(const rt::ValueMap& map) {
  // Created as an object explicitly, because a default JSON value is null and an empty map would
  // then not appear as {}.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : map.entries()) out[key] = value_json(value);
  return out;
}

nlohmann::json globals_json(const Globals& g) {
  // The list is kept by hand, so a new global shows up in the dump only after it is added here.
  return {
      {"level", g.level},
      {"language", g.language},
      {"fullscreen", g.fullscreen},
      {"runs_on_mobile", g.runs_on_mobile},
      {"runs_on_console", g.runs_on_console},
      {"current_controller_id", g.current_controller_id},
      {"ui_off", g.ui_off},
      {"camera_cener_player", g.camera_cener_player},
      {"key_pause", g.key_pause},
      {"key_skip", g.key_skip},
      {"badges_total", g.badges_total},
      {"max_badges", g.max_badges},
      {"music_to_play", g.music_to_play},
      {"music_playing", g.music_playing},
      {"music_level", g.music_level},
      {"music_volume", g.music_volume},
      {"sound_volume", g.sound_volume},
  };
}

}  // namespace

nlohmann::json dump_state(Game& game) {
  nlohmann::json instances = nlohmann::json::array();
  for (const auto& in : game.instances()) {
    // Destroyed instances can still be in the list during the frame, and they do not count as
    // live.
    if (in->destroyed()) continue;
    nlohmann::json fields = nlohmann::json::object();
    // Only fields registered with the type are written, such as joy_x of the touch sticks; other
    // members stay invisible.
    for (const rt::Field* f : game.types.all_fields(in->type())) fields[f->name] = value_json(f->get(*in));
    instances.push_back({{"id", in->id()},
                         {"type", in->type_name_of()},
                         {"x", in->x},
                         {"y", in->y},
                         {"layer", in->layer()},
                         {"active", in->active()},
                         {"fields", fields}});
  }
  nlohmann::json out = {{"frame", game.frame_count()},
                        {"room", game.room_name()},
                        {"instances", instances},
                        {"globals", globals_json(game.global)}};
  // Uses first() instead of game_manager(), which throws. Without a manager the dump just lacks
  // the two save entries.
  if (o_game_manager* gm = game.first<o_game_manager>()) {
    out["save_data"] = {{"main", map_json(gm->main_map())}, {"achievements", map_json(gm->achievement_map())}};
    out["room_save_data"] = map_json(gm->room_save_data);
  }
  return out;
}
