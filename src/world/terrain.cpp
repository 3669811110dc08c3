/*
 * Sets up the room's terrain and draws it tile by tile. TerrainKind looks up its sprite at
 * creation and draws through draw_tiles, which limits the work to tiles in view and picks edge
 * pictures when they are first needed. The ledge switches its own sprite on and off each frame to
 * gain or lose its shape, so it draws from picture_ instead. terrain_tile_table checks tile names
 * against the type registry and therefore relies on register_terrain having run.
 */
#include "world/terrain.hpp"

#include <algorithm>
#include <cmath>

#include "player/player.hpp"
#include "runtime/csv.hpp"
#include "runtime/edge_tiles.hpp"

namespace {

constexpr int player_state_jump = 2;  // rising: passes up through ledges
constexpr int player_state_ladder = 4;

// Whether a scale can be read as a number of tiles: 3 can; 0.5, 2.5 and -1 cannot.
bool whole_positive(double scale) { return scale >= 1 && scale == std::floor(scale); }

// The first and one-past-last tile of a run of `count` tiles from `start` that a view span meets.
void tiles_in_view(double start, double tile, int count, double view_from, double view_size, int& first,
                   int& last) {
  // For 10 tiles of 16 from 0 and a view of 100 from 40, first is 2 and last is 9, so tiles 2 to 8
  // are drawn. The clamp yields an empty run when the view misses them.
  first = std::clamp(static_cast<int>(std::floor((view_from - start) / tile)), 0, count);
  last = std::clamp(static_cast<int>(std::ceil((view_from + view_size - start) / tile)), 0, count);
}

}  // namespace

void TerrainKind::on_create() {
  if (!sprite_name_.empty()) {
    picture_ = game().sprites.find(sprite_name_);
    sprite = picture_;
  }
  visible = shown_;
}

void TerrainKind::on_draw() { draw_tiles(sprite); }

void TerrainKind::draw_tiles(rt::SpriteId picture) {
  const rt::Sprite* s = game().sprites.get(picture);
  if (!s) return;
  // Turned, mirrored or fractional pieces cannot be split into whole tiles, so they are drawn as
  // one stretched picture.
  if (angle != 0 || !whole_positive(xscale) || !whole_positive(yscale)) {
    game().draw.sprite(picture, frame, x, y, xscale, yscale, angle, tint, alpha);
    return;
  }
  // A rectangle of tiles: one picture per tile, and only the tiles in view.
  const rt::View& view = game().view;
  // The position is the sprite's origin, so the corner lies the scaled origin away from it.
  const double left = x - s->origin_x * xscale;
  const double top = y - s->origin_y * yscale;
  // Most of a big room's terrain is out of view.
  if (left >= view.x + view.width || left + s->width * xscale <= view.x || top >= view.y + view.height ||
      top + s->height * yscale <= view.y) {
    return;
  }
  int c0, c1, r0, r1;
  tiles_in_view(left, s->width, static_cast<int>(xscale), view.x, view.width, c0, c1);
  tiles_in_view(top, s->height, static_cast<int>(yscale), view.y, view.height, r0, r1);
  const int columns = static_cast<int>(xscale), rows = static_cast<int>(yscale);
  // A sprite with exactly this many frames is taken as a set of edge tiles; any other shows its
  // current frame on every tile.
  const bool edged = s->frames == rt::edge_tile_count;
  // Picked at the first draw in view rather than in on_create, when neighbours may not be laid
  // yet, and kept while the tile count stays the same.
  if (edged && edge_frames_.size() != static_cast<std::size_t>(columns * rows)) {
    pick_edge_tiles(columns, rows, s->width, s->height, left, top);
  }
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      const double tile_frame = edged ? edge_frames_[static_cast<std::size_t>(r * columns + c)] : frame;
      // Each tile is drawn at scale 1, so the unscaled origin is added back. With left 100, width
      // 16 and origin 8, column 2 is drawn at 140 and covers 132 to 148.
      game().draw.sprite(picture, tile_frame, left + c * s->width + s->origin_x, top + r * s->height + s->origin_y, 1,
                         1, 0, tint, alpha);
    }
  }
}

