#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// The room's fixed geometry. Movers test against these kinds; the kinds themselves carry
// almost no code. Rooms lay them as tile rectangles: an instance at the rectangle's top-left
// corner whose scales are its size in tiles, drawn tile by tile. This class is no object type
// of its own: it holds what the terrain kinds share.
class TerrainKind : public GameObject {
 public:
  explicit TerrainKind(std::string_view sprite_name = "", bool shown = true)
      : sprite_name_(sprite_name), shown_(shown) {}

  void on_create() override;
  void on_draw() override;

 protected:
  void draw_tiles(rt::SpriteId picture);
  std::string_view sprite_name_;
  rt::SpriteId picture_ = rt::no_sprite;  // the kind's sprite, found once at creation

 private:
  // Picks each tile's edge tile from its neighbours of the same kind, once the room is laid.
  void pick_edge_tiles(int columns, int rows, double tile_w, double tile_h, double left, double top);
  std::vector<std::uint8_t> edge_frames_;  // row by row

  bool shown_;
};

// The root of the solid family; only the shooting enemy tests it by name.
class o_collider_parent : public TerrainKind {
 public:
  static constexpr std::string_view type_name = "o_collider_parent";

  explicit o_collider_parent(std::string_view sprite_name = "", bool shown = true)
      : TerrainKind(sprite_name, shown) {}
};

// Floor for the large walkers and the bosses that test this kind by name. Placed as itself it
// blocks nobody else, so it is not drawn; its creation gives the whole family its one field.
class o_solid_baby : public o_collider_parent {
 public:
  static constexpr std::string_view type_name = "o_solid_baby";

  bool can_be_destroyed = false;  // room settings set it on the solids a fight or pickup removes

  explicit o_solid_baby(std::string_view sprite_name = "s_solid_baby", bool shown = false)
      : o_collider_parent(sprite_name, shown) {}
  void on_create() override;
};

// Walls and floors: every mover's collision test is against this kind and its children.
class o_solid : public o_solid_baby {
 public:
  static constexpr std::string_view type_name = "o_solid";

  explicit o_solid(std::string_view sprite_name = "s_solid", bool shown = true) : o_solid_baby(sprite_name, shown) {}
};

// The one-way ledge: it has a shape only while the player is above it, clear of it, and
// neither rising in a jump nor on a ladder. It never remembers a rider.
class o_solid_above : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_solid_above";
  static constexpr double feet_margin = 2;  // the player's feet may sink this far and still land

  o_solid_above() : o_solid("s_solid_above") {}
  void on_frame() override;
  void on_draw() override;
};

// A wall the player can cling to and climb.
class o_solid_wall_climb : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_solid_wall_climb";

  o_solid_wall_climb() : o_solid("s_solid_wall_climb") {}
};

// A climbable strip. Its x is the climbing line, so a ladder laid by its corner stands in the
// middle of its strip.
class o_ladder : public TerrainKind {
 public:
  static constexpr std::string_view type_name = "o_ladder";

  o_ladder() : TerrainKind("s_ladder") {}
  void on_create() override;
};

// A hazard zone along a floor or wall; not solid. Those who touch it react in their own kinds.
class o_spike : public TerrainKind {
 public:
  static constexpr std::string_view type_name = "o_spike";

  explicit o_spike(std::string_view sprite_name = "s_spike") : TerrainKind(sprite_name) {}
};

// A pit kill zone; only the player reacts to it. Not drawn: a pit looks like nothing.
class o_hole : public TerrainKind {
 public:
  static constexpr std::string_view type_name = "o_hole";

  o_hole() : TerrainKind("s_hole", false) {}
};

// While the player overlaps it, looking down aims the camera above the player. Not drawn.
class o_camera_down : public TerrainKind {
 public:
  static constexpr std::string_view type_name = "o_camera_down";

  o_camera_down() : TerrainKind("s_camera_down", false) {}
};

// The removal sweep of fights, pickups and scenes: destroys at once every solid whose
// `can_be_destroyed` is set.
void destroy_removable_solids(rt::World& world);

// The terrain tiles of the rooms' tileset (assets/rooms/terrain.tsj) by tile index. A tile that
// names no terrain kind is reported and left out, so a map cannot lay enemies as terrain.
rt::TileTable terrain_tile_table(Game& game);

void register_terrain(Game& game);
