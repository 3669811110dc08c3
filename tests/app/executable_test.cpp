#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/sdl/sdl_images.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string output;
};

Outcome run_game(const std::string& env, const std::string& args) {
  std::string cmd = env + " " + MURVELLINE_BINARY + " " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.output += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The last frame as the player saw it: the whole 640×360 picture.
void expect_picture(const fs::path& file) {
  std::string why;
  std::optional<rt::Image> img = sdl::load_png(file.string(), why);
  ASSERT_TRUE(img) << why;
  EXPECT_EQ(img->width, 640);
  EXPECT_EQ(img->height, 360);
}

class Executable : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("murvelline_exe_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(Executable, HeadlessNeedsNoDisplayNorAudioAndWritesTheLastFrame) {
  fs::path shot = folder / "shot.png";
  Outcome r = run_game("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none SDL_AUDIODRIVER=none",
              "--headless --frames 120 --seed 7 --screenshot " + shot.string());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
  expect_picture(shot);
}

TEST_F(Executable, WindowedRunShowsThePicture) {
  // Under a real display (CI runs the tests under Xvfb) it is a real window; without one,
  // SDL's dummy driver stands in.
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  std::string env = (driver && *driver) || (display && *display) ? "" : "SDL_VIDEODRIVER=dummy";
  fs::path shot = folder / "window.png";
  Outcome r = run_game(env, "--windowed --frames 120 --screenshot " + shot.string());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
  expect_picture(shot);
}

TEST_F(Executable, BadCommandLinesExitTwoWithAMessage) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--headless --frames", "--frames needs a value"},
      {"--headless --frames lots", "'lots' is not a whole number"},
      {"--headless --room rm_nowhere", "there is no room named 'rm_nowhere'"},
  };
  for (const Case& c : cases) {
    Outcome r = run_game("", c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
  }
  Outcome help = run_game("", "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos);
}

TEST_F(Executable, AScreenshotThatCannotBeWrittenFails) {
  Outcome r = run_game("", "--headless --frames 2 --screenshot " + (folder / "no/such/folder/shot.png").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("cannot write"), std::string::npos) << r.output;
}

}  // namespace
