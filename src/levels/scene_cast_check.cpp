/*
 * Compares a fixed table of scenes with what each room places. For a row whose scene kind is in
 * the room, it checks the speakers of the scene's pages, then the props, then a layer that must be
 * visible at the start. Kinds are matched through the type tree, so a placed descendant meets a
 * requirement for its parent. A row whose scene is absent costs the room nothing.
 */
#include "levels/scene_cast_check.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "story/dream_chain.hpp"
#include "story/final_drive.hpp"
#include "story/hospital_chain.hpp"
#include "world/doors.hpp"

namespace {

// `why` is printed after the kind and a colon, so it is worded as what goes wrong without that
// prop.
struct Prop {
  std::string_view kind;
  std::string_view why;
};

// One row ties a scene kind to one page table. The pointer, span and string views own nothing, so
// what they refer to must live as long as the row.
struct SceneCast {
  std::string_view scene;
  const PageTable* pages;  // nullptr: the scene speaks no pages
  std::span<const Prop> props;
  // A layer the scene needs shown when the room starts, and why; empty for none.
  std::string_view shown_layer = {};
  std::string_view layer_why = {};
};

constexpr Prop opener_props[] = {
    {o_npc_quessa_dream::type_name, "the opener's last page hands the dream over to the bird"},
};
constexpr Prop bird_props[] = {
    {o_rocket::type_name, "the flocks have nothing to bring down and the dream does not end"},
    {o_npc_quessa_bird_spawner::type_name, "Without a spawner the rocket never falls and the dream does not end"},
};

constexpr Prop drive_props[] = {
    {o_npc_tollam_final::type_name, "the player is carried beside the giant, and without one it stands held for ever"},
    {o_door::type_name, "the car never lets the player go: only a door ends the ride"},
};

// The friend is a prop here and also a scene with its own row. In a room with the bed talk but no
// friend, that other row is skipped, so this entry is what reports the gap.
constexpr Prop bed_props[] = {
    {o_explosion_hospital::type_name, "the bed talk's last page arms the blast, and the chain stops there"},
    {o_npc_pobbel_hospital::type_name, "the friend's talk follows the blast, and the chain stops there"},
};
constexpr Prop friend_props[] = {
    {o_pobbel_grave::type_name, "the friend's last page hands over to the grave, and the chain stops there"},
};

// A kind may take several rows: the car has one for each of its page tables, with the props on the
// first only, so that a missing prop is reported once. The array's size is part of its type and
// has to change with the rows.
const std::array<SceneCast, 9>& scene_casts() {
  static const std::array<SceneCast, 9> casts = {{
      {o_npc_skelvin_quiblet_static::type_name, &dream_opener_pages, opener_props},
      {o_npc_quessa_dream::type_name, &dream_bird_pages, bird_props},
      {o_npc_car_final::type_name, &car_first_pages, drive_props},
      {o_npc_car_final::type_name, &car_second_pages, {}},
      {o_npc_surgeon::type_name, &leader_pages, {}},
      {o_npc_skelvin_quiblet_hospital::type_name, &hospital_bed_pages, bed_props},
      {o_npc_pobbel_hospital::type_name, &hospital_friend_pages, friend_props},
      {o_pobbel_grave::type_name, &hospital_grave_pages, {}},
      {o_explosion_hospital::type_name, nullptr, {}, o_explosion_hospital::wall_layer,
       "the blast acts only on a shown wall layer, and without it the friend never talks"},
  }};
  return casts;
}

// A kind without a registered type counts as not placed. A speaker or prop with such a name is
// therefore reported as missing, while a scene with such a name has its rows skipped.
bool places(const Game& game, const rt::RoomMap& map, std::string_view kind) {
  const rt::TypeId wanted = game.types.find(kind);
  return std::any_of(map.room.placed.begin(), map.room.placed.end(), [&](const rt::Placement& placed) {
    const rt::TypeId type = game.types.find(placed.type);
    return type != rt::no_type && wanted != rt::no_type && game.types.is_a(type, wanted);
  });
}

bool shows_layer(const rt::RoomMap& map, std::string_view name) {
  return std::any_of(map.room.layers.begin(), map.room.layers.end(),
                     [&](const rt::LayerDef& layer) { return layer.name == name && layer.visible; });
}

}  // namespace

std::vector<std::string> scene_cast_problems(const Game& game, const std::vector<rt::RoomMap>& maps) {
  std::vector<std::string> problems;
  for (const rt::RoomMap& map : maps) {
    const std::string file = map.room.name + ".tmj: ";
    for (const SceneCast& cast : scene_casts()) {
      if (!places(game, map, cast.scene)) continue;
      std::vector<std::string_view> named;
      // A scene without a page table gets an empty range, so the speaker loop does not run and the
      // prop and layer checks still do.
      const std::span<const PageRow> rows = cast.pages ? cast.pages->rows : std::span<const PageRow>{};
      for (const PageRow& row : rows) {
        // The player comes with the run, whichever room it is in.
        if (row.speaker == self_speaker || row.speaker == "o_player") continue;
        // A speaker usually has several pages; remembering the names gives one line per speaker
        // for each row, not one per page.
        if (std::find(named.begin(), named.end(), row.speaker) != named.end()) continue;
        named.push_back(row.speaker);
        if (!places(game, map, row.speaker)) {
          problems.push_back(file + std::string(cast.scene) + " names " + std::string(row.speaker) +
                             " as a speaker, and the room places none");
        }
      }
      for (const Prop& prop : cast.props) {
        if (!places(game, map, prop.kind)) {
          problems.push_back(file + std::string(cast.scene) + " needs an " + std::string(prop.kind) + ": " +
                             std::string(prop.why));
        }
      }
      // A layer that exists but starts hidden is reported just like one that is absent.
      if (!cast.shown_layer.empty() && !shows_layer(map, cast.shown_layer)) {
        problems.push_back(file + std::string(cast.scene) + " needs a shown layer \"" + std::string(cast.shown_layer) +
                           "\": " + std::string(cast.layer_why));
      }
    }
  }
  return problems;
}
