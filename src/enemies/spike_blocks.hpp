#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"
#include "world/terrain.hpp"

class o_bullet_player_parent;
class o_water_moving;

// The solid core a spike block carries: the player stands on it, and is crushed between it
// and other ground. Its block moves it.
class o_enemy_spiker_collider : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_enemy_spiker_collider";
  static constexpr double core_scale = 0.7;

  o_enemy_spiker_collider() : o_solid("s_enemy_spiker_collider") {}
  void on_create() override;
};

// What both spike blocks share: an armoured block that player bullets plink off, gliding by a
// speed that ramps toward `target_spd`, whose sign flips every `change_time`; each frame it
// presses the player between solids and carries its core along. No object type of its own.
class SpikeBlock : public o_enemy_parent {
 public:
  static constexpr int timer_reverse = 0;
  static constexpr int timer_first_reverse = 3;  // one frame late, after the room's settings

  double target_spd = 1;
  double spd = 0;
  double spd_increase = 0.1;
  double change_time = 60 * 2;
  rt::InstanceId collider = rt::noone;

  void on_frame() override;
  void on_destroy() override;
  void on_plink(o_bullet_player_parent& bullet);

 protected:
  void on_kind_create() override;
  void on_kind_timer(int n) override;
  // The first step of the frame: how the block moves.
  virtual void move() = 0;
  // Across (`type` 0), up and down (1), or with the moving water (any other), stopping where
  // its core would run into ground.
  void glide(double type);
  // The moving water it overlaps, if any.
  o_water_moving* water() const;
};

// Glides horizontally (`type` 0), vertically (1) or rides the moving water (any other value),
// stopping where its core would run into ground.
class o_enemy_spiker : public SpikeBlock {
 public:
  static constexpr std::string_view type_name = "o_enemy_spiker";

  double type = 0;

 protected:
  void move() override;
};

// Only rides the moving water, through anything in its way.
class o_enemy_spiker_final : public SpikeBlock {
 public:
  static constexpr std::string_view type_name = "o_enemy_spiker_final";

 protected:
  void move() override;
};

// The arena's spike block: parked out of the room until the fight's `number` matches its
// `target_number`; then it grows in at its placed point and glides as the plain block does,
// until `can_destroy` shrinks it away. It leaves without the enemies' death burst.
class o_enemy_spiker_appear : public SpikeBlock {
 public:
  static constexpr std::string_view type_name = "o_enemy_spiker_appear";
  static constexpr double parked_x = -999;
  static constexpr double grow_step = 0.05;
  static constexpr double full_size = 1.05;
  static constexpr double gone_size = -0.03;

  double type = 0;
  double target_number = 1;
  double number = 0;
  bool can_destroy = false;

  void on_frame() override;
  void on_destroy() override;
  // Grown in and not vanishing: it glides and hurts.
  bool risen() const;

 protected:
  void on_kind_create() override;
  void move() override { glide(type); }
};

void register_spike_blocks(Game& game);
