#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/achievements.hpp"
#include "core/game.hpp"

namespace test {

// Save files kept in memory, counting writes, so a test can start a game on any files.
class MemorySaves : public SaveStorage {
 public:
  std::map<std::string, rt::ValueMap> files;
  std::set<std::string> unreadable;  // exist but cannot be read
  std::vector<std::string> writes;

  bool exists(const std::string& name) const override { return files.count(name) || unreadable.count(name); }
  std::optional<rt::ValueMap> read(const std::string& name) override {
    auto it = files.find(name);
    if (unreadable.count(name) || it == files.end()) return std::nullopt;
    return it->second;
  }
  bool write(const std::string& name, const rt::ValueMap& map) override {
    files[name] = map;
    unreadable.erase(name);
    writes.push_back(name);
    return true;
  }
  bool remove(const std::string& name) override { return files.erase(name) > 0; }
};

// The store's achievement service as a record of unlocks.
class FakeStore : public AchievementService {
 public:
  std::set<std::string> unlocked;
  std::vector<std::string> unlock_calls;
  int updates = 0;
  bool is_unlocked(const std::string& id) const override { return unlocked.count(id) > 0; }
  void unlock(const std::string& id) override {
    unlock_calls.push_back(id);
    unlocked.insert(id);
  }
  void update() override { ++updates; }
};

// A headless game on in-memory saves and a fake store.
struct GameHarness {
  MemorySaves saves;
  FakeStore store;
  Game game{Platform{Os::desktop, &saves, &store}};

  GameHarness() { game.log.set_echo(false); }
  void start() { game.start(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game.step();
  }
};

}  // namespace test
