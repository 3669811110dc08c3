#include <gtest/gtest.h>

#include "core/player_stats.hpp"
#include "support/game_harness.hpp"

namespace {

// The title stands a second, then the menu of the chapter reached: the final one from chapter 6.
TEST(SplashStandIn, ShowsTheTitleThenTheMenuOfTheSavedChapter) {
  struct Case {
    double level;
    const char* menu;
  } cases[] = {{0, "rm_menu"}, {5, "rm_menu"}, {6, "rm_menu_final"}};
  for (const Case& c : cases) {
    test::GameHarness h;
    rt::ValueMap save;
    save.set("rm_innito_player_stats320level", c.level);
    h.put_save("Save_data1.sav", save);
    h.start();
    h.step(2);
    ASSERT_EQ(h.game.room_name(), "rm_splashscreen");
    bool titled = false;
    for (const rt::DrawCmd& d : h.game.draw.commands()) titled |= d.kind == rt::DrawKind::text && d.text == "MURVELLINE";
    EXPECT_TRUE(titled);
    h.step(60);
    EXPECT_EQ(h.game.room_name(), c.menu) << c.level;
  }
}

}  // namespace
