#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

class o_bullet_parent;
class o_enemy_spiker_collider;

// What both running patients share: a hop up out of where they came from, a fall, then a run
// along the floor that turns at walls and ledges, forever. Their pictures face right at a
// horizontal scale of 1. No object type of its own.
class RunningPatient : public o_enemy_parent {
 public:
  double vsp = 0;  // its own vertical speed; on the ground it keeps the value it landed with
  double hsp = 0;  // it moves 1.5 times this a frame
  rt::InstanceId creator = rt::noone;  // the door that released it
  bool grounded = false;  // on the ground in the last frame

  void on_frame() final;

 protected:
  void start_running(double hop, double step);

 private:
  // A fall that ended above the floor, within its last fall step: down onto the floor.
  void settle_on_floor();
};

class o_patient_run : public RunningPatient {
 public:
  static constexpr std::string_view type_name = "o_patient_run";

 protected:
  void on_kind_create() override;
};

// The faster runner of the last levels.
class o_patient_run_final : public RunningPatient {
 public:
  static constexpr std::string_view type_name = "o_patient_run_final";

 protected:
  void on_kind_create() override;
};

// A patient floating in the water, with the water, until the player comes near; then it
// leaps out once and runs like a runner. A spike block's core kills it.
class o_patient_jump : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_patient_jump";

  double sight = 128;  // gap to the player's box within which it leaps
  double hsp = -1;     // 1 px a frame in the air, 1.5 on the ground
  double vsp_init = -5;
  double grav = 0.1;
  bool has_jumped = false;

  void on_frame() override;
  void on_core(o_enemy_spiker_collider& core);

 protected:
  void on_kind_create() override;

 private:
  void leapt();
  rt::SpriteId run_sprite_ = rt::no_sprite, jump_sprite_ = rt::no_sprite;
};

// A door that lets running patients out while the player is near, at most `max_enemy` of
// its own alive at once.
class o_enemy_door : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_door";
  static constexpr int timer_check = 0;

  double sight = 480;
  double max_enemy = 5;
  int patient = rt::no_type;  // the runner unless the room says otherwise
  double spawn_min = 4.4, spawn_max = 6.7;  // seconds between checks

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_animation_end() override;

 private:
  bool opening() const { return sprite == open_sprite_; }
  void release_patient();
  rt::SpriteId closed_sprite_ = rt::no_sprite, open_sprite_ = rt::no_sprite;
};

// What both hanging patients share: the picture, swinging from frame 0 or 1, and the cut: a
// puff and the rope flying up. No object type of its own.
class HangingPatient : public GameObject {
 public:
  void on_create() override;

 protected:
  // The puff and the rope; returns the height where the body drops from.
  double cut_down();
};

// Hangs until the player passes beneath it or a bullet touches it, then drops a runner.
class o_enemy_patient_hang : public HangingPatient {
 public:
  static constexpr std::string_view type_name = "o_enemy_patient_hang";

  void on_frame() override;
  void on_bullet(o_bullet_parent& bullet);

 private:
  // The runner goes on the layer named: one dropped on "Decoration" runs on through the
  // player's death.
  void release(std::string_view runner_layer);
};

// Hangs until a bullet touches it, then drops a body.
class o_patient_hang : public HangingPatient {
 public:
  static constexpr std::string_view type_name = "o_patient_hang";

  void on_bullet(o_bullet_parent& bullet);
};

// The body a cut-down prop drops: it falls until it meets a floor, then lies there.
class o_patient_fall : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_patient_fall";

  double vsp = 0;

  void on_create() override;
  void on_frame() override;

 private:
  rt::SpriteId lie_sprite_ = rt::no_sprite;
};

// The cut rope, flying up out of the room.
class o_patient_line : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_patient_line";

  double vsp = 30;

  void on_create() override;
  void on_frame() override;
};

void register_patients(Game& game);
