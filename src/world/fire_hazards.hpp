#pragma once
#include <string_view>

#include "world/terrain.hpp"

// A barrel's fire blast. Its timer 0 is its age: while it runs the blast hurts nobody.
class o_fire_barrel_explosion : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_fire_barrel_explosion";
  static constexpr int age_timer = 0;

  double damage = 15;  // what an enemy it hits loses
  bool invincible = true;  // enemies never use it up
  bool destroyed_by_wall = false;
  double target_scale = 1;  // the size it grows to
};

// An explosive barrel, a solid. While a carrier holds it (its `creator`) it does none of its own
// moving; `destroy_on_ground` makes it burst where it lands.
class o_fire_barrel : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_fire_barrel";

  rt::InstanceId creator = rt::noone;
  bool destroy_on_ground = false;

  void on_create() override;
};

// A heat block: a solid that grows hot under fire.
class o_metal_block : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_metal_block";

  double hot = 0;
};

// The zone around a heat block that burns the player while the block is hot.
class o_metal_block_collision : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_metal_block_collision";

  rt::InstanceId creator = rt::noone;  // the heat block
};

void register_fire_hazards(Game& game);
