/*
 * Checks the drifting dust motes and the emitters that make them. Single motes are made directly
 * to test how scale picks the layer and how the timer shapes the fade. Emitters are tested through
 * a room entered anew, because the first handful of motes comes at room start, and the view must
 * be placed before that. The last test sets the mobile flag ahead of entry for the same reason.
 */
#include <gtest/gtest.h>

#include "world/ambient_dust.hpp"
#include "world_room.hpp"

namespace {

class AmbientDust : public test::WorldRoom {
 protected:
  // An offset view tells areas measured from the view apart from areas measured from the room's
  // corner.
  AmbientDust() {
    game.view.x = 160;
    game.view.y = 90;
  }
  // A room holding one emitter, entered anew, so its room start runs.
  void enter_with(const char* emitter) {
    const std::string name = std::string("rm_") + emitter;
    game.rooms.add(room(name, {{emitter, 0, 0, "Instances", 1, 1, 0, nullptr}}));
    h.enter(name);
    h.step();
  }
  // A step can destroy motes, so the list is taken afresh after stepping instead of being kept.
  std::vector<o_dust_particle*> motes() {
    std::vector<o_dust_particle*> out;
    game.each<o_dust_particle>([&](o_dust_particle& m) { out.push_back(&m); });
    return out;
  }
};

TEST_F(AmbientDust, MotesTakeTheirLayerByScale) {
  // Counts motes per layer band, so that a run which never reached the narrow 0.6 to 0.7 band
  // fails at the end.
  int per_layer[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    auto& m = make<o_dust_particle>(100, 100, "Effects");
    EXPECT_EQ(m.xscale, m.yscale);
    EXPECT_GE(m.xscale, 0.3);
    EXPECT_LT(m.xscale, 1);
    const char* expected = m.xscale < 0.6 ? "Dust_far" : m.xscale < 0.7 ? "Decoration" : "Effects";
    EXPECT_EQ(m.layer(), expected) << m.xscale;
    EXPECT_EQ(m.depth, game.layer(expected)->depth);
    per_layer[m.xscale < 0.6 ? 0 : m.xscale < 0.7 ? 1 : 2]++;
    EXPECT_EQ(m.col, o_dust_particle::mint);
    EXPECT_EQ(m.direction(), 180);
    EXPECT_GE(m.speed(), 0.2);
    EXPECT_LE(m.speed(), 1);
    EXPECT_EQ(m.alpha, 0);
    EXPECT_GE(m.timer[0], 18);
    EXPECT_LE(m.timer[0], 180);
  }
  for (int n : per_layer) EXPECT_GT(n, 0);
}

TEST_F(AmbientDust, AMoteOfAShortTimerPeaksAtNinetyPercentThenFades) {
  auto& m = make<o_dust_particle>(100, 100, "Effects");
  m.timer[0] = 18;  // 0.3 s
  double peak = 0;
  int frames = 0;
  // The mote destroys itself once faded, so it is looked up by id before m is read again.
  const rt::InstanceId id = m.id();
  while (game.find(id) && frames < 100) {
    h.step();
    ++frames;
    if (game.find(id)) peak = std::max(peak, m.alpha);
  }
  EXPECT_NEAR(peak, 0.9, 1e-9);
  EXPECT_EQ(frames, 18 + 9);  // nine steps of 0.1 down from 0.9

  auto& slow = make<o_dust_particle>(100, 100, "Effects");
  slow.timer[0] = 60;
  // At the same rise, 0.9 in 18 frames, 40 frames would give 2 without the cap; the timer of 60
  // has not run out yet.
  h.step(40);
  EXPECT_EQ(slow.alpha, 1) << "capped at full";
}

TEST_F(AmbientDust, EmittersMakeAMoteEverySecondFrameAroundTheViewAndAHandfulAtRoomStart) {
  struct Case {
    const char* emitter;
    int col;
    double direction;
    double left, top, right, bottom;  // the room-start area around the view at (160, 90)
  };
  // The view spans 160 to 800 and 90 to 450. The plain dust's area is 160 + 8, 90 + 8, 800 + 32,
  // 450 - 8; the zones' areas reach 8 px beyond the view on each side.
  const Case cases[] = {
      {"o_dust_particle_emmiter", 11990392, 180, 168, 98, 832, 442},
      {"o_dust_particle_emmiter_second_world", 4235519, 230, 152, 82, 808, 458},
      {"o_dust_particle_emmiter_third_world", 8388736, 270, 152, 82, 808, 458},
  };
  for (const Case& c : cases) {
    enter_with(c.emitter);  // no frame has run in the new room yet
    std::vector<o_dust_particle*> first = motes();
    EXPECT_GE(first.size(), 20u) << c.emitter;
    EXPECT_LE(first.size(), 30u) << c.emitter;
    for (o_dust_particle* m : first) {
      EXPECT_EQ(m->col, c.col) << c.emitter;
      EXPECT_EQ(m->direction(), c.direction) << c.emitter;
    }
    for (o_dust_particle* m : first) {
      EXPECT_GE(m->x, c.left) << c.emitter;
      EXPECT_LE(m->x, c.right) << c.emitter;
      EXPECT_GE(m->y, c.top) << c.emitter;
      EXPECT_LE(m->y, c.bottom) << c.emitter;
    }

    int made = 0;
    for (int f = 0; f < 10; ++f) {
      const std::size_t n = motes().size();
      h.step();
      const std::size_t after = motes().size();
      if (after > n) ++made;
      for (o_dust_particle* m : motes()) {
        if (m->alpha == 0) {  // new this frame: somewhere in the view widened by 96
          // The start position is compared because x and y change as the mote drifts.
          EXPECT_GE(m->xstart, 160 - 96) << c.emitter;
          EXPECT_LE(m->xstart, 160 + 640 + 96) << c.emitter;
          EXPECT_GE(m->ystart, 90 - 96) << c.emitter;
          EXPECT_LE(m->ystart, 90 + 360 + 96) << c.emitter;
        }
      }
    }
    EXPECT_EQ(made, 5) << c.emitter;
  }
}

TEST_F(AmbientDust, PhonesGetTheZoneDustButNotThePlainDust) {
  game.global.runs_on_mobile = true;
  enter_with("o_dust_particle_emmiter");
  EXPECT_EQ(game.count<o_dust_particle_emmiter>(), 0);
  EXPECT_EQ(game.count<o_dust_particle>(), 0);
  // An emitter still at work would have made five motes in these ten frames.
  h.step(10);
  EXPECT_EQ(game.count<o_dust_particle>(), 0);
  for (const char* zone : {"o_dust_particle_emmiter_second_world", "o_dust_particle_emmiter_third_world"}) {
    enter_with(zone);
    EXPECT_GE(game.count<o_dust_particle>(), 20) << zone;
  }
}

}  // namespace
