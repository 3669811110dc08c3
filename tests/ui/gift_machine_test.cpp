#include "ui/gift_machine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/ability_shop.hpp"
#include "world/world_room.hpp"

namespace {

constexpr int key_up = 'W';
constexpr double machine_x = 480, machine_y = 300;

class GiftMachine : public test::WorldRoom {
 protected:
  GiftMachine() {
    game.rooms.add(room("rm_gift", {{"o_gift_shop", machine_x, machine_y, "Instances", 1, 1, 0, nullptr}}));
    enter("rm_gift");
  }
  o_gift_shop& machine() { return *game.first<o_gift_shop>(); }
  std::vector<o_ability_icon*> icons() {
    std::vector<o_ability_icon*> out;
    game.each<o_ability_icon>([&](o_ability_icon& i) { out.push_back(&i); });
    return out;
  }
  // Steps until the machine is in the state, at most `limit` frames; the frames taken.
  int step_until(double state, int limit) {
    int n = 0;
    while (machine().state != state && n < limit) {
      h.step();
      ++n;
    }
    return n;
  }
};

// Up at the waiting machine: it sinks, throws the six icons 30 frames apart from 172 px to its left
// in 24 px steps, each its own ability fanning out at -1 .. 1.5 px a frame, rises 180 frames after
// the sixth and hovers.
TEST_F(GiftMachine, OnePressThrowsTheSixIconsAndItRisesAfter) {
  o_player& p = player(machine_x, machine_y);
  press(key_up);
  EXPECT_EQ(machine().state, o_gift_shop::GIFT_SINK);
  EXPECT_EQ(started("a_lady_explode"), 1);
  p.x = 100;
  step_until(o_gift_shop::GIFT_DISPENSE, 600);
  ASSERT_EQ(machine().state, o_gift_shop::GIFT_DISPENSE);
  EXPECT_GT(machine().y, machine_y + 32 + 40);
  const double throw_y = machine().y;
  std::vector<int> thrown_at;
  int frame = 0;
  while (icons().size() < 6 && frame < 400) {
    const std::size_t before = icons().size();
    h.step();
    ++frame;
    if (icons().size() > before) thrown_at.push_back(frame);
  }
  ASSERT_EQ(thrown_at.size(), 6u);
  for (std::size_t i = 1; i < thrown_at.size(); ++i) EXPECT_EQ(thrown_at[i] - thrown_at[i - 1], 30) << i;
  EXPECT_EQ(started("a_fish_plop"), 6);
  const std::vector<o_ability_icon*> thrown = icons();
  const double speeds[] = {-1, -0.5, 0, 0.5, 1, 1.5};
  for (std::size_t i = 0; i < thrown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(thrown[i]->frame, static_cast<double>(i));
    EXPECT_EQ(thrown[i]->xstart, machine_x + 24.0 * static_cast<double>(i) - 172);
    EXPECT_EQ(thrown[i]->ystart, throw_y);
    EXPECT_NEAR(thrown[i]->hspeed(), speeds[i], 1e-9);
    EXPECT_EQ(thrown[i]->layer(), "Objects");
  }
  EXPECT_EQ(step_until(o_gift_shop::GIFT_RISE, 400), 180);
  EXPECT_EQ(started("a_lady_explode"), 2);
  step_until(o_gift_shop::GIFT_HOVER, 600);
  ASSERT_EQ(machine().state, o_gift_shop::GIFT_HOVER);
  EXPECT_LE(machine().y, machine_y - 64 / 2.5);
  EXPECT_EQ(machine().y_before, machine().y);
  // It hovers: down first, then turning back and forth within its reach.
  double lowest = machine().y, highest = machine().y;
  for (int i = 0; i < 1200; ++i) {
    h.step();
    lowest = std::max(lowest, machine().y);
    highest = std::min(highest, machine().y);
  }
  EXPECT_GT(lowest, machine().y_before);
  EXPECT_LT(highest, lowest - 1);
  EXPECT_LT(lowest, machine().y_before + 96);
  EXPECT_EQ(icons().size(), 6u);
}

// Only the waiting machine answers: pressing while it sinks, throws or hovers does nothing.
TEST_F(GiftMachine, OnlyTheWaitingMachineAnswers) {
  o_player& p = player(machine_x, machine_y);
  press(key_up);
  for (int frame = 0; frame < 1200 && machine().state != o_gift_shop::GIFT_HOVER; ++frame) {
    p.x = machine().x;
    p.y = machine().y;
    press(key_up);
  }
  ASSERT_EQ(machine().state, o_gift_shop::GIFT_HOVER);
  for (int frame = 0; frame < 30; ++frame) press(key_up);
  EXPECT_EQ(started("a_lady_explode"), 2) << "the press and the rise only";
  EXPECT_EQ(icons().size(), 6u);
}

// A new visit of the room starts the machine waiting, with no icons.
TEST_F(GiftMachine, ANewVisitStartsOver) {
  player(machine_x, machine_y);
  press(key_up);
  step_until(o_gift_shop::GIFT_RISE, 900);
  ASSERT_EQ(icons().size(), 6u);
  enter("rm_gift");
  EXPECT_EQ(machine().state, o_gift_shop::GIFT_WAIT);
  EXPECT_EQ(machine().item_index, 0);
  EXPECT_TRUE(icons().empty());
}

// The arrow points down at the machine only while the player touches it.
TEST_F(GiftMachine, TheArrowShowsWhileTouched) {
  o_player& p = player(100, machine_y);
  const rt::SpriteId arrow = game.sprites.find("s_arrow_interaction");
  auto arrows = [&] {
    std::vector<rt::DrawCmd> out;
    for (const rt::DrawCmd& c : draws()) {
      if (c.sprite == arrow) out.push_back(c);
    }
    return out;
  };
  h.step();
  EXPECT_TRUE(arrows().empty());
  p.x = machine_x;
  h.step();
  ASSERT_EQ(arrows().size(), 1u);
  EXPECT_EQ(arrows()[0].y, machine().y - 24);
  EXPECT_EQ(arrows()[0].angle, 270);
}

}  // namespace
