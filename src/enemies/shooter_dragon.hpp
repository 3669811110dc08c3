#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The shooter: a timid walker that faces by its horizontal scale. Once alerted it never
// walks again: it cowers facing the player, lobs a bouncing flame ball at the end of every
// cower, and now and then jumps to lob one from the top of its jump. Its y changes only in
// that jump and when it is pushed out of a solid.
class o_enemy_shooter : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_shooter";
  enum State : int { shoot, walk, scare, jump };
  static constexpr int timer_ball = 0;
  static constexpr double start_hp = 13;
  static constexpr double walk_speed = 0.7;

  double move_spd = walk_speed;  // its sign is the walking direction
  double vsp = 0;                // vertical speed in the jump
  double bullet_vsp_innit = -4;
  double bullet_vsp = -4;  // launch vertical speed of the next ball
  double bullet_hsp = 0;   // the forward step after a shot
  double bullets = 3;      // balls left in the volley
  bool can_shoot = false;  // a ball has just left: play the shoot animation
  double tracking_counter = 0;
  double facing = 1;  // never read here; the talkers that turn into shooters set it
  struct Looks {
    rt::SpriteId stand, scared, jump;
  } looks{};

 protected:
  void on_kind_create() override;
  void on_kind_timer(int n) override;
};

// The dragon: drawn by its horizontal scale, it breathes toward `facing`. Once alerted it
// winds up for a second and a half, then breathes fire puffs to the side or straight up, in
// a loop while the player stays near. It never changes its y.
class o_enemy_dragon : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_dragon";
  enum State : int { shoot_up, shoot_side, walk, scare };
  static constexpr int timer_burst = 0;
  static constexpr double start_hp = 15;
  static constexpr double walk_speed = 1.5;

  double move_spd = walk_speed;  // its sign is the walking direction
  double facing = 1;             // the side its mouth breathes to
  rt::InstanceId light = rt::noone;  // the mouth glow
  bool glow = false;
  double tracking_counter = 0;
  double dir_count = 0;  // frames, over bursts, the player spent out of the breath's reach
  struct Looks {
    rt::SpriteId walk, scare, shoot_side, shoot_up, breathe;
  } looks{};

  void on_destroy() override;
  // Puts the mouth glow out.
  void put_out_glow();

 protected:
  void on_kind_create() override;
  void on_kind_timer(int n) override;
};

void register_shooter_dragon(Game& game);
