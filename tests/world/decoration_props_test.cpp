#include "world/decoration_props.hpp"

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "player/bullets.hpp"
#include "story/speech_bubble.hpp"
#include "world/debris.hpp"
#include "world/shootable_props.hpp"
#include "world/small_effects.hpp"
#include "world/water.hpp"
#include "world_room.hpp"

namespace {

class Decoration : public test::WorldRoom {
 protected:
  std::string look(const rt::Instance& in) const { return game.sprites.get(in.sprite)->name; }
};

// Without the swamp marker the trees decoration never shows a mushroom, with it never a tree.
TEST_F(Decoration, TheSwampMarkerSwapsTreesForMushrooms) {
  struct Case {
    bool swamp;
    std::set<std::string> allowed;
  };
  const Case cases[] = {
      {false, {"s_tree0", "s_tree1", "s_tree2", "s_bush0", "s_bush1", "s_rock0", "s_rock1"}},
      {true, {"s_mushroom0", "s_mushroom1", "s_mushroom2", "s_mushroom3", "s_bush1", "s_rock0", "s_rock1"}},
  };
  for (const Case& c : cases) {
    if (c.swamp) make<o_swamp_decoration>(0, 0);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
      auto& tree = make<o_trees_decoration>(100, 100);
      seen.insert(look(tree));
      tree.destroy();
    }
    EXPECT_EQ(seen, c.allowed) << (c.swamp ? "swamp" : "woods");
  }
}

// A city decoration never stays itself: where it was made stands a lamp, a dumpster or a street
// sign, each of the three in turn over enough tries.
TEST_F(Decoration, ACityDecorationAlwaysTurnsIntoALampADumpsterOrASign) {
  std::set<std::string> kinds;
  for (int i = 0; i < 60; ++i) {
    make<o_city_decoration>(200, 300);
    EXPECT_EQ(game.count<o_city_decoration>(), 0);
    int made = 0;
    auto take = [&](rt::Instance& in) {
      ++made;
      EXPECT_EQ(in.x, 200);
      EXPECT_EQ(in.y, 300);
      kinds.insert(game.types.info(in.type()).name);
      in.destroy();
    };
    game.each<o_lamp_city>(take);
    game.each<o_dumpster_city>(take);
    game.each<o_sign_city>(take);
    EXPECT_EQ(made, 1);
  }
  EXPECT_EQ(kinds.size(), 3u);
}

// Two bullets hitting the street sign in one frame give one sound, one puff and one piece; it
// shows the broken look from then on, and later bullets do nothing more. No bullet is stopped.
TEST_F(Decoration, TwoBulletsOnTheStreetSignInOneFrameBreakItOnce) {
  player(60, 300);
  auto& sign = make<o_sign_city>(300, 300);
  auto& first = still_bullet(308, 280);
  still_bullet(308, 285);
  h.step();
  EXPECT_EQ(look(sign), "s_sign_city_off");
  EXPECT_FALSE(first.destroyed());
  EXPECT_EQ(started("a_player_shot_grass0") + started("a_player_shot_grass1"), 1);
  EXPECT_EQ(game.count<o_puff_effect>(), 1);
  int pieces = 0;
  game.each<o_grass_destroy>([&](o_grass_destroy& d) { pieces += look(d) == "s_sign_city_part" ? 1 : 0; });
  EXPECT_EQ(pieces, 1);
  h.step();
  EXPECT_EQ(started("a_player_shot_grass0") + started("a_player_shot_grass1"), 1);
}

// The sign speaks its text once when the player comes within 64 px, in a bubble on "Enemies"
// above it, voiced by its own voice set; walking away and back within the visit brings no
// second bubble.
TEST_F(Decoration, TheSignSpeaksOncePerVisit) {
  auto& sign = make<o_sign>(400, 300);
  sign.txt = "Mind the saws.";
  o_player& p = player(200, 288);
  h.step(3);
  EXPECT_EQ(game.count<o_textbox_bubble>(), 0);
  p.x = sign.x - 60;
  h.step();
  ASSERT_EQ(game.count<o_textbox_bubble>(), 1);
  o_textbox_bubble& bubble = *game.first<o_textbox_bubble>();
  EXPECT_EQ(bubble.layer(), "Enemies");
  EXPECT_EQ(bubble.my_text, std::vector<std::string>{"Mind the saws."});
  EXPECT_DOUBLE_EQ(bubble.x, 400 - o_textbox_bubble::width(game) / 2);
  EXPECT_DOUBLE_EQ(bubble.y, 300 - 2 * sign.sprite_height());
  ASSERT_EQ(bubble.my_audio.size(), 1u);
  EXPECT_FALSE(bubble.my_audio[0].empty());
  bubble.destroy();
  p.x = 100;
  h.step(5);
  p.x = sign.x;
  h.step(5);
  EXPECT_EQ(game.count<o_textbox_bubble>(), 0);
}

// The eye's pupil sits its reach off the middle toward the player: straight down with the
// player right below.
TEST_F(Decoration, TheEyesPupilLooksAtThePlayer) {
  auto& eye = make<o_eye>(300, 200);
  player(300, 400);
  h.step();
  const rt::SpriteId eye_look = eye.sprite;
  const std::string pupil_name = look(eye) + "_circle";
  const rt::SpriteId pupil = game.sprites.find(pupil_name);
  const double reach = eye.sprite_width() / (look(eye) == "s_eye0" ? 10.0 : 12.0);
  bool drawn = false;
  for (const rt::DrawCmd& c : draws()) {
    EXPECT_FALSE(drawn && c.sprite == eye_look) << "the pupil goes over the eye";
    if (c.sprite != pupil) continue;
    drawn = true;
    EXPECT_NEAR(c.x, 300, 1e-9);
    EXPECT_NEAR(c.y, 200 + reach, 1e-9);
  }
  EXPECT_TRUE(drawn);
}

