/*
 * Starts the game in a headless harness and checks what boot makes of the save files, key
 * bindings, full-screen switch and restarts. The game manager holds two maps, main and
 * achievements, which are filled from their files; settings are read from the main one by key. A
 * marker instance placed in the splash room reveals a room restart by its changed id. The last
 * tests cover the texts from which save keys and key labels are made.
 */
#include <gtest/gtest.h>

#include "core/game_manager.hpp"
#include "core/key_names.hpp"
#include "core/player_stats.hpp"
#include "core/save_keys.hpp"
#include "core/save_system.hpp"
#include "support/game_harness.hpp"

namespace {

// Stands in the splash room; a new id after the first frame means the room was restarted.
class Marker : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "test_marker";
};

// Save keys join room, object name, x and y without separators. The manager stands at 0, 0 in
// rm_innit, hence the 00 at the end; each setting adds its own suffix.
const std::string gm_key = "rm_innito_game_manager00";
const std::string stats_key = "rm_innito_player_stats320";
const std::string ach_key = "rm_innito_achievement_manager640";

class Boot : public ::testing::Test {
 protected:
  test::GameHarness h;
  Game& game = h.game;

  Boot() {
    game.types.add<Marker, rt::Instance>();
    // The room refers to the marker by type name, so the type is registered first. Both happen
    // before start(), for the splash room to contain it on its first visit.
    game.rooms.get(game.rooms.find("rm_splashscreen"))->placed.push_back({"test_marker", 0, 0, "Instances", 1, 1, 0, nullptr});
  }
  // Gives noone when no marker exists, so a missing marker compares as a different id and does not
  // crash the test.
  rt::InstanceId marker() { return game.first<Marker>() ? game.first<Marker>()->id() : rt::noone; }
  o_game_manager& gm() { return game_manager(game); }
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
};

// Without files the marker keeps its id through three frames, both maps stay empty and every
// setting shows its default.
TEST_F(Boot, FirstStartWithoutFilesRunsOnDefaultsWithoutRestart) {
  h.start();
  EXPECT_EQ(game.room_name(), "rm_splashscreen");  // never a frame in rm_innit
  rt::InstanceId before = marker();
  h.step(3);
  EXPECT_EQ(marker(), before);
  EXPECT_TRUE(gm().main_map().empty());
  EXPECT_TRUE(gm().achievement_map().empty());
  EXPECT_TRUE(game.global.fullscreen);
  EXPECT_TRUE(game.window_fullscreen);
  EXPECT_EQ(game.global.language, 0);
  EXPECT_EQ(game.global.game_title, "MURVELLINE");
  EXPECT_EQ(game.bindings.key(INPUT_JUMP), 32);
  EXPECT_EQ(gm().input_string[INPUT_DASH], "Shift");
  EXPECT_EQ(gm().key_fullscreen, gm_key + "fscreen");
  EXPECT_EQ(gm().key_input[10], gm_key + "input10keyboard");
  EXPECT_FALSE(game.log.contains("Loading texture"));  // headless, no atlas was painted
  EXPECT_EQ(game.count<o_game_manager>(), 1);
}

TEST(BootPages, EveryAtlasPageIsNamed) {
  test::GameHarness h;
  // Pages are numbered from 0, so three of them must log 0, 1 and 2 and nothing for 3.
  h.game.texture_pages = 3;
  h.start();
  for (const char* line : {"Loading texture 0", "Loading texture 1", "Loading texture 2"}) {
    EXPECT_TRUE(h.game.log.contains(line)) << line;
  }
  EXPECT_FALSE(h.game.log.contains("Loading texture 3"));
}

// The main file alone decides the restart. An achievement file on its own fills its map but leaves
// the room as it is.
TEST_F(Boot, WhichFilesExistDecidesTheRestartAndWhichMapsFill) {
  struct Case {
    bool main_file, ach_file;
    bool restarted;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    // Each case needs a boot of its own with other files on disk, so the fixture's harness is left
    // unstarted and the marker is registered anew.
    test::GameHarness run;
    run.game.types.add<Marker, rt::Instance>();
    run.game.rooms.get(run.game.rooms.find("rm_splashscreen"))
        ->placed.push_back({"test_marker", 0, 0, "Instances", 1, 1, 0, nullptr});
    rt::ValueMap main, ach;
    // The stored value is the opposite of the default, so full screen being off proves that the
    // file was applied.
    main.set(gm_key + "fscreen", false);
    ach.set(ach_key + "trophy", true);
    if (c.main_file) run.put_save("Save_data1.sav", main);
    if (c.ach_file) run.put_save("Save_data_ach.sav", ach);
    run.start();
    // Read before the first step, in which the restart takes place; afterwards it would already be
    // the new marker.
    rt::InstanceId before = run.game.first<Marker>()->id();
    run.step();
    SCOPED_TRACE(::testing::Message() << "main " << c.main_file << " ach " << c.ach_file);
    EXPECT_EQ(run.game.first<Marker>()->id() != before, c.restarted);
    EXPECT_EQ(run.game.room_name(), "rm_splashscreen");
    EXPECT_EQ(game_manager(run.game).main_map(), c.main_file ? main : rt::ValueMap{});
    EXPECT_EQ(game_manager(run.game).achievement_map(), c.ach_file ? ach : rt::ValueMap{});
    EXPECT_EQ(run.game.global.fullscreen, !c.main_file);
    // The restart must not leave a second manager or a second set of stats behind.
    EXPECT_EQ(run.game.count<o_game_manager>(), 1);
    EXPECT_EQ(run.game.count<o_player_stats>(), 1);
  }
}

