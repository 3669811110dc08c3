#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/edge_tiles.hpp"
#include "world/terrain.hpp"
#include "world_room.hpp"

namespace {

using Terrain = test::WorldRoom;

template <typename T>
bool found_at(Game& game, double x, double y) {
  return game.any_at<T>(rt::Point{x, y});
}

TEST_F(Terrain, WhichKindsATestAgainstEachFamilyNameFinds) {
  struct Case {
    const char* kind;
    bool solid, solid_baby, collider_parent;
  };
  const Case cases[] = {
      {"o_solid", true, true, true},
      {"o_solid_above", true, true, true},
      {"o_solid_wall_climb", true, true, true},
      {"o_solid_baby", false, true, true},
      {"o_collider_parent", false, false, false},  // no picture of its own, so no shape
      {"o_ladder", false, false, false},
      {"o_spike", false, false, false},
      {"o_hole", false, false, false},
      {"o_camera_down", false, false, false},
  };
  double x = 32;
  for (const Case& c : cases) {
    rt::Instance& in = game.create(game.types.id(c.kind), x, 64, "Instances");
    // Ladders move onto their middle line; the tile's corner area is covered either way.
    const double px = x + 4, py = 68;
    EXPECT_EQ(found_at<o_solid>(game, px, py), c.solid) << c.kind;
    EXPECT_EQ(found_at<o_solid_baby>(game, px, py), c.solid_baby) << c.kind;
    EXPECT_EQ(found_at<o_collider_parent>(game, px, py), c.collider_parent) << c.kind;
    if (auto* solid = game.find_as<o_solid_baby>(in.id())) {
      EXPECT_FALSE(solid->can_be_destroyed) << c.kind;
    }
    x += 64;
  }
  // The kinds the player reacts to are found by their own names.
  EXPECT_TRUE(found_at<o_ladder>(game, 32 + 5 * 64 + 4, 68));
  EXPECT_TRUE(found_at<o_spike>(game, 32 + 6 * 64 + 4, 68));
  EXPECT_TRUE(found_at<o_hole>(game, 32 + 7 * 64 + 4, 68));
  EXPECT_TRUE(found_at<o_camera_down>(game, 32 + 8 * 64 + 4, 68));
}

TEST_F(Terrain, TheSweepRemovesOnlySolidsMarkedRemovableByTheirRoom) {
  auto removable = [](rt::Instance& in) { static_cast<o_solid_baby&>(in).can_be_destroyed = true; };
  game.rooms.add(room("rm_sweep", {{"o_solid", 0, 0, "Instances", 4, 1, 0, nullptr},
                                   {"o_solid", 64, 0, "Instances", 1, 1, 0, removable},
                                   {"o_solid_above", 128, 0, "Instances", 1, 1, 0, removable},
                                   {"o_solid_wall_climb", 192, 0, "Instances", 1, 1, 0, removable},
                                   {"o_solid_baby", 256, 0, "Instances", 1, 1, 0, removable},
                                   {"o_spike", 320, 0, "Instances", 1, 1, 0, nullptr}}));
  enter("rm_sweep");
  // The room's settings run after the creation that clears the flag, so they win.
  ASSERT_EQ(game.count<o_solid>(), 4);

  destroy_removable_solids(game);
  EXPECT_EQ(game.count<o_solid>(), 1);
  EXPECT_EQ(game.first<o_solid>()->xscale, 4);                // the plain floor stays
  EXPECT_EQ(game.count<o_solid_baby>(), 2);                   // placed as itself it is no o_solid
  EXPECT_EQ(game.count<o_spike>(), 1);

  destroy_removable_solids(game);  // a second sweep finds nothing more
  EXPECT_EQ(game.count<o_solid_baby>(), 2);
}

TEST_F(Terrain, TheLedgeHasAShapeOnlyWhileThePlayerIsClearAboveIt) {
  // The ledge's top is at y 200; the player's feet are 12 px below its position.
  struct Case {
    const char* what;
    double feet;  // the player's bottom edge
    int state;
    bool shaped;
  };
  const Case cases[] = {
      {"standing on it", 200, 0, true},
      {"falling well above it", 150, 1, true},
      {"rising in a jump above it", 150, 2, false},
      {"on a ladder above it", 190, 4, false},
      {"feet sunk 1 px: inside it, though high enough to land", 201, 0, false},
      {"feet sunk 2 px: too low", 202, 0, false},
      {"below it", 260, 0, false},
  };
  auto& ledge = make<o_solid_above>(96, 200);
  ledge.xscale = 4;
  for (const Case& c : cases) {
    o_player& p = player(120, c.feet - 12, c.state);
    // Twice: the decision does not flicker from frame to frame.
    for (int frame = 0; frame < 2; ++frame) {
      h.step();
      EXPECT_EQ(ledge.sprite != rt::no_sprite, c.shaped) << c.what << ", frame " << frame;
      EXPECT_EQ(found_at<o_solid>(game, 100, 204), c.shaped) << c.what << ", frame " << frame;
    }
    p.destroy();
  }
  h.step();
  EXPECT_EQ(ledge.sprite, rt::no_sprite) << "without a player no ledge holds";
}

TEST_F(Terrain, TileRectanglesDrawTheTilesInViewAndLaddersStandOnTheirMiddle) {
  auto& floor = make<o_solid>(0, 320);
  floor.xscale = 60;  // 960 px: wider than the view
  floor.yscale = 2;
  auto& ladder = make<o_ladder>(32, 256);
  ladder.yscale = 4;
  auto& hole = make<o_hole>(400, 340);
  auto& baby = make<o_solid_baby>(500, 300);

  game.view.x = 100;
  game.view.y = 0;
  game.draw.begin_frame();
  floor.on_draw();
  // Columns 6 (x 96) to 46 (x 736) meet the view from 100 to 740: 41 columns of 2 rows.
  std::vector<rt::DrawCmd> tiles = game.draw.commands();
  ASSERT_EQ(tiles.size(), 82u);
  EXPECT_EQ(tiles.front().x, 96);
  EXPECT_EQ(tiles.front().y, 320);
  EXPECT_EQ(tiles.back().x, 736);
  EXPECT_EQ(tiles.back().y, 336);
  EXPECT_EQ(tiles.front().xscale, 1);

  EXPECT_EQ(ladder.x, 40);  // laid by its corner at 32, one tile wide
  EXPECT_TRUE(found_at<o_ladder>(game, 32, 300));
  EXPECT_FALSE(found_at<o_ladder>(game, 48, 300));

  EXPECT_FALSE(hole.visible);
  EXPECT_FALSE(baby.visible);
  EXPECT_TRUE(floor.visible);
}

TEST(TerrainTiles, EveryTileOfTheRoomsTilesetIsATerrainKind) {
  test::GameHarness h;
  rt::TileTable tiles = terrain_tile_table(h.game);
  EXPECT_EQ(tiles, (rt::TileTable{{0, "o_solid"},
                                  {1, "o_solid_above"},
                                  {2, "o_solid_wall_climb"},
                                  {3, "o_ladder"},
                                  {4, "o_spike"},
                                  {5, "o_hole"},
                                  {6, "o_solid_baby"}}));
  EXPECT_FALSE(h.game.log.contains("terrain.tsj"));
}

TEST(TerrainTiles, ATileNamingNoTerrainKindIsReportedAndLeftOut) {
  test::TempDir assets;
  std::filesystem::create_directories(assets / "rooms");
  assets.write("rooms/terrain.tsj",
               R"({"type": "tileset", "tiles": [{"id": 0, "type": "o_solid"}, {"id": 1, "type": "o_player"},
                   {"id": 2, "type": "o_nothing"}, {"id": 3}]})");
  test::FakeStore store;
  MurvellineGame game{::Setup{Os::desktop, nullptr, &store, assets.path().string()}};
  game.log.set_echo(false);
  EXPECT_EQ(terrain_tile_table(game), (rt::TileTable{{0, "o_solid"}}));
  const std::string file = (assets / "rooms/terrain.tsj").string();
  EXPECT_TRUE(game.log.contains(file + ": tile 1: 'o_player' is not a terrain kind"));
  EXPECT_TRUE(game.log.contains(file + ": tile 2: 'o_nothing' is not a terrain kind"));
  EXPECT_TRUE(game.log.contains(file + ": tile 3: expected a class"));

  MurvellineGame without{::Setup{Os::desktop, nullptr, &store, (assets / "missing").string()}};
  without.log.set_echo(false);
  EXPECT_TRUE(terrain_tile_table(without).empty());
  EXPECT_TRUE(without.log.contains("terrain.tsj: cannot be read"));
}

}  // namespace

