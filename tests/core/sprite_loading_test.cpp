/*
 * Builds games on different asset folders to check that a good sprite catalogue loads quietly and
 * a missing or damaged one is logged without stopping the game. GameOnAssets writes the folder
 * before it constructs the game, and the catalogue messages are already in the log before start is
 * called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/screen_effects.hpp"
#include "support/game_harness.hpp"

namespace {

namespace fs = std::filesystem;

// A game on an assets folder of the test's own.
struct GameOnAssets {
  // Declared before game, so it is destroyed after the game that was given its address.
  test::FakeStore store;
  fs::path folder;
  std::unique_ptr<MurvellineGame> game;

  explicit GameOnAssets(const std::string& name, const char* sprites_csv) {
    folder = fs::path(::testing::TempDir()) / name;
    // Clears what an interrupted run may have left, so a stale sprites.csv cannot be picked up.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it. Null writes no file.
    if (sprites_csv) std::ofstream(folder / "sprites.csv") << sprites_csv;
    game = std::make_unique<MurvellineGame>(Setup{Os::desktop, nullptr, &store, folder.string()});
  }
  ~GameOnAssets() { fs::remove_all(folder); }
};

TEST(SpriteLoading, TheGameStartsWithTheCatalogueOfItsAssets) {
  test::GameHarness h;
  for (const char* name : {"s_camera_transition", "s_transition_effect", "s_transition_effect_gun"}) {
    EXPECT_NE(h.game.sprites.find(name), rt::no_sprite) << name;
  }
  EXPECT_FALSE(h.game.log.contains("sprites.csv"));
  EXPECT_NE(h.game.curves.get("c_sun"), nullptr);
  EXPECT_FALSE(h.game.log.contains("curves.csv"));
}

TEST(SpriteLoading, AMissingOrBadCatalogueIsReportedAndTheGameStillRuns) {
  GameOnAssets missing("no_catalogue", nullptr);
  EXPECT_TRUE(missing.game->log.contains("sprites.csv: cannot be read"));
  EXPECT_TRUE(missing.game->log.contains("curves.csv: cannot be read"));

  GameOnAssets bad("bad_catalogue",
                   "name,frames,width,height,origin_x,origin_y,box_left,box_top,box_right,box_bottom,speed,look\n"
                   "s_camera_transition,1,1,1,0,0,,,,,1,fill colour=ffffff\n"
                   "s_transition_effect,many,24,12,0,0,,,,,0.5,wipe\n");
  EXPECT_TRUE(bad.game->log.contains("sprites.csv:3:"));
  EXPECT_NE(bad.game->sprites.find("s_camera_transition"), rt::no_sprite);
  EXPECT_EQ(bad.game->sprites.find("s_transition_effect"), rt::no_sprite);

  for (GameOnAssets* run : {&missing, &bad}) {
    run->game->log.set_echo(false);
    run->game->start();
    for (int f = 0; f < 60; ++f) run->game->step();
    EXPECT_EQ(run->game->frame_count(), 60);
  }
  // A death must not wait for ever on a wipe that has no picture to play.
  EXPECT_TRUE(bad.game->create<o_transition_effect>(0, 0, "Instances").closed());
}

}  // namespace
