#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/composition.hpp"
#include "player/player.hpp"
#include "runtime/achievements.hpp"
#include "runtime/save_files.hpp"
#include "support/temp_dir.hpp"

namespace test {

// The store's achievement service as a record of unlocks.
class FakeStore : public rt::AchievementService {
 public:
  std::set<std::string, std::less<>> unlocked;
  std::vector<std::string> unlock_calls;
  int frames = 0;
  bool is_unlocked(std::string_view id) const override { return unlocked.count(id) > 0; }
  void unlock(std::string_view id) override {
    unlock_calls.emplace_back(id);
    unlocked.emplace(id);
  }
  void run_frame() override { ++frames; }
};

// A headless game with its save files in a fresh folder and a fake store.
struct GameHarness {
  TempDir dir;
  rt::Log folder_log;
  rt::SaveFolder saves{dir.path(), quiet(folder_log)};
  FakeStore store;
  MurvellineGame game;

  explicit GameHarness(Os os = Os::desktop) : game(Setup{os, &saves, &store}) { game.log.set_echo(false); }
  void start() { game.start(); }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game.step();
  }
  // The splash room holds a player until the intro's end removes it; a test that makes its own
  // player removes that one first.
  void drop_boot_player() {
    if (game.room_name() != "rm_splashscreen") return;
    game.each_of(game.types.id_of<o_player>(), [](rt::Instance& player) { player.destroy(); });
  }
  // Goes to a test's own room, which then holds only the player it places, if any.
  void enter(std::string_view room) {
    drop_boot_player();
    game.goto_room(game.rooms.find(room));
  }
  // Writes a save file as the game would.
  void put_save(std::string_view name, const rt::ValueMap& map) { saves.write_save(name, map); }

 private:
  static rt::Log& quiet(rt::Log& log) {
    log.set_echo(false);
    return log;
  }
};

}  // namespace test
