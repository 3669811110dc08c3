#pragma once
#include <string>
#include <vector>

#include "core/input.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"

namespace test {

// A booted game (its controllers in place) that then enters a small room built by the test:
// terrain laid in 16 px tiles, kinds placed, and the player standing where the test puts it.
class PlayerRoom {
 public:
  static constexpr double tile = 16;
  static constexpr double feet = 12;  // from the player's centre down to its feet

  GameHarness h;
  Game& game = h.game;
  rt::RoomDef room;

  PlayerRoom() {
    room.name = "rm_player_test";
    room.width = 640;
    room.height = 360;
    room.layers = {{"Instances", 0}, {"Effects", 100}};
  }

  // Terrain of `kind` covering w_tiles by h_tiles from (x, y) in pixels.
  void lay(const std::string& kind, double x, double y, double w_tiles = 1, double h_tiles = 1) {
    room.placed.push_back({kind, x, y, "Instances", w_tiles, h_tiles, 0, nullptr});
  }
  void place(const std::string& kind, double x, double y) { room.placed.push_back({kind, x, y, "Instances", 1, 1, 0, nullptr}); }
  // Boots the game, then enters the room with the player created at (px, py).
  o_player& start(double px, double py) {
    room.placed.push_back({"o_player", px, py, "Instances", 1, 1, 0, nullptr});
    // A room of the game's own name (one the shipped maps have) takes this layout for the test.
    if (rt::RoomDef* shipped = game.rooms.get(game.rooms.find(room.name))) {
      room.number = shipped->number;
      *shipped = room;
    } else {
      game.rooms.add(room);
    }
    h.start();
    h.step();
    h.enter(room.name);
    h.step();
    return player();
  }
  o_player& player() { return *game.first<o_player>(); }

  void hold(int key) { game.keyboard.key_down(key); }
  void release(int key) { game.keyboard.key_up(key); }
  void step(int frames = 1) { h.step(frames); }
  // One frame with the key pressed in it and held after.
  void press(int key) {
    hold(key);
    step();
  }
};

// A room with a floor across it at floor_y.
constexpr double floor_y = 320;
constexpr double stand_y = floor_y - PlayerRoom::feet;
struct FlatRoom : PlayerRoom {
  FlatRoom() { lay("o_solid", 0, floor_y, 40, 2); }
};

}  // namespace test
