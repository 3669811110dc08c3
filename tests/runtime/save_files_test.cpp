/*
 * Checks how maps of keys and values are encoded, saved and recovered inside one folder. A write
 * goes to a temporary name first and then replaces the save, keeping the old file as a .bak. A
 * read that finds the save damaged sets it aside under a .damaged name and turns to the backup.
 * The recovery tests share a fixture of temporary directory, log and save folder, and judge the
 * outcome by the files left and the lines logged.
 */
#include "runtime/save_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// Mixes numbers, booleans and strings with text that a careless encoder would spoil: a line break,
// quotes, a backslash, separators, an empty key and non-ASCII letters.
rt::ValueMap sample_map() {
  rt::ValueMap m;
  m.set("rm_innito_player_stats0coins", 1234.0);
  m.set("fraction", -0.1 + 0.2);  // not exactly 0.1: must survive bit for bit
  // The smallest positive double, which fixed-point text would turn into 0.
  m.set("tiny", 5e-324);
  m.set("ability used", true);
  m.set("damage", false);
  m.set("name", "line one\nline \"two\" \\ ,]");
  m.set("", "empty key");
  m.set("utf8 ключ", "日本語");
  return m;
}

rt::Log quiet_log() {
  rt::Log log;
  log.set_echo(false);
  return log;
}

// Members are built in this order and destroyed in reverse. saves needs the path of dir and writes
// its messages to log, so both must come before it.
struct Folder {
  test::TempDir dir;
  rt::Log log = quiet_log();
  rt::SaveFolder saves{dir.path(), log};
};

// A boolean asked for as a number is converted, but text asked for as a number, or a number asked
// for as text, gives the caller's default.
TEST(ValueMap, AbsentOrOtherKindReadsAsTheDefault) {
  rt::ValueMap m;
  m.set("n", 2.5);
  m.set("b", true);
  m.set("s", "text");
  EXPECT_EQ(m.get_number("n", 0), 2.5);
  EXPECT_EQ(m.get_number("b", 0), 1.0);  // true reads as 1
  EXPECT_EQ(m.get_number("s", 7), 7.0);
  EXPECT_EQ(m.get_number("missing", -4), -4.0);
  EXPECT_TRUE(m.get_bool("b", false));
  EXPECT_FALSE(m.get_bool("missing", false));
  EXPECT_EQ(m.get_string("n", "dflt"), "dflt");
  EXPECT_EQ(m.get_string("s", ""), "text");
}

