/*
 * Runs the game on a simulated console and checks how the support object sets up each platform,
 * loads the save at start-up and writes later saves. A ConsoleRun is prepared before start(),
 * since the start-up code reads its users, options file and stored saves. Loads and saves are
 * asynchronous: a request gets an id, and the answer arrives in a later step, one frame on unless
 * answer_delay says otherwise. One operation runs at a time, so a save asked during another is
 * kept back, and many tests count steps to catch the state between request and answer.
 */
#include <gtest/gtest.h>

#include "core/console_support.hpp"
#include "support/console_run.hpp"

namespace {

using test::ConsoleRun;

const std::string main_file = "Save_data1.sav";
// Prefix of the game manager's keys in the main map; the setting's name is appended directly, as
// in the prefix followed by "fscreen".
const std::string gm_key = "rm_innito_game_manager00";

// Maps built here differ only in the coins, so comparing whole maps tells which save won:
// progress(90) and progress(5) can never be equal.
rt::ValueMap progress(double coins) {
  rt::ValueMap map;
  map.set("rm_innito_player_stats320coins", coins);
  map.set(gm_key + "fscreen", false);
  return map;
}

TEST(ConsoleSupport, StandsInTheFirstRoomOnConsoleBuildsOnly) {
  for (Os os : {Os::desktop, Os::android, Os::switch_console, Os::ps5, Os::xbox_series, Os::other_console}) {
    ConsoleRun run(os);
    run.start();
    SCOPED_TRACE(static_cast<int>(os));
    o_console_support* support = run.game.first<o_console_support>();
    ASSERT_EQ(support != nullptr, is_console(os));
    // The desktop and Android runs have no support object, so the field checks below would
    // dereference null.
    if (!support) continue;
    EXPECT_TRUE(support->persistent);
    EXPECT_EQ(support->x, 256);
    EXPECT_EQ(support->y, 0);
    EXPECT_EQ(support->default_slot_title, "save");
    // An id of -1 means that no save or load is waiting for an answer; completed and failed
    // operations both return to it.
    EXPECT_EQ(support->c_save_id, -1);
    EXPECT_EQ(support->c_load_id, -1);
  }
}

TEST(ConsoleSupport, SwitchMountsEveryOpenAccountAndSetsUpTheControllers) {
  ConsoleRun run(Os::switch_console);
  // The position in the list is the account number: account 0 is closed and skipped, so only 1 and
  // 2 appear among the expected mounts.
  run.console.users_open = {false, true, true};
  run.console.mode = "console";
  run.start();
  const std::vector<std::string> expected = {
      "mount_save_data 1", "mount_save_data 2", "set_supported_styles 7", "set_handheld_activation_mode 0",
      "apply_controller_applet_defaults", "set_controller_applet_single_player true"};
  // Only the first six calls are compared, in order, because the start-up load may add calls after
  // the set-up.
  EXPECT_EQ(std::vector<std::string>(run.console.calls.begin(), run.console.calls.begin() + 6), expected);
  EXPECT_EQ(run.game.global.switch_operating_mode, "console");
  EXPECT_EQ(run.game.global.current_controller_id, 0);
}

TEST(ConsoleSupport, XboxKeepsTheLastSignedInUserUnlessOneIsAlreadyTaken) {
  struct Case {
    std::vector<std::string> signed_in;
    std::optional<std::string> before;
    std::optional<std::string> after;
  } cases[] = {
      {{"ann", "bo"}, std::nullopt, "bo"},
      {{}, std::nullopt, std::nullopt},
      {{"ann"}, "cy", "cy"},
  };
  for (const Case& c : cases) {
    ConsoleRun run(Os::xbox_one);
    run.console.signed_in = c.signed_in;
    // Set before start(), because the sign-in loop runs during start-up: "cy" must survive
    // although "ann" is signed in, while with no earlier user the later "bo" replaces "ann".
    run.game.global.xboxone_user_id = c.before;
    run.start();
    EXPECT_EQ(run.game.global.xboxone_user_id, c.after);
  }
}

TEST(ConsoleSupport, PlayStationHandsTheOptionsToTheNetworkAndNeverLogsTheSecret) {
  // Distinctive values, so that finding either one in a log line or a stored file can only mean it
  // was copied there from the options.
  const std::string secret = "dummy-title-secret-7f3a";
  const std::string phrase = "dummy-pass-phrase-91c2";
  ConsoleRun run(Os::ps4);
  run.dir.write("options.ini", "[PS4]\nnptitleid = DUMMY00000_00\nnptitlesecret = " + secret +
                                   "\nnptitlepassphrase = " + phrase + "\n");
  run.start();
  // Lets the start-up load finish first, so the save below is sent at once and its log lines and
  // stored bytes are part of what gets searched.
  run.step(3);
  save_game(run.game);
  run.step(3);
  EXPECT_TRUE(run.console.network_ready);
  EXPECT_EQ(run.console.network_title_id, "DUMMY00000_00");
  const std::vector<std::string> expected = {"load_network_modules", "init_network false false false",
                                             "init_trophies 0"};
  EXPECT_EQ(std::vector<std::string>(run.console.calls.begin(), run.console.calls.begin() + 3), expected);
  for (const rt::Log::Line& line : run.game.log.lines()) {
    EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(phrase), std::string::npos) << line.text;
  }
  for (const auto& [file, bytes] : run.console.stored) EXPECT_EQ(bytes.find(secret), std::string::npos) << file;
}

