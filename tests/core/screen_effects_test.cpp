/*
 * Checks the timing and clean-up of the screen shake, the death wipe and the gun backdrop, frame
 * by frame. A shake is an instance that moves the view's port and puts the old offset back when it
 * ends, whether by time, by a room change or by its layer being stopped. The wipe must close after
 * a computed number of frames and then hold its picture, while the backdrop stays opaque until it
 * is told to end. Both test rooms and the Shaker type are registered before the game starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/screen_effects.hpp"
#include "support/game_harness.hpp"

namespace {

// Whatever calls a shake: a boss stomping, a door falling shut.
class Shaker : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "test_shaker";
};

class ScreenEffects : public ::testing::Test {
 protected:
  test::GameHarness h;
  Game& game = h.game;

  ScreenEffects() {
    // Only rm_a has the "Objects" layer, which the backdrop and the layer test need.
    rt::RoomDef a{"rm_a", rt::no_room, 1280, 720, {{"Instances", 0}, {"Objects", 10}}, {}};
    rt::RoomDef b{"rm_b", rt::no_room, 1280, 720, {{"Instances", 0}}, {}};
    game.rooms.add(std::move(a));
    game.rooms.add(std::move(b));
    game.types.add<Shaker, rt::Instance>();
    h.start();
    h.enter("rm_a");
    h.step();
  }
  o_screen_shake* shake() { return game.first<o_screen_shake>(); }
  int shakes() { return game.count<o_screen_shake>(); }
};

TEST_F(ScreenEffects, ASecondShakeIsIgnoredAndThePortReturnsExactly) {
  auto& caller = game.create<Shaker>(300, 200, "Instances");
  // Offsets other than zero, so that restoring the port can be told apart from resetting it to 0.
  game.view.port_x = 5;
  game.view.port_y = 7;
  game.view.x = 40;
  game.view.y = 30;
  screenshake(caller, 3, 0.1);
  screenshake(caller, 20, 0.5);  // ignored while the first runs
  ASSERT_EQ(shakes(), 1);
  EXPECT_EQ(shake()->screen_shake_amount, 3);
  EXPECT_EQ(shake()->x, 300);
  EXPECT_EQ(shake()->layer(), "Instances");

  for (int f = 0; f < 5; ++f) {
    h.step();
    ASSERT_EQ(shakes(), 1) << f;
    // The shake replaces the offset rather than adding to it: a port swinging around 5 or 7 would
    // break this bound of 3.
    EXPECT_LE(std::abs(game.view.port_x), 3);
    EXPECT_LE(std::abs(game.view.port_y), 3);
  }
  h.step();  // 0.1 s is 6 frames
  EXPECT_EQ(shakes(), 0);
  EXPECT_EQ(game.view.port_x, 5);
  EXPECT_EQ(game.view.port_y, 7);

  screenshake(caller, 20, 0.5);
  ASSERT_EQ(shakes(), 1);
  double largest = 0;
  for (int f = 0; f < 29; ++f) {
    h.step();
    ASSERT_EQ(shakes(), 1) << f;
    largest = std::max({largest, std::abs(game.view.port_x), std::abs(game.view.port_y)});
  }
  EXPECT_LE(largest, 20);
  // More than 3 shows that the new strength of 20 is in use and nothing of the first shake
  // remains.
  EXPECT_GT(largest, 3);
  h.step();  // 30 frames
  EXPECT_EQ(shakes(), 0);
  EXPECT_EQ(game.view.port_x, 5);
  EXPECT_EQ(game.view.port_y, 7);
  EXPECT_EQ(game.view.x, 40);  // the camera's view is never moved by a shake
  EXPECT_EQ(game.view.y, 30);
}

TEST_F(ScreenEffects, AShakeHeldByThePauseStillBlocksAnotherAndARoomChangeEndsIt) {
  auto& caller = game.create<Shaker>(0, 0, "Instances");
  screenshake(caller, 8, 2);
  h.step(3);
  // While deactivated the shake is still pending. If the next call overlooked it, two shakes would
  // run after activate_all and both would write the port.
  game.deactivate(*shake());
  screenshake(caller, 20, 1);
  game.activate_all();
  ASSERT_EQ(shakes(), 1);
  EXPECT_EQ(shake()->screen_shake_amount, 8);

  h.enter("rm_b");
  h.step();
  EXPECT_EQ(shakes(), 0);
  EXPECT_EQ(game.view.port_x, 0);
  EXPECT_EQ(game.view.port_y, 0);
}

TEST_F(ScreenEffects, TheDeathWipePlaysOnceAndHoldsItsLastFrame) {
  const rt::Sprite& wipe_sprite = *game.sprites.get(game.sprites.find("s_transition_effect"));
  ASSERT_GT(wipe_sprite.frames, 1);
  for (double frame_speed : {1.0, 0.5, 0.3, 0.7, 2.0}) {
    SCOPED_TRACE(frame_speed);
    auto& wipe = game.create<o_transition_effect>(game.view.x, game.view.y, "Instances");
    wipe.frame_speed = frame_speed;
    EXPECT_EQ(wipe.xscale, 30);
    EXPECT_EQ(wipe.yscale, 30);
    const double advance = frame_speed * wipe_sprite.speed;
    // Frames needed until the picture reaches its last index. With 8 pictures and an advance of
    // 0.5, (8 - 0.5) / 0.5 is 15, plus 1 gives 16. The 1e-9 keeps a rounding error just above a
    // whole number from adding a frame.
    const int expected_frames = static_cast<int>(std::ceil((wipe_sprite.frames - advance) / advance - 1e-9)) + 1;
    double last = -1;
    int frames = 0;
    // The limit makes a wipe that never closes fail the test instead of hanging it.
    while (!wipe.closed() && frames < 1000) {
      h.step();
      ++frames;
      ASSERT_GE(std::floor(wipe.frame), last) << "the wipe started over";
      last = std::floor(wipe.frame);
    }
    EXPECT_EQ(frames, expected_frames);
    h.step(100);
    // Exactly the last index, even where the advance does not divide evenly and would step past
    // it.
    EXPECT_EQ(wipe.frame, wipe_sprite.frames - 1);
    EXPECT_TRUE(wipe.exists());
    wipe.destroy();
    h.step();
  }
}

TEST_F(ScreenEffects, TheBackdropFadesInOverTwentyFramesAndOutOnceEnded) {
  auto& bg = game.create<o_transition_effect_gun>(0, 0, "Objects");
  const rt::InstanceId id = bg.id();
  EXPECT_EQ(bg.alpha, 0);
  h.step(19);
  EXPECT_LT(bg.alpha, 1);
  h.step();
  EXPECT_GE(bg.alpha, 1);
  h.step(30);
  EXPECT_LT(bg.alpha, 1.01);  // stays opaque, no further growth
  bool drawn_large = false;
  // Other things may draw in the world too, so one matching command is enough.
  for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::world)) {
    drawn_large |= c.sprite == bg.sprite && c.xscale == 30 && c.yscale == 30 && c.alpha >= 1;
  }
  EXPECT_TRUE(drawn_large);

  bg.ended = true;
  h.step(19);
  // Must come before bg.alpha is read: the reference is good only while the instance exists.
  ASSERT_NE(game.find(id), nullptr);
  EXPECT_GT(bg.alpha, 0);
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
}

}  // namespace

namespace {

// The player's death stops the layers of enemies and effects: a shake one of them started
// must give the picture back rather than hold it off centre until the room ends.
TEST_F(ScreenEffects, AShakeStoppedWithItsLayerPutsThePortBack) {
  auto& caller = game.create<Shaker>(0, 0, "Objects");
  game.view.port_x = 2;
  game.view.port_y = 3;
  screenshake(caller, 12, 2);
  h.step(3);
  // Compared as a pair, since a shake may leave one axis where it was. It proves the port had
  // moved before the layer stops.
  ASSERT_NE(std::make_pair(game.view.port_x, game.view.port_y), std::make_pair(2.0, 3.0));
  game.deactivate_layer("Objects");
  // No step lies between: the port has to be back as soon as the layer is deactivated, because a
  // stopped shake gets no further frame to do it.
  EXPECT_EQ(game.view.port_x, 2);
  EXPECT_EQ(game.view.port_y, 3);
  h.step(10);
  EXPECT_EQ(game.view.port_x, 2);
  EXPECT_EQ(game.view.port_y, 3);
}

}  // namespace