// Ties round away from zero, so 0.125 gives 0.13 and -0.125 gives -0.13. A value that rounds to
// zero loses its sign, as -0.001 does, and 1e15 is written without an exponent.
TEST(NumberText, WholeNumbersPlainOthersWithTwoDecimals) {
  const std::map<double, std::string> cases = {
      {192, "192"},    {-256, "-256"},   {0, "0"},         {-0.0, "0"},       {12.5, "12.50"},
      {-0.125, "-0.13"}, {0.125, "0.13"}, {2.999, "3.00"}, {-0.001, "0.00"}, {1e15, "1000000000000000"},
      {64.3, "64.30"},  {1.0 / 3, "0.33"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(rt::number_text(value), text) << value;
  EXPECT_EQ("rm_lvl1_0o_coin_sm" + rt::number_text(192) + rt::number_text(-256), "rm_lvl1_0o_coin_sm192-256");
}

TEST(SaveFiles, EveryValueKindSurvivesTheRoundTrip) {
  Folder f;
  rt::ValueMap m = sample_map();
  ASSERT_TRUE(f.saves.write_save("Save_data1.sav", m));
  auto back = f.saves.read_save("Save_data1.sav");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, m);
  EXPECT_TRUE(rt::is_bool(*back->find("damage")));  // a boolean stays a boolean, not 0
  // A first write has nothing to back up, and no temporary file stays behind.
  EXPECT_EQ(f.dir.names(), std::vector<std::string>{"Save_data1.sav"});
}

// An infinity does not spoil the save: its key is absent after decoding, so readers get their own
// default, while the other value survives.
TEST(SaveFiles, NonFiniteNumbersAreSavedWithoutAValue) {
  rt::ValueMap m;
  m.set("inf", std::numeric_limits<double>::infinity());
  m.set("ok", 1.0);
  auto decoded = rt::decode_save(rt::encode_save(m));
  ASSERT_TRUE(decoded.map);
  EXPECT_FALSE(decoded.map->has("inf"));
  EXPECT_EQ(decoded.map->get_number("inf", 9), 9.0);
  EXPECT_EQ(decoded.map->get_number("ok", 0), 1.0);
}

TEST(SaveFiles, TheReplacedFileBecomesTheBackup) {
  Folder f;
  rt::ValueMap first, second;
  first.set("coins", 10.0);
  second.set("coins", 20.0);
  ASSERT_TRUE(f.saves.write_save("Save_data1.sav", first));
  ASSERT_TRUE(f.saves.write_save("Save_data1.sav", second));
  EXPECT_EQ(f.dir.names(), (std::vector<std::string>{"Save_data1.sav", "Save_data1.sav.bak"}));
  EXPECT_EQ(rt::decode_save(f.dir.read("Save_data1.sav.bak")).map, first);
  EXPECT_EQ(f.saves.read_save("Save_data1.sav"), second);
}

TEST(SaveFiles, DamagedFilesAreSetAsideAndTheBackupIsRead) {
  const std::string good = rt::encode_save(sample_map());
  std::string flipped = good;
  // Changes one bit in the middle and keeps the length, so counting bytes would not reveal the
  // damage.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x20);
  std::string other_version = good;
  other_version.replace(0, std::string("MURVELLINE-SAVE 1").size(), "MURVELLINE-SAVE 2");
  struct Case {
    const char* what;
    std::string bytes;  // empty with `directory`: a directory stands in the file's place
    bool directory = false;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"cut after 5 bytes", good.substr(0, 5)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"cut before the last line break", good.substr(0, good.size() - 1)},
      {"cut inside the checksum", good.substr(0, good.size() - 6)},
      {"one flipped byte", flipped},
      {"wrong tag", "SOMETHING-ELSE 1" + good.substr(good.find('\n'))},
      {"unknown version", other_version},
      {"trailing garbage", good + "x"},
      {"a directory in its place", "", true},
  };
  rt::ValueMap backup;
  backup.set("coins", 55.0);
  // Runs the ten cases without and with a backup, each time in a new folder, so the file set aside
  // gets the suffix 1.
  for (const Case& c : cases) {
    for (bool with_backup : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (with_backup ? ", with a backup" : ", no backup"));
      Folder f;
      if (c.directory) {
        fs::create_directory(f.dir / "Save_data1.sav");
      } else {
        f.dir.write("Save_data1.sav", c.bytes);
      }
      if (with_backup) f.dir.write("Save_data1.sav.bak", rt::encode_save(backup));
      // Existence says nothing about content: a damaged file, or even a directory of that name,
      // counts until a read sets it aside.
      EXPECT_TRUE(f.saves.save_exists("Save_data1.sav"));

      auto read = f.saves.read_save("Save_data1.sav");
      EXPECT_EQ(read, with_backup ? std::optional<rt::ValueMap>(backup) : std::nullopt);
      // The damaged file is kept aside, untouched, and one log line names it.
      EXPECT_FALSE(fs::exists(f.dir / "Save_data1.sav"));
      ASSERT_TRUE(fs::exists(f.dir / "Save_data1.sav.damaged-1"));
      if (!c.directory) {
        EXPECT_EQ(f.dir.read("Save_data1.sav.damaged-1"), c.bytes);
      }
      int naming = 0;
      for (const auto& line : f.log.lines()) {
        if (line.text.find("Save_data1.sav.damaged-1") != std::string::npos) ++naming;
      }
      EXPECT_EQ(naming, 1);
      // The next save writes a fresh file and keeps the set-aside one.
      ASSERT_TRUE(f.saves.write_save("Save_data1.sav", sample_map()));
      EXPECT_EQ(f.saves.read_save("Save_data1.sav"), sample_map());
      EXPECT_TRUE(fs::exists(f.dir / "Save_data1.sav.damaged-1"));
    }
  }
}

