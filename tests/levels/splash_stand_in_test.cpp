#include <gtest/gtest.h>

#include "support/game_harness.hpp"

namespace {

TEST(SplashStandIn, ShowsTheTitleAndAKeyOtherThanF1OpensThePlayground) {
  test::GameHarness h;
  h.start();
  h.step(2);
  ASSERT_EQ(h.game.room_name(), "rm_splashscreen");
  bool titled = false;
  for (const rt::DrawCmd& d : h.game.draw.commands()) titled |= d.kind == rt::DrawKind::text && d.text == "MURVELLINE";
  EXPECT_TRUE(titled);

  struct Press {
    int key;
    const char* room;
  } presses[] = {{rt::vk::space, "rm_splashscreen"},  // too early: a key held from the start
                 {rt::vk::f1, "rm_splashscreen"},     // full screen only
                 {rt::vk::space, "rm_lvl1_default"}};
  for (std::size_t i = 0; i < std::size(presses); ++i) {
    if (i == 1) h.step(40);
    h.game.keyboard.key_down(presses[i].key);
    h.step();
    h.game.keyboard.key_up(presses[i].key);
    h.step();
    EXPECT_EQ(h.game.room_name(), presses[i].room) << i;
  }
}

}  // namespace