// Each tile of a rectangle shows the edge tile of its neighbours of the same kind, whether
// they lie in its own rectangle, in another, or past the room's edge.
TEST_F(Terrain, TilesPickTheirEdgesFromNeighboursOfTheSameKind) {
  using namespace rt::edge;
  auto& floor = make<o_solid>(0, 320);  // four tiles wide, two deep, from the room's left edge
  floor.xscale = 4;
  floor.yscale = 2;
  auto& pillar = make<o_solid>(16, 272);  // three tiles standing on the floor's second column
  pillar.yscale = 3;
  auto& climb = make<o_solid_wall_climb>(48, 304);  // another kind on the last column
  game.view.x = 0;
  game.view.y = 0;
  game.draw.begin_frame();
  floor.on_draw();
  pillar.on_draw();
  climb.on_draw();
  auto pattern_at = [&](double x, double y) {
    for (const rt::DrawCmd& c : game.draw.commands()) {
      if (c.x == x && c.y == y) return rt::edge_tile_pattern(c.frame);
    }
    ADD_FAILURE() << "no tile at " << x << "," << y;
    return 0u;
  };
  struct Case {
    const char* where;
    double x, y;
    unsigned pattern;
  };
  const Case cases[] = {
      {"the pillar's top", 16, 272, s},
      {"the pillar's foot, on the floor", 16, 304, n | s},
      {"the floor under the pillar: inner corners both sides", 16, 320, n | e | s | w | se | sw},
      {"the floor's top at the room's left edge", 0, 320, e | s | w | se | sw},
      {"the floor's top beside the pillar", 32, 320, e | s | w | se | sw},
      {"the floor's top under another kind, its right end", 48, 320, s | w | sw},
      {"the floor's bottom right corner", 48, 336, n | w | nw},
      {"a lone tile of another kind", 48, 304, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(pattern_at(c.x, c.y), c.pattern) << c.where;
}
