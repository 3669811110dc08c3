/*
 * Turns Tiled maps, a tileset, a path map and the room order list into runtime definitions,
 * collecting problems as text so that one read can report many of them. A room goes from the
 * folder index through read_room_map, where terrain cells merge into scaled placements and objects
 * are sorted by their order property, and then into the registry, either at once or through a
 * reader that runs on first use. The tile table and hooks in the context have to be filled before
 * a map is read. Sources run parallel to placed instances, so code that adds to one must add to
 * the other.
 */
#include "runtime/room_map.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "runtime/csv.hpp"
#include "runtime/value_map.hpp"
#include "runtime/world.hpp"

namespace rt {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Tiled keeps the flip and rotation flags in the top bits of a tile id.
constexpr std::uint64_t tile_flag_bits = 0xF0000000u;
constexpr double layer_depth_step = 100;

std::string num(double v) { return number_text(v); }

// Problems of one file, each beginning with the file's name.
struct Problems {
  // Both members are references, so a Problems must not outlive the file name or the result whose
  // list it fills. They also let the const add append.
  const std::string& file;
  std::vector<std::string>& list;
  void add(const std::string& what) const { list.push_back(file + ": " + what); }
};

// Gives null for a missing key and for a value that is not an object, so callers can probe
// unchecked input without an exception. The pointer leads into the parsed document and is valid
// only as long as that is.
const json* member(const json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

std::string string_member(const json& obj, const char* key) {
  const json* v = member(obj, key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

// An object's or tile's class: "type" in the JSON of most Tiled versions, "class" in some.
std::string class_of(const json& obj) {
  std::string c = string_member(obj, "type");
  return c.empty() ? string_member(obj, "class") : c;
}

// A whole, positive number member, or 0 (reported) when it is anything else.
long positive_int(const json& obj, const char* key, const std::string& owner, const Problems& p) {
  const json* v = member(obj, key);
  if (!v || !v->is_number_integer() || v->get<long long>() <= 0 || v->get<long long>() > 1000000) {
    p.add(owner + ": expected '" + key + "' as a whole number above 0");
    return 0;
  }
  return static_cast<long>(v->get<long long>());
}

std::optional<double> number_member(const json& obj, const char* key) {
  const json* v = member(obj, key);
  if (!v || !v->is_number()) return std::nullopt;
  double d = v->get<double>();
  return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// A position in a map: a number, and not so far out that no room reaches it (a typo of many
// digits, or a value made by a broken tool).
constexpr double farthest_coordinate = 1000000;
const std::string coordinates_expected = "expected 'x' and 'y' as numbers from -1000000 to 1000000";

// A value out of range comes back empty just like a missing one, so callers cover both with one
// message. The limit itself is allowed: 1000000 passes, 1000001 does not.
std::optional<double> coordinate_member(const json& obj, const char* key) {
  std::optional<double> v = number_member(obj, key);
  if (v && std::abs(*v) > farthest_coordinate) return std::nullopt;
  return v;
}

// Tiled custom properties: [{"name": …, "type": …, "value": …}].
struct Property {
  std::string name;
  std::string type;
  // Points into the parsed document, which has to outlive the property.
  const json* value;
};

// An object without properties gives an empty list and no problem. A malformed entry is reported
// and skipped, and the ones after it are still read.
std::vector<Property> properties_of(const json& obj, const std::string& owner, const Problems& p) {
  std::vector<Property> out;
  const json* props = member(obj, "properties");
  if (!props) return out;
  if (!props->is_array()) {
    p.add(owner + ": expected 'properties' as a list");
    return out;
  }
  for (const json& prop : *props) {
    std::string name = string_member(prop, "name");
    const json* value = member(prop, "value");
    if (name.empty() || !value) {
      p.add(owner + ": a property without a name or a value");
      continue;
    }
    std::string type = string_member(prop, "type");
    out.push_back({name, type.empty() ? "string" : type, value});
  }
  return out;
}

struct TerrainTiles {
  long firstgid = 0;
  bool present = false;
};

// Uses the first tileset and reports any extra ones. A map with none is not a problem here;
// read_terrain reports it once a tile layer needs the tiles.
TerrainTiles terrain_tileset(const json& map, const Problems& p) {
  TerrainTiles t;
  const json* sets = member(map, "tilesets");
  if (!sets || !sets->is_array() || sets->empty()) return t;
  if (sets->size() > 1) p.add("expected one tileset (the terrain's), found " + std::to_string(sets->size()));
  t.firstgid = positive_int((*sets)[0], "firstgid", "tileset 1", p);
  t.present = t.firstgid > 0;
  return t;
}

// Runs of equal cells in a row, extended downward while the row below has the same run.
std::vector<Placement> merge_terrain(const std::vector<int>& cells, long width, long height, double tile_w,
                                     double tile_h, const RoomMapContext& ctx, const std::string& layer) {
  struct Rect {
    long left, top, w, h;
    int tile;
  };
  // Rectangles move from open to done once a row fails to extend them. While a row is scanned,
  // open holds those that reached the row above and next collects those that reach this one.
  std::vector<Rect> done;
  std::map<std::pair<long, long>, Rect> open;  // by (left, run length)
  for (long row = 0; row < height; ++row) {
    std::map<std::pair<long, long>, Rect> next;
    long col = 0;
    while (col < width) {
      int tile = cells[static_cast<std::size_t>(row * width + col)];
      long start = col;
      while (col < width && cells[static_cast<std::size_t>(row * width + col)] == tile) ++col;
      // A run of empty cells, marked -1, makes no rectangle; col already stands past it.
      if (tile < 0) continue;
      std::pair<long, long> key{start, col - start};
      auto it = open.find(key);
      // Left edge, width and tile must all match. With rows 1 1 2 and 1 1 3, the run of 1s becomes
      // one rectangle two rows high, while the 2 ends after its row and the 3 starts a new
      // rectangle.
      if (it != open.end() && it->second.tile == tile) {
        Rect r = it->second;
        ++r.h;
        open.erase(it);
        next.emplace(key, r);
      } else {
        next.emplace(key, Rect{start, row, col - start, 1, tile});
      }
    }
    // Extended rectangles were erased from open above, so what is left here ended on the previous
    // row.
    for (auto& [key, r] : open) done.push_back(r);
    open = std::move(next);
  }
  for (auto& [key, r] : open) done.push_back(r);
  // Rectangles finish in the order they close, not where they start. Sorting by top and then left
  // gives the placements, and so their creation, a fixed reading order.
  std::sort(done.begin(), done.end(),
            [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
  std::vector<Placement> out;
  for (const Rect& r : done) {
    Placement place;
    // The lookup cannot fail, because read_terrain lets through only indexes found in this table.
    place.type = ctx.tiles.at(r.tile);
    place.x = static_cast<double>(r.left) * tile_w;
    place.y = static_cast<double>(r.top) * tile_h;
    // The scale is the size in cells: a run 3 wide and 2 high becomes one instance with xscale 3
    // and yscale 2, placed at the corner of its top left cell.
    place.xscale = static_cast<double>(r.w);
    place.yscale = static_cast<double>(r.h);
    place.layer = layer;
    out.push_back(std::move(place));
  }
  return out;
}

void read_terrain(const json& layer, const std::string& layer_name, long width, long height, double tile_w,
                  double tile_h, const TerrainTiles& tiles, const RoomMapContext& ctx, const Problems& p,
                  RoomMap& out) {
  std::string owner = "tile layer '" + layer_name + "'";
  const json* data = member(layer, "data");
  if (!data || !data->is_array()) {
    p.add(owner + ": expected 'data' as a list of tile ids (save the map with the CSV tile layer format)");
    return;
  }
  // The cell loops index by row * width + col, so the count has to match exactly before anything
  // is read.
  if (data->size() != static_cast<std::size_t>(width * height)) {
    p.add(owner + ": expected " + std::to_string(width * height) + " tiles (" + std::to_string(width) + " by " +
          std::to_string(height) + "), found " + std::to_string(data->size()));
    return;
  }
  if (!tiles.present) {
    p.add(owner + ": the map has no tileset for its tiles");
    return;
  }
  std::vector<int> cells(data->size(), -1);
  std::map<long long, std::pair<std::size_t, int>> unknown;  // tile -> first cell, count
  bool bad = false;
  for (std::size_t i = 0; i < data->size(); ++i) {
    const json& v = (*data)[i];
    if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<long long>() >= 0)) {
      p.add(owner + ": tile at column " + std::to_string(i % static_cast<std::size_t>(width)) + ", row " +
            std::to_string(i / static_cast<std::size_t>(width)) + ": expected a tile id, a whole number from 0");
      bad = true;
      continue;
    }
    // Flags are dropped, so a flipped tile counts as its plain one: 0x80000005 becomes 5, and with
    // a firstgid of 1 that is index 4 of the tileset. An id of 0 is an empty cell and stays -1.
    std::uint64_t gid = v.get<std::uint64_t>() & ~tile_flag_bits;
    if (gid == 0) continue;
    long long index = static_cast<long long>(gid) - tiles.firstgid;
    if (index < 0 || index > 1000000 || !ctx.tiles.count(static_cast<int>(index))) {
      // Grouped by tile, so one missing table entry painted over many cells gives a single message
      // with its first cell and the number of cells. try_emplace leaves the first cell as it is on
      // later hits.
      auto [it, fresh] = unknown.try_emplace(index, i, 0);
      ++it->second.second;
      continue;
    }
    cells[i] = static_cast<int>(index);
  }
  for (const auto& [index, at] : unknown) {
    std::size_t i = at.first;
    p.add(owner + ": tile at column " + std::to_string(i % static_cast<std::size_t>(width)) + ", row " +
          std::to_string(i / static_cast<std::size_t>(width)) + ": tile " + std::to_string(index) +
          " of the tileset is not in the game's tile table (" + std::to_string(at.second) + " cells)");
  }
  // The layer is placed whole or not at all; one bad cell leaves the room without terrain
  // placements.
  if (bad || !unknown.empty()) return;
  for (Placement& place : merge_terrain(cells, width, height, tile_w, tile_h, ctx, layer_name)) {
    out.sources.push_back({p.file + ": terrain at " + num(place.x) + "," + num(place.y), nullptr, "", ""});
    out.room.placed.push_back(std::move(place));
  }
}


// An object read but not yet placed. It waits until all layers are read, because the order numbers
// run across every object layer of the map.
struct PendingObject {
  long order = 0;
  Placement place;
  PlacedSource source;
};

void read_objects(const json& layer, const std::string& layer_name, const std::shared_ptr<const RoomMapContext>& ctx,
                  const Problems& p, std::vector<PendingObject>& out) {
  const json* objects = member(layer, "objects");
  if (!objects || !objects->is_array()) {
    p.add("object layer '" + layer_name + "': expected 'objects' as a list");
    return;
  }
  for (const json& obj : *objects) {
    const json* id_json = member(obj, "id");
    std::string id = id_json && id_json->is_number_integer() ? std::to_string(id_json->get<long long>()) : "?";
    std::string type = class_of(obj);
    std::string owner = "object " + id + (type.empty() ? "" : " (" + type + ")") + " on layer '" + layer_name + "'";
    // Cleared by bad but does not end the read, so several mistakes in one object are reported
    // together before the object is dropped.
    bool good = true;
    auto bad = [&](const std::string& what) {
      p.add(owner + ": " + what);
      good = false;
    };
    if (type.empty()) bad("expected a class naming its object type");
    auto x = coordinate_member(obj, "x"), y = coordinate_member(obj, "y");
    if (!x || !y) bad(coordinates_expected);
    PendingObject po;
    po.place.type = type;
    po.place.x = x.value_or(0);
    po.place.y = y.value_or(0);
    po.place.layer = layer_name;
    // Tiled turns clockwise and the sign is flipped for the instance: a rotation of 90 gives an
    // angle of -90. Skipping 0 keeps the angle at 0 instead of -0.
    if (auto rotation = number_member(obj, "rotation"); rotation && *rotation != 0) po.place.angle = -*rotation;
    po.source.where = p.file + ": " + owner;
    if (const json* name = member(obj, "name"); name && name->is_string()) po.source.name = name->get<std::string>();
    bool has_order = false;
    for (const Property& prop : properties_of(obj, owner, p)) {
      const json& v = *prop.value;
      if (prop.name == "order") {
        if (!v.is_number_integer()) {
          bad("expected 'order' as a whole number");
        } else {
          po.order = static_cast<long>(v.get<long long>());
          has_order = true;
        }
      } else if (prop.name == "settings" || prop.name == "hook") {
        if (!v.is_string()) {
          bad("expected '" + prop.name + "' as a string");
          continue;
        }
        std::string text = v.get<std::string>();
        if (prop.name == "hook") {
          // This check is what lets the hook be fetched with at() further down; an object with an
          // unknown hook is dropped before that.
          if (!ctx->hooks.count(text)) bad("hook '" + text + "' is not a function the game registered");
          po.source.hook = text;
          continue;
        }
        SettingsParse parsed = parse_settings(text);
        if (!parsed.program) {
          bad("settings, " + parsed.problem);
        } else {
          po.source.settings = std::make_shared<const SettingsProgram>(std::move(*parsed.program));
        }
      } else if (prop.name == "xscale" || prop.name == "yscale") {
        if (!v.is_number()) {
          bad("expected '" + prop.name + "' as a number");
        } else {
          (prop.name == "xscale" ? po.place.xscale : po.place.yscale) = v.get<double>();
        }
      } else {
        bad("unknown property '" + prop.name + "' (expected order, settings, hook, xscale or yscale)");
      }
    }
    // Asked for only when nothing else is wrong, so an order of the wrong type, already reported
    // above, does not get a second message.
    if (!has_order && good) bad("expected an 'order' property (int): its place in the creation order");
    if (!good) continue;
    if (po.source.settings || !po.source.hook.empty()) {
      auto program = po.source.settings;
      SettingsHook hook = po.source.hook.empty() ? SettingsHook() : ctx->hooks.at(po.source.hook);
      // The closure runs long after this read, so it holds the program and the context through
      // shared pointers and its own copy of the source text. Settings run first, and the hook is
      // skipped when they destroyed the instance.
      po.place.settings = [program, hook, where = po.source.where, ctx](Instance& in) {
        if (program) run_settings(*program, in, ctx->names, where);
        if (hook && !in.destroyed()) hook(in);
      };
    }
    out.push_back(std::move(po));
  }
}

}  // namespace

// Returns a result even on failure, possibly with a half-filled room, so callers have to check its
// problems before using it. The room's name comes from the file name, so rooms/hall.tmj becomes
// hall, and its number from the caller.
RoomMap read_room_map(std::string_view json_text, const std::string& file_name, RoomId number,
                      std::shared_ptr<const RoomMapContext> context) {
  RoomMap out;
  Problems p{file_name, out.problems};
  std::string stem = fs::path(file_name).stem().string();
  out.room.name = stem;
  out.room.number = number;
  // With exceptions turned off, bad text gives a discarded value, which the next check catches.
  json map = json::parse(json_text, nullptr, false);
  if (map.is_discarded() || !map.is_object()) {
    p.add("not a Tiled map in JSON form (the text is not a JSON object)");
    return out;
  }
  try {
    if (string_member(map, "type") != "map") p.add("expected \"type\": \"map\"");
    std::string orientation = string_member(map, "orientation");
    if (orientation != "orthogonal") p.add("expected an orthogonal map, found '" + orientation + "'");
    if (const json* inf = member(map, "infinite"); inf && inf->is_boolean() && inf->get<bool>()) {
      p.add("expected a map of fixed size, not an infinite one");
    }
    long width = positive_int(map, "width", "map", p), height = positive_int(map, "height", "map", p);
    long tile_w = positive_int(map, "tilewidth", "map", p), tile_h = positive_int(map, "tileheight", "map", p);
    out.room.width = static_cast<double>(width * tile_w);
    out.room.height = static_cast<double>(height * tile_h);
    const json* layers = member(map, "layers");
    if (!layers || !layers->is_array()) {
      p.add("expected 'layers' as a list");
      return out;
    }
    // Problems in the map's header end the read here. A size that failed its check is 0, and cell
    // counts and positions worked out from it would only add misleading messages.
    if (!out.problems.empty()) return out;
    TerrainTiles tiles = terrain_tileset(map, p);
    if (const json* sets = member(map, "tilesets"); sets && sets->is_array() && !sets->empty()) {
      // Only noted here; read_room_folder checks that the file exists.
      out.tileset_file = string_member((*sets)[0], "source");
    }
    std::vector<PendingObject> objects;
    std::set<std::string> names;
    bool have_terrain = false, have_objects = false;
    for (std::size_t i = 0; i < layers->size(); ++i) {
      const json& layer = (*layers)[i];
      std::string name = string_member(layer, "name");
      std::string kind = string_member(layer, "type");
      std::string owner = "layer " + std::to_string(i + 1) + (name.empty() ? "" : " '" + name + "'");
      if (name.empty()) {
        p.add(owner + ": expected a name");
        continue;
      }
      if (!names.insert(name).second) p.add(owner + ": a second layer of that name; room layers are found by name");
      // Earlier layers get greater depths unless a depth property overrides them: of three layers,
      // the first has 200, the second 100 and the last 0.
      double depth = static_cast<double>(layers->size() - 1 - i) * layer_depth_step;
      for (const Property& prop : properties_of(layer, owner, p)) {
        if (prop.name == "depth") {
          if (prop.value->is_number()) {
            depth = prop.value->get<double>();
          } else {
            p.add(owner + ": expected 'depth' as a number");
          }
        } else {
          p.add(owner + ": unknown property '" + prop.name + "' (expected depth, a number)");
        }
      }
      const json* shown = member(layer, "visible");
      // A layer counts as visible unless the map plainly says false; a missing or non-boolean
      // value leaves it shown.
      out.room.layers.push_back(LayerDef{name, depth, !shown || !shown->is_boolean() || shown->get<bool>()});
      if (kind == "tilelayer") {
        if (have_terrain) {
          p.add(owner + ": a second tile layer; the terrain is one tile layer");
          continue;
        }
        have_terrain = true;
        read_terrain(layer, name, width, height, static_cast<double>(tile_w), static_cast<double>(tile_h), tiles,
                     *context, p, out);
      } else if (kind == "objectgroup") {
        have_objects = true;
        read_objects(layer, name, context, p, objects);
      } else {
        p.add(owner + ": a layer of kind '" + kind + "'; expected a tile layer or an object layer");
      }
    }
    if (!have_terrain) p.add("expected a tile layer for the terrain; the map has none");
    if (!have_objects) p.add("expected an object layer for the placed instances (\"Instances\"); the map has none");
    // The creation order: each number once; objects follow the terrain.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const PendingObject& a, const PendingObject& b) { return a.order < b.order; });
    // After the sort equal numbers are neighbours, so comparing each object with the one before
    // finds every repeat. The sort is stable, so the object that comes first in the map is named
    // first.
    for (std::size_t i = 1; i < objects.size(); ++i) {
      if (objects[i].order == objects[i - 1].order) {
        // Cuts the file name and the ": " after it, which add puts in front again. With a.tmj as
        // the name, the text is taken from its eighth character on.
        p.add("order " + std::to_string(objects[i].order) + " is given twice: " + objects[i - 1].source.where.substr(
                  file_name.size() + 2) + " and " + objects[i].source.where.substr(file_name.size() + 2));
      }
    }
    for (PendingObject& po : objects) {
      out.room.placed.push_back(std::move(po.place));
      out.sources.push_back(std::move(po.source));
    }
  } catch (const json::exception& e) {
    // A value the json library refuses to convert becomes a problem of this map and does not
    // escape to the caller.
    p.add(std::string("unexpected map contents: ") + e.what());
  }
  return out;
}

// Second check, for what a map alone cannot tell: whether its types exist and its settings suit
// them. It pairs placements and sources by index. An unknown type is reported and its settings are
// still checked, with no_type as the type.
std::vector<std::string> check_room_map(const RoomMap& map, World& world, const SettingsNames& names) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < map.room.placed.size(); ++i) {
    const Placement& place = map.room.placed[i];
    const PlacedSource& source = map.sources[i];
    TypeId type = world.types.find(place.type);
    if (type == no_type) {
      problems.push_back(source.where + ": '" + place.type + "' is not an object type");
    }
    if (!source.settings) continue;
    for (const std::string& problem : check_settings(*source.settings, world, type, names)) {
      problems.push_back(source.where + ": settings, " + problem);
    }
  }
  return problems;
}

// The ids are local to the tileset, counted from 0, so no firstgid is subtracted here. A tile
// without a class is reported and left out, and a repeated id keeps the last class given.
TileTableRead read_tile_table(std::string_view json_text, const std::string& file_name) {
  TileTableRead out;
  Problems p{file_name, out.problems};
  json set = json::parse(json_text, nullptr, false);
  const json* tiles = set.is_discarded() ? nullptr : member(set, "tiles");
  if (!tiles || !tiles->is_array()) {
    p.add("not a Tiled tileset in JSON form with a list of tiles");
    return out;
  }
  for (const json& tile : *tiles) {
    const json* id = member(tile, "id");
    std::string kind = class_of(tile);
    if (!id || !id->is_number_integer() || id->get<long long>() < 0 || id->get<long long>() > 1000000) {
      p.add("a tile without an id, a whole number from 0");
    } else if (kind.empty()) {
      p.add("tile " + std::to_string(id->get<long long>()) + ": expected a class naming its object kind");
    } else {
      out.tiles[static_cast<int>(id->get<long long>())] = kind;
    }
  }
  return out;
}

// A room's place in the returned names is its number. Blank lines and lines starting with # take
// none, so a comment followed by title and hall gives title 0 and hall 1.
RoomOrder parse_room_order(std::string_view text, const std::string& file_name) {
  RoomOrder out;
  CsvGrid lines = parse_csv(text, CsvQuotes::none);
  std::map<std::string, int> seen;
  for (std::size_t r = 0; r < lines.rows.size(); ++r) {
    std::string line;
    // The parser has split the line at its commas; joining the cells again lets the check below
    // see, and quote, the line as it was written.
    for (std::size_t c = 0; c < lines.rows[r].size(); ++c) line += (c ? "," : "") + lines.rows[r][c];
    auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
    std::string where = file_name + ":" + std::to_string(lines.lines[r]);
    // Slashes are refused along with blanks and commas because index_room_folder builds the map's
    // file name from this text.
    if (line.find_first_of(" \t,/\\") != std::string::npos) {
      out.problems.push_back(where + ": expected one room name, found '" + line + "'");
    } else if (auto [it, fresh] = seen.emplace(line, lines.lines[r]); !fresh) {
      out.problems.push_back(where + ": room '" + line + "' is listed already on line " + std::to_string(it->second));
    }
    // A bad line still takes its number, so the rooms after it keep theirs.
    out.names.push_back(line);
  }
  return out;
}

PathShapes read_path_shapes(std::string_view json_text, const std::string& file_name) {
  PathShapes out;
  Problems p{file_name, out.problems};
  json map = json::parse(json_text, nullptr, false);
  const json* layers = map.is_discarded() ? nullptr : member(map, "layers");
  if (!layers || !layers->is_array()) {
    p.add("not a Tiled map in JSON form with layers");
    return out;
  }
  std::set<std::string> names;
  for (const json& layer : *layers) {
    const json* objects = member(layer, "objects");
    // Layers without an object list, such as tile layers, are passed over and are no problem.
    if (!objects || !objects->is_array()) continue;
    for (const json& obj : *objects) {
      PathShape path;
      path.name = string_member(obj, "name");
      const json* line = member(obj, "polyline");
      if (!line) {
        line = member(obj, "polygon");
        // A polyline is open and a polygon closed. When neither is present line stays null, and
        // the check below reports the object.
        path.closed = line != nullptr;
      }
      std::string owner = "object '" + path.name + "'";
      auto x = coordinate_member(obj, "x"), y = coordinate_member(obj, "y");
      if (path.name.empty() || !line || !line->is_array() || !x || !y) {
        p.add(owner + ": expected a named polyline or polygon object with x and y");
        continue;
      }
      if (!names.insert(path.name).second) p.add(owner + ": a second path of that name");
      for (const json& pt : *line) {
        auto px = coordinate_member(pt, "x"), py = coordinate_member(pt, "y");
        if (!px || !py) {
          p.add(owner + ": expected every point as {x, y}");
          break;
        }
        // Tiled stores points relative to their object: with the object at 100,50 a point of 10,-5
        // lands at 110,45.
        path.points.emplace_back(*x + *px, *y + *py);
      }
      for (const Property& prop : properties_of(obj, owner, p)) {
        if (prop.name == "smooth" && prop.value->is_boolean()) {
          path.smooth = prop.value->get<bool>();
        } else {
          p.add(owner + ": unknown property '" + prop.name + "' (expected smooth, a bool)");
        }
      }
      out.paths.push_back(std::move(path));
    }
  }
  return out;
}

RoomFolderIndex index_room_folder(const fs::path& folder, const std::vector<std::string>& built_in) {
  RoomFolderIndex out;
  fs::path order_path = folder / "order.txt";
  auto order_text = read_text_file(order_path.string());
  if (!order_text) {
    out.problems.push_back(order_path.string() + ": cannot be read; it lists the rooms in order");
    return out;
  }
  RoomOrder order = parse_room_order(*order_text, order_path.string());
  out.problems = order.problems;
  std::error_code ec;
  std::set<std::string> listed(order.names.begin(), order.names.end());
  for (std::size_t i = 0; i < order.names.size(); ++i) {
    // A built-in room needs no map file, but it still uses up its place in the list, so the rooms
    // after it keep their numbers.
    if (std::find(built_in.begin(), built_in.end(), order.names[i]) != built_in.end()) continue;
    fs::path map_path = folder / (order.names[i] + ".tmj");
    if (!fs::is_regular_file(map_path, ec)) {
      out.problems.push_back(map_path.string() + ": room '" + order.names[i] + "' is in order.txt but has no map");
      continue;
    }
    out.maps.push_back(IndexedMap{order.names[i], static_cast<RoomId>(i), map_path.string()});
  }
  std::vector<std::string> unlisted;
  // With the error code given, a folder that cannot be opened yields no entries and no exception.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".tmj") continue;
    std::string stem = entry.path().stem().string();
    if (!listed.count(stem) && stem != "paths") unlisted.push_back(entry.path().string());
  }
  // Directory order is unspecified, so sorting keeps the messages in the same order on every run.
  std::sort(unlisted.begin(), unlisted.end());
  for (const std::string& path : unlisted) {
    out.problems.push_back(path + ": the map is not in order.txt, so it has no room number");
  }
  return out;
}

// Reads every indexed map at once and keeps those with problems in the result, each carrying its
// own list, so that add_rooms or another caller can decide about them.
RoomFolder read_room_folder(const fs::path& folder, std::shared_ptr<const RoomMapContext> context,
                            const std::vector<std::string>& built_in) {
  RoomFolderIndex index = index_room_folder(folder, built_in);
  RoomFolder out;
  out.problems = std::move(index.problems);
  for (const IndexedMap& map : index.maps) {
    auto text = read_text_file(map.path);
    if (!text) {
      out.problems.push_back(map.path + ": room '" + map.name + "' is in order.txt but has no map");
      continue;
    }
    out.maps.push_back(read_room_map(*text, map.path, map.number, context));
    // The game reads its tile table once for every map; the editor opens each map's own tileset.
    const std::string& tileset = out.maps.back().tileset_file;
    std::error_code ec;
    if (!tileset.empty() && !fs::is_regular_file(folder / tileset, ec)) {
      out.maps.back().problems.push_back(map.path + ": tileset 1: its file '" + tileset +
                                         "' is not there, so the map does not open in the editor");
    }
  }
  return out;
}

// Only names and numbers are registered now; a map is opened, and its problems logged, when its
// room is first asked for. The reader keeps a reference to log, which therefore has to outlive the
// registry's use of it, while the map entry is copied and the context shared.
void add_rooms_when_entered(const RoomFolderIndex& index, std::shared_ptr<const RoomMapContext> context,
                            RoomRegistry& rooms, Log& log) {
  for (const std::string& problem : index.problems) log.error(problem);
  for (const IndexedMap& map : index.maps) {
    auto read = [map, context, &log]() -> std::optional<RoomDef> {
      auto text = read_text_file(map.path);
      if (!text) {
        log.error(map.path + ": cannot be read; there is no room '" + map.name + "'");
        return std::nullopt;
      }
      RoomMap read_map = read_room_map(*text, map.path, map.number, context);
      for (const std::string& problem : read_map.problems) log.error(problem);
      // An empty result makes the registry mark the room unreadable, so get returns null for it
      // from then on.
      if (!read_map.ok()) return std::nullopt;
      return std::move(read_map.room);
    };
    try {
      rooms.add_unread(map.name, map.number, std::move(read));
    } catch (const std::invalid_argument& e) {
      // The registry throws on a name or number already taken; logging it here lets the remaining
      // rooms be added.
      log.error(map.name + ": " + e.what());
    }
  }
}

// Returns how many rooms were added. Each map brings its own number, so one that is turned away
// leaves that number unfilled and does not shift the others.
int add_rooms(const RoomFolder& folder, RoomRegistry& rooms, Log& log) {
  for (const std::string& problem : folder.problems) log.error(problem);
  int added = 0;
  for (const RoomMap& map : folder.maps) {
    for (const std::string& problem : map.problems) log.error(problem);
    if (!map.ok()) continue;
    try {
      rooms.add(map.room);
      ++added;
    } catch (const std::invalid_argument& e) {
      log.error(map.room.name + ": " + e.what());
    }
  }
  return added;
}

}  // namespace rt
