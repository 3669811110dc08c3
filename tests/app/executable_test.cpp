/*
 * Tests the built game from outside: each test starts it through the shell and judges it by its
 * exit code, its printed text and the files it leaves. The fixture gives each test a temporary
 * folder and points the game's saves there. Picture tests load the screenshot back and check its
 * size or sample its colours, with a fixed seed where colours are compared. The paths of the game,
 * its assets and its build folder come in as macros.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/sdl/sdl_images.hpp"
#include "runtime/atlas.hpp"
#include "runtime/csv.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Stays -1 when the command could not be started or did not exit normally, so it matches neither
  // the 0 nor the 2 the tests expect.
  int code = -1;
  std::string output;
};

Outcome run_shell(const std::string& cmd) {
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  // A line longer than the buffer arrives in pieces, which the appending joins again.
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.output += buf.data();
  // Called only after the output has been read to its end; it waits for the command and gives its
  // status.
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

Outcome run_game(const std::string& env, const std::string& args) {
  // The shell reads the words before the program as its environment. The error stream is merged in
  // because popen reads standard output alone. Nothing is quoted, so a path with a space would be
  // split in two.
  return run_shell(env + " " + MURVELLINE_BINARY + " " + args + " 2>&1");
}

// The last frame as the player saw it: the whole 640×360 picture.
void expect_picture(const fs::path& file) {
  std::string why;
  std::optional<rt::Image> img = sdl::load_png(file.string(), why);
  // Leaves only this helper, not the calling test, but keeps the size checks from reading an image
  // that was not loaded.
  ASSERT_TRUE(img) << why;
  EXPECT_EQ(img->width, 640);
  EXPECT_EQ(img->height, 360);
}

class Executable : public ::testing::Test {
 protected:
  // Runs the game with its save files in the test's folder, never the user's.
  Outcome run(const std::string& env, const std::string& args) const {
    // The save folder goes after the caller's settings, which works for plain NAME=value words and
    // for a leading env command with its options alike.
    return run_game(env + " MURVELLINE_SAVE_DIR=" + (folder / "saves").string(), args);
  }
  // Must stay above folder, which refers to its path: members are initialised in the order they
  // are declared.
  test::TempDir temp;
  const fs::path& folder = temp.path();
};

TEST_F(Executable, HeadlessNeedsNoDisplayNorAudioAndWritesTheLastFrame) {
  fs::path shot = folder / "shot.png";
  // The env command removes the display variables for the game alone; the test's own environment
  // stays as it was.
  Outcome r = run("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none SDL_AUDIODRIVER=none",
              "--headless --frames 120 --seed 7 --screenshot " + shot.string());
  // Stops here on a failed run, printing the game's output, rather than going on to a picture that
  // may not exist.
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
  expect_picture(shot);
}

TEST_F(Executable, WindowedRunShowsThePicture) {
  // Under a real display (CI runs the tests under Xvfb) it is a real window; without one,
  // SDL's dummy driver stands in.
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // A variable that is set but empty counts as not set. With either one filled in, the game simply
  // inherits the environment.
  std::string env = (driver && *driver) || (display && *display) ? "" : "SDL_VIDEODRIVER=dummy";
  fs::path shot = folder / "window.png";
  Outcome r = run(env, "--windowed --frames 120 --screenshot " + shot.string());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
  expect_picture(shot);
}

TEST_F(Executable, BadCommandLinesExitTwoWithAMessage) {
  fs::create_directories(folder / "a_folder");
  const std::string dir = (folder / "a_folder").string();
  // Its parent folders do not exist either, so the path can be neither read nor created as a file.
  const std::string missing = (folder / "no/such/folder/out").string();
  struct Case {
    std::string args;
    std::string message;
  } cases[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--headless --frames", "--frames needs a value"},
      {"--headless --frames lots", "'lots' is not a whole number"},
      {"--headless --room rm_nowhere", "there is no room named 'rm_nowhere'"},
      {"--save-dir --headless", "--save-dir needs a value, not the option '--headless'"},
      {"--headless --room --frames 3", "--room needs a value"},
      {"--headless --input " + dir, "--input: " + dir + " is a folder"},
      {"--headless --input " + missing, "--input: " + missing + " is not a file"},
      {"--headless --screenshot " + missing, "--screenshot: " + missing + " cannot be written"},
      {"--headless --dump-state " + missing, "--dump-state: " + missing + " cannot be written"},
      {"--headless --record " + missing, "--record: " + missing + " cannot be written"},
      {"--headless --screenshot " + dir, "--screenshot: " + dir + " is a folder"},
  };
  for (const Case& c : cases) {
    Outcome r = run("", c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << ": " << r.output;
    // A normal run reports "ran N frames", so finding "ran " would mean the game started in spite
    // of the bad option.
    EXPECT_EQ(r.output.find("ran "), std::string::npos) << c.args << ": the run should not start";
  }
  // Had --save-dir taken the next option as its value, a folder of that name could have appeared
  // in the working folder.
  EXPECT_FALSE(fs::exists("--headless"));
  Outcome help = run("", "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos);
}

TEST_F(Executable, AScriptedRunIsRecordedAndItsStateDumped) {
  fs::path script = folder / "keys.txt", record = folder / "rec.txt", dump = folder / "state.json";
  {
    // The unnamed stream closes at the end of the statement, so the script is on disk before the
    // game reads it. The range 5-6 is one press held for two frames; the three presses switch full
    // screen off, on and off, which is why false is expected below.
    std::ofstream(script) << "# full screen off and on and off again\n5-6 F1\n20 F1\n30-31 F1\n";
  }
  Outcome r = run("", "--headless --frames 40 --input " + script.string() + " --record " + record.string() +
                          " --dump-state " + dump.string());
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(dump);
  nlohmann::json state = nlohmann::json::parse(in);
  // The run lasts beyond frame 31, the last one in the script, so the dump shows the state after
  // the final press.
  EXPECT_EQ(state["frame"], 40);
  EXPECT_EQ(state["room"], "rm_splashscreen");
  EXPECT_EQ(state["globals"]["fullscreen"], false);
  EXPECT_EQ(state["save_data"]["main"]["rm_innito_game_manager00fscreen"], false);
  bool manager_found = false;
  // Once true the flag stays true, whatever types follow.
  for (const auto& in_state : state["instances"]) manager_found |= in_state["type"] == "o_game_manager";
  EXPECT_TRUE(manager_found);
  std::ifstream rec(record);
  std::string recorded((std::istreambuf_iterator<char>(rec)), {});
  // The recording keeps the script's notation, ranges included, but not its comment line.
  EXPECT_EQ(recorded, "5-6 F1\n20 F1\n30-31 F1\n");
  // Shows that the save went to the folder the fixture named.
  EXPECT_TRUE(fs::exists(folder / "saves" / "Save_data1.sav"));

  std::ofstream(script) << "5 F1 Hyperdrive\n";
  Outcome bad = run("", "--headless --frames 4 --input " + script.string());
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.output.find("keys.txt:1: 'Hyperdrive' is not a key name or code"), std::string::npos) << bad.output;
}

TEST_F(Executable, MurvellineAssetsNamesTheDataFolderWithExtraRooms) {
  const fs::path assets = folder / "assets";
  // Works on a full copy, so the lines added below never reach the real assets.
  fs::copy(MURVELLINE_ASSETS, assets, fs::copy_options::recursive);
  // The new room is a copy of an existing one under another name; its name is also added to the
  // room order.
  fs::copy_file(assets / "rooms" / "rm_lvl1_default_dash.tmj", assets / "rooms" / "rm_test_extra.tmj");
  std::ofstream(assets / "rooms" / "order.txt", std::ios::app) << "rm_test_extra\n";
  // Gives the sprite a colour that cannot be read. The run must still end with 0 and only report
  // it.
  std::ofstream(assets / "sprites.csv", std::ios::app) << "s_test_odd,1,8,8,0,0,,,,,1,figure color=notacolour\n";
  fs::path dump = folder / "state.json";
  Outcome r = run("MURVELLINE_ASSETS=" + assets.string(),
                  "--headless --frames 3 --room rm_test_extra --dump-state " + dump.string());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("data files from " + assets.string()), std::string::npos) << r.output;
  // Headless, with no picture drawn, a bad look is still named at start-up.
  EXPECT_NE(r.output.find("sprite 's_test_odd': look 'figure color=notacolour'"), std::string::npos) << r.output;
  std::ifstream in(dump);
  EXPECT_EQ(nlohmann::json::parse(in)["room"], "rm_test_extra");

  // A named folder that does not exist must end the run with 2, not make the game look for its
  // data elsewhere.
  Outcome missing = run("MURVELLINE_ASSETS=" + (folder / "nowhere").string(), "--headless --frames 1");
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.output.find("MURVELLINE_ASSETS: " + (folder / "nowhere").string() + " is not a folder"),
            std::string::npos) << missing.output;
}

TEST_F(Executable, TheInstalledGameFindsItsDataUnderThePrefix) {
  const fs::path prefix = folder / "prefix";
  // Installs from the build folder, so the game must be built before this test runs.
  Outcome installed = run_shell(std::string(MURVELLINE_CMAKE) + " --install " + MURVELLINE_BUILD_DIR + " --prefix " +
                                prefix.string() + " 2>&1");
  ASSERT_EQ(installed.code, 0) << installed.output;
  ASSERT_TRUE(fs::exists(prefix / "share" / "murvelline" / "sprites.csv"));
  // Run from elsewhere, with no hint where the data is.
  Outcome r = run_shell("cd / && env -u MURVELLINE_ASSETS MURVELLINE_SAVE_DIR=" + (folder / "saves").string() + " " +
                        (prefix / "bin" / "murvelline").string() + " --headless --frames 3 2>&1");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("data files from " + (prefix / "share" / "murvelline").string()), std::string::npos)
      << r.output;
}

TEST_F(Executable, TheBootCountsTheAtlasPagesThePictureHas) {
  rt::SpriteCatalogue sprites;
  sprites.load_csv(*rt::read_text_file(std::string(MURVELLINE_ASSETS) + "/sprites.csv"), "sprites.csv");
  std::vector<std::string> problems;
  // The expected count is worked out from the same sprite list and pictures, so adding sprites
  // does not make the test out of date.
  const auto pages = static_cast<int>(
      rt::build_atlas(sprites, std::string(MURVELLINE_ASSETS) + "/sprites", sdl::load_png, problems).pages.size());
  // With no pages the number looked for below would be -1.
  ASSERT_GT(pages, 0);
  Outcome r = run("", "--headless --frames 3 --screenshot " + (folder / "shot.png").string());
  ASSERT_EQ(r.code, 0) << r.output;
  // Pages count from 0: with 3 pages the output must hold "Loading texture 2" but not "Loading
  // texture 3". The line break in the search keeps 1 from matching 12.
  EXPECT_NE(r.output.find("Loading texture " + std::to_string(pages - 1) + "\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Loading texture " + std::to_string(pages) + "\n"), std::string::npos) << r.output;
}

TEST_F(Executable, ThePlaygroundShowsItsSkyBehindTheTerrain) {
  fs::path shot = folder / "sky.png";
  Outcome r = run("", "--headless --room rm_lvl1_default --frames 90 --seed 7 --screenshot " + shot.string());
  ASSERT_EQ(r.code, 0) << r.output;
  std::string why;
  std::optional<rt::Image> img = sdl::load_png(shot.string(), why);
  ASSERT_TRUE(img) << why;
  // Splits a colour packed as red, green, blue: 0x102040 gives 16, 32 and 64.
  auto channels = [](std::uint32_t c) {
    return std::array<int, 3>{static_cast<int>(c >> 16 & 0xff), static_cast<int>(c >> 8 & 0xff),
                              static_cast<int>(c & 0xff)};
  };
  // Above the level: the night sky, blue and never the empty black.
  int sky = 0, band = 0;
  for (int y = 0; y < 24; ++y) {
    // Starts at 40 to leave out the wall on the left. The band counts 24 * 600 = 14400 pixels.
    for (int x = 40; x < 640; ++x, ++band) {
      const auto [red, green, blue] = channels(img->at(x, y));
      // The lead of blue over red rules out grey bricks, and the sum rules out near black.
      sky += blue > red + 16 && red + green + blue > 40 ? 1 : 0;
    }
  }
  // More than 13680 of the 14400 pixels must be sky, which leaves room for a few other things in
  // the band.
  EXPECT_GT(sky, band * 95 / 100);
  // The floor and the left wall are still grey bricks in front of it.
  int bricks = 0, floor = 0;
  for (int y = 304; y < 360; ++y) {
    // Every third pixel is enough here: 214 samples in each of 56 rows.
    for (int x = 0; x < 640; x += 3, ++floor) {
      const auto [red, green, blue] = channels(img->at(x, y));
      // Grey means that red lies close to both blue and green.
      bricks += std::abs(red - blue) < 24 && std::abs(red - green) < 24 ? 1 : 0;
    }
  }
  EXPECT_GT(bricks, floor * 95 / 100);
  const auto [red, green, blue] = channels(img->at(8, 100));
  EXPECT_LT(std::abs(red - blue), 24) << "the wall, not the sky";
}

// The dark playground as a player sees it: black but for soft holes of light, the brightest
// at the player.
TEST_F(Executable, TheDarkRoomShowsOnlyWhatItsLightsReach) {
  const auto shot_at = [&](int frames) {
    const fs::path shot = folder / ("dark" + std::to_string(frames) + ".png");
    Outcome r = run("", "--headless --room rm_lvl1_default_dark --frames " + std::to_string(frames) +
                            " --seed 7 --screenshot " + shot.string());
    // The fatal ASSERT form cannot be used in a function that returns a value, so a failure is
    // noted here and the caller checks the image before using it.
    EXPECT_EQ(r.code, 0) << r.output;
    std::string why;
    std::optional<rt::Image> img = sdl::load_png(shot.string(), why);
    EXPECT_TRUE(img) << why;
    return img;
  };
  // Adds up three channels over five pixels in a column, from 0 for black to 3825 for white, so
  // that a single pixel does not decide the result. The column reaches 2 px up and down and must
  // stay inside the picture.
  const auto light = [](const rt::Image& img, int x, int y) {
    int sum = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      const std::uint32_t c = img.at(x, y + dy);
      sum += static_cast<int>((c >> 16 & 0xff) + (c >> 8 & 0xff) + (c & 0xff));
    }
    return sum;
  };
  // The player stands at (96, 308) on the floor at 320, in the view's left corner.
  std::optional<rt::Image> lit = shot_at(120);
  ASSERT_TRUE(lit);
  // Row 330 lies 10 px below the floor's top, so the first two samples compare floor with floor,
  // under the player and 56 px to the right.
  const int at_feet = light(*lit, 96, 330), hole_edge = light(*lit, 96 + 56, 330), far = light(*lit, 300, 200);
  // 150 over 15 channel values is an average of 10 each, dim but clearly not black.
  EXPECT_GT(at_feet, 150);
  EXPECT_LT(hole_edge, at_feet);
  // Exactly 0: away from the lights not even a faint trace of the room may show.
  EXPECT_EQ(far, 0);
}

}  // namespace
