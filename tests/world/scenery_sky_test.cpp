/*
 * Checks the sky's moving parts: a sun rocking along a curve, shapes that turn and may ride on the
 * view, a swirl coloured by the boss's hit points, and shafts of light spread over the room. Tests
 * set the view or the pool, run a frame, then read the instance's fields or the draw commands of
 * that frame. The pool is the hp and max_hp of an o_boss_twin in the room, which the swirl reads
 * anew as it draws, so a change shows after the next step.
 */
#include <gtest/gtest.h>

#include <set>

#include "bosses/boss_twin.hpp"
#include "world/scenery_sky.hpp"
#include "world_room.hpp"

namespace {

class Sky : public test::WorldRoom {
 protected:
  o_boss_twin& twin(double hp, double max_hp) {
    auto& t = make<o_boss_twin>(0, 0);
    t.hp = hp;
    t.max_hp = max_hp;
    return t;
  }
  // Keeps the order of drawing, which the swirl's test relies on to tell the nested copies apart
  // by index.
  std::vector<rt::DrawCmd> sprite_draws(rt::SpriteId sprite) const {
    std::vector<rt::DrawCmd> out;
    for (const rt::DrawCmd& c : draws()) {
      if (c.kind == rt::DrawKind::sprite && c.sprite == sprite) out.push_back(c);
    }
    return out;
  }
};

TEST_F(Sky, TheSunRocksAlongItsCurveOnceEvery335Frames) {
  auto& sun = make<o_sun>(100, 40);
  EXPECT_EQ(sun.sprite, game.sprites.find("s_sun_lvl2"));
  const rt::Curve* curve = game.curves.get("c_sun");
  ASSERT_NE(curve, nullptr);
  std::vector<double> angles;
  for (int f = 0; f < 3 * 335; ++f) {
    h.step();
    angles.push_back(sun.angle);
  }
  EXPECT_EQ(angles[0], curve->sample(0, "c_sun"));
  // The place on the curve grows by 0.003 a frame from 0, so the 335th frame stands at 334 × 0.003
  // = 1.002, just past the end, and the next begins again at 0.
  EXPECT_NEAR(angles[334], curve->sample(1.002, "c_sun"), 1e-9) << "the curve's end shows before it starts over";
  for (std::size_t i = 0; i + 335 < angles.size(); ++i) EXPECT_EQ(angles[i], angles[i + 335]) << i;
  // angles[335] equals angles[0], so this rules out a cycle of 334 frames.
  EXPECT_NE(angles[1], angles[1 + 334]);
  const auto [low, high] = std::minmax_element(angles.begin(), angles.end());
  EXPECT_LT(*low, -10);
  EXPECT_GT(*high, 10);
}

TEST_F(Sky, TheViewFixedSkySitsOnTheViewAndTurns) {
  struct Case {
    const char* kind;
    double turn;  // degrees per frame
    bool on_view;
  };
  const Case cases[] = {{"o_sunshine", 0.1, true}, {"o_clouds_final", 0.2, true}, {"o_sunshine_gun", 0.3, false}};
  for (const Case& c : cases) {
    // The view returns to 0 before each instance is made, so its start place of 150, 80 is also
    // its offset from the view. After the move, one that follows the view stands at 150 + 300 and
    // 80 + 120.
    game.view.x = 0;
    game.view.y = 0;
    rt::Instance& in = game.create(game.types.find(c.kind), 150, 80, "Instances");
    h.step(10);
    game.view.x = 300;
    game.view.y = 120;
    h.step();
    // Ten steps before the view moves and one after make 11 turns, or 1.1 degrees for o_sunshine.
    EXPECT_NEAR(in.angle, 11 * c.turn, 1e-9) << c.kind;
    EXPECT_EQ(in.x, c.on_view ? 450 : 150) << c.kind;
    EXPECT_EQ(in.y, c.on_view ? 200 : 80) << c.kind;
    EXPECT_NE(in.sprite, rt::no_sprite) << c.kind;
    in.destroy();
  }
}

TEST_F(Sky, TheSwirlDrawsSevenNestedCopiesColouredByThePool) {
  twin(50, 100);
  auto& swirl = make<o_clouds_final>(320, 180);
  h.step();
  std::vector<rt::DrawCmd> copies = sprite_draws(swirl.sprite);
  ASSERT_EQ(copies.size(), 7u);
  const int even = merge_colour(o_clouds_final::red, o_clouds_final::green, 0.5);
  EXPECT_EQ(even, 128 | 128 << 8) << "half a pool: the even mix of red and green";
  // Copy i is drawn at scale 2 / i, from 2 down to 2/7. Each is turned 20 degrees further than the
  // one before and takes another tenth of violet, up to 0.7 for the seventh.
  const double scales[] = {2, 1, 2.0 / 3, 0.5, 0.4, 1.0 / 3, 2.0 / 7};
  for (int i = 1; i <= 7; ++i) {
    const rt::DrawCmd& c = copies[static_cast<std::size_t>(i - 1)];
    EXPECT_NEAR(c.xscale, scales[i - 1], 1e-9) << i;
    EXPECT_NEAR(c.angle, swirl.angle + 20 * i, 1e-9) << i;
    EXPECT_EQ(c.color, merge_colour(even, o_clouds_final::violet, 0.1 * i)) << i;
  }

  // A pool hit below 0 reads as empty; an overfull one as full.
  struct Case {
    double hp;
    int base;
  };
  for (const Case& c : {Case{-40, o_clouds_final::red}, Case{0, o_clouds_final::red}, Case{130, o_clouds_final::green}}) {
    game.first<o_boss_twin>()->hp = c.hp;
    h.step();
    // The first copy is enough to tell the base colour, with its one tenth of violet mixed in.
    EXPECT_EQ(sprite_draws(swirl.sprite)[0].color, merge_colour(c.base, o_clouds_final::violet, 0.1)) << c.hp;
  }
}

TEST_F(Sky, WithoutAPoolTheSwirlShowsItFullAndSaysSoOnce) {
  game.log.clear();
  auto& swirl = make<o_clouds_final>(320, 180);
  // Three frames, so that a message repeated every frame would be counted three times.
  h.step(3);
  EXPECT_EQ(sprite_draws(swirl.sprite)[0].color, merge_colour(o_clouds_final::green, o_clouds_final::violet, 0.1));
  int told = 0;
  for (const rt::Log::Line& line : game.log.lines()) told += line.text.find("no o_boss_twin") != std::string::npos;
  EXPECT_EQ(told, 1);
}

TEST_F(Sky, TheSunshineSpawnerSetsShaftsAcrossOneAndAHalfRoomWidths) {
  make<o_sunshine_spawner>(0, 0);
  std::vector<o_sunshine_foreground*> shafts;
  game.each<o_sunshine_foreground>([&](o_sunshine_foreground& s) { shafts.push_back(&s); });
  ASSERT_GE(shafts.size(), 3u);
  // The first shaft stands at 0, so the second one's x is the spacing, drawn once for the whole
  // row.
  const double step = shafts[1]->x;
  EXPECT_GE(step, 400);
  EXPECT_LE(step, 600);
  const double count = static_cast<double>(shafts.size());
  for (std::size_t k = 0; k < shafts.size(); ++k) {
    EXPECT_NEAR(shafts[k]->x, static_cast<double>(k) * step, 1e-9);
    EXPECT_EQ(shafts[k]->y, 0);
    EXPECT_EQ(shafts[k]->layer(), "Sunshine");
    EXPECT_GE(shafts[k]->xscale, 1);
    EXPECT_LE(shafts[k]->xscale, 2);
    EXPECT_GE(shafts[k]->alpha, 0.3);
    EXPECT_LE(shafts[k]->alpha, 0.8);
  }
  // Together the two bounds fix the count as 1.5 room widths over the spacing, rounded up. For a
  // 960 px room that is 1440 px: a spacing of 400 gives 4 shafts and 600 gives 3.
  EXPECT_GE(count * step, 1.5 * room_width) << "none missing";
  EXPECT_LT((count - 1) * step, 1.5 * room_width) << "none beyond";
  game.view.x = 100;
  h.step();
  // The shafts move back by 0.4 of the view's 100 px.
  EXPECT_NEAR(shafts[1]->x, step - 40, 1e-9) << "slides against the view";
}

}  // namespace