TEST(ConsoleSupport, PlayStationWithoutOptionsFileSaysSoAndGoesOn) {
  ConsoleRun run(Os::ps5);
  run.start();
  run.step(2);
  EXPECT_TRUE(run.logged_exactly("Unable to find system ini file, bailing!"));
  EXPECT_FALSE(run.console.network_ready);
  EXPECT_EQ(run.count_calls("load_async"), 1);  // the start-up load still runs
  save_game(run.game);
  EXPECT_EQ(run.count_calls("save_async"), 1);
}

TEST(ConsoleSupport, AnUnservedConsoleReportsEachStepAndSavesNothing) {
  ConsoleRun run(Os::other_console);
  run.start();
  run.step(2);
  save_game(run.game);
  EXPECT_TRUE(run.logged_exactly("unsupported console for system init!"));
  EXPECT_TRUE(run.logged_exactly("unsupported loading saves system for new platform!"));
  EXPECT_TRUE(run.logged_exactly("unsupported saving system for new platform!"));
  // Not one request may reach the console, and neither flag below may stay set, since no answer
  // would ever come to clear it.
  EXPECT_TRUE(run.console.calls.empty());
  EXPECT_FALSE(run.support().is_saving);
  EXPECT_FALSE(run.support().is_loading);
}

TEST(ConsoleSupport, OptionGroupsCarryTheSlotSettingsOnPlayStationAndXboxOnly) {
  struct Case {
    Os os;
    bool grouped;
  } cases[] = {{Os::switch_console, false}, {Os::ps4, true}, {Os::xbox_series, true}};
  for (const Case& c : cases) {
    ConsoleRun run(c.os);
    run.start();
    run.step(3);
    // Changed only after the load has gone out, so the load's group still shows pad 0 and the
    // save's group shows pad 2. This proves that the index is read when the request is made.
    run.game.global.current_controller_id = 2;
    save_game(run.game);
    SCOPED_TRACE(static_cast<int>(c.os));
    // An assertion rather than an expectation, because groups 0 (the load) and 1 (the save) are
    // indexed below. Switch makes no groups and leaves the loop early.
    ASSERT_EQ(run.console.groups.size(), c.grouped ? 2u : 0u);
    EXPECT_EQ(run.count_calls("save_async " + main_file), 1);
    if (!c.grouped) continue;
    const rt::SaveSlotOptions& load = run.console.groups[0];
    const rt::SaveSlotOptions& save = run.console.groups[1];
    EXPECT_EQ(load.group_name, "MURVELLINE");
    EXPECT_EQ(save.group_name, "MURVELLINE");
    using Entries = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(rt::option_group_entries(load, false), (Entries{{"savepadindex", "0"}, {"showdialog", "0"}, {"slottitle", "save"}}));
    // The second argument picks the save form, which adds the slot size and the subtitle to the
    // three entries a load carries.
    EXPECT_EQ(rt::option_group_entries(save, true), (Entries{{"savepadindex", "2"},
                                                             {"showdialog", "0"},
                                                             {"saveslotsize", "2097152"},
                                                             {"slottitle", "save"},
                                                             {"subtitle", "MURVELLINE game save"}}));
  }
}

