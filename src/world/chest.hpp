#pragma once
#include <string_view>

#include "core/game.hpp"
#include "world/terrain.hpp"

class o_bullet_player_parent;

// The chest's blocking body: it stops the player and the bullets until the chest opens.
class o_chest_collider : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_chest_collider";

  o_chest_collider() : o_solid("s_chest_collider", false) {}
};

// A chest that shots open: every frame a bullet overlaps it costs it 1 of its `hp`; at 0 it
// opens, throws out 140 coins' worth and goes 2 s later. It keeps no done flag.
class o_chest : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_chest";
  static constexpr double start_hp = 3;
  static constexpr int timer_flash = 0;
  static constexpr int timer_gone = 1;
  static constexpr double flash_frames = 6;
  static constexpr double flash_alpha_divisor = 7;
  static constexpr double open_frames = 120;
  static constexpr double collider_scale = 0.6;
  static constexpr double coin_vspeed = -5;
  static constexpr int open_priority = 4;

  double hp = start_hp;
  bool can_destroy = false;  // opened
  rt::InstanceId collider = rt::noone;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void on_draw() override;
  // Every frame of every bullet's overlap costs 1.
  void on_bullet(o_bullet_player_parent& bullet);

 private:
  void open();
};

void register_chest(Game& game);
