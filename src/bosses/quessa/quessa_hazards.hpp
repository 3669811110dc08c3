#pragma once
#include <array>
#include <string_view>

#include "core/game.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/enemy_parent.hpp"
#include "world/terrain.hpp"

// The bird boss's small birds: while the boss lives they fly back to it, faster the farther the
// player is, and drift to a stop beside it.
class o_boss_quessa_bird_child : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_bird_child";
  static constexpr double start_hp = 10;
  static constexpr double near_boss = 24;    // px between the boxes: closer, it drifts
  static constexpr double speed_follow = 0.05;
  static constexpr double drift_loss = 0.025;
  static constexpr double refill_frames = 150;  // the boss's timer 7 after a child's death

  double dis_near = 12, dis_far = 200;
  double spd_min = 2, spd_max = 5;

  void on_frame() override;
  void on_destroy() override;

 protected:
  void on_kind_create() override;
};

// A bird shape thrown out by the boss's rage; it flies as thrown for two seconds.
class o_boss_quessa_bird_child_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_bird_child_effect";
  static constexpr int timer_life = 0;
  static constexpr double life_frames = 120;

  void on_create() override;
  void on_timer(int n) override;
};

// Lays the train: a wagon every 1.2 s for as long as it lives, the first one the head.
class o_boss_quessa_train_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_train_spawner";
  static constexpr int timer_wagon = 0;
  static constexpr double wagon_frames = 72;
  static constexpr double head_rise = 12;  // the head stands this much higher
  static constexpr int rumble_every = 10;
  static constexpr int rumble_priority = 6;

  bool first = true;
  double count = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;

 private:
  std::array<rt::SoundId, 4> rumbles_{};
  rt::SpriteId head_ = rt::no_sprite;
};

// A wagon of the train: a one-way ledge the player can ride on, deadly from the side.
class o_boss_quessa_train_wagon : public o_solid_above {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_train_wagon";
  static constexpr double ride_line = 8;   // above its top: where a rider's box must reach
  static constexpr double wall_probe = 4;  // left of the rider: a wall there holds it back
  static constexpr double crush_margin = 8;

  double spd = -1.5;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  // Its picture, also its body: the spawner gives the head its own.
  void show_as(rt::SpriteId picture);
  rt::SpriteId picture() const { return picture_; }
  rt::Box body() const;
};

// A warning mark that, once its wait is over, releases a stream of screen creatures behind it.
// The two kinds differ in their wait, their creature and its speed. The stream runs along the
// mark's own `angle`, so the mark is drawn turned the way the stream goes.
class CreatureWarning : public GameObject {
 public:
  static constexpr int timer_wait = 0;
  static constexpr double behind = 96;  // px behind the mark along `angle`
  static constexpr double scatter = 10;
  static constexpr double speed_low = 0.95, speed_high = 1.05;
  static constexpr int release_every = 5;
  static constexpr double last_count = 30;
  static constexpr double shake = 7, shake_seconds = 0.3;

  double scale = 1;  // the creatures' horizontal scale
  double count = 0;

  void on_frame() override;

 protected:
  void start_warning(double wait, std::string_view sprite);
  virtual void wait_frame() {}
  virtual GameObject& make_creature(double cx, double cy) = 0;
  virtual double creature_speed() const = 0;
};

class o_boss_quessa_warning : public CreatureWarning {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_warning";
  static constexpr double wait_frames = 90;
  static constexpr double speed = 9;
  static constexpr int alert_every = 9;
  static constexpr int alert_priority = 6, burst_priority = 7;
  static constexpr double burst_pitch_low = 1.5, burst_pitch_high = 1.8;

  void on_create() override;
  void on_timer(int n) override;

 protected:
  void wait_frame() override;
  GameObject& make_creature(double cx, double cy) override;
  double creature_speed() const override { return speed; }

 private:
  rt::SpriteId creature_ = rt::no_sprite;
};

class o_boss_quessa_warning_final : public CreatureWarning {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_warning_final";
  static constexpr double wait_frames = 12;
  static constexpr double speed = 7.5;

  void on_create() override;

 protected:
  GameObject& make_creature(double cx, double cy) override;
  double creature_speed() const override { return speed; }

 private:
  std::array<rt::SpriteId, 2> creatures_{};
};

// The bomb the boss carries up and drops: armoured, without a time limit or a room edge, it
// ends only in its blast, under a dying carrier or on the first solid once dropped.
class o_bullet_quessa_bomb : public o_bullet_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_bullet_quessa_bomb";
  static constexpr double start_hp = 8;
  static constexpr double below_carrier = 20;
  static constexpr int carrier_dying = 14;
  static constexpr double blast_scale = 3;
  static constexpr double shake = 15, shake_seconds = 0.3;
  static constexpr int blast_priority = 7;
  static constexpr double blast_pitch = 1.3;

  double max_hp = start_hp;
  bool destroy_on_solid = false;  // `destroy`: set when dropped
  rt::InstanceId creator = rt::noone;
  double vsp = 0, max_vsp = 5, grav = 0.2;

  void on_create() override;
  void on_frame() override;
  void on_end_frame() override;
  void on_destroy() override;
  void on_solid_touch(o_solid& solid);
};

// The boss's egg shot: it fades as it is shot down and keeps the speed it was given.
class o_bullet_quessa_egg : public o_bullet_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_bullet_quessa_egg";
  static constexpr double start_hp = 8;
  static constexpr double life_frames = 240;
  static constexpr int shot_priority = 3;
  static constexpr double faded = 0.3;

  double max_hp = start_hp;

  void on_create() override;
  void on_frame() override;
};

void register_quessa_hazards(Game& game);
