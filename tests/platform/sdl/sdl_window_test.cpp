/*
 * Checks that sdl::Display resizes only when the requested size differs from the previous request,
 * so a size the player chose outlasts the same request sent again.
 */
#include "platform/sdl/sdl_window.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

namespace {

TEST(SdlWindow, TheGamesSizeRequestIsFollowedWhenItChanges) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // this test runs in its own process
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  rt::Log log;
  log.set_echo(false);
  std::string why;
  {
    std::unique_ptr<sdl::Display> display = sdl::Display::open_window("test", false, log, why);
    ASSERT_TRUE(display) << why;
    auto size = [&] {
      int w = 0, h = 0;
      display->picture_rect(w, h);
      return std::pair{w, h};
    };
    display->follow_size_request(1280, 720);
    EXPECT_EQ(size(), (std::pair{1280, 720}));
    display->set_window_size(900, 500);  // the player drags the window's corner
    // 1280×720 was already asked for, so this changes nothing and 900×500 stays.
    display->follow_size_request(1280, 720);
    EXPECT_EQ(size(), (std::pair{900, 500}));
    display->follow_size_request(640, 360);
    EXPECT_EQ(size(), (std::pair{640, 360}));
  }
  // The display is destroyed with the scope above, while SDL is still running.
  SDL_Quit();
}

}  // namespace
