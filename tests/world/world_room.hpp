#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "player/player.hpp"
#include "support/game_harness.hpp"

namespace test {

// A running game in a plain room of its own, with the layers effects go to.
class WorldRoom : public ::testing::Test {
 protected:
  static constexpr double room_width = 960;
  static constexpr double room_height = 540;

  GameHarness h;
  Game& game = h.game;

  WorldRoom() {
    game.rooms.add(room("rm_test"));
    h.start();
    enter("rm_test");
  }

  rt::RoomDef room(std::string name, std::vector<rt::Placement> placed = {}) const {
    return rt::RoomDef{std::move(name), rt::no_room, room_width, room_height,
                       {{"Dust_far", 300}, {"Decoration", 200}, {"Instances", 0}, {"Effects", -100}},
                       std::move(placed)};
  }
  void enter(std::string_view name) {
    game.goto_room(game.rooms.find(name));
    h.step();
  }
  template <typename T>
  T& make(double x, double y, std::string_view layer = "Instances") {
    return game.create<T>(x, y, layer);
  }
  // A player whose box is 16 by 32 around its position, as the real one's.
  o_player& player(double x, double y, int state = 0) {
    rt::SpriteId body = game.sprites.find("test_player_body");
    if (body == rt::no_sprite) {
      body = game.sprites.add(rt::Sprite{"test_player_body", 1, 16, 32, 8, 16, 0, 0, 16, 32, 1, ""});
    }
    o_player& p = make<o_player>(x, y);
    p.sprite = body;
    p.state = state;
    return p;
  }
  std::vector<rt::DrawCmd> draws() const { return game.draw.commands_for(rt::Target::world); }
};

}  // namespace test