// With both copies bad, reading gives nothing, but neither is deleted; each is kept under its own
// .damaged name.
TEST(SaveFiles, ADamagedBackupIsSetAsideToo) {
  Folder f;
  f.dir.write("Save_data1.sav", "garbage");
  f.dir.write("Save_data1.sav.bak", "more garbage");
  EXPECT_EQ(f.saves.read_save("Save_data1.sav"), std::nullopt);
  EXPECT_EQ(f.dir.names(), (std::vector<std::string>{"Save_data1.sav.bak.damaged-1", "Save_data1.sav.damaged-1"}));
}

TEST(SaveFiles, AMissingFileFallsBackToItsBackup) {
  // A crash between the two renames of a write leaves only the backup.
  Folder f;
  rt::ValueMap m;
  m.set("coins", 3.0);
  f.dir.write("Save_data1.sav.bak", rt::encode_save(m));
  EXPECT_EQ(f.saves.read_save("Save_data1.sav"), m);
  EXPECT_TRUE(f.log.contains("missing"));
}

// New content goes to the temporary name first. With that name blocked, the write fails before the
// old file is moved, so no .bak appears either.
TEST(SaveFiles, AFailedWriteLeavesTheOldFileIntact) {
  Folder f;
  rt::ValueMap old_map;
  old_map.set("coins", 10.0);
  ASSERT_TRUE(f.saves.write_save("Save_data1.sav", old_map));
  const std::string before = f.dir.read("Save_data1.sav");
  fs::create_directory(f.dir / "Save_data1.sav.tmp");  // the temporary file cannot be made
  rt::ValueMap new_map;
  new_map.set("coins", 99.0);
  EXPECT_FALSE(f.saves.write_save("Save_data1.sav", new_map));
  EXPECT_EQ(f.dir.read("Save_data1.sav"), before);
  EXPECT_FALSE(fs::exists(f.dir / "Save_data1.sav.bak"));
  EXPECT_TRUE(f.log.contains("cannot write"));
  EXPECT_EQ(f.saves.read_save("Save_data1.sav"), old_map);
}

// A write normally turns the current file into the backup. Here that file is torn, so it is set
// aside instead and the good backup stays.
TEST(SaveFiles, ABadFileNeverReplacesTheBackup) {
  Folder f;
  rt::ValueMap good;
  good.set("coins", 1.0);
  f.dir.write("Save_data1.sav.bak", rt::encode_save(good));
  f.dir.write("Save_data1.sav", "torn");
  ASSERT_TRUE(f.saves.write_save("Save_data1.sav", sample_map()));
  EXPECT_EQ(rt::decode_save(f.dir.read("Save_data1.sav.bak")).map, good);
  EXPECT_EQ(f.dir.read("Save_data1.sav.damaged-1"), "torn");
}

TEST(SaveFiles, DeletingASaveRemovesItsBackupSoNothingComesBack) {
  Folder f;
  ASSERT_TRUE(f.saves.write_save("Save_data1.sav", sample_map()));
  // The second write creates the .bak. If the delete left it behind, a read would fall back to it
  // as it does for a missing file.
  ASSERT_TRUE(f.saves.write_save("Save_data1.sav", sample_map()));
  EXPECT_TRUE(f.saves.delete_save("Save_data1.sav"));
  EXPECT_FALSE(f.saves.save_exists("Save_data1.sav"));
  EXPECT_EQ(f.saves.read_save("Save_data1.sav"), std::nullopt);
  EXPECT_TRUE(f.dir.names().empty());
}