void TerrainKind::pick_edge_tiles(int columns, int rows, double tile_w, double tile_h, double left, double top) {
  struct Step {
    int dx, dy;
    unsigned bit;
  };
  const Step steps[] = {{0, -1, rt::edge::n}, {1, -1, rt::edge::ne}, {1, 0, rt::edge::e}, {1, 1, rt::edge::se},
                        {0, 1, rt::edge::s},  {-1, 1, rt::edge::sw}, {-1, 0, rt::edge::w}, {-1, -1, rt::edge::nw}};
  // A tile beyond the rectangle joins when an instance of the same kind covers its centre, or
  // when it lies outside the room: terrain runs on past the room's edges.
  auto same_kind_at = [&](int c, int r) {
    // Works for cells beyond the rectangle too: column -1 with left 64 and width 16 has its centre
    // at 56.
    const rt::Point centre{left + (c + 0.5) * tile_w, top + (r + 0.5) * tile_h};
    if (centre.x < 0 || centre.y < 0 || centre.x > world().room_width() || centre.y > world().room_height()) {
      return true;
    }
    for (rt::Instance* other : world().all_at_of(type(), rt::Probe::of(centre), this)) {
      // The search can also return child kinds, such as a ledge when asked for o_solid. Only an
      // exact match joins, so a wall keeps its edge beside a ledge.
      if (other->type() == type()) return true;
    }
    return false;
  };
  edge_frames_.assign(static_cast<std::size_t>(columns * rows), 0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      unsigned neighbours = 0;
      for (const Step& step : steps) {
        const int nc = c + step.dx, nr = r + step.dy;
        const bool inside = nc >= 0 && nr >= 0 && nc < columns && nr < rows;
        // Cells of this rectangle join without a search; only its border tiles have to ask the
        // world.
        if (inside || same_kind_at(nc, nr)) neighbours |= step.bit;
      }
      edge_frames_[static_cast<std::size_t>(r * columns + c)] = static_cast<std::uint8_t>(rt::edge_tile(neighbours));
    }
  }
}

void o_solid_baby::on_create() {
  TerrainKind::on_create();
  can_be_destroyed = false;
}

void o_solid_above::on_frame() {
  const o_player* player = game().first<o_player>();
  // The sprite goes back first because box() below needs it, and the last frame may have taken it
  // away.
  sprite = picture_;
  // Half the sprite's height below y is taken as the feet. With ystart 200 and a height of 32, y
  // 185 gives 199 and the ledge holds; y 186 gives 200 and it does not.
  bool shaped = player && player->y + player->sprite_height() / 2.0 - feet_margin < ystart &&
                player->state != player_state_ladder && player->state != player_state_jump;
  // The test is against the shape the ledge would take, so a player inside it never makes it flicker.
  if (!shaped || box().overlaps(player->box())) sprite = rt::no_sprite;
}

// Seen from anywhere, also while it lets the player through.
void o_solid_above::on_draw() { draw_tiles(picture_); }

void o_ladder::on_create() {
  TerrainKind::on_create();
  // Moves x from the corner to the origin line. draw_tiles subtracts the same amount, so a ladder
  // laid at 64 with origin 8 climbs at 72 and is still drawn from 64.
  if (const rt::Sprite* s = game().sprites.get(sprite)) x += s->origin_x * xscale;
}

void destroy_removable_solids(rt::World& world) {
  world.each<o_solid>([](o_solid& solid) {
    if (solid.can_be_destroyed) solid.destroy();
  });
}

rt::TileTable terrain_tile_table(Game& game) {
  const std::string path = game.setup.assets + "/rooms/terrain.tsj";
  std::optional<std::string> text = rt::read_text_file(path);
  if (!text) {
    game.log.error(path + ": cannot be read; rooms get no terrain");
    return {};
  }
  rt::TileTableRead read = rt::read_tile_table(*text, path);
  // Problems are only logged; the tiles that could be read are still used.
  for (const std::string& problem : read.problems) game.log.error(problem);
  // The roots of the terrain families. Children pass through is_a, so o_solid is accepted as an
  // o_collider_parent.
  const rt::TypeId terrain_kinds[] = {game.types.id_of<o_collider_parent>(), game.types.id_of<o_ladder>(),
                                      game.types.id_of<o_spike>(), game.types.id_of<o_hole>(),
                                      game.types.id_of<o_camera_down>()};
  std::erase_if(read.tiles, [&](const auto& tile) {
    const rt::TypeId type = game.types.find(tile.second);
    bool terrain = type != rt::no_type && std::any_of(std::begin(terrain_kinds), std::end(terrain_kinds),
                                                      [&](rt::TypeId kind) { return game.types.is_a(type, kind); });
    if (!terrain) {
      game.log.error(path + ": tile " + std::to_string(tile.first) + ": '" + tile.second +
                     "' is not a terrain kind; the tile is left out");
    }
    return !terrain;
  });
  return read.tiles;
}

// A new terrain kind has to be added here before a map can lay it, and also to terrain_kinds above
// if it descends from none of the roots there.
void register_terrain(Game& game) {
  game.types.add<o_collider_parent, rt::Instance>();
  game.types.add<o_solid_baby, o_collider_parent>().field("can_be_destroyed", &o_solid_baby::can_be_destroyed);
  game.types.add<o_solid, o_solid_baby>();
  game.types.add<o_solid_above, o_solid>();
  game.types.add<o_solid_wall_climb, o_solid>();
  game.types.add<o_ladder, rt::Instance>();
  game.types.add<o_spike, rt::Instance>();
  game.types.add<o_hole, rt::Instance>();
  game.types.add<o_camera_down, rt::Instance>();
}
