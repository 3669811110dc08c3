/*
 * Drives the main menu by stepping a game harness frame by frame with simulated keys, touches and
 * pad buttons, then checks the state, sounds, draw commands and save files that result. The
 * fixture supplies the path most tests share: boot into the menu room, lift the veil, wait for the
 * fade-in, walk to a row and confirm it. Input takes effect during a step, so each key change is
 * followed by one before anything is checked. Tests of the veil, the logo, the talking figure or
 * early input stop after the boot instead of opening the menu fully. Two tests build harnesses of
 * their own, because they need a prepared save or the real boot sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "player/player.hpp"
#include "story/endings.hpp"
#include "story/speech_bubble.hpp"
#include "support/game_harness.hpp"
#include "support/replay.hpp"
#include "ui/menu_manager.hpp"
#include "ui/credits.hpp"
#include "ui/menu_screens.hpp"
#include "world/small_effects.hpp"

namespace {

namespace vk = rt::vk;

// Boots and goes on from the splash to the menu room of the saved chapter, as the intro's end
// does, without the boot screens' 17 s.
void to_menu(test::GameHarness& run) {
  // The order matters: menu_room depends on the game's saved state, so it is asked after the steps
  // that load the saves. The last step lets the entered room run one frame before a test looks at
  // it.
  run.start();
  run.step(2);  // the saves are loaded
  run.enter(run.game.rooms.get(menu_room(run.game))->name);
  run.step();
}

// A game booted into the main menu, its veil lifted and its fade-in over.
class Menu : public ::testing::Test {
 protected:
  // Declared before the reference below, which binds to the game inside it. googletest builds a
  // new fixture for each test, so no save, binding or volume carries over from one test to the
  // next.
  test::GameHarness h;
  Game& game = h.game;

  // Returns void because googletest's ASSERT macros need that in a helper. A failed ASSERT leaves
  // this function and records the failure, but does not by itself end the calling test.
  void boot() {
    to_menu(h);
    ASSERT_EQ(game.room_name(), "rm_menu");
  }
  // Waiting for room_start to clear is part of the setup: a choice confirmed while it is still set
  // does not start a room change, as a later test shows.
  void open() {
    boot();
    tap(vk::space);  // lifts the veil
    while (camera().room_start) h.step();
    h.step(30);  // the rows glide in
  }
  // Takes two frames, one with the key down and one with it up. The release frame is what makes a
  // repeated tap of the same key a new press instead of a held key.
  void tap(int key) {
    game.keyboard.key_down(key);
    h.step();
    game.keyboard.key_up(key);
    h.step();
  }
  // Both keys go down before the single step, so the menu sees them in the same frame. Two calls
  // of tap would give it two separate presses.
  void tap_two(int a, int b) {
    game.keyboard.key_down(a);
    game.keyboard.key_down(b);
    h.step();
    game.keyboard.key_up(a);
    game.keyboard.key_up(b);
    h.step();
  }
  // These accessors look the instance up at each call, so they stay usable after a room change.
  // They dereference the result unchecked: call them when the instance is known to exist, and use
  // first directly where null is a possible answer.
  o_menu_manager& menu() { return *game.first<o_menu_manager>(); }
  o_camera& camera() { return *game.first<o_camera>(); }
  o_player& player() { return *game.first<o_player>(); }
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  o_game_manager& manager() { return game_manager(game); }
  rt::ValueMap& main() { return manager().main_map(); }
  // Counts the start records of one sound. The records pile up over the run, so most tests take a
  // count before an action and compare it with the count after.
  int plays(const char* sound) const {
    const rt::SoundId id = game.audio.find(sound);
    return static_cast<int>(std::count_if(game.audio.started().begin(), game.audio.started().end(),
                                          [&](const rt::PlayRecord& r) { return r.sound == id; }));
  }
  int moves() const { return plays("a_pellow_scream0"); }
  int confirms() const { return plays("a_pellow_scream1"); }
  // Down to the row, then confirm it.
  void choose(int row) {
    while (menu().b < row) tap(vk::down);
    while (menu().b > row) tap(vk::up);
    // At most one of the two loops runs, and neither does if the row is already selected. From row
    // 0, choose(2) taps Down twice and then Enter, six frames in total. The loops have no frame
    // limit, so the row must be reachable on the current page.
    tap(vk::enter);
  }
  // Lets the fade of a choice run out and the room change.
  void run_fade() {
    // Remembers the starting room and steps until it differs, for at most 400 frames. Running out
    // of frames is not reported here, so callers check the room name afterwards.
    const rt::RoomId from = game.room();
    for (int f = 0; f < 400 && game.room() == from; ++f) h.step();
  }
};

// Every press counts as a move with one sound, even when the selection is already at an end and
// stays there.
TEST_F(Menu, RowsClampAtBothEndsWithTheMoveSoundAndDownWinsOverUp) {
  open();
  struct Step {
    int key, other;
    int b;
  } steps[] = {
      {vk::up, 0, 0},  // already on the first row
      {vk::down, 0, 1}, {vk::down, 0, 2}, {vk::down, 0, 3}, {vk::down, 0, 4},
      {vk::down, 0, 4},  // already on the last
      {vk::up, vk::down, 4},  // both in one frame: down
      {vk::up, 0, 3},
  };
  // Each step starts from the row the previous one left. The two-key step is made on row 4, where
  // staying at 4 shows that Down won: Up would have given 3.
  for (const Step& s : steps) {
    const int before = moves();
    // A zero in other means there is no second key.
    if (s.other) tap_two(s.key, s.other);
    else tap(s.key);
    EXPECT_EQ(menu().b, s.b);
    EXPECT_EQ(moves(), before + 1);
  }
}

// The steps form one walk through the pages, so their order cannot be changed freely: each row
// number is meant for the page the step before it opened.
TEST_F(Menu, PagesAreLeftThroughTheirBackRowsAndLandWhereTheyShould) {
  open();
  struct Step {
    int row;  // confirmed
    int page, b;
  } steps[] = {
      {o_menu_manager::row_settings, o_menu_manager::page_settings, 0},
      {o_menu_manager::row_show_controls, o_menu_manager::page_controls, 0},
      {12, o_menu_manager::page_controller_desktop, 0},  // settings_controller
      {0, o_menu_manager::page_controls, 12},             // any confirm on the picture
      {13, o_menu_manager::page_settings, o_menu_manager::row_show_controls},
      {o_menu_manager::row_settings_back, o_menu_manager::page_main, 0},
      {o_menu_manager::row_new_game, o_menu_manager::page_new_game, 0},
      {1, o_menu_manager::page_main, 0},
  };
  for (const Step& s : steps) {
    // Walks from wherever the last step landed. In the fourth step that is already row 0, so a
    // lone Enter leaves the picture and returns to row 12.
    choose(s.row);
    EXPECT_EQ(menu().menu_page, s.page) << s.row;
    EXPECT_EQ(menu().b, s.b) << s.row;
  }
  // Neither Escape nor the pause key goes back.
  choose(o_menu_manager::row_settings);
  // Had either key gone back, the page would now be the main one.
  tap(vk::escape);
  tap('P');
  EXPECT_EQ(menu().menu_page, o_menu_manager::page_settings);
}

TEST_F(Menu, ConfirmOnASliderOrTheLanguageRowOnlySounds) {
  open();
  choose(o_menu_manager::row_settings);
  for (int row : {1, 2, 3}) {
    // choose already confirms the row once with Enter. The counts and values are read after that,
    // so the checks below concern the second confirm, made with Space.
    choose(row);
    const int before = confirms();
    const double music = game.global.music_volume, sound = game.global.sound_volume;
    const double language = game.global.language;
    tap(vk::space);
    EXPECT_EQ(confirms(), before + 1);
    EXPECT_EQ(menu().menu_page, o_menu_manager::page_settings);
    EXPECT_EQ(game.global.music_volume, music);
    EXPECT_EQ(game.global.sound_volume, sound);
    EXPECT_EQ(game.global.language, language);
  }
}

TEST_F(Menu, SlidersStepByATenthInsideTheirRangeAndBackSavesThem) {
  open();
  choose(o_menu_manager::row_settings);
  choose(1);  // music
  const o_sound_manager& sounds = *game.first<o_sound_manager>();
  // Starts at full volume: Right stays at 1 but still sounds, then two Lefts give 0.9 and 0.8, and
  // Right returns to 0.9.
  struct Step {
    int key;
    double music;
  } steps[] = {{vk::right, 1}, {vk::left, 0.9}, {vk::left, 0.8}, {vk::right, 0.9}};
  for (const Step& s : steps) {
    const int before = moves();
    tap(s.key);
    // Repeated steps of a tenth gather floating-point error, so these values are compared with a
    // tolerance. The ends of the range are compared exactly further down, because clamping sets
    // them to 1 or 0.
    EXPECT_NEAR(game.global.music_volume, s.music, 1e-9);
    EXPECT_EQ(moves(), before + 1);
  }
  // One change has to reach three places: the global value, the save map and the gain of the audio
  // group. The default of -1 lies outside the range, so a missing entry cannot pass.
  EXPECT_NEAR(main().get_number(sounds.key_music, -1), 0.9, 1e-9);
  EXPECT_NEAR(game.audio.group_gain(rt::AudioGroup::music), 0.9, 1e-9);
  tap(vk::down);  // sound effects
  // Set off the grid of tenths on purpose: a full step from 0.95 would reach 1.05, so the result
  // of exactly 1 shows the clamp.
  game.global.sound_volume = 0.95;
  tap(vk::right);
  tap(vk::right);
  EXPECT_EQ(game.global.sound_volume, 1);
  // Ten steps would go from 1 to 0; the two extra ones press against the lower end.
  for (int i = 0; i < 12; ++i) tap(vk::left);
  EXPECT_EQ(game.global.sound_volume, 0);
  choose(o_menu_manager::row_settings_back);
  // Read back from the save file, not the map in memory, to show that confirming the back row
  // wrote it.
  const std::optional<rt::ValueMap> file = h.saves.read_save("Save_data1.sav");
  ASSERT_TRUE(file);
  EXPECT_NEAR(file->get_number(sounds.key_music, -1), 0.9, 1e-9);
  EXPECT_EQ(file->get_number(sounds.key_sound, -1), 0);
}

TEST_F(Menu, TheLanguageWrapsBothWaysAndBothKeysTogetherStayPut) {
  open();
  choose(o_menu_manager::row_settings);
  choose(3);
  // Languages run from 0 to 22: Left from 0 wraps to 22 and Right from 22 wraps to 0. With both
  // keys in one frame, the two changes cancel and 1 remains.
  struct Step {
    int key, other;
    double language;
  } steps[] = {{vk::left, 0, 22}, {vk::right, 0, 0}, {vk::right, 0, 1}, {vk::left, vk::right, 1}};
  for (const Step& s : steps) {
    const int before = moves();
    if (s.other) tap_two(s.key, s.other);
    else tap(s.key);
    EXPECT_EQ(game.global.language, s.language);
    EXPECT_EQ(main().get_number(manager().key_preferred_language, -1), s.language);
    // Both keys sound even though the language ends where it was, hence two plays for that step.
    EXPECT_EQ(moves(), before + (s.other ? 2 : 1));
  }
}

TEST_F(Menu, OnTheBindingPageOnlyRowsWithinFourStepsShow) {
  open();
  choose(o_menu_manager::row_settings);
  choose(o_menu_manager::row_show_controls);
  // Covers both ends and the middle, in ascending order because the loop below only presses Down.
  for (int selected : {0, 6, 13}) {
    while (menu().b < selected) tap(vk::down);
    // Gives the row alphas time to settle after the selection moved.
    h.step(60);
    const std::vector<MenuRow>& rows = menu().pages[o_menu_manager::page_controls];
    ASSERT_EQ(rows.size(), 14u);
    for (int i = 0; i < 14; ++i) {
      // A row's visibility is its own alpha times that of the whole screen, and a tiny remainder
      // counts as hidden. With row 6 selected, rows 2 to 10 show; with 0 selected, 0 to 4; with 13
      // selected, 9 to 13.
      const bool shows = rows[static_cast<std::size_t>(i)].balpha * menu().screen_alpha > 0.001;
      EXPECT_EQ(shows, std::abs(i - selected) <= 4) << selected << " " << i;
    }
  }
}

TEST_F(Menu, ARebindIsShownStoredSavedAndUsedInTheNextRoom) {
  open();
  choose(o_menu_manager::row_settings);
  choose(o_menu_manager::row_show_controls);
  choose(INPUT_JUMP);  // Enter starts the capture and does not end it
  EXPECT_TRUE(menu().choosing_control);
  // The capture takes this key as the new binding and ends.
  tap('I');
  EXPECT_FALSE(menu().choosing_control);
  // The input's number serves as its row on this page and as the index into the bindings, the key
  // names, the row labels and the save keys. All of these have to agree after a rebind.
  EXPECT_EQ(game.bindings.key(INPUT_JUMP), 'I');
  EXPECT_EQ(manager().input_string[INPUT_JUMP], "I");
  EXPECT_EQ(menu().bstring_add[INPUT_JUMP], "[I]");
  EXPECT_EQ(main().get_number(manager().key_input[INPUT_JUMP], -1), 'I');
  // Escape has no name: it ends a capture and keeps the key.
  choose(INPUT_DASH);
  tap(vk::escape);
  EXPECT_FALSE(menu().choosing_control);
  EXPECT_EQ(game.bindings.key(INPUT_DASH), vk::shift);
  // Row 13 leads back to the settings page, and that page's back row is where the file gets
  // written.
  choose(13);
  choose(o_menu_manager::row_settings_back);
  const std::optional<rt::ValueMap> file = h.saves.read_save("Save_data1.sav");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->get_number(manager().key_input[INPUT_JUMP], -1), 'I');
  // Changes the room directly, without a menu choice, to see whether the binding survives the
  // change.
  game.goto_room(game.rooms.find("rm_lvl1_0"));
  h.step();
  EXPECT_EQ(game.bindings.key(INPUT_JUMP), 'I');
  // Reset brings the default table back, its names upper case.
  game.goto_room(game.rooms.find("rm_menu"));
  h.step();
  menu().reset_controls();
  EXPECT_EQ(game.bindings.key(INPUT_JUMP), vk::space);
  EXPECT_EQ(menu().bstring_add[INPUT_JUMP], "[SPACE]");
  EXPECT_EQ(menu().bstring_add[INPUT_DASH], "[SHIFT]");
}

// The keyboard's Enter starts the capture and the pad ends it, so the test needs a connected pad
// but no pad navigation.
TEST_F(Menu, APadsBackOrStartEndsACaptureWithoutBinding) {
  open();
  game.gamepads.connect(0);
  choose(o_menu_manager::row_settings);
  choose(o_menu_manager::row_show_controls);
  for (rt::PadButton button : {rt::PadButton::select, rt::PadButton::start}) {
    choose(INPUT_UP);
    ASSERT_TRUE(menu().choosing_control);
    game.gamepads.button_down(0, button);
    h.step();
    EXPECT_FALSE(menu().choosing_control);
    // Released before the next round, so the button is not still held when the next capture
    // starts.
    game.gamepads.button_up(0, button);
    h.step();
    // The key is still the default one, so the pad button ended the capture without replacing it.
    EXPECT_EQ(game.bindings.key(INPUT_UP), 'W');
  }
}

TEST_F(Menu, NewGameKeepsLanguageBindingsAndAchievementsAndFallsIntoTheFirstRoom) {
  boot();
  // A reference to the live map, so the checks after the confirm see what the new game did to the
  // same map that is filled here.
  rt::ValueMap& map = main();
  const o_sound_manager& sounds = *game.first<o_sound_manager>();
  const o_achievement_manager& ach = *game.first<o_achievement_manager>();
  // Seeds both kinds of entries: progress, volumes and full screen, which a new game drops, and
  // language, jump key and trophy, which it keeps.
  map.set(stats().key_coins, 250.0);
  map.set(stats().key_level, 3.0);
  map.set(sounds.key_music, 0.3);
  map.set(sounds.key_sound, 0.2);
  map.set(manager().key_fullscreen, false);
  map.set(manager().key_preferred_language, 7.0);
  map.set(manager().key_input[INPUT_JUMP], static_cast<double>('I'));
  map.set(stats().key_x, 400.0);
  map.set(stats().key_y, 100.0);
  map.set(stats().key_room, static_cast<double>(game.rooms.find("rm_lvl1_default")));
  manager().achievement_map().set(ach.key_trophy, true);
  game.global.language = 7;
  // Set to something other than the new-game start, so the later checks prove these were
  // overwritten.
  player().respawn_x = 400;
  player().respawn_room = game.rooms.find("rm_lvl1_default");
  tap(vk::space);
  while (camera().room_start) h.step();
  choose(o_menu_manager::row_new_game);
  choose(o_menu_manager::row_confirm);
  // Checked before the fade runs, which shows that the map, the respawn point and the file are
  // reset at the confirm and not at the room change.
  EXPECT_FALSE(map.has(stats().key_coins));
  EXPECT_FALSE(map.has(sounds.key_music));
  EXPECT_FALSE(map.has(manager().key_fullscreen));
  EXPECT_EQ(map.get_number(manager().key_preferred_language, -1), 7);
  EXPECT_EQ(map.get_number(manager().key_input[INPUT_JUMP], -1), 'I');
  EXPECT_FALSE(map.has(manager().key_input[INPUT_DASH]));  // none before, none after
  EXPECT_TRUE(manager().achievement_map().get_bool(ach.key_trophy, false));
  EXPECT_EQ(game.global.level, 0);
  EXPECT_EQ(player().respawn_x, o_player_stats::new_game_x);
  EXPECT_EQ(player().respawn_y, o_player_stats::new_game_y);
  EXPECT_EQ(player().respawn_room, game.rooms.find("rm_lvl1_0"));
  const std::optional<rt::ValueMap> file = h.saves.read_save("Save_data1.sav");
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->has(stats().key_coins));
  run_fade();
  EXPECT_EQ(game.room_name(), "rm_lvl1_0");
  EXPECT_EQ(player().state, o_player::state_fall);
  EXPECT_EQ(player().x, o_player_stats::new_game_x);
  // The seeded 0.3 and 0.2 are gone, so both volumes are at full in the new room, while the
  // language stays at 7.
  EXPECT_EQ(game.global.music_volume, 1);
  EXPECT_EQ(game.global.sound_volume, 1);
  EXPECT_EQ(game.global.language, 7);
  EXPECT_EQ(plays("a_bananas_fall"), 1);
  for (int f = 0; f < 600 && player().state == o_player::state_fall; ++f) h.step();
  EXPECT_EQ(player().state, o_player::state_fall_down);  // it lands on the stand-in's ground
}

TEST_F(Menu, AChoiceWhileTheRoomFadesInChangesOnlyTheMusicAndTheFadeStep) {
  boot();
  // Serves as a marker: if the new game confirmed below cleared the map, this entry would be gone.
  main().set(stats().key_coins, 90.0);
  tap(vk::space);
  h.step();
  // The test means nothing once the fade-in is over, so it stops here if that has already
  // happened.
  ASSERT_TRUE(camera().room_start);
  tap(vk::enter);  // continue
  // Confirming continue changes the fade step and picks the level's music, yet transport stays
  // false, so no room change has begun. New game likewise switches the music to none and leaves
  // the map alone.
  EXPECT_EQ(camera().alpha_value, o_menu_manager::leave_fade_step);
  EXPECT_FALSE(camera().transport);
  EXPECT_EQ(menu().screen_alpha_set, 1);
  EXPECT_EQ(game.global.music_to_play, game.global.music_level);
  choose(o_menu_manager::row_new_game);
  choose(o_menu_manager::row_confirm);
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_TRUE(main().has(stats().key_coins));  // nothing cleared
  EXPECT_FALSE(camera().transport);
  EXPECT_EQ(game.room_name(), "rm_menu");
}

TEST_F(Menu, ContinueGoesToAGoodCheckpointAndFallsBackForAMissingOrDamagedOne) {
  struct Case {
    const char* name;
    bool stored;
    double room;  // -1: the playground room's number
    const char* lands;
    int state;
  } cases[] = {
      {"good", true, -1, "rm_lvl1_default", o_player::state_idle},
      {"missing", false, 0, "rm_lvl1_0", o_player::state_fall},
      {"no such room", true, 9999, "rm_lvl1_0", o_player::state_fall},
      {"not a whole number", true, 2.5, "rm_lvl1_0", o_player::state_fall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own harness because the save has to be in place before the boot; the
    // fixture's harness is not started in this test.
    test::GameHarness run;
    rt::ValueMap save;
    if (c.stored) {
      // Spelled out as literal keys, since the objects that hold these key names do not exist
      // before the boot.
      save.set("rm_innito_player_stats320x", 80.0);
      save.set("rm_innito_player_stats320y", 468.0);
      save.set("rm_innito_player_stats320room", c.room < 0 ? 5.0 : c.room);  // order.txt's line
    }
    run.put_save("Save_data1.sav", save);
    to_menu(run);
    // Space lifts the veil and Enter confirms continue. The wait comes before each key because an
    // Enter during the room's fade-in would not leave the menu.
    for (int key : {vk::space, vk::enter}) {
      while (run.game.first<o_camera>()->room_start) run.step();
      run.game.keyboard.key_down(key);
      run.step();
      run.game.keyboard.key_up(key);
      run.step();
    }
    // Written out here because run_fade steps the fixture's harness, not this one.
    for (int f = 0; f < 400 && run.game.room_name() == "rm_menu"; ++f) run.step();
    EXPECT_EQ(run.game.room_name(), c.lands);
    EXPECT_EQ(run.game.first<o_player>()->state, c.state);
  }
}

TEST_F(Menu, TheVeilLiftsByItselfAfter2658SecondsWithTheShakeAndTheMenuMusic) {
  boot();
  const long entered = game.frame_count();
  // Taken before the wait, so the music check counts just the start that comes with the veil's
  // end.
  const int chiptune = plays("a_music_menu_chiptune");
  while (game.first<o_menu_fade>() && !game.first<o_menu_fade>()->dismissed) h.step();
  // 26.58 s at 60 frames a second is 1594.8 frames, so a count from 1593 to 1596 passes.
  EXPECT_NEAR(static_cast<double>(game.frame_count() - entered), 26.58 * 60, 2);
  EXPECT_EQ(plays("a_music_menu_chiptune"), chiptune + 1);
  EXPECT_NE(game.first<o_screen_shake>(), nullptr);
  // The wait stops on the very frame the veil is dismissed, when the menu is still invisible. One
  // frame later the menu is shown and the veil object is gone, so these checks have to stay on
  // either side of that step.
  EXPECT_EQ(menu().screen_alpha, 0);
  h.step();
  EXPECT_EQ(menu().screen_alpha, 1);
  EXPECT_EQ(game.first<o_menu_fade>(), nullptr);
  EXPECT_TRUE(game.first<o_menu_logo>()->fade);
  EXPECT_EQ(menu().b, o_menu_manager::row_continue);
}

TEST_F(Menu, TheFigureSaysItsFirstLineBetween50And75Seconds) {
  boot();
  // 2998 frames, two short of 50 seconds, during which no bubble may exist. The ASSERT stops the
  // test at the first frame that has one.
  for (int f = 0; f < 50 * 60 - 2; ++f) {
    h.step();
    ASSERT_EQ(game.first<o_textbox_bubble>(), nullptr) << f;
  }
  while (!game.first<o_textbox_bubble>() && game.frame_count() < 80 * 60) h.step();
  const o_textbox_bubble* bubble = game.first<o_textbox_bubble>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->my_text, std::vector<std::string>{text(game, "sheriff_menu0")});
  EXPECT_FALSE(bubble->can_be_skipped);
  // The index has already moved on to the next line when the bubble appears.
  EXPECT_EQ(game.first<o_player_menu>()->ind, 1);
}

// After the seventh line the figure starts over; a language chosen meanwhile speaks at once.
TEST_F(Menu, TheFigureWrapsItsLinesAndSpeaksTheLanguageChosenMeanwhile) {
  boot();
  o_player_menu& figure = *game.first<o_player_menu>();
  // Jumps straight to the last line and lets the timer run out on the next step, instead of
  // waiting through the earlier lines.
  figure.ind = o_player_menu::line_count - 1;
  game.global.language = 7;
  figure.timer[o_player_menu::talk_timer] = 1;
  h.step();
  const o_textbox_bubble* bubble = game.first<o_textbox_bubble>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->my_text, std::vector<std::string>{text(game, "sheriff_menu6")});
  EXPECT_EQ(figure.ind, 0);
  // The timer has been set again for the next line. The lower bound gives one frame of slack in
  // case the new wait has already been counted down once.
  EXPECT_GE(figure.timer[o_player_menu::talk_timer], o_player_menu::wait_low - 1);
  EXPECT_LE(figure.timer[o_player_menu::talk_timer], o_player_menu::wait_high);
}

// Once the veil is gone the logo leaves three growing after-images, then tilts and bobs.
TEST_F(Menu, TheLogoLeavesThreeAfterImagesThenWobbles) {
  boot();
  o_menu_logo& logo = *game.first<o_menu_logo>();
  const double y = logo.y;
  tap(vk::space);
  while (logo.counter < 18) h.step();
  int shades = 0;
  // Skips instances already marked destroyed, so the count covers the live after-images.
  for (const auto& in : game.instances()) shades += in->is_a<o_player_shade_effect>() && !in->destroyed() ? 1 : 0;
  EXPECT_EQ(shades, 3);
  EXPECT_EQ(logo.y, y);  // still
  EXPECT_EQ(logo.angle, 0);
  // Exact comparisons work on both sides of this step: before it the logo has not moved at all,
  // and 20 frames later both position and angle have left their starting values.
  h.step(20);
  EXPECT_NE(logo.y, y);
  EXPECT_NE(logo.angle, 0);
}

// The Credits row plays the roll over the camera's fade, which stays black; the pause key skips
// it and the menu fades in again.
TEST_F(Menu, TheCreditsRowPlaysTheRollAndComesBack) {
  open();
  choose(o_menu_manager::row_credits);
  run_fade();
  EXPECT_EQ(game.room_name(), "rm_credits");
  EXPECT_EQ(player().state, o_player::state_immovable);
  h.step(30);
  // Still full after 30 frames in the room, so the camera is not fading in behind the roll.
  EXPECT_NEAR(camera().transport_alpha, 1, 1e-9);
  const auto& commands = game.draw.commands();
  const auto overlay = std::find_if(commands.begin(), commands.end(), [&](const rt::DrawCmd& cmd) {
    return cmd.sprite == game.sprites.find("s_camera_transition") && cmd.alpha > 0.99;
  });
  const auto black = std::find_if(commands.begin(), commands.end(), [](const rt::DrawCmd& cmd) {
    return cmd.kind == rt::DrawKind::rect && cmd.color == rt::c_black && cmd.x2 == 640 && cmd.y2 == 360;
  });
  ASSERT_NE(overlay, commands.end());
  EXPECT_GT(black, overlay);  // the roll is drawn over the fade
  tap(vk::escape);
  run_fade();
  EXPECT_EQ(game.room_name(), "rm_menu");
  // The trip through the credits room and back neither lost the player nor left a second one.
  EXPECT_EQ(game.count<o_player>(), 1);
  EXPECT_EQ(camera().alpha_value, o_credits_main_menu::menu_fade_in_step);
  EXPECT_FALSE(camera().transport);
}

// With three newspapers found the Credits row ends in the secret ending instead of the roll.
TEST_F(Menu, TheCreditsRowWithThreeNewspapersLeadsToTheSecretEnding) {
  open();
  // Written to the map after the menu is open, so the count is looked up later than that.
  main().set(stats().key_news, 3.0);
  choose(o_menu_manager::row_credits);
  run_fade();
  ASSERT_EQ(game.room_name(), "rm_credits");
  h.step();
  // The credits room is entered as usual and gives way to the ending one frame later.
  EXPECT_EQ(game.room_name(), "rm_game_end_secret");
  // The room keeps the player held, fades in from the menu's black and plays its ending.
  EXPECT_EQ(game.count<o_player>(), 1);
  EXPECT_EQ(player().state, o_player::state_immovable);
  EXPECT_FALSE(camera().transport);
  ASSERT_NE(game.first<o_npc_blue_pobbel_secret_ending>(), nullptr);
  // Long enough for the fade-in to finish, so the overlay has to be fully transparent by then.
  h.step(240);
  EXPECT_DOUBLE_EQ(camera().transport_alpha, 0);
}

// The checkbox is drawn on the screen layer, so the pointer is tested there, not in the room
// the view shows (the settings page shows the room 360 px down).
TEST_F(Menu, TheCheckboxIsHoveredWhereItIsDrawn) {
  open();
  game.view.y = 360;
  const rt::SpriteId box = game.sprites.find("spr_checkbox");
  struct Case {
    double px, py;
    bool hovered;
  } cases[] = {{104, 104, true}, {104, 464, false}, {90, 104, false}};
  // The box is drawn at 100,100. A pointer at 104,104 hits it, while 104,464 is the same spot
  // shifted by the view's 360 and must miss. 90,104 lies to the left of it.
  for (const Case& c : cases) {
    game.touch.touch_down(0, c.px, c.py);
    h.step();
    // The button is drawn by a direct call after the step, so its commands land at the end of the
    // list and the last one tells the state: frame 0 when hovered, 1 when not.
    const std::size_t before = game.draw.commands().size();
    draw_button_sprite(game, box, 1, 0, 100, 100, "", 1, 1, 0, rt::c_white, 1, true);
    ASSERT_GT(game.draw.commands().size(), before);
    EXPECT_EQ(game.draw.commands().back().frame, c.hovered ? 0 : 1) << c.px << "," << c.py;
    game.touch.touch_up(0);
    h.step();
  }
}

// On a phone the settings page has no full-screen or controls row, back is its fourth row, and
// the sliders and the language row show the touch hints.
TEST_F(Menu, OnAPhoneTheSettingsPageHasFourRows) {
  // Has to be set before open, because the boot creates the menu whose rows are checked here.
  game.setup.os = Os::android;
  open();
  choose(o_menu_manager::row_settings);
  ASSERT_EQ(menu().bc(o_menu_manager::page_settings), 4);
  EXPECT_EQ(menu().bc(o_menu_manager::page_controller_mobile), 1);
  const rt::SpriteId hint = game.sprites.find("s_ui_mobile_slide");
  // Recounts from the current draw commands at each call, so it always reflects the latest frame.
  auto hints = [&] {
    return std::count_if(game.draw.commands().begin(), game.draw.commands().end(),
                         [&](const rt::DrawCmd& d) { return d.kind == rt::DrawKind::sprite && d.sprite == hint; });
  };
  EXPECT_EQ(hints(), 2);  // on the music row
  choose(o_menu_manager::row_settings_back_mobile);
  EXPECT_EQ(menu().menu_page, o_menu_manager::page_main);
  EXPECT_EQ(hints(), 0);
}

// Trophies show only while the menu does; the version and the rights notice always.
TEST_F(Menu, TrophiesShowWithTheMenuTheVersionAlways) {
  boot();
  const o_achievement_manager& ach = *game.first<o_achievement_manager>();
  manager().achievement_map().set(ach.key_trophy, true);
  manager().achievement_map().set(ach.key_trophy_no_upgrades, true);
  auto count = [&](const char* sprite) {
    const rt::SpriteId id = game.sprites.find(sprite);
    return std::count_if(game.draw.commands().begin(), game.draw.commands().end(),
                         [&](const rt::DrawCmd& d) { return d.kind == rt::DrawKind::sprite && d.sprite == id; });
  };
  auto version = [&] {
    return std::count_if(game.draw.commands().begin(), game.draw.commands().end(),
                         [](const rt::DrawCmd& d) { return d.kind == rt::DrawKind::text && d.text == "v1.0.0"; });
  };
  // Draws a frame with the two trophies just set, so their absence is due to the veil and not to
  // an old frame.
  h.step();
  EXPECT_EQ(count("s_trophy"), 0);  // under the veil
  EXPECT_EQ(version(), 1);
  tap(vk::space);
  EXPECT_EQ(count("s_trophy"), 1);
  EXPECT_EQ(count("s_trophy_no_upgrade"), 1);
  // This trophy was not set, so each sprite depends on its own entry and not just on the menu
  // being visible.
  EXPECT_EQ(count("s_trophy_no_hit"), 0);
  EXPECT_EQ(version(), 1);
}

// The menu's replay: from the boot through the splash, the warning and a skipped intro, then
// through the veil and a new game into the first room.
constexpr const char* new_game_replay =
    "600 27\n"  // Escape
    "800 Space\n"
    "900 Down\n"
    "910 Enter\n"
    "920 Enter\n";

// Takes the real way through the boot screens that to_menu skips. In the menu, Down moves from
// continue to new game, the first Enter opens its page and the second confirms it.
TEST(MenuReplay, FromTheBootANewGameFallsIntoTheFirstRoom) {
  test::GameHarness h;
  h.start();
  test::play_replay(h, new_game_replay, 1400, [&] { return h.game.room_name() != "rm_lvl1_0"; });
  ASSERT_EQ(h.game.room_name(), "rm_lvl1_0");
  EXPECT_EQ(h.game.first<o_player>()->state, o_player::state_fall);
  EXPECT_EQ(h.game.count<o_player>(), 1);
}

}  // namespace
