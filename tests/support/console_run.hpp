/*
 * Boots the game against a fake console and a fake store, steps it frame by frame, and reads
 * results back from the recorded calls, the log and the stored bytes. The constructor plants a
 * marker in the splash room, so it must run before the game starts; a test then compares marker
 * ids across steps.
 */
#pragma once
#include <algorithm>
#include <string>
#include <string_view>

#include "core/console_support.hpp"
#include "core/game_manager.hpp"
#include "core/save_system.hpp"
#include "platform/console/fake_console.hpp"
#include "support/game_harness.hpp"

namespace test {

// Stands in the splash room; a new id means the room was restarted.
class Marker : public rt::Instance {
 public:
  static constexpr std::string_view type_name = "test_marker";
};

// A console build of the game on the fake console, with "options.ini" looked for in `dir`.
struct ConsoleRun {
  // Declaration order matters: the console takes this folder's path and the game takes pointers to
  // the console and store, so the game is built last and destroyed first.
  TempDir dir;
  platform::FakeConsole console;
  FakeStore store;
  MurvellineGame game;

  explicit ConsoleRun(Os os)
      : console(console_family(os), dir.path()), game(Setup{os, nullptr, &store, MURVELLINE_ASSETS, &console}) {
    game.log.set_echo(false);
    game.types.add<Marker, rt::Instance>();
    game.rooms.get(game.rooms.find("rm_splashscreen"))->placed.push_back({"test_marker", 0, 0, "Instances", 1, 1, 0, nullptr});
  }
  void start() { game.start(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game.step();
  }
  o_console_support& support() { return *game.first<o_console_support>(); }
  rt::ValueMap& main_map() { return game_manager(game).main_map(); }
  // Gives noone while no marker exists, as in a room without one.
  rt::InstanceId marker() const { return game.first<Marker>() ? game.first<Marker>()->id() : rt::noone; }
  long count_calls(std::string_view prefix) const {
    // rfind from position 0 matches only at the start: "ab" counts "abc" but not "cab".
    return std::count_if(console.calls.begin(), console.calls.end(),
                         [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  bool logged_exactly(std::string_view text) const {
    for (const rt::Log::Line& line : game.log.lines()) {
      if (line.text == text) return true;
    }
    return false;
  }
  rt::ValueMap stored(const std::string& file) const {
    // A file that is absent and one that fails to decode both come back as an empty map.
    auto it = console.stored.find(file);
    return it == console.stored.end() ? rt::ValueMap{} : rt::decode_save(it->second).map.value_or(rt::ValueMap{});
  }
};

}  // namespace test
