/*
 * Runs background stars, birds, jellyfish and clouds frame by frame and compares their counts,
 * places and timers with worked-out values. Spawners are driven in two ways: h.step lets their
 * timers run down, while a direct on_timer(0) makes a batch at once with no frame passing, so that
 * start values can be read before anything moves. Tests that move game.view do so before the step
 * whose result they read. Where a test waits for an instance to go, it looks its id up again after
 * each frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bosses/boss_twin.hpp"
#include "world/scenery_life.hpp"
#include "world/sparks_lights.hpp"
#include "world_room.hpp"

namespace {

class BackgroundLife : public test::WorldRoom {
 protected:
  template <typename T>
  std::vector<T*> all() {
    // The pointers are gathered before the caller sees them, so a loop over the result may destroy
    // instances without disturbing the walk through the game's own list. They describe this moment
    // only: call again after a step that may remove instances.
    std::vector<T*> out;
    game.each<T>([&](T& in) { out.push_back(&in); });
    return out;
  }
  // Ids of the instances of T made since the last call.
  template <typename T>
  int newly_made(std::set<rt::InstanceId>& seen) {
    // Returns how many ids were new to `seen` and leaves them in it, so the caller must pass the
    // same set each time. An instance both made and removed between two calls is not counted.
    int n = 0;
    for (T* in : all<T>()) n += seen.insert(in->id()).second ? 1 : 0;
    return n;
  }
};

// The waits checked here fit 90 + 90 × hp / max_hp, held at 1 or more. With 50 of 100 that is 135,
// so batches fall on frames 1, 136, 271 and 406, and the next would be past the 420 frames run.
// With -150 it would be -45, which becomes 1.
TEST_F(BackgroundLife, StarBatchesComeFasterAsThePoolEmptiesButNeverWithinAFrame) {
  auto& pool = make<o_boss_twin>(0, 0);
  pool.hp = 50;
  pool.max_hp = 100;
  make<o_bg_star_spawner>(0, 0);
  std::set<rt::InstanceId> seen;
  std::vector<int> batch_frames;
  for (int f = 1; f <= 420; ++f) {
    h.step();
    const int n = newly_made<o_bg_star>(seen);
    if (n == 0) continue;
    batch_frames.push_back(f);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
  }
  EXPECT_EQ(batch_frames, (std::vector<int>{1, 136, 271, 406})) << "every 135 frames at half the pool";
  for (o_bg_star* s : all<o_bg_star>()) EXPECT_EQ(s->layer(), "Jellyfish");

  struct Case {
    double hp;
    double interval;
  };
  for (const Case& c : {Case{100, 180}, Case{0, 90}, Case{-150, 1}, Case{-1e6, 1}}) {
    pool.hp = c.hp;
    // The wait is set when a batch comes, so each case takes a new spawner whose first batch
    // already sees the changed pool. The spawner made at the top still runs, but its timer is not
    // read here.
    auto& spawner = make<o_bg_star_spawner>(0, 0);
    h.step();  // the first batch, and the wait for the next
    EXPECT_EQ(spawner.timer[0], c.interval) << c.hp;
    spawner.destroy();
  }
}

TEST_F(BackgroundLife, ASpiralStarCirclesInwardShrinkingAndGreying) {
  auto& star = make<o_bg_star>(480, 270, "Jellyfish");
  const double r0 = star.start_radius;
  EXPECT_EQ(r0, room_width / 2.5);
  EXPECT_GE(star.centre_x, 480 - 64 - 48);
  EXPECT_LE(star.centre_x, 480 - 64 + 48);
  game.view.x = 100;
  h.step();
  // The place comes from the radius before this frame's shrink, after a turn of 0.2 degrees, while
  // the tint below already uses the radius 0.2 px smaller. The view's 100 px are added on top, as
  // the centre is kept relative to the view.
  EXPECT_NEAR(star.x, 100 + star.centre_x + r0 * std::cos(0.2 * 3.14159265358979 / 180), 1e-6);
  EXPECT_LT(star.y, star.centre_y) << "counterclockwise on the screen: up first";
  EXPECT_EQ(star.tint, merge_colour(o_bg_star::grey, rt::c_white, (r0 - 0.2) / r0));
  const rt::InstanceId id = star.id();
  int frames = 1;
  // The cap ends the loop if the star fails to go.
  while (game.find(id) && frames < 10000) {
    h.step();
    ++frames;
  }
  // Scale = radius share × size: gone once that is at most 0.1.
  const double size = star.size;
  // The star goes once its radius is at most 0.1 / size × r0, and it loses 0.2 px a frame. For r0
  // = 384 and size 1 that is (384 - 38.4) / 0.2 = 1728 frames. The 1e-9 keeps a rounding error
  // just above a whole number from adding a frame.
  const int expected = static_cast<int>(std::ceil((r0 - 0.1 / size * r0) / 0.2 - 1e-9));
  EXPECT_NEAR(frames, expected, 1);
}

TEST_F(BackgroundLife, AShootingStarLivesOneHundredFramesWithThirtyThreeMotesAndItsLight) {
  // Made 200 px into a view that is well into the room, as its spawner does.
  game.view.x = 900;
  auto& star = make<o_shooting_star_bg>(900 + 200, -32, "Stars");
  ASSERT_EQ(all<o_light_bullet>().size(), 1u);
  const o_light_bullet& light = *all<o_light_bullet>()[0];
  EXPECT_EQ(light.depth, star.depth - 1);
  EXPECT_EQ(light.col, 65535);
  EXPECT_FALSE(light.flickering);
  EXPECT_EQ(light.radius, star.sprite_width() + 2);
  const rt::InstanceId id = star.id();
  std::set<rt::InstanceId> motes;
  int frames = 0;
  double last_x = star.x, last_y = star.y;  // on the screen
  while (game.find(id)) {
    if (frames == 50) game.view.x = 1500;  // the view moves on: the star keeps its course on the screen
    h.step();
    ++frames;
    // Called for the ids it gathers, not its result: motes shrink away, so counting those alive at
    // the end would fall short. It comes before the break so that motes of the star's last frame
    // count too.
    newly_made<o_shooting_star_particle_bg>(motes);
    if (!game.find(id)) break;
    const double sx = star.x - game.view.x, sy = star.y - game.view.y;
    // The leftward check is let off for frames 50 to 55, around the view's jump of 600 px. The
    // fall and the bounds must hold on those frames as well.
    if (frames < 50 || frames > 55) {
      EXPECT_LT(sx, last_x) << frames;
    }
    EXPECT_GT(sy, last_y) << frames;
    EXPECT_GT(sx, -300) << frames;
    EXPECT_LT(sx, 640) << frames;
    last_x = sx;
    last_y = sy;
  }
  EXPECT_EQ(frames, 100);
  // 33 motes in 100 frames fits one on every third frame.
  EXPECT_EQ(motes.size(), 33u);
  EXPECT_TRUE(all<o_light_bullet>().empty()) << "its light goes with it";
  for (o_shooting_star_particle_bg* m : all<o_shooting_star_particle_bg>()) {
    EXPECT_EQ(m->layer(), "Stars");
    EXPECT_GE(m->x, game.view.x - 100);
    EXPECT_LE(m->x, game.view.x + 640);
  }
  h.step(200);
  EXPECT_TRUE(all<o_shooting_star_particle_bg>().empty()) << "motes shrink away";
}

TEST_F(BackgroundLife, BirdsFlyTowardTheFarSideMirroredFromTheRight) {
  game.view.x = 160;
  game.view.y = 40;
  auto& spawner = make<o_bird_bg_spawner>(0, 0);
  EXPECT_GE(all<o_bird_bg>().size(), 3u) << "the first flock comes at creation";
  EXPECT_LE(all<o_bird_bg>().size(), 5u);
  EXPECT_GE(spawner.timer[0], 120);
  EXPECT_LE(spawner.timer[0], 360);
  struct Depth {
    const char* layer;
    double scale, cam_spd;
  };
  const Depth depths[] = {{"bird0", 1, 0.6}, {"bird1", 0.75, 0.64}, {"bird2", 0.55, 0.68}};
  std::set<bool> sides;
  for (int flock = 0; flock < 10; ++flock) {
    // The old flock goes first, so that the birds gathered below belong to the new one.
    for (o_bird_bg* b : all<o_bird_bg>()) b->destroy();
    spawner.on_timer(0);
    const std::vector<o_bird_bg*> birds = all<o_bird_bg>();
    std::vector<double> travels;
    for (o_bird_bg* b : birds) {
      const bool from_right = b->spd < 0;
      sides.insert(from_right);
      travels.push_back(b->travel);
      // A bird from the right starts 64 px past the view's right edge, here at 864; one from the
      // left starts at -64 wherever the view is.
      EXPECT_EQ(b->travel, from_right ? 160 + 640 + 64 : -64);
      EXPECT_GE(std::abs(b->spd), 1);
      EXPECT_LE(std::abs(b->spd), 2);
      EXPECT_GE(b->ystart, 150);
      EXPECT_LE(b->ystart, 200);
      EXPECT_NEAR(b->frame_speed, 0.5 * std::abs(b->spd), 1e-9);
      bool known = false;
      for (const Depth& d : depths) {
        if (b->layer() != d.layer) continue;
        known = true;
        EXPECT_EQ(b->xscale, from_right ? -d.scale : d.scale) << "mirrored to face its travel";
        EXPECT_EQ(b->yscale, d.scale);
        EXPECT_EQ(b->cam_spd, d.cam_spd);
      }
      EXPECT_TRUE(known) << b->layer();
    }
    h.step();
    for (std::size_t i = 0; i < birds.size(); ++i) {
      const o_bird_bg* b = birds[i];
      EXPECT_NEAR(b->travel, travels[i] + b->spd, 1e-9);
      // `travel` is the bird's own course and x adds the layer's share of the view. A bird0 bird
      // from the left at speed 1 has travel -63 after one step and stands at -63 + 160 × 0.6 = 33.
      EXPECT_NEAR(b->x, b->travel + 160 * b->cam_spd, 1e-9);
      EXPECT_NEAR(b->y, b->ystart + 40 * b->cam_spd, 1e-9);
    }
  }
  EXPECT_EQ(sides.size(), 2u) << "both starts were seen";
}

TEST_F(BackgroundLife, BirdsThatHaveLeftTheViewForGoodAreRemovedSoTheirNumberStaysBounded) {
  make<o_bird_bg_spawner>(0, 0);
  std::set<rt::InstanceId> made;
  std::size_t most = 0;
  constexpr double pi = 3.14159265358979;
  for (int f = 0; f < 100000; ++f) {
    // The view wanders over the whole room, now and then quickly.
    game.view.x = (room_width - 640) * (0.5 + 0.5 * std::sin(f * 2 * pi / 1500));
    // The two periods differ, so the view passes through many pairings of x and y rather than
    // repeating one loop every 1500 frames.
    game.view.y = (room_height - 360) * (0.5 + 0.5 * std::sin(f * 2 * pi / 700));
    h.step();
    newly_made<o_bird_bg>(made);
    most = std::max(most, all<o_bird_bg>().size());
  }
  EXPECT_GT(made.size(), 1000u) << "flocks kept coming";
  // With over 1000 birds made, fewer than 60 alive at once is possible only if they are removed
  // along the way.
  EXPECT_LT(most, 60u);
  EXPECT_GT(most, 5u);
}

TEST_F(BackgroundLife, ABirdIsKeptWhileAnyPlaceOfTheViewCouldStillShowIt) {
  // Room 960 wide, view 640: the view's left edge ranges over 0 to 320.
  auto& right_goer = make<o_bird_bg>(0, 170, "bird0");
  const double reach = right_goer.sprite_width() + 64;
  // On the screen a bird0 bird stands at travel - 0.4 × view x, so the view at 320 shows it
  // furthest left, by 128 px. It starts 1.5 px short of the limit: one step leaves it 0.5 px
  // inside and kept, the second puts it 0.5 px beyond.
  right_goer.launch(640 + reach + 0.4 * 320 - 1.5, 1);  // with the view at the far right it is still in sight
  h.step();
  EXPECT_TRUE(game.find(right_goer.id()));
  h.step();
  EXPECT_FALSE(game.find(right_goer.id()));

  auto& left_goer = make<o_bird_bg>(0, 170, "bird2");
  // For a bird going left the view at 0 is the last that could show it, so the limit is its scaled
  // width plus 64 px left of 0. It starts 2 px inside: one step leaves 1 px, and two more carry it
  // 1 px past, clear of the frame where it stands exactly on the limit.
  left_goer.launch(1 - left_goer.sprite_width() * 0.55 - 64 + 1, -1);
  h.step();
  EXPECT_TRUE(game.find(left_goer.id()));
  h.step(2);
  EXPECT_FALSE(game.find(left_goer.id()));
}

TEST_F(BackgroundLife, AJellyfishRisesPulsesSinksAndGoes) {
  game.view.x = 0;
  game.view.y = 0;
  auto& spawner = make<o_jellyfish_spawner>(0, 0, "Decoration");
  EXPECT_GE(spawner.timer[0], 300);
  EXPECT_LE(spawner.timer[0], 420);
  spawner.on_timer(0);
  EXPECT_GE(spawner.timer[0], 480);
  EXPECT_LE(spawner.timer[0], 660);
  ASSERT_EQ(all<o_jellyfish_bg>().size(), 1u);
  o_jellyfish_bg& jelly = *all<o_jellyfish_bg>()[0];
  EXPECT_EQ(jelly.layer(), "Decoration");
  EXPECT_EQ(jelly.ystart, 288);
  EXPECT_GE(jelly.xstart, 64);
  EXPECT_LE(jelly.xstart, 260);
  EXPECT_EQ(jelly.frame_speed, 0);
  const rt::InstanceId id = jelly.id();
  h.step(36);
  EXPECT_EQ(jelly.offset, -36) << "risen 36 px";
  EXPECT_EQ(jelly.frame_speed, 0);
  // Frame 37 starts the pulse. The 239 steps that follow end on frame 276, the last of the 240
  // held frames, so the sinking is counted from the next one.
  h.step();
  EXPECT_EQ(jelly.frame_speed, 1) << "then it pulses";
  h.step(239);
  EXPECT_EQ(jelly.offset, -36) << "holding for four seconds";
  int frames = 0;
  while (game.find(id)) {
    h.step();
    ++frames;
  }
  EXPECT_NEAR(frames, 61, 1) << "sinking through the last second";
}

TEST_F(BackgroundLife, CloudsFallPastAndAreRemovedBelowTheRoom) {
  auto& spawner = make<o_cloud_spawner>(0, 0);
  EXPECT_GE(spawner.timer[0], 18);
  EXPECT_LE(spawner.timer[0], 42);
  std::set<std::string> layers;
  for (int i = 0; i < 40; ++i) {
    spawner.on_timer(0);
    EXPECT_GE(spawner.timer[0], 9);
    EXPECT_LE(spawner.timer[0], 24);
  }
  // No frame has run since the clouds were made, so these are their start places.
  for (o_cloud* c : all<o_cloud>()) {
    layers.insert(c->layer());
    EXPECT_GE(c->x, 32);
    EXPECT_LE(c->x, room_width - 32);
    EXPECT_GE(c->y, -128);
    EXPECT_LE(c->y, -64);
    EXPECT_GE(c->spd, 18);
    EXPECT_LE(c->spd, 24);
  }
  EXPECT_EQ(layers, (std::set<std::string>{"Dust_far", "Effects"}));
  // Without this, new clouds would keep coming during the fall and the room would not empty.
  spawner.destroy();
  // Enough for the slowest cloud from the highest start: from -128 to 128 px below the 540 px room
  // is 796 px, and 796 / 18 + 1 gives 45 frames, or 810 px at 18 px a frame.
  h.step((540 + 128 + 128) / 18 + 1);
  EXPECT_TRUE(all<o_cloud>().empty());
}

TEST_F(BackgroundLife, AFlightRoomSendsThePlayerFlyingAFrameAfterItStarts) {
  o_player& p = player(200, 300);
  make<o_bg_star_spawner_vertical>(0, 0);
  EXPECT_EQ(p.state, 0);
  // Making the spawner leaves the player's state at 0; the change comes with the first frame.
  h.step();
  EXPECT_EQ(p.state, o_player::state_fly);
  EXPECT_EQ(p.fly_spd, 4);
  EXPECT_TRUE(all<o_bg_star>().empty()) << "it spawns nothing";

  auto& falling = make<o_bg_star_vertical>(100, 0);
  EXPECT_GE(falling.xscale, 0.6);
  EXPECT_LE(falling.xscale, 1);
  h.step(3);
  EXPECT_NEAR(falling.y, 3 * falling.spd, 1e-9);
}

}  // namespace
