/*
 * Runs the built game as a separate process for each replay script and reads the state it dumps at
 * the end. The scripts' comment headers supply the room, the length and the expected final room. A
 * second test reads the doors out of the room maps and compares them with the same headers, so a
 * door without a replay is found without running the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

// A replay: an input script whose comment header says where it starts, how long it runs and in
// which room the player must be at the end.
struct Replay {
  std::string file;
  std::string room;
  std::string ends_in;
  long frames = 0;
};

// Found by GoogleTest through its name and signature; it makes a failing parameter print as its
// file name.
void PrintTo(const Replay& r, std::ostream* os) { *os << r.file; }

Replay read_replay(const fs::path& path) {
  Replay r;
  r.file = path.filename().string();
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto header = [&](const std::string& key, std::string& out) {
      const std::string prefix = "# " + key + ": ";
      // Only a line that begins with the exact prefix counts: "# room: rm_a" gives "rm_a". Other
      // lines leave the field alone, and a repeated header overwrites the earlier one.
      if (line.rfind(prefix, 0) == 0) out = line.substr(prefix.size());
    };
    std::string frames;
    header("room", r.room);
    header("ends in", r.ends_in);
    header("frames", frames);
    // Without a frames header the count stays 0, which the replay test rejects before it starts
    // the game.
    if (!frames.empty()) r.frames = std::stol(frames);
  }
  return r;
}

std::vector<Replay> all_replays() {
  std::vector<Replay> out;
  for (const auto& entry : fs::directory_iterator(MURVELLINE_REPLAYS)) {
    if (entry.path().extension() == ".txt") out.push_back(read_replay(entry.path()));
  }
  // Directory iteration has no set order; sorting by file name keeps the order of the tests the
  // same everywhere.
  std::sort(out.begin(), out.end(), [](const Replay& a, const Replay& b) { return a.file < b.file; });
  return out;
}

std::string run(const std::string& command) {
  // Standard error is merged into the output, so the game's messages can be shown when a run
  // fails.
  std::string output;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return "cannot run " + command;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), static_cast<int>(buf.size()), p)) output += buf.data();
  pclose(p);
  return output;
}

class Replays : public ::testing::TestWithParam<Replay> {};

TEST_P(Replays, ThePlayerCrossesTheRoomToItsExit) {
  const Replay& r = GetParam();
  ASSERT_FALSE(r.room.empty() || r.ends_in.empty() || r.frames <= 0) << r.file << ": needs room, frames and ends in";
  // Saves and the dump go into a temporary directory made for this test, so no replay starts from
  // the progress of another.
  test::TempDir dir;
  const fs::path dump = dir / "state.json";
  // SDL's dummy drivers let the game run without a display or a sound device.
  const std::string output = run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(MURVELLINE_BINARY) +
                                 " --headless --seed 1 --room " + r.room + " --frames " + std::to_string(r.frames) +
                                 " --input " + (fs::path(MURVELLINE_REPLAYS) / r.file).string() +
                                 " --save-dir " + (dir / "saves").string() + " --dump-state " + dump.string());
  std::ifstream in(dump);
  // The exit status is not looked at; a run that wrote no dump is noticed here, and its output is
  // printed.
  ASSERT_TRUE(in) << output;
  const nlohmann::json state = nlohmann::json::parse(in);
  EXPECT_EQ(state["room"], r.ends_in) << r.file;
  // Stays false when the dump holds no active o_player, so a missing player fails just as a dead
  // one does.
  bool alive = false;
  for (const auto& inst : state["instances"]) {
    if (inst["type"] == "o_player" && inst["active"] == true) alive = inst["fields"]["state"] != 5.0;
  }
  EXPECT_TRUE(alive) << r.file << ": the player is missing or dead at the end";
}

INSTANTIATE_TEST_SUITE_P(Rooms, Replays, ::testing::ValuesIn(all_replays()),
                         [](const ::testing::TestParamInfo<Replay>& param) {
                           // Drops the four characters of ".txt". GoogleTest wants test names made
                           // of letters, digits and underscores, so "rm_a.to_b.txt" becomes
                           // "rm_a_to_b". Names must also be unique: two files that differ only in
                           // punctuation would clash.
                           std::string name = param.param.file.substr(0, param.param.file.size() - 4);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Every door of every room map leads somewhere a replay has been: a room nobody can cross fails.
TEST(Replays, EveryDoorOfEveryRoomMapHasAReplayThroughIt) {
  std::set<std::pair<std::string, std::string>> crossed;
  for (const Replay& r : all_replays()) crossed.emplace(r.room, r.ends_in);
  std::vector<std::string> missing;
  for (const auto& entry : fs::directory_iterator(fs::path(MURVELLINE_ASSETS) / "rooms")) {
    if (entry.path().extension() != ".tmj") continue;
    const std::string room = entry.path().stem().string();
    std::ifstream in(entry.path());
    // With exceptions turned off, a malformed map comes back as discarded instead of ending the
    // test.
    const nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
    if (map.is_discarded() || !map.contains("layers")) continue;  // the map checks report it
    for (const auto& layer : map["layers"]) {
      for (const auto& object : layer.value("objects", nlohmann::json::array())) {
        // The object's kind may be stored under either key; "type" is preferred and "class" is the
        // fallback.
        const std::string type = object.value("type", object.value("class", ""));
        if (type != "o_door" && type != "o_menu_door") continue;
        for (const auto& property : object.value("properties", nlohmann::json::array())) {
          if (property.value("name", "") != "settings") continue;
          std::istringstream settings(property.value("value", ""));
          std::string statement;
          // For "target_room = rm_b; target_x = 5", the first piece has target_room left of its
          // equals sign and yields "rm_b" once the spaces are trimmed. The second piece is
          // skipped.
          while (std::getline(settings, statement, ';')) {
            const auto eq = statement.find('=');
            if (eq == std::string::npos || statement.substr(0, eq).find("target_room") == std::string::npos) continue;
            std::string target = statement.substr(eq + 1);
            target.erase(0, target.find_first_not_of(' '));
            target.erase(target.find_last_not_of(' ') + 1);
            // The pair is directed: a replay from one room to another does not cover the door
            // back. Misses are collected, so one failure lists them all.
            if (!crossed.count({room, target})) missing.push_back(room + " -> " + target);
          }
        }
      }
    }
  }
  EXPECT_TRUE(missing.empty()) << "no replay goes through these doors: " << ::testing::PrintToString(missing);
}

}  // namespace
