#include <gtest/gtest.h>

#include "platform/sdl/letterbox.hpp"

namespace {

TEST(Letterbox, LargestWholeScaleCentredWithBars) {
  struct Case {
    int w, h;
    double scale;
    int x, y, width, height;
  } cases[] = {
      {640, 360, 1, 0, 0, 640, 360},        // exact
      {1280, 720, 2, 0, 0, 1280, 720},
      {1920, 1080, 3, 0, 0, 1920, 1080},
      {1366, 768, 2, 43, 24, 1280, 720},    // a laptop: bars all round
      {2560, 1440, 4, 0, 0, 2560, 1440},
      {1279, 719, 1, 319, 179, 640, 360},   // just under 2×: stays at 1×
      {1920, 1200, 3, 0, 60, 1920, 1080},   // 16:10: bars above and below
      {2560, 1080, 3, 320, 0, 1920, 1080},  // ultra-wide: bars at the sides
      {320, 180, 0.5, 0, 0, 320, 180},      // smaller than the picture: shrunk to fit
      {400, 400, 0.625, 0, 87, 400, 225},
  };
  for (const Case& c : cases) {
    sdl::Letterbox box = sdl::fit_picture(c.w, c.h, 640, 360);
    EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(box.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(box.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(box.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(box.height, c.height) << c.w << "x" << c.h;
  }
  sdl::Letterbox none = sdl::fit_picture(0, 0, 640, 360);  // a minimised window
  EXPECT_EQ(none.width, 0);
}

TEST(Letterbox, WindowSizeLeavesRoomOnTheDesktop) {
  struct Case {
    int dw, dh, w, h;
  } cases[] = {{1920, 1080, 1280, 720}, {2560, 1440, 1920, 1080}, {1366, 768, 640, 360}, {800, 600, 640, 360}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    sdl::window_size_for(c.dw, c.dh, 640, 360, w, h);
    EXPECT_EQ(w, c.w) << c.dw;
    EXPECT_EQ(h, c.h) << c.dw;
  }
}

}  // namespace
