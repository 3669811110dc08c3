#pragma once
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "player/player.hpp"
#include "story/speech_bubble.hpp"
#include "support/game_harness.hpp"

namespace test {

// A room as the game ships it, played from its start: steps until a condition holds and
// presses through bubbles.
class ShippedRoom : public ::testing::Test {
 protected:
  GameHarness h;
  Game& game = h.game;

  explicit ShippedRoom(const std::string& name) {
    game.setup.first_room = name;
    h.start();
    until([&] { return game.room_name() == name; });
  }
  o_player& p() { return *game.first<o_player>(); }
  o_textbox_bubble* bubble() { return game.first<o_textbox_bubble>(); }
  int until(const std::function<bool()>& done, int limit = 2000) {
    int frames = 0;
    for (; frames < limit && !done(); ++frames) h.step();
    return frames;
  }
  void press(int key) {
    game.keyboard.key_down(key);
    h.step();
    game.keyboard.key_up(key);
  }
  // Skips on until the open bubble has left page `page` (or closed); a page that cannot be
  // skipped waits for its time.
  void skip_to(int page) {
    for (int i = 0; i < 2000 && bubble() && bubble()->page < page; ++i) press('J');
  }
  void skip_all() { skip_to(1000); }
};

}  // namespace test
