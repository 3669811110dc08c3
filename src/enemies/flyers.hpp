#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The drone: it hovers with a slow bob and, while the player is within range, darts at the
// player for 2.25 s, pauses, and darts again. It flies through terrain.
class o_enemy_drone : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_drone";
  enum State : int { hide, fly, stay };
  static constexpr int timer_dart = 0;   // bare: how long a dart lasts
  static constexpr int timer_pause = 3;  // bare: the pause between darts
  static constexpr double dart_frames = 2.25 * 60;

  double dis_to_player = 256;
  double dis = 56;  // the bob turns at start y ± dis × |target_spd|
  double target_spd = 0.5;
  double spd = 0;
  double spd_increase = 0.05;

  void on_frame() override;

  void hide_state();
  void fly_state();
  void stay_state();

  // The bob, turning at its ends and moving by its eased speed, and the squash easing back.
  void hover();

 protected:
  void on_kind_create() override;
  // Speed toward the player, darting again.
  void dart_at_player(double speed);
};

// The barrel drone: it carries a fire barrel, patrols sideways while the player is far and
// follows it from above within its sight; when the player passes under it, it lets the barrel
// fall and turns into a plain drone for good.
class o_enemy_drone_firebarell : public o_enemy_drone {
 public:
  static constexpr std::string_view type_name = "o_enemy_drone_firebarell";
  static constexpr int timer_bump = 4;  // bare: the back-off after bumping into a wall
  static constexpr double bump_frames = 60;
  static constexpr double drop_reach = 128;

  double target_hsp = 2;
  double hsp = 0;
  double hsp_increase = 0.2;
  double xdis = 96;  // the patrol turns at start x ± xdis × |target_hsp|
  rt::InstanceId barrel = rt::noone;

  void on_frame() override;
  void on_destroy() override;

 protected:
  void on_kind_create() override;

 private:
  // What follows the drop each frame, done on `body`: itself, or the drone it just turned into.
  void carry_on(o_enemy_drone& body);
  void steer(o_enemy_drone& body);
};

// The bird of the dark levels: while the player shoots within its sight it homes in, lit,
// and otherwise glides to a stop in the dark.
class o_enemy_angry_bird : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_angry_bird";

  rt::SpriteId face = rt::no_sprite;  // drawn over it
  double count = 0;  // wing-beat cadence

  bool face_lit() const { return face == face_on_; }  // homing in

  void on_frame() override;
  void on_draw() override;

 protected:
  void on_kind_create() override;

 private:
  rt::SpriteId face_on_ = rt::no_sprite, face_off_ = rt::no_sprite;
  rt::SoundId flap_ = rt::no_sound;
};

// The jellyfish: it glides back and forth along a horizontal (`type` 0) or vertical track,
// easing in and out at the ends and tilting with its speed; walls turn it back.
class o_enemy_jellyfish : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_jellyfish";

  double type = 0;  // 0 glides in x, any other value in y
  double dis = 96;
  double target_spd = 1;  // the ends lie at the start ± dis × target_spd; the sign is the way
  double spd = 0;
  double spd_increase = 0.1;

  void on_frame() override;

 protected:
  void on_kind_create() override;
  // The speed at which it tilts a quarter turn.
  virtual double tilt_speed() const { return 1; }
  virtual bool meets_walls() const { return true; }
};

// The faster jellyfish: three times the reach and speed, and it glides through terrain.
class o_enemy_jellyfish_final : public o_enemy_jellyfish {
 public:
  static constexpr std::string_view type_name = "o_enemy_jellyfish_final";

  double max_spd = 3;

 protected:
  void on_kind_create() override;
  double tilt_speed() const override { return max_spd; }
  bool meets_walls() const override { return false; }
};

void register_flyers(Game& game);