TEST(ConsoleSupport, OnlyTheMainMapIsSavedAndTheBufferIsFreedOnCompletion) {
  ConsoleRun run(Os::switch_console);
  run.start();
  run.step(3);
  run.main_map() = progress(15);
  // Gives the achievement map content of its own, so that a save which included it would show up
  // as a second stored file or an extra key.
  game_manager(run.game).achievement_map().set("rm_innito_achievement_manager640trophy", true);
  save_game(run.game);
  // Checked before the next step, while the save is still in flight: the buffer has to stay alive
  // until the console answers, and only then may it be released.
  EXPECT_TRUE(run.support().is_saving);
  EXPECT_TRUE(run.game.global.savebuff.has_value());
  run.step();
  EXPECT_TRUE(run.logged_exactly("save complete."));
  EXPECT_FALSE(run.support().is_saving);
  EXPECT_EQ(run.support().c_save_id, -1);
  EXPECT_FALSE(run.game.global.savebuff.has_value());
  EXPECT_EQ(run.console.stored.size(), 1u);
  EXPECT_EQ(run.stored(main_file), progress(15));
}

TEST(ConsoleSupport, StartUpLoadRestartsTheRoomOnceOnlyForANonEmptyMap) {
  struct Case {
    const char* what;
    std::optional<rt::ValueMap> stored;
    bool restarted;
    // Separates a missing file from a stored but empty map. Both leave the room alone, but only
    // the missing file logs that it was not created yet.
    bool not_created;
  } cases[] = {
      {"no save yet", std::nullopt, false, true},
      {"an empty map", rt::ValueMap{}, false, false},
      {"progress", progress(40), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConsoleRun run(Os::ps4);
    if (c.stored) run.console.stored[main_file] = rt::encode_save(*c.stored);
    rt::ValueMap trophies;
    trophies.set("rm_innito_achievement_manager640trophy", true);
    run.start();
    // Filled after start() but before the load is answered, so a load that also replaced the
    // achievements would be caught at the end.
    game_manager(run.game).achievement_map() = trophies;
    // The marker's id changes when the room restarts and its instances are made anew, so comparing
    // ids detects a restart.
    const rt::InstanceId before = run.marker();
    run.step();  // the load is asked
    EXPECT_TRUE(run.support().is_loading);
    EXPECT_EQ(run.marker(), before);  // nothing restarts until the answer
    run.step();  // the answer
    const rt::InstanceId after = run.marker();
    // Extra frames in which a second restart would change the id again, for instance if the
    // restarted room asked for the load once more.
    run.step(5);
    EXPECT_EQ(after != before, c.restarted);
    EXPECT_EQ(run.marker(), after);  // once
    EXPECT_TRUE(run.logged_exactly("game save load complete."));
    EXPECT_EQ(run.logged_exactly("save file not created yet."), c.not_created);
    EXPECT_EQ(run.main_map(), c.restarted ? *c.stored : rt::ValueMap{});
    EXPECT_EQ(game_manager(run.game).achievement_map(), trophies);  // a console load leaves it alone
    EXPECT_FALSE(run.support().is_loading);
    EXPECT_EQ(run.support().c_load_id, -1);
    EXPECT_FALSE(run.game.global.loadbuff.has_value());
  }
}

TEST(ConsoleSupport, ADamagedConsoleSaveIsNamedAndTheGameRunsOnDefaults) {
  ConsoleRun run(Os::switch_console);
  // Raw text that has not gone through encode_save, so decoding must fail; the game then keeps its
  // empty map and does not restart the room.
  run.console.stored[main_file] = "not a save at all";
  run.start();
  const rt::InstanceId before = run.marker();
  run.step(3);
  EXPECT_EQ(run.marker(), before);
  EXPECT_TRUE(run.main_map().empty());
  EXPECT_TRUE(run.game.log.contains(main_file + ": the console's save cannot be read"));
  EXPECT_FALSE(run.support().is_loading);
}

TEST(ConsoleSupport, ASaveAskedDuringTheStartUpLoadRunsOnceTheLoadEnds) {
  ConsoleRun run(Os::switch_console);
  // Requests are answered three frames after they are sent. The load goes out in frame 1 and is
  // answered in frame 4, where the kept save starts; that save is answered in frame 7.
  run.console.answer_delay = 3;
  run.start();
  run.step();  // the load is in flight
  run.main_map() = progress(5);
  save_game(run.game);
  EXPECT_EQ(run.count_calls("save_async"), 0);
  run.step(2);
  EXPECT_EQ(run.count_calls("save_async"), 0);
  run.step();  // "save file not created yet.": the kept save starts
  EXPECT_TRUE(run.logged_exactly("save file not created yet."));
  EXPECT_EQ(run.count_calls("save_async"), 1);
  run.step(3);
  EXPECT_TRUE(run.logged_exactly("save complete."));
  EXPECT_EQ(run.stored(main_file), progress(5));
}

TEST(ConsoleSupport, ASaveAskedBeforeThePlayersSaveArrivedDoesNotWriteOverIt) {
  ConsoleRun run(Os::switch_console);
  run.console.stored[main_file] = rt::encode_save(progress(90));
  run.start();
  run.step();
  save_game(run.game);  // the defaults, asked while the player's save is on its way
  run.step(4);
  EXPECT_EQ(run.main_map(), progress(90));
  EXPECT_EQ(run.stored(main_file), progress(90));
  save_game(run.game);  // later saves go through as usual
  // One call in total: the save asked during the load was dropped once the player's progress
  // arrived. Had it been sent as well, the count would be 2.
  EXPECT_EQ(run.count_calls("save_async"), 1);
}

TEST(ConsoleSupport, OnlyTheNewestOfTheSavesAskedMeanwhileRuns) {
  ConsoleRun run(Os::xbox_one);
  run.start();
  run.step(3);
  // All three saves are asked within one frame. The first goes out with 1 coin, the second is
  // kept, and the third replaces it, so the console sees two calls and ends up with 3 coins.
  for (double coins : {1.0, 2.0, 3.0}) {
    run.main_map() = progress(coins);
    save_game(run.game);
  }
  EXPECT_EQ(run.count_calls("save_async"), 1);
  run.step();
  EXPECT_EQ(run.count_calls("save_async"), 2);
  run.step(3);
  EXPECT_EQ(run.count_calls("save_async"), 2);
  EXPECT_EQ(run.stored(main_file), progress(3));
}

TEST(ConsoleSupport, AFailureWritesTheLineForItsCodeAndFreesEverything) {
  struct Case {
    int error;
    // Null for a code without a line of its own: 1004 must log none of the three texts, yet still
    // free the buffers and ids.
    const char* line;
  } cases[] = {
      {1001, "user cancelled operation"},
      {1002, "slot contained corrupt data"},
      {1003, "out of space on device"},
      {1004, nullptr},
  };
  const char* lines[] = {"user cancelled operation", "slot contained corrupt data", "out of space on device"};
  for (bool failing_save : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << (failing_save ? "save " : "load ") << c.error);
      ConsoleRun run(Os::ps4);
      // The failure must be in place before the operation it should hit. The load is asked in the
      // first step, so its error is set before start(); for a failing save, it is set only after
      // the load has succeeded.
      if (!failing_save) {
        run.console.next_status = -1;
        run.console.next_error = c.error;
      }
      run.start();
      run.step();  // the load is asked
      if (failing_save) {
        run.step(2);
        run.console.next_status = -1;
        run.console.next_error = c.error;
      }
      run.main_map() = progress(7);
      save_game(run.game);  // a failing save, or one kept while the failing load runs
      run.step();
      for (const char* line : lines) EXPECT_EQ(run.logged_exactly(line), c.line && std::string(c.line) == line);
      EXPECT_FALSE(run.logged_exactly("save complete."));
      // True only in the save runs, where the start-up load succeeded earlier; a failed load must
      // not report completion.
      EXPECT_EQ(run.logged_exactly("game save load complete."), failing_save);
      EXPECT_FALSE(run.game.global.loadbuff.has_value());
      EXPECT_EQ(run.support().c_load_id, -1);
      EXPECT_FALSE(run.support().is_loading);
      if (failing_save) {
        EXPECT_FALSE(run.support().is_saving);
        EXPECT_EQ(run.support().c_save_id, -1);
        EXPECT_FALSE(run.game.global.savebuff.has_value());
      } else {
        EXPECT_TRUE(run.support().is_saving);  // the kept save went out after the failure
      }
      // Ends the simulated failures. The two frames let the save kept during a failed load finish
      // before another one is asked.
      run.console.next_status = 0;
      run.step(2);
      save_game(run.game);
      run.step(2);
      EXPECT_EQ(run.stored(main_file), progress(7));  // the next save is not dropped
    }
  }
}

TEST(ConsoleSupport, AnAnswerForAnotherOperationChangesNothing) {
  ConsoleRun run(Os::switch_console);
  run.start();
  run.step(3);
  save_game(run.game);
  const int id = run.support().c_save_id;
  rt::AsyncEvent stray;
  stray.kind = rt::AsyncEvent::Kind::console_save_load;
  // Carries a foreign id with a failing status and code 1001. If the handler ignored the id, it
  // would log the cancel line and end the save that is still in flight.
  stray.console = rt::ConsoleAnswer{id + 100, -1, 1001, ""};
  run.support().on_async(stray);
  EXPECT_TRUE(run.support().is_saving);
  EXPECT_EQ(run.support().c_save_id, id);
  EXPECT_FALSE(run.logged_exactly("user cancelled operation"));
}

}  // namespace
