#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"
#include "enemies/enemy_parent.hpp"

class o_bullet_player_parent;

// The bird boss of the dark room: a first phase of four attacks that ends in an egg, then, once
// the egg is shot, a second phase with six attacks, one train ride, a flock and a giant bird.
// It lifts and lowers the room's darkness; a room without one counts as fully dark.
class o_boss_quessa_bird : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_bird";
  static constexpr int timer_spot = 0;      // sets the spot of the next attack
  static constexpr int timer_arrival = 1;   // bare: the darkness lifts once it has run out
  static constexpr int timer_attack = 2;    // bare: the attack states' own beat
  static constexpr int timer_rage = 6;      // ends the zoom-in of the rage
  static constexpr int timer_children = 7;  // the refill of its small birds
  enum State : int {
    state_idle = 0,
    state_fly_up = 1,
    state_intro = 4,
    state_shoot_up = 6,
    state_shoot_fire = 7,
    state_atom_bomb = 8,
    state_transition = 9,
    state_invisible = 10,
    state_light_down = 11,
    state_shoot_bird = 12,
    state_train_ride = 13,
    state_dead = 14,
  };
  static constexpr double phase0_hp = 160;
  static constexpr double phase1_hp = 210;
  static constexpr double arrival_frames = 180;
  static constexpr double fog_lift = 0.05;
  static constexpr double intro_x = 548, intro_y = 182, intro_ease = 0.025;
  static constexpr double train_below = 0.55;  // of max_hp: the ride comes once below it
  static constexpr int children = 5;
  static constexpr double refill_frames = 270;

  int phase = 0;
  double target_x = 0, target_y = 0;
  double time = 0, time_min = 3, time_max = 8;
  double count = 0;
  double bullet_count = 0;
  double fly_count = 0;
  double hsp = 3, max_hsp = 3;
  double spd = 0, target_spd = 4, spd_increase = 0.3;
  double dis = 96;
  double y_before = 0;
  bool destroy_zoom = false;  // `destroy`: the rage's zoom-in is over
  rt::InstanceId sunshine = rt::noone, bg = rt::noone;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_destroy() override;

  // A fresh length for the next attack, 60 × random(time_min, time_max) frames.
  void new_time();
  // The distance from its box to a point: 0 inside it.
  double distance_to(double px, double py) const;
  // Flies toward a point at `step` px a frame, keeping the direction it flies.
  void fly_toward(double px, double py, double step);
  // Makes a small bird at itself with the offsets of the i-th of the flock.
  void make_child(int i);

  rt::SpriteId fly = rt::no_sprite, fly_shoot = rt::no_sprite, fly_shoot_shoot = rt::no_sprite,
               flamethrower = rt::no_sprite, flamethrower_shoot = rt::no_sprite, atom_bomb = rt::no_sprite,
               show = rt::no_sprite, train_ride = rt::no_sprite;
};

void quessa_change_state(o_boss_quessa_bird& boss);
void quessa_check_for_phase(o_boss_quessa_bird& boss);
void quessa_idle_state(o_boss_quessa_bird& boss);
void quessa_fly_up_state(o_boss_quessa_bird& boss);
void quessa_intro_state(o_boss_quessa_bird& boss);
void quessa_shoot_up_state(o_boss_quessa_bird& boss);
void quessa_shoot_fire_state(o_boss_quessa_bird& boss);
void quessa_atom_bomb_state(o_boss_quessa_bird& boss);
void quessa_transition_state(o_boss_quessa_bird& boss);
void quessa_invisible_state(o_boss_quessa_bird& boss);
void quessa_light_down_state(o_boss_quessa_bird& boss);
void quessa_shoot_bird_state(o_boss_quessa_bird& boss);
void quessa_train_ride_state(o_boss_quessa_bird& boss);
void quessa_dead_state(o_boss_quessa_bird& boss);

// The egg the bird leaves at its first defeat: eight player shots, whatever their damage, bring
// the bird back onto it in a rage.
class o_quessa_bird_egg : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_quessa_bird_egg";
  static constexpr double start_hp = 8;
  static constexpr int timer_flash = 0;
  static constexpr double flash_frames = 6;
  static constexpr int light_col = 255;  // red
  static constexpr double light_intensity = 0.3;
  static constexpr double rage_frames = 270;

  double hp = start_hp;
  double scale_x = 1, scale_y = 1;
  double scale_min = 0.8, scale_max = 1.2;
  double scale_decay = 0.1;
  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  void on_destroy() override;
  void on_player_bullet(o_bullet_player_parent& bullet);

 private:
  void hatch();
};

// The giant bird of the second phase: it drifts darkly in the back, then grows, rises from the
// bottom of the screen and sinks back. Bullets are spent on it without a sound; it has no
// death of its own, only the removal at the boss's second defeat.
class o_boss_quessa_bird_big : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_quessa_bird_big";
  static constexpr int timer_drift = 0;
  static constexpr double start_hp = 999;
  static constexpr double drift_low = 7, drift_high = 10;  // seconds in the back
  static constexpr double ease_fast = 0.1, ease_slow = 0.05;
  static constexpr double back_scale = 0.6, grown_scale = 1, risen_scale = 1.1;
  static constexpr double light_widths = 0.6;
  static constexpr double sway_y_rate = 0.08, sway_y = 1.1;
  static constexpr double sway_x_rate = 0.02, sway_x = 5;
  static constexpr double attack_from = 0.7, shake_from = 0.9;
  static constexpr double rise_height = 100;  // px per unit of the rise curve
  static constexpr double settled = 2;        // px above its start: back in place
  static constexpr int scream_priority = 8;
  static constexpr double shake = 5, shake_seconds = 0.1;

  double ac_position = 0, ac_spd = 0.007;
  double y_before = 0;
  double vsp = 0, spd = 0;

  void on_frame() override;
  void on_draw() override;

 protected:
  void on_kind_create() override;

 private:
  void drift();
  void grow();
  void rise();
  void to_layer(bool front);
  rt::SpriteId calm_ = rt::no_sprite, attack_ = rt::no_sprite;
  rt::CurveId rise_curve_ = rt::no_curve;
};

// The tint of the giant birds: white at darkness 0 to black at 1.
int quessa_shade(double darkness);

// The bird boss, its states and its egg; run by register_quessa_birds.
void register_quessa_fight(Game& game);
void register_quessa_birds(Game& game);
