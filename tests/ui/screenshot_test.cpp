#include "ui/screenshot.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/game_harness.hpp"

namespace {

// Each press of S asks for the next numbered picture in the save folder, after the highest one
// an earlier run left there; other files do not count.
TEST(Screenshot, NumbersGoOnAfterTheHighestPictureThere) {
  test::GameHarness h;
  for (const char* name : {"0.png", "7.png", "12.txt", "notes.png", "3a.png"}) std::ofstream(h.dir.path() / name) << "x";
  EXPECT_EQ(next_picture_number(h.dir.path()), 8);
  h.start();
  h.step();
  auto& tool = h.game.create<obj_screenshot>(0, 0, "Instances");
  EXPECT_EQ(tool.number, 8);
  for (int press = 0; press < 2; ++press) {
    h.game.keyboard.key_down(obj_screenshot::key_s);
    h.step();
    h.step();  // held: no second picture
    h.game.keyboard.key_up(obj_screenshot::key_s);
    h.step();
  }
  EXPECT_EQ(h.game.world_pictures,
            (std::vector<std::string>{(h.dir.path() / "8.png").string(), (h.dir.path() / "9.png").string()}));
  EXPECT_EQ(tool.number, 10);
}

}  // namespace
