#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"

// The mini-boss that lies curled up in its room until the player comes near or shoots close to
// it, then closes the arena locks, screams, and charges into walls or rolls in bounces, at
// random, until it dies. No bar, no name, no music, no done flag: it is back on every entry.
class o_boss_slow_murla : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_slow_murla";
  static constexpr double start_hp = 115;
  static constexpr double roll_speed = 3;
  static constexpr double charge_factor = 1.5;  // of the roll speed
  static constexpr double first_interval = 42;  // frames to its first death explosion
  static constexpr double decay = 0.07;
  static constexpr double wake_distance = 200;
  static constexpr double bullet_margin = 10;  // a shot this near its box wakes it
  static constexpr double rise_on_wake = 14;
  static constexpr double own_ease = 0.07;  // its second squash easing a frame
  static constexpr double charge_probe_up = 6;
  static constexpr double slide_ease = 0.1;
  static constexpr double slide_stop = 0.2;
  static constexpr double roll_gravity = 0.1;
  static constexpr double bounce_low = -6.5, bounce_high = -5;
  static constexpr int jumps_low = 2, jumps_high = 4;
  static constexpr double floor_probe = 2;
  static constexpr double death_end = 200;
  static constexpr int cry_priority = 8;
  static constexpr double cry_pitch = 0.7;
  static constexpr double cry_shake = 4, cry_shake_seconds = 1.5;
  static constexpr int thud_priority = 6;
  static constexpr double thud_pitch_low = 1.3, thud_pitch_high = 1.6;
  static constexpr double impact_shake = 7, impact_shake_seconds = 0.4;
  static constexpr double bounce_shake_seconds = 0.3;
  enum State : int {
    state_idle = 0,
    state_intro = 1,
    state_charge_prepare = 2,
    state_charge = 3,
    state_charge_back = 4,
    state_jump_prepare = 6,
    state_jump = 7,
    state_jump_back = 8,
    state_dead = 9,
  };

  double w = 0;  // the roll's width: how far ahead its wall probe reaches
  double hsp = roll_speed;
  double max_hsp = roll_speed;
  double jumps = 0;
  double max_jumps = 0;

  void on_create() override;
  void on_frame() override;
  // The frame mirrors by `facing`, which stays -1: the drawing turns with its own scale.
  double draw_mirror() const override;

  // The sprites it switches between, found once.
  rt::SpriteId hide_sprite = rt::no_sprite, scream_sprite = rt::no_sprite, prepare_sprite = rt::no_sprite,
               move_sprite = rt::no_sprite, roll_sprite = rt::no_sprite;

  // Its turn: the sign of its own horizontal scale.
  double turned() const { return xscale < 0 ? -1 : 1; }
  void face_player();
  // Whether its animation has come to its last frame this frame.
  bool at_last_frame() const;
  // The curl played backward from its last frame.
  void uncurl();
  // Down 1 px at a time until ground lies 1 px below, never past the room's bottom.
  void drop_to_floor();
};

void murla_change_state(o_boss_slow_murla& boss);
void murla_idle_state(o_boss_slow_murla& boss);
void murla_intro_state(o_boss_slow_murla& boss);
void murla_charge_prepare_state(o_boss_slow_murla& boss);
void murla_charge_state(o_boss_slow_murla& boss);
void murla_charge_back_state(o_boss_slow_murla& boss);
void murla_jump_prepare_state(o_boss_slow_murla& boss);
void murla_jump_state(o_boss_slow_murla& boss);
void murla_jump_back_state(o_boss_slow_murla& boss);
void murla_dead_state(o_boss_slow_murla& boss);

void register_murla_fight(Game& game);
