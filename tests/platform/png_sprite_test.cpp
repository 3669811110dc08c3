/*
 * Checks that a sprite's frames come from a PNG strip when the folder holds a good one, and from
 * the painted look otherwise. The fixture gives each test a folder and a sprite of 2 frames, 3x2
 * each; write_strip saves the file, and rt::sprite_frames then cuts it up or adds a line to
 * problems.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/sdl_images.hpp"
#include "runtime/atlas.hpp"

namespace {

namespace fs = std::filesystem;

class PngSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("murvelline_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    sprite.name = "s_door";
    sprite.frames = 2;
    sprite.width = 3;
    sprite.height = 2;
    sprite.look = "block";
  }
  void TearDown() override { fs::remove_all(folder); }
  void write_strip(int w, int h) {
    rt::Image strip(w, h);
    for (int y = 0; y < h; ++y) {
      // The colour tells the place: strip pixel (3, 1) has red 120 and green 90, so a frame cut
      // from the wrong column shows. Red fits in a byte only up to x = 6.
      for (int x = 0; x < w; ++x) strip.set(x, y, rt::argb(x * 40, y * 90, 7, x == 0 ? 128 : 255));
    }
    std::string why;
    ASSERT_TRUE(sdl::save_png(strip, (folder / "s_door.png").string(), why)) << why;
  }
  fs::path folder;
  rt::Sprite sprite;
  std::vector<std::string> problems;
};

TEST_F(PngSprites, AStripReplacesThePaintedFrames) {
  write_strip(6, 2);
  auto frames = rt::sprite_frames(sprite, folder.string(), sdl::load_png, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].at(0, 0), rt::argb(0, 0, 7, 128));  // alpha kept
  EXPECT_EQ(frames[1].at(0, 1), rt::argb(120, 90, 7));     // the second frame starts 3 pixels in
  EXPECT_EQ(frames[1].at(2, 1), rt::argb(200, 90, 7));
}

TEST_F(PngSprites, AWrongSizeOrBrokenFileIsReportedAndTheLookIsPainted) {
  // No folder and no loader gives the painted look to compare with.
  auto painted = rt::sprite_frames(sprite, "", nullptr, problems);
  write_strip(5, 2);
  auto frames = rt::sprite_frames(sprite, folder.string(), sdl::load_png, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("is 5x2, expected 2 frames of 3x2 side by side (6x2)"), std::string::npos) << problems[0];
  EXPECT_EQ(frames[0].pixels, painted[0].pixels);

  std::ofstream(folder / "s_door.png") << "not a png";
  frames = rt::sprite_frames(sprite, folder.string(), sdl::load_png, problems);
  // problems is not cleared between the calls, so the second report comes after the first.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[1].find("s_door.png: cannot read it as a picture"), std::string::npos) << problems[1];
  EXPECT_EQ(frames[1].pixels, painted[1].pixels);
}

}  // namespace
