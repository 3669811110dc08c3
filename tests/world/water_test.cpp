#include "world/water.hpp"

#include <string>

#include <gtest/gtest.h>

#include "world/shootable_props.hpp"
#include "world/terrain.hpp"
#include "world_room.hpp"

namespace {

class Water : public test::WorldRoom {
 protected:
  // Enters a room holding one body of water of `kind` at (x, y), scaled in tiles; `settings`
  // runs as the room's would.
  rt::Instance& placed_water(const char* kind, double x, double y, double tiles_x, double tiles_y,
                             std::function<void(rt::Instance&)> settings = nullptr) {
    const std::string name = "rm_water" + std::to_string(++rooms_made_);
    game.rooms.add(room(name, {{kind, x, y, "Instances", tiles_x, tiles_y, 0, std::move(settings)}}));
    enter(name);
    return *game.first<o_water>();
  }
  int pops() const {
    int n = 0;
    for (const auto& s : game.audio.started()) n += s.name.rfind("a_bubble_pop", 0) == 0 ? 1 : 0;
    return n;
  }

 private:
  int rooms_made_ = 0;
};

// A still body 10 tiles by 6 holds 11 fish from its creation, all inside it 8 px from its
// edges, and sends up 8 bubbles one frame later, then 8 more every 1 to 2 s.
TEST_F(Water, StillWaterGetsFishAtOnceAndBubblesEveryOneToTwoSeconds) {
  auto& water = placed_water("o_water", 160, 160, 10, 6);
  const rt::Box body = water.box();
  EXPECT_EQ(game.count<o_fish_decoration>(), 11);
  game.each<o_fish_decoration>([&](o_fish_decoration& fish) {
    EXPECT_GE(fish.xstart, body.left + 8);
    EXPECT_LE(fish.xstart, body.right - 8);
    EXPECT_GE(fish.ystart, body.top + 8);
    EXPECT_LE(fish.ystart, body.bottom - 8);
  });
  EXPECT_EQ(game.count<o_bubble_water>(), 0);
  h.step();
  EXPECT_EQ(game.count<o_bubble_water>(), 8);
  const double next = water.timer[o_water::timer_bubbles];
  EXPECT_GE(next, 59);
  EXPECT_LE(next, 120);
  game.each<o_bubble_water>([](o_bubble_water& b) { b.destroy(); });
  h.step(static_cast<int>(std::ceil(next)));
  EXPECT_EQ(game.count<o_bubble_water>(), 8);
}

// The surface strip is drawn along the top only where the room asks for it; moving water
// always draws it.
TEST_F(Water, TheSurfaceStripStandsOnTheTopWhenAsked) {
  auto strips = [&] {
    const rt::SpriteId strip = game.sprites.find("s_water_top");
    std::vector<rt::DrawCmd> found;
    for (const rt::DrawCmd& c : draws()) {
      if (c.sprite == strip) found.push_back(c);
    }
    return found;
  };
  placed_water("o_water", 160, 160, 4, 2);
  h.step();
  EXPECT_TRUE(strips().empty());
  placed_water("o_water", 160, 160, 4, 2, [](rt::Instance& in) { static_cast<o_water&>(in).draw_waves = true; });
  h.step();
  const auto drawn = strips();
  ASSERT_EQ(drawn.size(), 4u);  // 64 px of water, 16 px strips
  EXPECT_DOUBLE_EQ(drawn[0].x, 160);
  EXPECT_DOUBLE_EQ(drawn[3].x, 160 + 48);
  EXPECT_DOUBLE_EQ(drawn[0].y, 160 - game.sprites.get(drawn[0].sprite)->height);
  placed_water("o_water_moving", 160, 160, 4, 2);
  h.step();
  EXPECT_EQ(strips().size(), 4u);
  EXPECT_EQ(game.count<o_fish_decoration>(), 0) << "moving water keeps no fish";
}

// Moving water placed with its top at 300 and `target_height_innit` 200 rests two rest periods
// (its first departure aims at the bottom it already touches), then rises at `spd_innit`, rests
// high, sinks back at the same speed and rests at its placed bottom again. Riders read `moving`
// and `spd`: both stay still while it rests.
TEST_F(Water, MovingWaterRestsTwoPeriodsThenRisesAndSinks) {
  struct Case {
    double spd_innit;
  };
  for (const Case c : {Case{1}, Case{0.5}}) {
    const double rest = 30;
    auto& water = static_cast<o_water_moving&>(placed_water("o_water_moving", 100, 300, 8, 4, [&](rt::Instance& in) {
      auto& w = static_cast<o_water_moving&>(in);
      w.target_height_innit = 200;
      w.change_time = rest;
      w.spd_innit = c.spd_innit;
    }));
    h.step(2 * static_cast<int>(rest) - 1);
    EXPECT_DOUBLE_EQ(water.y, 300) << c.spd_innit;
    EXPECT_DOUBLE_EQ(water.spd, c.spd_innit) << "the first departure goes nowhere";
    EXPECT_FALSE(water.moving);
    h.step(4);
    EXPECT_TRUE(water.moving);
    EXPECT_DOUBLE_EQ(water.spd, -c.spd_innit);
    EXPECT_LT(water.y, 300);
    const double step = water.y;
    h.step();
    EXPECT_NEAR(water.y, step - c.spd_innit, 1e-9) << c.spd_innit;
    // Up until its top is within 1 px of the mark, then a rest there.
    int frames = 0;
    while (water.moving && frames < 1000) {
      h.step();
      ++frames;
    }
    EXPECT_NEAR(water.box().top, 201, 0.5) << c.spd_innit;
    const double high = water.y;
    h.step(static_cast<int>(rest) - 1);
    EXPECT_FALSE(water.moving);
    EXPECT_DOUBLE_EQ(water.y, high);
    h.step(2);
    EXPECT_TRUE(water.moving);
    EXPECT_DOUBLE_EQ(water.spd, c.spd_innit) << "sinking";
    frames = 0;
    while (water.moving && frames < 1000) {
      h.step();
      ++frames;
    }
    EXPECT_NEAR(water.box().bottom, 300 + 64, 1) << c.spd_innit;
  }
}

// Water whose block rises over a player held in a scene or lying dead takes the player into the
// water's tuning and out again, without changing its state.
TEST_F(Water, MovingWaterPassesOverAHeldOrDeadPlayerWithoutChangingItsState) {
  for (int state : {o_player::state_immovable, o_player::state_dead}) {
    placed_water("o_water_moving", 0, 300, 20, 4, [](rt::Instance& in) {
      auto& w = static_cast<o_water_moving&>(in);
      w.target_height_innit = 200;
      w.change_time = 5;
      w.spd_innit = 4;
    });
    make<o_solid>(0, 364).xscale = 40;
    o_player& p = player(160, 280, state);
    p.can_fall = false;
    bool swam = false;
    int frames = 0;
    do {
      h.step();
      swam = swam || p.in_water;
      EXPECT_EQ(p.state, state);
      ++frames;
    } while ((!swam || p.in_water) && frames < 400);
    EXPECT_TRUE(swam) << state;
    EXPECT_FALSE(p.in_water) << state;
    EXPECT_EQ(p.state, state);
  }
}

// Bubbles: one made inside a wall is gone before any drawing; one that reaches the surface pops
// silently; one whose life runs out under water pops with a sound only in view; the player's
// touch pops one silently. A pop takes 5 frames of growing and fading.
TEST_F(Water, BubblesPopAtTheSurfaceAtTheEndOfTheirLifeOrAtATouch) {
  placed_water("o_water", 0, 200, 60, 10);
  game.each<o_bubble_water>([](o_bubble_water& b) { b.destroy(); });
  make<o_solid>(300, 300).xscale = 4;
  auto& walled = make<o_bubble_water>(310, 305);
  EXPECT_TRUE(walled.destroyed());

  auto& surfacing = make<o_bubble_water>(100, 203);
  surfacing.spd = 1;
  surfacing.timer[o_bubble_water::timer_life] = 500;
  const rt::InstanceId surfacing_id = surfacing.id();

  auto& deep = make<o_bubble_water>(200, 330);
  deep.spd = 0.2;
  deep.timer[o_bubble_water::timer_life] = 3;
  const rt::InstanceId deep_id = deep.id();

  auto& far = make<o_bubble_water>(800, 330);  // past the view's right edge
  far.spd = 0.2;
  far.timer[o_bubble_water::timer_life] = 3;
  const rt::InstanceId far_id = far.id();

  h.step(3);
  EXPECT_TRUE(surfacing.popping);
  EXPECT_TRUE(deep.popping);
  EXPECT_EQ(pops(), 1) << "the deep one in view only";
  h.step(5);
  EXPECT_EQ(game.find(surfacing_id), nullptr);
  EXPECT_EQ(game.find(deep_id), nullptr);
  EXPECT_EQ(game.find(far_id), nullptr);

  o_player& p = player(150, 340);
  auto& touched = make<o_bubble_water>(p.x, p.y);
  touched.timer[o_bubble_water::timer_life] = 500;
  h.step();
  EXPECT_TRUE(touched.popping);
  h.step(10);
  EXPECT_EQ(pops(), 1);
}

}  // namespace
