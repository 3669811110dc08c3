#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

class o_bullet_player_parent;

// The frog: it sits on the ground until the player comes within its sight or a shot touches
// it, squats, and at the squat's end leaps at the player in an arc, slides to a stop and may
// leap again 15 frames after landing. Slower in water. It glows and sheds flames. Its frame
// event is its own and runs no state table.
class o_enemy_jumper : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_jumper";
  enum State : int { ground, air };
  static constexpr int timer_wait = 0;  // bare: the wait after a landing
  static constexpr double landing_wait = 15;

  double max_speed_innit = 2, max_speed_water = 1;
  double gravity_acceleration_innit = 0.1, gravity_acceleration_water = 0.02;
  double max_grav_innit = 6, max_grav_water = 2;
  double max_speed = 2, gravity_acceleration = 0.1, max_grav = 6;  // in force, set every frame
  double acceleration = 0.5;  // friction on landing
  double xspeed = 0, yspeed = 0;  // the leap's velocity
  double grav = 0;  // the fall speed while resting
  double count = 0;
  rt::InstanceId light = rt::noone;

  void on_frame() override;
  void on_destroy() override;
  void on_animation_end() override;
  void on_player_bullet(o_bullet_player_parent& bullet);

  // Moves by xspeed, then by yspeed, against Kind: an axis that would overlap it steps 1 px at
  // a time while the next pixel is free, then that speed is 0.
  template <typename Kind>
  void move();
  // Slows xspeed by the amount toward 0; it relies on the facing having xspeed's sign.
  void apply_friction(double amount);

 protected:
  void on_kind_create() override;
  void start_as(std::string_view idle, std::string_view leap, double start_hp);
  // What the kinds add: at the frame's end, and as a leap starts.
  virtual void after_frame();
  virtual void on_leap() {}

 private:
  void ground_step();
  void air_step();
  void squat();
  rt::SpriteId idle_look_ = rt::no_sprite, leap_look_ = rt::no_sprite;
  rt::SoundId squash_sound_ = rt::no_sound, jump_sound_ = rt::no_sound;
};

// The tougher frog: twice as fast and high, no glow, and it spits four fire globs up to the
// left at every leap.
class o_enemy_jumper_final : public o_enemy_jumper {
 public:
  static constexpr std::string_view type_name = "o_enemy_jumper_final";

  void on_destroy() override;

 protected:
  void on_kind_create() override;
  void after_frame() override {}
  void on_leap() override;
};

// The swimmer: it swims along the water's surface, faster with the player ahead, lunges out of
// the water or dives when the player is straight above or below, and walks ashore until water
// covers it again. Beyond its sight it does nothing at all.
class o_enemy_patient_swimming : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_patient_swimming";
  enum State : int { swim, jump, hop };

  double hsp_innit = 0.5;
  double hsp = 0.5;
  double vsp_innit = 5;
  double vsp = 5;
  double dir = 1;  // the lunge: 1 up, -1 down
  double grav = 0, grav_add = 0.2, max_grav = 8;
  double water_spd_multiplier = 1;

  void on_frame() override;

  void swim_state();
  void jump_state();
  void hop_state();

 protected:
  void on_kind_create() override;

 private:
  // Out of the water onto land: walking toward the player.
  void go_ashore();
  rt::SpriteId swimming_look_ = rt::no_sprite, walking_look_ = rt::no_sprite;
};

void register_jumpers(Game& game);
