/*
 * Checks that the two parallax controllers place a room's backdrop layers from the view's position
 * plus counters that step once a frame, and that backdrops draw their painted art at those places.
 * The fixture enters a room holding both controllers and a selection of layers, with the counters
 * still at 0. A test then sets the view, steps, and reads the offsets back from the layers. Since
 * the counters add up, an expected value depends on how many frames have run since the room
 * started.
 */
#include <gtest/gtest.h>

#include "world/scenery_art.hpp"
#include "world/scenery_parallax.hpp"
#include "world_room.hpp"

namespace {

// A room with some of the named backdrop layers and both controllers.
class Parallax : public test::WorldRoom {
 protected:
  Parallax() {
    rt::RoomDef r = room("rm_parallax", {{"o_parallax", 0, 0, "Instances", 1, 1, 0, nullptr},
                                         {"o_parallax_souls", 0, 0, "Instances", 1, 1, 0, nullptr}});
    // Forest_mountains must stay out of this list: a test below relies on the room lacking it.
    for (const char* name : {"Forest_grass_very_near", "Forest_trees_far", "Forest_moon", "City_clouds1",
                             "Desert_fog3", "stars_near", "Ocean3", "Train0", "Souls0", "Stones_far"}) {
      r.layers.push_back({name, 2000});
    }
    game.rooms.add(std::move(r));
    enter("rm_parallax");  // no frame has run in the new room yet
  }
  // The name must be one of the room's layers, since game.layer gives null for others and the
  // result is dereferenced unchecked.
  const rt::Layer& at(const char* name) { return *game.layer(name); }
  void view_at(double vx, double vy) {
    game.view.x = vx;
    game.view.y = vy;
  }
};

TEST_F(Parallax, EachLayerTakesItsPlaceFromTheViewAfterTheCountersStep) {
  struct Case {
    const char* layer;
    double x, y;  // with the view at (vx, vy) after one frame: the counters have stepped once
  };
  constexpr double unset = 0;  // layers whose y the table leaves alone keep the room's 0
  for (const auto& [vx, vy] : {std::pair{0.0, 0.0}, {320.0, 90.0}, {1000.0, 400.0}}) {
    // Entering again starts the counters from 0; otherwise the second and third views would show
    // two and three steps of drift.
    enter("rm_parallax");
    view_at(vx, vy);
    h.step();
    // Each value is a share of the view plus one counter step. With the view at 320, Train0 sits
    // at 0.60 × 320 - 4.5 = 187.5 and City_clouds1 at 0.1. Desert_fog3 ignores the view and sits
    // at 319.44 in all three cases.
    const Case cases[] = {
        {"Forest_grass_very_near", 0.29 * vx, 20},
        {"Forest_trees_far", 0.55 * vx, 0.42 * vy},
        {"Forest_moon", vx - 10, vy - 10},
        {"City_clouds1", vx - 320 + 0.1, vy},
        {"Desert_fog3", 320 - 0.56, unset},
        {"stars_near", 0.29 * vx - 0.3, 0.27 * vy + 0.3},
        {"Ocean3", 0.65 * vx - 0.1, 0.52 * vy},
        {"Train0", 0.60 * vx - 4.5, unset},
        {"Souls0", 0.78 * vx, 0.27 * vy - 0.2},
        {"Stones_far", 0.95 * vx, 0.45 * vy},
    };
    for (const Case& c : cases) {
      EXPECT_NEAR(at(c.layer).x_offset, c.x, 1e-9) << c.layer << " at " << vx << ", " << vy;
      EXPECT_NEAR(at(c.layer).y_offset, c.y, 1e-9) << c.layer << " at " << vx << ", " << vy;
    }
  }
  EXPECT_EQ(game.layer("Forest_mountains"), nullptr) << "a layer the room lacks is left alone, not made";
}

TEST_F(Parallax, WithTheViewStillTheTrainRushesLeftAndTheCloudsCreepRight) {
  view_at(200, 60);
  // One step first, so that the layers already have their places when the loop takes its first
  // reading.
  h.step();
  for (int frame = 0; frame < 10; ++frame) {
    const double train = at("Train0").x_offset, clouds = at("City_clouds1").x_offset;
    h.step();
    EXPECT_NEAR(at("Train0").x_offset - train, -4.5, 1e-9);
    EXPECT_NEAR(at("City_clouds1").x_offset - clouds, 0.1, 1e-9);
  }
}

TEST_F(Parallax, ARoomRestartStartsTheCountersAgain) {
  view_at(200, 60);
  h.step(50);
  game.restart_room();
  h.step();  // the restart happens at the end of this frame
  // Looked up only after the restart, so that these are the controllers of the restarted room.
  // Their counters are still 0 because no frame has run since.
  const ParallaxController* controllers[] = {game.first<o_parallax>(), game.first<o_parallax_souls>()};
  for (const ParallaxController* c : controllers) {
    ASSERT_NE(c, nullptr);
    for (double d : c->counters) EXPECT_EQ(d, 0);
  }
  h.step();
  // One step after the restart gives 120 - 4.5 = 115.5. Had the 50 earlier frames been kept, the
  // train would be 225 px further left.
  EXPECT_NEAR(at("Train0").x_offset, 0.6 * 200 - 4.5, 1e-9);
  EXPECT_NEAR(at("Souls0").y_offset, 0.27 * 60 - 0.2, 1e-9);

  // A controller that lives on into another start restarts its counters too.
  o_parallax& kept = *game.first<o_parallax>();
  // Moves the counters off 0, so that finding 0 after on_room_start shows a reset.
  h.step(10);
  kept.on_room_start();
  for (double d : kept.counters) EXPECT_EQ(d, 0);
}

TEST_F(Parallax, ABackdropDrawsItsLayersArtWhereTheLayerSitsRepeatedAcrossTheView) {
  view_at(700, 100);
  auto& trees = make<o_backdrop>(0, 0, "Forest_trees_far");
  h.step();
  const BackdropArt art = backdrop_art("Forest_trees_far");
  ASSERT_FALSE(art.shapes.empty());
  ASSERT_GT(art.period_x, 0);
  // The ground under the trees is the art's widest rect; its copies must cover the whole view.
  const double ox = at("Forest_trees_far").x_offset, oy = at("Forest_trees_far").y_offset;
  double left = 1e9, right = -1e9;
  int grounds = 0;
  for (const rt::DrawCmd& c : draws()) {
    // The ground is picked out by its width, which equals the art's repeat distance exactly; other
    // shapes are passed over.
    if (c.kind != rt::DrawKind::rect || c.x2 - c.x != art.period_x) continue;
    ++grounds;
    left = std::min(left, c.x);
    right = std::max(right, c.x2);
    // With the view at 700 the layer sits at 0.55 × 700 = 385, so each copy must start a whole
    // number of periods from there.
    EXPECT_NEAR(std::fmod(c.x - ox, art.period_x), 0, 1e-6);
    EXPECT_GT(c.y, oy);
  }
  EXPECT_GE(grounds, 2);
  // The view spans 700 to 1340, and the outermost copies must reach both edges.
  EXPECT_LE(left, 700);
  EXPECT_GE(right, 700 + 640);
  EXPECT_EQ(trees.depth, at("Forest_trees_far").depth);

  // Emptied so that the message can only come from the backdrop made next.
  game.log.clear();
  make<o_backdrop>(0, 0, "Instances");
  EXPECT_TRUE(game.log.contains("layer 'Instances' has no painted art"));
}

// Empty shapes are how a layer without art shows itself. The names are written out by hand, so a
// layer newly moved by a controller is covered only once it is added here.
TEST(BackdropArt, EveryLayerTheControllersMoveHasArt) {
  for (const char* name :
       {"Forest_grass_very_near", "Forest_grass_near", "Forest_trees_near", "Forest_grass_middle",
        "Forest_trees_middle", "Forest_grass_far", "Forest_trees_far", "Forest_grass_far_back",
        "Forest_trees_far_back", "Forest_mountains_near", "Forest_mountains", "Forest_moon", "City_clouds1",
        "City_clouds2", "City_clouds3", "Desert_fog1", "Desert_fog2", "Desert_fog3", "stars_near", "stars_middle",
        "stars_far", "Ocean1", "Ocean2", "Ocean3", "City0", "City1", "City2", "Train0", "Train1", "Train2", "Train3",
        "Train4", "Souls0", "Souls1", "Stones_near", "Stones_mid", "Stones_far", "Statues_near", "Statues_back"}) {
    EXPECT_FALSE(backdrop_art(name).shapes.empty()) << name;
  }
}

}  // namespace