TEST_F(Boot, AnUnreadableMainFileIsSetAsideAndNeverWrittenOver) {
  h.dir.write("Save_data1.sav", "torn in the middle of a wri");
  h.start();
  rt::InstanceId before = marker();
  h.step();
  EXPECT_EQ(marker(), before);  // no usable main file: defaults and no restart
  EXPECT_TRUE(gm().main_map().empty());
  // Saving is the moment at which the torn file could be lost. Its text must survive unchanged
  // under a name that begins with Save_data1.sav.damaged, while the usual name holds a readable
  // save again.
  save_game(game);
  bool kept = false;
  for (const std::string& name : h.dir.names()) {
    if (name.rfind("Save_data1.sav.damaged", 0) == 0) kept = h.dir.read(name) == "torn in the middle of a wri";
  }
  EXPECT_TRUE(kept);
  EXPECT_TRUE(h.saves.read_save("Save_data1.sav").has_value());
}

// In each case, key is the binding expected afterwards. For the two unusable values that is the
// default, 80 and 75, and not what was stored.
TEST_F(Boot, StoredKeyboardKeysAreReappliedAtEveryRoomStart) {
  struct Case {
    int action;
    rt::Value stored;
    int key;
    std::string label;
  } cases[] = {
      {INPUT_LEFT, 37.0, 37, "LEFT"},         // an arrow key
      {INPUT_JUMP, 90.0, 90, "Z"},            // a letter
      {INPUT_ACTION, 1.0, 1, "KEY DOESN'T EXIST IN THIS MAP"},  // a mouse button has no key name
      {INPUT_DASH, 162.0, 162, "L CTRL"},
      {INPUT_PAUSE, std::string("P"), 80, "P"},  // wrong kind: the default stays
      {INPUT_ABILITY, 900.0, 75, "K"},           // no key code: the default stays
  };
  h.start();
  h.step();
  // Written into the map in memory after boot, without a save: the room start has to read the
  // bindings from there.
  for (const Case& c : cases) gm().main_map().set(gm().key_input[static_cast<std::size_t>(c.action)], c.stored);
  game.restart_room();
  h.step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(game.bindings.key(c.action), c.key);
    EXPECT_EQ(gm().input_string[static_cast<std::size_t>(c.action)], c.label);
  }
  EXPECT_EQ(game.bindings.key(INPUT_UP), 87);  // actions without a stored key keep theirs
  // The value of the wrong kind is not passed over in silence; the log names the key it was stored
  // under.
  EXPECT_TRUE(game.log.contains(gm().key_input[INPUT_PAUSE]));
}

TEST_F(Boot, F1TwiceRestoresFullScreenAndSavesEachTime) {
  h.start();
  h.step();
  for (bool expected : {false, true}) {
    // Both files are deleted before each press, so finding them afterwards proves that this very
    // press wrote them.
    h.saves.delete_save("Save_data1.sav");
    h.saves.delete_save("Save_data_ach.sav");
    game.keyboard.key_down(rt::vk::f1);
    // A frame runs while the key is down, so the press is noticed before the key is released.
    h.step();
    game.keyboard.key_up(rt::vk::f1);
    h.step();
    EXPECT_EQ(game.global.fullscreen, expected);
    EXPECT_EQ(game.window_fullscreen, expected);
    // The fallback is the opposite of what is expected, so a file without the setting fails as
    // well.
    EXPECT_EQ(h.saves.read_save("Save_data1.sav")->get_bool(gm().key_fullscreen, !expected), expected);
    EXPECT_TRUE(h.saves.save_exists("Save_data_ach.sav"));
  }
}

TEST_F(Boot, GameRestartMakesNewEmptyMapsAndLoadsAgain) {
  h.start();
  h.step();
  // Lives in memory alone. If the restart kept the old map, the coins would still be found below.
  gm().main_map().set(stats_key + "coins", 40.0);  // never saved
  game.restart_game();
  h.step(2);
  EXPECT_EQ(game.room_name(), "rm_splashscreen");
  EXPECT_FALSE(gm().main_map().has(stats_key + "coins"));
  EXPECT_EQ(game.count<o_game_manager>(), 1);
}

// Whole numbers are written without decimals, others with two, rounded: 0.126 becomes 0.13.
// Negative zero loses its sign, or one place could get two different keys.
TEST(SaveKeys, InstanceKeyIsRoomObjectXY) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{192, "192"}, {-256, "-256"}, {0, "0"}, {-0.0, "0"}, {12.5, "12.50"}, {0.126, "0.13"}, {-3.333, "-3.33"}};
  for (const Case& c : cases) EXPECT_EQ(rt::number_text(c.value), c.text) << c.value;
  test::GameHarness h;
  h.start();
  h.enter("rm_lvl1_0");
  h.step();
  auto& gm = game_manager(h.game);
  // The key is built from the position at the time of the call, so moving an object afterwards
  // changes the key it gets.
  gm.x = 192;
  gm.y = -256;
  EXPECT_EQ(save_data_get_key(gm), "rm_lvl1_0o_game_manager192-256");
}

// The cases take in both ends of the letter, number pad and function key ranges. Codes outside,
// such as -1, 1 and 124, give the fixed unknown name, while 0 gives a single space.
TEST(KeyNames, DisplayNamesByCode) {
  struct Case {
    int code;
    const char* name;
  } cases[] = {{65, "A"}, {90, "Z"}, {48, "0"}, {96, "Num 0"}, {105, "Num 9"}, {112, "F1"}, {123, "F12"},
               {0, " "}, {32, "Space"}, {192, "`"}, {220, "\\"}, {222, "'"}, {1, unknown_key_name},
               {124, unknown_key_name}, {-1, unknown_key_name}};
  for (const Case& c : cases) EXPECT_EQ(scr_keytostring(c.code), c.name) << c.code;
}

}  // namespace
