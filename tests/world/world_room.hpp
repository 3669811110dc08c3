#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "player/bullets.hpp"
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
  // A plain room of the name; a room the game ships is emptied for the test, keeping its number.
  void plain_room(const std::string& name) {
    const rt::RoomId shipped = game.rooms.find(name);
    if (shipped == rt::no_room) {
      game.rooms.add(room(name));
      return;
    }
    rt::RoomDef def = room(name);
    def.number = shipped;
    *game.rooms.get(shipped) = std::move(def);
  }
  void enter(std::string_view name) {
    h.enter(name);
    h.step();
  }
  template <typename T>
  T& make(double x, double y, std::string_view layer = "Instances") {
    return game.create<T>(x, y, layer);
  }
  // The real player, its feet 12 px below its position, in a state whose script does not run:
  // it stays where the test puts it.
  o_player& player(double x, double y, int state = 0) {
    o_player& p = make<o_player>(x, y);
    p.state_array.fill("");
    p.state = state;
    return p;
  }
  std::vector<rt::DrawCmd> draws() const { return game.draw.commands_for(rt::Target::world); }
  // A bullet that stands where it is put, as if it had just flown there.
  template <typename Bullet = o_bullet>
  Bullet& still_bullet(double x, double y) {
    auto& b = make<Bullet>(x, y, "Bullets");
    b.x = x;
    b.y = y;
    b.set_speed(0);
    return b;
  }
  // A pistol bullet standing still on the point, flying (for what it hits) in the direction.
  o_bullet_player_parent& still_bullet(double x, double y, double damage, double direction = 0,
                                       bool invincible = false) {
    auto& b = still_bullet<o_bullet>(x, y);
    b.set_direction(direction);
    b.damage = damage;
    b.invincible = invincible;
    return b;
  }
  // One frame with the key pressed in it.
  void press(int key) {
    game.keyboard.key_down(key);
    h.step();
    game.keyboard.key_up(key);
  }
  // Sounds of this name started so far.
  int started(std::string_view sound) const {
    int n = 0;
    for (const rt::PlayRecord& r : game.audio.started()) n += r.name == sound ? 1 : 0;
    return n;
  }
};

}  // namespace test
