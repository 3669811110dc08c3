/*
 * Builds a small world, moves instances about in it and checks which of them the collision queries
 * find. The fixture registers the instance types, makes a sprite and both rooms and starts rm_a
 * before each test body runs. The tests then write positions, scales and angles straight into the
 * instances and ask again, at once or after some steps. Queries name a type and find its children
 * too; they start from an instance and an offset, or from a point, segment or rectangle. Pusher
 * and Spawner act inside a frame, and their tests read back what they recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/edge_tiles.hpp"
#include "support/harness.hpp"

namespace {

// Block, Wall and ClimbWall form a three-level chain. Each level declares its own type_name, since
// a class without one would inherit its parent's.
class Block : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "block";
};

class Wall : public Block {
 public:
  static constexpr std::string_view type_name = "wall";
};

class ClimbWall : public Wall {
 public:
  static constexpr std::string_view type_name = "climb_wall";
};

class Mover : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "mover";
};

// Moves its target in the begin-frame phase; the frame phase then asks where it is.
class Pusher : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "pusher";
  // Not owned. Until the test sets it, the begin-frame handler returns early.
  Wall* target = nullptr;
  bool found_at_new_place = false;
  void on_begin_frame() override {
    if (!target) return;
    target->x = 1000;
    target->y = 0;
  }
  // The target's 16 px box at (1000, 0) covers [1000, 1016) x [0, 16), so this asks at its centre.
  // Each frame overwrites the answer.
  void on_frame() override { found_at_new_place = world().any_at<Wall>(rt::Point{1008, 8}); }
};

// Its collision handler makes a wall beside another spawner further right.
class Spawner : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "spawner";
  int touches = 0;
  void touch(Wall& wall) {
    // The count is compared before it grows, so only the first touch makes a wall. The wall at (4,
    // 4) gives a new one at (104, 4), over the spawner at (100, 0). Copying the sprite gives it
    // the same 16 px box.
    if (touches++ == 0) world().create<Wall>(wall.x + 100, wall.y, "Instances").sprite = wall.sprite;
  }
};

struct CollisionTest : ::testing::Test {
  test::Harness<> h;
  rt::SpriteId box16 = rt::no_sprite;
  void SetUp() override {
    h.world.types.add<Block, rt::Instance>();
    h.world.types.add<Wall, Block>();
    h.world.types.add<ClimbWall, Wall>();
    h.world.types.add<Mover, rt::Instance>();
    h.world.types.add<Pusher, rt::Instance>();
    h.world.types.add<Spawner, rt::Instance>().on_collision(&Spawner::touch);
    box16 = h.add_sprite("s_box16", 16, 16);
    h.add_room("rm_a", 2000, 1000);
    h.add_room("rm_b", 640, 360);
    h.start("rm_a");
  }
  template <typename T>
  T& place(double x, double y) {
    // Tests keep this reference across later creations and steps, so instances must stay where
    // they are in memory.
    T& in = h.create<T>(x, y);
    in.sprite = box16;
    return in;
  }
};

// The movement code lands on floors and slides along walls by testing one pixel ahead, so
// touching edges must not count and one pixel into a box must.
TEST_F(CollisionTest, EdgesTouchWithoutOverlapping) {
  place<Wall>(32, 32);  // covers [32, 48) x [32, 48)
  // x and y are where the mover stands; dx and dy are the offset asked about, which does not move
  // it.
  struct PlaceCase {
    const char* what;
    double x, y, dx, dy, xscale, yscale;
    bool hit;
  };
  // A negative scale mirrors the box about the origin, here its top-left corner. At x = 48 with
  // xscale -1 it covers [32, 48), right on the wall; at x = 32 it covers [16, 32), just beside it.
  // Flipped at y = 64 it covers [48, 64), which touches the wall's bottom edge, and one up makes
  // that [47, 63), a hit.
  const PlaceCase places[] = {
      {"left of it, touching", 16, 32, 0, 0, 1, 1, false},
      {"left of it, one step in", 16, 32, 1, 0, 1, 1, true},
      {"right of it, touching", 48, 32, 0, 0, 1, 1, false},
      {"right of it, one step in", 48, 32, -1, 0, 1, 1, true},
      {"standing on it", 32, 16, 0, 0, 1, 1, false},
      {"standing on it, one below", 32, 16, 0, 1, 1, 1, true},
      {"under it, touching", 32, 48, 0, 0, 1, 1, false},
      {"under it, one up", 32, 48, 0, -1, 1, 1, true},
      {"mirrored into it", 48, 32, 0, 0, -1, 1, true},
      {"mirrored away from it", 32, 32, 0, 0, -1, 1, false},
      {"flipped up to touch it", 32, 64, 0, 0, 1, -1, false},
      {"flipped, one up", 32, 64, 0, -1, 1, -1, true},
      {"half-size, inside", 40, 40, 0, 0, 0.5, 0.5, true},
      {"scale 0 has no box", 40, 40, 0, 0, 0, 1, false},
  };
  auto& mover = place<Mover>(0, 0);
  for (const PlaceCase& c : places) {
    // One mover serves all cases, so each sets position and both scales, or a mirrored case would
    // leak into the next.
    mover.x = c.x;
    mover.y = c.y;
    mover.xscale = c.xscale;
    mover.yscale = c.yscale;
    EXPECT_EQ(mover.overlaps_at<Wall>(c.dx, c.dy), c.hit) << c.what;
    EXPECT_EQ(mover.instance_at<Wall>(c.dx, c.dy) != nullptr, c.hit) << c.what;
  }

  struct ShapeCase {
    const char* what;
    rt::Probe probe;
    bool hit;
  };
  // The left and top edges belong to the box, the right and bottom ones do not. That decides the
  // corner diagonals: (44, 28) to (52, 36) meets the box only at (48, 32), which is outside, while
  // (28, 36) to (36, 28) passes through (32, 32), which is inside.
  const ShapeCase shapes[] = {
      {"point on the top-left corner", rt::Probe::of(rt::Point{32, 32}), true},
      {"point on the right edge", rt::Probe::of(rt::Point{48, 40}), false},
      {"point just inside the right edge", rt::Probe::of(rt::Point{47.9, 40}), true},
      {"point on the bottom edge", rt::Probe::of(rt::Point{40, 48}), false},
      {"point just left of it", rt::Probe::of(rt::Point{31.99, 40}), false},
      {"line along the top edge", rt::Probe::of(rt::Segment{0, 32, 100, 32}), true},
      {"line along the bottom edge", rt::Probe::of(rt::Segment{0, 48, 100, 48}), false},
      {"line along the left edge", rt::Probe::of(rt::Segment{32, 0, 32, 100}), true},
      {"line along the right edge", rt::Probe::of(rt::Segment{48, 0, 48, 100}), false},
      {"line ending on the left edge", rt::Probe::of(rt::Segment{0, 40, 32, 40}), true},
      {"line starting on the right edge", rt::Probe::of(rt::Segment{48, 40, 60, 40}), false},
      {"line stopping short", rt::Probe::of(rt::Segment{0, 40, 31.5, 40}), false},
      {"diagonal across it", rt::Probe::of(rt::Segment{20, 60, 60, 20}), true},
      {"diagonal through the top-right corner only", rt::Probe::of(rt::Segment{44, 28, 52, 36}), false},
      {"diagonal through the top-left corner only", rt::Probe::of(rt::Segment{28, 36, 36, 28}), true},
      {"line of no length inside", rt::Probe::of(rt::Segment{40, 40, 40, 40}), true},
      {"rectangle touching its right edge", rt::Probe::of(rt::Box::spanning(48, 0, 60, 100)), false},
      {"rectangle one pixel in", rt::Probe::of(rt::Box::spanning(47, 0, 60, 100)), true},
      {"rectangle given by its far corners first", rt::Probe::of(rt::Box::spanning(60, 100, 47, 0)), true},
      {"rectangle touching its top edge", rt::Probe::of(rt::Box::spanning(0, 0, 100, 32)), false},
  };
  for (const ShapeCase& c : shapes) {
    // The untyped form takes the type as an id; the null last argument leaves no instance out.
    EXPECT_EQ(h.world.any_at_of(h.world.types.id_of<Wall>(), c.probe, nullptr), c.hit) << c.what;
  }
}

TEST_F(CollisionTest, QueriesByParentFindChildrenInCreationOrder) {
  auto& block = place<Block>(0, 0);
  auto& wall = place<Wall>(8, 0);
  auto& climb = place<ClimbWall>(4, 4);
  auto& mover = place<Mover>(6, 6);
  h.step(3);

  // The climb wall at x = 4 lies left of the wall at x = 8 but was made later, so sorting by
  // position would fail here.
  EXPECT_EQ(mover.instances_at<Block>(0, 0),
            (std::vector<Block*>{&block, static_cast<Block*>(&wall), static_cast<Block*>(&climb)}));
  EXPECT_EQ(mover.instance_at<Block>(0, 0), &block);
  // The block comes first but is no Wall, so the search must pass over it.
  EXPECT_EQ(mover.instance_at<Wall>(0, 0), &wall);
  // The block also covers (5, 5), but only the climb wall counts: the plain wall starts at x = 8.
  EXPECT_EQ(h.world.all_at<Wall>(rt::Point{5, 5}), (std::vector<Wall*>{static_cast<Wall*>(&climb)}));
  EXPECT_EQ(h.world.first_at<ClimbWall>(rt::Point{10, 10}), &climb);
  EXPECT_FALSE(h.world.any_at<ClimbWall>(rt::Point{2, 2}));
  // A query of the mover's own type does not find the mover itself.
  EXPECT_FALSE(mover.overlaps_at<Mover>(0, 0));
  EXPECT_TRUE(h.world.any_at<Mover>(rt::Point{7, 7}));
  EXPECT_FALSE(h.world.any_at<Mover>(rt::Point{7, 7}, &mover));
  EXPECT_EQ(h.world.count<Block>(), 3);
}

TEST_F(CollisionTest, DestroyedAndDeactivatedAreNeverFound) {
  auto& gone = place<Wall>(0, 0);
  auto& paused = place<Wall>(100, 0);
  auto& mover = place<Mover>(0, 0);
  h.step(3);
  gone.destroy();
  EXPECT_FALSE(mover.overlaps_at<Wall>(0, 0));  // at once, before the frame ends
  // The destroyed wall was at distance 0, so it would win over the one at 100 if it were still
  // considered.
  EXPECT_EQ(h.world.nearest<Wall>(0, 0), &paused);
  h.world.deactivate(paused);
  EXPECT_FALSE(mover.overlaps_at<Wall>(100, 0));
  EXPECT_FALSE(h.world.any_at<Wall>(rt::Segment{0, 8, 200, 8}));
  EXPECT_EQ(h.world.nearest<Wall>(0, 0), nullptr);
  h.step();
  h.world.activate(paused);
  // Asked before any step, so activation must take effect at once, as deactivation did above.
  EXPECT_TRUE(mover.overlaps_at<Wall>(100, 0));
  h.step();
  EXPECT_EQ(h.world.all_at<Wall>(rt::Box{-10, -10, 200, 20}), (std::vector<Wall*>{&paused}));
}

TEST_F(CollisionTest, MovedStillInstancesAreFoundWhereTheyAre) {
  // Enough terrain that the queries go through the grid, not the list of movers.
  std::vector<Wall*> row;
  // The walls stand 32 px apart and are 16 px wide, running past the room's right edge at 2000.
  for (int i = 0; i < 200; ++i) row.push_back(&place<Wall>(i * 32.0, 500));
  auto& wall = place<Wall>(0, 0);
  h.step(3);
  EXPECT_FALSE(h.world.any_at<Wall>(rt::Point{-100, -100}));
  // After three steps without movement nothing counts as a mover, so the changes below start from
  // instances held as still.
  EXPECT_EQ(h.world.collisions().mover_count(), 0);

  // Plain field writes, with no call to announce them: the very next query must see the new place
  // and forget the old one.
  wall.x = 1500;
  wall.y = 900;
  EXPECT_TRUE(h.world.any_at<Wall>(rt::Point{1508, 908}));
  EXPECT_FALSE(h.world.any_at<Wall>(rt::Point{8, 8}));
  // The box now covers [1500, 1564), so x = 1560 is a hit that the unscaled box, ending at 1516,
  // would miss.
  wall.xscale = 4;  // grows into the next cells
  EXPECT_TRUE(h.world.any_at<Wall>(rt::Point{1560, 908}));

  // Moved by another instance during a frame: seen from the next phase on.
  auto& pusher = h.create<Pusher>();
  pusher.target = row[0];
  h.step();
  EXPECT_TRUE(pusher.found_at_new_place);
  EXPECT_FALSE(h.world.any_at<Wall>(rt::Point{8, 508}));

  // Far outside the room and across many cells.
  wall.x = -500;
  wall.y = -40;
  EXPECT_TRUE(h.world.any_at<Wall>(rt::Point{-492, -32}));
  auto& floor = place<Wall>(0, 700);
  floor.xscale = 100;  // 1600 px wide
  h.step(3);
  // The floor covers [0, 1600): 1590 is near its far end, and 1600 is the first x outside it.
  EXPECT_EQ(h.world.first_at<Wall>(rt::Point{1590, 705}), &floor);
  EXPECT_EQ(h.world.first_at<Wall>(rt::Point{1600, 705}), nullptr);
}

TEST_F(CollisionTest, RoomChangesEmptyTheGridButKeepPersistentInstances) {
  auto& kept = place<Wall>(20, 20);
  kept.persistent = true;
  place<Wall>(200, 200);
  h.step(3);
  // The checks come after the next step. The wall at (200, 200) is not persistent, so its centre
  // must then be empty.
  h.world.goto_room(h.world.rooms.find("rm_b"));
  h.step();
  EXPECT_FALSE(h.world.any_at<Wall>(rt::Point{208, 208}));
  EXPECT_EQ(h.world.first_at<Wall>(rt::Point{28, 28}), &kept);
  h.step(3);
  // Moving the kept wall after three quiet steps shows that the new room still follows its
  // changes.
  kept.x = 300;
  EXPECT_EQ(h.world.first_at<Wall>(rt::Point{308, 28}), &kept);
}

TEST_F(CollisionTest, CollisionEventsSkipInstancesMadeInTheSamePhase) {
  auto& first = place<Spawner>(0, 0);
  place<Wall>(4, 4);
  auto& second = place<Spawner>(100, 0);
  h.step();
  EXPECT_EQ(first.touches, 1);
  EXPECT_EQ(second.touches, 0);  // the wall made in the first one's handler waits a frame
  h.step();
  // The first spawner touches the old wall again but makes no more. The second now meets the wall
  // at (104, 4), and its own first touch makes another at (204, 4), out of reach of both.
  EXPECT_EQ(first.touches, 2);
  EXPECT_EQ(second.touches, 1);
}

TEST_F(CollisionTest, RotationTurnsTheBox) {
  rt::SpriteId bar = h.add_sprite("s_bar", 16, 8);
  auto& b = h.create<Wall>(100, 100);
  b.sprite = bar;
  constexpr double diagonal = 0.7071067811865476;
  struct Case {
    double angle;
    rt::Box box;
  };
  // For 45 degrees the bar's far corners turn to (16d, -16d), (8d, 8d) and (24d, -8d) from the
  // origin, with d for diagonal. Their extremes give a box 24d wide and 24d high, larger than the
  // bar itself.
  const Case cases[] = {
      {0, {100, 100, 116, 108}},
      {90, {100, 84, 108, 100}},  // counter-clockwise: the bar points up from its origin
      {-180, {84, 92, 100, 100}},
      {450, {100, 84, 108, 100}},
      {45, {100, 100 - 16 * diagonal, 100 + 24 * diagonal, 100 + 8 * diagonal}},  // the box around it
  };
  for (const Case& c : cases) {
    b.angle = c.angle;
    rt::Box got = b.box();
    EXPECT_NEAR(got.left, c.box.left, 1e-9) << c.angle;
    EXPECT_NEAR(got.top, c.box.top, 1e-9) << c.angle;
    EXPECT_NEAR(got.right, c.box.right, 1e-9) << c.angle;
    EXPECT_NEAR(got.bottom, c.box.bottom, 1e-9) << c.angle;
  }
  // Quarter turns are exact, so edge contact stays exact: hanging below at 180 degrees.
  b.angle = 180;
  // The turned bar covers [84, 100) x [92, 100) and the mover starts at y = 100. A rounding error
  // that pushed the bottom edge just past 100 would turn the first check into a hit.
  auto& mover = place<Mover>(84, 100);
  EXPECT_FALSE(mover.overlaps_at<Wall>(0, 0));
  EXPECT_TRUE(mover.overlaps_at<Wall>(0, -1));
}

TEST_F(CollisionTest, NearestIsByPositionAndPrefersTheEarliestOnATie) {
  auto& a = h.create<Wall>(10, 0);
  auto& b = h.create<ClimbWall>(-10, 0);
  auto& c = h.create<Block>(3, 4);
  // The two walls are both 10 away, so creation order decides; the block at (3, 4) is nearer, at
  // 5, but is no Wall. None of them has a sprite set, as only positions matter.
  EXPECT_EQ(h.world.nearest<Wall>(0, 0), &a);
  EXPECT_EQ(h.world.nearest<Block>(0, 0), &c);
  EXPECT_EQ(h.world.nearest<Block>(0, 0, &c), &a);
  EXPECT_EQ(h.world.nearest<ClimbWall>(100, 0), &b);
  EXPECT_EQ(h.world.nearest<Mover>(0, 0), nullptr);
}

}  // namespace

namespace {

// The precise point test asks the mask's picture, not only its box: a round blob leaves its
// box's corners open, while a sprite without a picture is its whole box.
TEST_F(CollisionTest, PrecisePointTestAsksThePicture) {
  rt::Sprite blob;
  blob.name = "s_round";
  blob.width = blob.height = 16;
  // The origin in the middle makes the ball at (300, 300) cover [292, 308) both ways.
  blob.origin_x = blob.origin_y = 8;
  blob.box_right = blob.box_bottom = 16;
  blob.look = "blob color=white outline=none";
  const rt::SpriteId round = h.world.sprites.add(blob);
  auto& plain = place<Wall>(100, 100);  // no picture: covers [100, 116) x [100, 116)
  auto& ball = h.create<Wall>(300, 300);
  ball.sprite = round;
  // The corner point is 7.5 px off centre on both axes, about 10.6 away and so beyond the 8 px
  // half-width. At scale 2 the point (285, 285) is about 21.2 away against 16, while (305, 300) is
  // only 5 away.
  struct Case {
    const char* what;
    double x, y, xscale, yscale, angle;
    bool covered;
  } cases[] = {
      {"centre", 300, 300, 1, 1, 0, true},
      {"corner of the box", 292.5, 292.5, 1, 1, 0, false},
      {"outside the box", 309, 300, 1, 1, 0, false},
      {"corner, scaled up", 285, 285, 2, 2, 0, false},
      {"inside, scaled up", 305, 300, 2, 2, 0, true},
      {"corner, mirrored and turned", 307.5, 292.5, -1, 1, 30, false},
      {"centre, mirrored and turned", 300.5, 300.5, -1, 1, 30, true},
  };
  for (const Case& c : cases) {
    ball.xscale = c.xscale;
    ball.yscale = c.yscale;
    ball.angle = c.angle;
    EXPECT_EQ(h.world.any_covers<Wall>(rt::Point{c.x, c.y}), c.covered) << c.what;
  }
  EXPECT_TRUE(h.world.any_at<Wall>(rt::Point{292.5, 292.5}));  // the box test sees the corner
  EXPECT_TRUE(h.world.any_covers<Wall>(rt::Point{100, 115.5}));
  EXPECT_FALSE(h.world.any_covers<Wall>(rt::Point{116, 100}));
  EXPECT_FALSE(h.world.any_covers<Wall>(rt::Point{100, 100}, &plain));
  // A sprite replaced under the same name is asked anew.
  blob.look = "block color=stone form=plain";
  h.world.sprites.add(blob);
  // Undoes the last case's mirroring and turn. The ball still holds the id from the first add, so
  // that id must now lead to the new picture.
  ball.angle = 0;
  ball.xscale = ball.yscale = 1;
  EXPECT_TRUE(h.world.any_covers<Wall>(rt::Point{292.5, 292.5}));
}

// Edge tiles are laid as stretched rectangles: to the precise test a rectangle of them is
// whole, its painted corners and outline included, from its first column to its last.
TEST_F(CollisionTest, EdgeTilesAreWholeSquaresToThePreciseTest) {
  rt::Sprite tiles;
  tiles.name = "s_edge_tiles";
  tiles.frames = rt::edge_tile_count;
  tiles.width = tiles.height = 16;
  tiles.box_right = tiles.box_bottom = 16;
  tiles.look = "block color=stone form=bricks motion=edges";
  const rt::SpriteId id = h.world.sprites.add(tiles);
  auto& floor = h.create<Wall>(0, 100);
  floor.sprite = id;
  // 40 tiles of 16 px by 2 make the floor cover [0, 640) x [100, 132). The points below run along
  // its top and bottom pixel rows, and 640 and 99 lie just outside.
  floor.xscale = 40;
  floor.yscale = 2;
  for (double x : {0.0, 1.0, 20.0, 320.0, 620.0, 639.0}) {
    EXPECT_TRUE(h.world.any_covers<Wall>(rt::Point{x, 100})) << x;
    EXPECT_TRUE(h.world.any_covers<Wall>(rt::Point{x, 131})) << x;
  }
  EXPECT_FALSE(h.world.any_covers<Wall>(rt::Point{640, 100}));
  EXPECT_FALSE(h.world.any_covers<Wall>(rt::Point{20, 99}));
}

}  // namespace
