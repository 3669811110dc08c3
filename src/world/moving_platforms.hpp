#pragma once
#include <string_view>

#include "world/terrain.hpp"

class o_player;

// One piece of a conveyor belt, laid over the floor: it pushes a player standing on it by
// `spd` each frame (positive to the right), and the boxes and barrels on it push themselves.
class o_moving_ground : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_moving_ground";
  static constexpr int timer_look = 0;       // picks the belt's picture once the room is laid
  static constexpr double push_reach = 2;    // how far above the piece its push reaches
  static constexpr double neighbour_gap = 1;

  double spd = 0.5;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

// The platform's floor: a solid the platform's size that lies under it only while someone rides.
class o_moving_platform_collision : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_moving_platform_collision";

  o_moving_platform_collision() : o_solid("s_moving_platform_collision", false) {}
};

// A platform that travels back and forth, in x (type 0) or in y (type 1), and carries the player.
// It is no solid itself: its collider is the floor.
class o_moving_platform : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_moving_platform";
  static constexpr int type_horizontal = 0, type_vertical = 1;
  static constexpr double parked_at = -100;  // the collider's corner while nobody rides
  static constexpr double made_at = -64;
  static constexpr double rider_line_margin = 2;

  int type = type_horizontal;
  double spd = 1;  // copied into both steps at creation; read no later
  double hsp = 1;
  double vsp = 1;  // positive: down
  double radius = 100;
  bool destroy_at_turn = false;  // the field `destroy`: removed at its first turn instead of turning
  rt::InstanceId collider = rt::noone;

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;

 private:
  // Step 1: the travel; false once the platform has removed itself.
  bool travel(o_player* player);
  bool rides(const o_player& player) const;
  void carry(o_player& player);
  // Whether the platform's shape moved down by dy overlaps the player.
  bool overlaps_player(const o_player& player, double dy) const;
  rt::SpriteId player_sprite_ = rt::no_sprite;
};

// Makes a self-removing platform at its place every `time` frames, the first after 3 s.
class o_moving_platform_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_moving_platform_spawner";
  static constexpr int timer_spawn = 0;

  int type = o_moving_platform::type_horizontal;
  double dis = 1100;
  double spd = 1;
  double time = 3 * 60;

  void on_create() override;
  void on_timer(int n) override;
};

void register_moving_platforms(Game& game);