TEST(SaveFolder, NamesThatWouldLeaveTheFolderAreRefused) {
  Folder f;
  test::TempDir outside;
  outside.write("victim", "keep me");
  // Joining an absolute path to a directory with std::filesystem replaces the directory
  // altogether, so such a name would point outside.
  const std::string escape = (outside.path() / "victim").string();
  for (const std::string& name : {escape, std::string("../victim"), std::string(".."), std::string("."),
                                  std::string("a/b"), std::string("a\\b"), std::string()}) {
    SCOPED_TRACE(name);
    // Cleared for each name, or a refusal logged for an earlier one would satisfy the check below.
    f.log.clear();
    EXPECT_FALSE(f.saves.path_of(name));
    EXPECT_FALSE(f.saves.file_exists(name));
    EXPECT_FALSE(f.saves.delete_file(name));
    EXPECT_FALSE(f.saves.delete_save(name));
    EXPECT_FALSE(f.saves.write_save(name, sample_map()));
    EXPECT_TRUE(f.log.contains("refused file name"));
  }
  EXPECT_EQ(outside.read("victim"), "keep me");
}

TEST(SaveFolder, PlainFilesExistAndAreDeletedInsideTheFolder) {
  Folder f;
  EXPECT_FALSE(f.saves.file_exists("notes.txt"));
  ASSERT_TRUE(f.saves.write_text("notes.txt", "hello"));
  EXPECT_TRUE(f.saves.file_exists("notes.txt"));
  EXPECT_EQ(f.dir.read("notes.txt"), "hello");
  EXPECT_TRUE(f.saves.delete_file("notes.txt"));
  EXPECT_FALSE(f.saves.file_exists("notes.txt"));
}

TEST(SaveFolder, TheFolderIsMadeAndLogged) {
  test::TempDir dir;
  rt::Log log;
  log.set_echo(false);
  rt::SaveFolder saves(dir / "deep" / "er", log);
  EXPECT_TRUE(saves.usable());
  EXPECT_TRUE(fs::is_directory(dir / "deep" / "er"));
  EXPECT_TRUE(log.contains("save folder: " + (dir / "deep" / "er").string()));
}

TEST(SaveFolder, AnUnusableFolderSavesNothingAndSaysSo) {
  test::TempDir dir;
  dir.write("a_file", "x");
  rt::Log log;
  log.set_echo(false);
  // The parent is a regular file, so no directory can be made below it. The object is still
  // constructed, and its calls report failure through false or nullopt.
  rt::SaveFolder saves(dir / "a_file" / "sub", log);
  EXPECT_FALSE(saves.usable());
  EXPECT_FALSE(saves.write_save("Save_data1.sav", sample_map()));
  EXPECT_EQ(saves.read_save("Save_data1.sav"), std::nullopt);
  EXPECT_TRUE(log.contains("cannot use save folder"));
}

TEST(SaveFolder, TheFolderComesFromTheFlagTheEnvironmentOrXdg) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    std::string flag;
    Env env;
    std::string expected;
  };
  // The flag comes first, then the game's own variable, XDG_DATA_HOME, HOME, and last a name
  // relative to the working directory. An XDG value that is empty or not absolute is passed over
  // for HOME. The flag and the game's variable are used as given, with no subfolder appended.
  const std::vector<Case> cases = {
      {"/flag/dir", {{"MURVELLINE_SAVE_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}}, "/flag/dir"},
      {"", {{"MURVELLINE_SAVE_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}}, "/env/dir"},
      {"", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/murvelline"},
      {"", {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/share/murvelline"},
      {"", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/murvelline"},
      {"", {}, "murvelline-data"},
  };
  for (const Case& c : cases) {
    // Returns null for an unset variable, as getenv does, which keeps unset apart from empty.
    rt::EnvReader env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(rt::choose_save_dir(c.flag, env), fs::path(c.expected));
  }
}

}  // namespace
