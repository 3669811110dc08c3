#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"
#include "world/water.hpp"

// The creature's own fight: it comes down into the arena, patrols the floor, then the ceiling
// while the water rises, then the floor again with the spike blocks up; it lunges now and then
// and sends tentacles across from the right. Its bar and music start at once; the player is
// never held.
class o_boss_skelvin_quiblet : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_skelvin_quiblet";
  static constexpr double start_hp = 330;
  static constexpr int timer_lunge = 0;
  static constexpr double lunge_low = 6, lunge_high = 8;  // seconds between lunges
  static constexpr double patrol_half_width = 270;
  static constexpr double patrol_speed = 3;
  static constexpr double patrol_step = 0.1;
  static constexpr double first_tentacle_low = 1, first_tentacle_high = 3;  // in seconds
  static constexpr double tentacle_low = 3.2, tentacle_high = 4.2;
  static constexpr double tentacle_phase_step = 60 / 1.7;  // frames off the interval per phase
  static constexpr double turn_step = 0.01;
  static constexpr double lunge_step = 0.005;
  static constexpr double lunge_reach = 80;
  static constexpr double lunge_low_value = -0.745, lunge_high_value = 1.731;  // the lunge curve's extremes
  static constexpr double lunge_sound_from = 0.3, lunge_sound_to = 0.4;
  static constexpr double squash_low = 0.9, squash_high = 1.1;
  static constexpr double decay = 0.07;
  static constexpr double upside_down = 180;
  static constexpr double floor_y = 440, ceiling_y = 12;
  static constexpr double travel_speed = 4;
  static constexpr double sink = 148, sunk = 144;
  static constexpr double retreat_ease = 0.05;
  static constexpr double bob_rate = 0.08, bob_size = 0.7;
  static constexpr double tentacle_edge = 32;
  static constexpr double below_y = 550, below_low = -32, below_high = 64;
  static constexpr double above_y = -40, above_low = -150, above_high = -86;
  static constexpr double tentacle_goal = -24;
  static constexpr double hang_low = -200, hang_high = -170;  // arena tentacles over the boss on the ceiling
  static constexpr double lock_y = 64, lock_left_x = 274, lock_right_x = 960;
  static constexpr double music_change_ms = 1;
  static constexpr int loud_priority = 8;
  static constexpr double arrival_pitch = 0.7;
  static constexpr double arrival_shake = 13, arrival_shake_seconds = 1.1;
  static constexpr int hurt_priority = 6;
  static constexpr double hurt_pitch_low = 0.9, hurt_pitch_high = 1.1;
  static constexpr double second_phase_share = 2.0 / 3, third_phase_share = 1.0 / 3;
  enum State : int { state_change = 0, state_walk = 1, state_attack = 2, state_change_prepare = 3, state_dead = 4 };

  double phase = -1;  // -1 arriving, 0 floor, 1 ceiling, 2 floor again
  double dis = patrol_half_width;
  double spd = 0;
  double target_spd = patrol_speed;
  double spd_increase = patrol_step;
  double vsp = 1;
  double count = 0;
  double ch_chance = 0;
  double ac_position = 0;
  double ac_spd = lunge_step;
  double y_before = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void on_player_bullet(o_bullet_player_parent& bullet);

  rt::CurveId turn_curve = rt::no_curve, lunge_curve = rt::no_curve;
  double curve_sample(rt::CurveId curve) const;
  // Every side and arena tentacle told to withdraw.
  void withdraw_tentacles();
};

void skelvin_change_state(o_boss_skelvin_quiblet& boss);
void skelvin_walk_state(o_boss_skelvin_quiblet& boss);
void skelvin_attack_state(o_boss_skelvin_quiblet& boss);
void skelvin_change_prepare_state(o_boss_skelvin_quiblet& boss);
void skelvin_dead_state(o_boss_skelvin_quiblet& boss);
void skelvin_check_for_death(o_boss_skelvin_quiblet& boss);

// The arena's water: it follows the fight's phase, rising 196 px while the creature hangs from
// the ceiling. It is water like any other for those who swim in it.
class o_skelvin_quiblet_water : public o_water {
 public:
  static constexpr std::string_view type_name = "o_skelvin_quiblet_water";
  static constexpr double rise = 196;
  static constexpr double ease = 0.02;

  double target_y = 0;

  void on_create() override;
  void on_frame() override;
};

void register_skelvin_fight(Game& game);
