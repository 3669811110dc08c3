#pragma once
#include <string>

#include "../player/gun_room.hpp"
#include "enemies/enemy_parent.hpp"
#include "enemies/walking.hpp"
#include "player/bullets.hpp"
#include "world/terrain.hpp"
#include "world/water.hpp"

namespace test {

// A wide room with a floor across it: walkers are put standing on it, and the player stands
// where a test puts it, with no key held.
struct WalkerRoom : FlatRoom {
  WalkerRoom() {
    room.width = 1600;
    room.height = 480;
    room.layers.push_back({"Enemies", 10});
    room.layers.push_back({"Bullets", -10});
    lay("o_solid", 640, floor_y, 60, 2);
  }
  // Boots with the player far to the left, out of every sight.
  o_player& begin(double px = 40) {
    o_player& p = start(px, stand_y);
    step(2);
    return p;
  }
  // A walker standing on the floor at x, its scaling step run.
  template <typename Kind>
  Kind& put(double x, double floor = floor_y) {
    auto& e = game.create<Kind>(x, 0, "Enemies");
    e.y += floor - e.box().bottom;
    step();
    return e;
  }
  // The player standing on the floor with the given gap to the enemy's box, on its side.
  void player_at_gap(const rt::Instance& enemy, double gap, double side) {
    o_player& p = player();
    const rt::Box e = enemy.box(), b = p.box();
    p.x += side > 0 ? e.right + gap - b.left : e.left - gap - b.right;
  }
  // A bullet of the pistol standing on the enemy, hitting it this frame.
  o_bullet_player_parent& shoot_at(const rt::Instance& enemy, double damage, bool invincible = false) {
    auto& b = game.create<o_bullet>(enemy.x, enemy.y, "Bullets");
    b.x = enemy.x;
    b.y = enemy.y;
    b.set_speed(0);
    b.set_direction(0);
    b.damage = damage;
    b.invincible = invincible;
    return b;
  }
  int plays(const std::string& name, std::size_t from) const { return plays_of(game, name, from); }
  std::size_t sounds_so_far() const { return game.audio.started().size(); }
};

// Moving water travels while it is away from its target height; put it there and it rests.
inline void set_water_moving(o_water_moving& water, bool moving) {
  water.moving = moving;
  if (!moving) water.target_height = water.y + 8;
}

}  // namespace test