// A mural bobs: from rest it reaches 0.2 px a frame in about 10 frames, and after its target
// flips it takes about 20 frames to turn to -0.2; the flips come every `rand` seconds.
TEST_F(Decoration, AMuralEasesIntoItsBobAndTurnsInTwentyFrames) {
  auto& mural = make<o_mural>(300, 200);
  EXPECT_GE(mural.rand, 0.5);
  EXPECT_LE(mural.rand, 0.8);
  mural.timer[o_mural::timer_flip] = 1000;
  auto frames_to = [&](double speed) {
    int frames = 0;
    while (std::abs(mural.spd - speed) > 0.001 && frames < 100) {
      h.step();
      ++frames;
    }
    return frames;
  };
  EXPECT_EQ(frames_to(0.2), 10);
  const double y = mural.y;
  h.step();
  EXPECT_NEAR(mural.y, y + mural.spd, 1e-9);
  mural.target_spd = -0.2;
  const int turn = frames_to(-0.2);
  EXPECT_GE(turn, 20);
  EXPECT_LE(turn, 21);
  mural.timer[o_mural::timer_flip] = 1;
  h.step();
  EXPECT_NEAR(mural.target_spd, 0.2, 1e-9);
  EXPECT_NEAR(mural.timer[o_mural::timer_flip], mural.rand * 60, 1e-9);
}

// The factory pipe's bubbles rise in open air at 0.1 to 0.2 px a frame and pop when their short
// life ends; its bird swings about `dis` above and below where it was made.
TEST_F(Decoration, TheFactoryPipeBlowsBubblesInTheAirAndItsBirdSwings) {
  auto& pipe = make<o_factory_pipe>(400, 200);
  ASSERT_EQ(game.count<o_factory_pipe_bird>(), 1);
  o_factory_pipe_bird& bird = *game.first<o_factory_pipe_bird>();
  EXPECT_EQ(bird.layer(), "Enemies");
  h.step();
  ASSERT_EQ(game.count<o_bubble_water>(), 1);
  o_bubble_water& bubble = *game.first<o_bubble_water>();
  const rt::InstanceId bubble_id = bubble.id();
  EXPECT_EQ(look(bubble), "s_factory_pipe_bubble");
  EXPECT_FALSE(bubble.blow_in_water);
  EXPECT_GE(bubble.spd, 0.1);
  EXPECT_LE(bubble.spd, 0.2);
  const double life = bubble.timer[o_bubble_water::timer_life];
  EXPECT_GE(life, 17);
  EXPECT_LE(life, 30);
  const double y = bubble.y;
  h.step();
  EXPECT_NEAR(bubble.y, y - bubble.spd, 1e-9) << "no water needed";
  EXPECT_FALSE(bubble.popping);
  h.step(static_cast<int>(life) + 5);
  EXPECT_EQ(game.find(bubble_id), nullptr) << "popped and gone";
  double low = bird.y, high = bird.y;
  for (int i = 0; i < 1200; ++i) {
    h.step();
    low = std::min(low, bird.y);
    high = std::max(high, bird.y);
  }
  // Its outline turns it, so its middle stops about half its height short of `dis`.
  const double half = (bird.box().bottom - bird.box().top) / 2;
  EXPECT_NEAR(high - bird.ystart, bird.dis - half, 2);
  EXPECT_NEAR(bird.ystart - low, bird.dis - half, 2);
  EXPECT_FALSE(pipe.destroyed());
}

// The television's screen rides the bobbing set 3 px in and 6 down; at its change it shows the
// transition for 0.6 s, then a programme for 3 to 6 s. The TV's light stays where it was made.
TEST_F(Decoration, TheTelevisionsScreenRidesAlongAndChangesThroughATransition) {
  auto& tv = make<o_tv_city>(300, 200);
  ASSERT_EQ(game.count<o_tv_city_screen>(), 1);
  o_tv_city_screen& screen = *game.first<o_tv_city_screen>();
  EXPECT_EQ(screen.creator, tv.id());
  const rt::Instance* light = game.find(tv.light);
  ASSERT_NE(light, nullptr);
  const double light_y = light->y;
  h.step(30);
  EXPECT_NE(tv.y, 200);
  EXPECT_NEAR(screen.x, tv.x + 3, 1e-9);
  EXPECT_NEAR(screen.y, tv.y + 6, 1e-9);
  EXPECT_EQ(light->y, light_y);
  screen.timer[o_tv_city_screen::timer_change] = 1;
  h.step();
  EXPECT_EQ(look(screen), "s_screen_transition_city");
  EXPECT_EQ(screen.timer[o_tv_city_screen::timer_change], 36);
  h.step(36);
  EXPECT_NE(look(screen), "s_screen_transition_city");
  EXPECT_GE(screen.timer[o_tv_city_screen::timer_change], 3 * 60 - 1);
  EXPECT_LE(screen.timer[o_tv_city_screen::timer_change], 6 * 60);
}

}  // namespace
