#pragma once
#include <string_view>

#include "core/game.hpp"
#include "player/bullets.hpp"

class o_player;
class o_enemy_parent;
class o_door_locked;

// What the two tentacle spawners share: their fields, set by the room, and the first call
// 15 frames after creation. No object type of its own.
class TentacleSpawner : public GameObject {
 public:
  static constexpr int timer_spawn = 0;
  static constexpr double first_spawn = 15;

  double target_player_x = 970;  // tentacles come only once the player is past this x
  double y_down = 0;             // where tentacles rising from below start
  double y_up = 0;               // where tentacles hanging from above start
  double target_x = 0;           // the chase's: where its tentacles slide to

  void on_create() override;
};

// The chase's spawner: hazard tentacles at the view's right edge, the faster the nearer the
// player comes to it.
class o_skelvin_quiblet_chapadlo_spawner : public TentacleSpawner {
 public:
  static constexpr std::string_view type_name = "o_skelvin_quiblet_chapadlo_spawner";
  static constexpr double past_chase_x = 6800;
  static constexpr double edge_margin = 32;
  static constexpr double below_low = 0.95, below_high = 1.05;
  static constexpr double above_low = -56, above_high = 8;
  static constexpr double near_gap = 1, far_gap = 6800;
  static constexpr double near_seconds = 0.75, far_seconds = 3.5;
  static constexpr double jitter_low = 0.7, jitter_high = 1;

  void on_create() override;
  void on_timer(int n) override;
};

// Where the chase ends: the player's touch removes the spawners and the creature bursts out.
class o_skelvin_quiblet_creator : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_skelvin_quiblet_creator";
  static constexpr double shake = 12;
  static constexpr double shake_seconds = 0.6;

  double xx = 0, yy = 0;  // where the creature bursts out

  void on_create() override;
  void on_player(o_player& player);
};

// The creature bursting up out of the ground and off the screen; it does not hurt.
class o_enemy_skelvin_quiblet_move : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_skelvin_quiblet_move";
  static constexpr double rise = 6;
  static constexpr double shake = 18;
  static constexpr double shake_seconds = 1;

  void on_create() override;
  void on_frame() override;
};

// The allied spawner: a tentacle under or over the enemy nearest the player.
class o_skelvin_quiblet_chapadlo_spawner_final : public TentacleSpawner {
 public:
  static constexpr std::string_view type_name = "o_skelvin_quiblet_chapadlo_spawner_final";
  static constexpr double low_enemy_y = 380;  // below this an enemy is reached from below
  static constexpr double spawn_every = 84;

  void on_timer(int n) override;
};

// An allied tentacle: a player bullet that skips its kind's creation and is never used up.
// It reaches for its enemy for 3 s, quivering, then withdraws.
class o_skelvin_quiblet_chapadlo_final : public o_bullet_player_parent {
 public:
  static constexpr std::string_view type_name = "o_skelvin_quiblet_chapadlo_final";
  static constexpr int timer_withdraw = 1;
  static constexpr double reach_frames = 180;
  static constexpr double touch_damage = 0.5;
  static constexpr double ease = 0.05;
  static constexpr double below_quiver_low = 32, below_quiver_high = 64;
  static constexpr double above_quiver_low = -32, above_quiver_high = -12;
  static constexpr double withdraw_speed = 5;
  static constexpr double gone_above = -500;
  static constexpr double gone_below = 700;  // past the room's height
  static constexpr int hurt_priority = 3;

  double target_y = 0;
  bool destroy = false;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_destroy() override;
  void on_enemy_touch(o_enemy_parent& enemy);

  bool from_below() const { return angle == 0; }
};

// The allied sweep: the creature crosses the room, destroying enemies and lock barriers.
class o_skelvin_quiblet_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_skelvin_quiblet_final";
  static constexpr double sweep_speed = 6;
  static constexpr double shake = 5;
  static constexpr double shake_seconds = 0.6;
  static constexpr double facing_angle = 270;

  void on_create() override;
  void on_frame() override;
  void on_enemy(o_enemy_parent& enemy);
  void on_lock(o_door_locked& lock);
};

void register_tentacle_chase(Game& game);
