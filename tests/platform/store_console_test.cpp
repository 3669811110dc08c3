/*
 * Checks the locally kept achievements and the fake console. LocalAchievements keeps its unlocks
 * through a SaveFolder, so a second store on the same folder sees them. FakeConsole hands out a
 * request id for each save or load and answers it from poll(), on the poll that answer_delay
 * counts to and with the status the test picked; it also records calls as text for the tests to
 * read.
 */
#include <gtest/gtest.h>

#include "platform/console/fake_console.hpp"
#include "platform/store/local_achievements.hpp"
#include "runtime/save_files.hpp"
#include "support/temp_dir.hpp"

namespace {

rt::Log quiet_log() {
  rt::Log log;
  log.set_echo(false);
  return log;
}

TEST(LocalAchievements, UnlocksAreKeptInTheirOwnFileAndLogged) {
  test::TempDir dir;
  rt::Log log = quiet_log();
  rt::SaveFolder folder(dir.path(), log);
  {
    platform::LocalAchievements store(folder);
    EXPECT_FALSE(store.is_unlocked("GET_FIRST_BADGE"));
    store.unlock("GET_FIRST_BADGE");
    EXPECT_TRUE(store.is_unlocked("GET_FIRST_BADGE"));
    EXPECT_TRUE(log.contains("achievement unlocked: GET_FIRST_BADGE"));
    // Emptied so that any line found below can only come from the second unlock.
    log.clear();
    store.unlock("GET_FIRST_BADGE");  // once only: no second line, no second write
    EXPECT_TRUE(log.lines().empty());
    store.run_frame();
    store.run_frame();
    EXPECT_EQ(store.frames_run(), 2);
  }
  EXPECT_EQ(dir.names(), std::vector<std::string>{"store_achievements.sav"});
  // Deleting the game's saves leaves the unlocks alone.
  folder.delete_save("Save_data1.sav");
  // The first store is gone by now, so what this one knows must come from the file.
  platform::LocalAchievements again(folder);
  EXPECT_TRUE(again.is_unlocked("GET_FIRST_BADGE"));
  EXPECT_FALSE(again.is_unlocked("NO_HIT"));
}

TEST(FakeConsole, SavesAndLoadsAnswerInALaterFrameWithTheChosenStatus) {
  platform::FakeConsole console(rt::ConsoleFamily::nintendo_switch);
  rt::ValueMap map;
  map.set("coins", 40.0);
  int save = console.save_async("Save_data1.sav", rt::encode_save(map), nullptr);
  EXPECT_EQ(console.poll().size(), 1u);  // delay 1: the next frame's poll answers
  console.answer_delay = 3;
  int load = console.load_async("Save_data1.sav", nullptr);
  EXPECT_NE(load, save);
  // With a delay of 3 the first two polls are empty and the third answers.
  EXPECT_TRUE(console.poll().empty());
  EXPECT_TRUE(console.poll().empty());
  auto answers = console.poll();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].id, load);
  EXPECT_EQ(answers[0].status, 0);
  EXPECT_EQ(rt::decode_save(answers[0].data).map, map);

  console.answer_delay = 1;
  console.next_status = -1;
  console.next_error = 1003;
  rt::SaveSlotOptions slot{"MURVELLINE", 0, false, 2097152, "save", "MURVELLINE game save"};
  int failed = console.save_async("Save_data1.sav", "new bytes", &slot);
  answers = console.poll();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].id, failed);
  EXPECT_EQ(answers[0].status, -1);
  EXPECT_EQ(answers[0].error, 1003);
  EXPECT_EQ(rt::decode_save(console.stored["Save_data1.sav"]).map, map);  // a failed save stores nothing
  // The group name comes from the slot options, which the first save left out with nullptr.
  EXPECT_EQ(console.calls.back(), "save_async Save_data1.sav in group MURVELLINE");

  console.next_status = 0;
  console.load_async("Nothing_here.sav", nullptr);
  answers = console.poll();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].data.empty());  // "save file not created yet."
}

TEST(FakeConsole, OptionsIniIsReadAndSecretsAreNeverRecorded) {
  test::TempDir dir;
  dir.write("options.ini", "[PS4]\nnptitleid=DUMMY_ID\nnptitlesecret=dummy-secret-123\nnptitlepassphrase=dummy-pass\n");
  platform::FakeConsole console(rt::ConsoleFamily::playstation, dir.path());
  auto ini = console.read_ini("options.ini");
  ASSERT_TRUE(ini);
  // The secrets do go in as arguments here, so the search below would find them if the call were
  // recorded whole.
  console.init_network(ini->get("PS4", "nptitleid"), ini->get("PS4", "nptitlesecret"),
                       ini->get("PS4", "nptitlepassphrase"), false, false, false);
  EXPECT_TRUE(console.network_ready);
  EXPECT_EQ(console.network_title_id, "DUMMY_ID");
  for (const std::string& call : console.calls) {
    EXPECT_EQ(call.find("dummy-secret"), std::string::npos);
    EXPECT_EQ(call.find("dummy-pass"), std::string::npos);
  }
  // Each of these gives no ini: a name that is not in the folder, a path that climbs out of it,
  // and a console made without a folder.
  EXPECT_FALSE(console.read_ini("missing.ini"));
  EXPECT_FALSE(console.read_ini("../options.ini"));
  EXPECT_FALSE(platform::FakeConsole(rt::ConsoleFamily::playstation).read_ini("options.ini"));
}

}  // namespace
