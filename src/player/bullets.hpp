#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"
#include "enemies/death_effects.hpp"

class o_player;
class o_solid;
class o_enemy_parent;
class o_boss_parent;

// The base of every bullet, the player's and the enemies'.
class o_bullet_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bullet_parent";
  static constexpr int wall_sound_priority = 3;
  static constexpr double light_margin = 2;

  rt::InstanceId light = rt::noone;  // the light that follows it, if any

  void on_solid(o_solid& solid);

 protected:
  // A light one depth nearer, a little wider than the sprite as it is drawn now.
  void make_light(int col, double intensity);
  void move_light();
  void remove_light();
  // The named effect where the bullet dies; a name no kind has makes none.
  void make_destroy_effect(const std::string& effect, std::string_view on_layer);
};

// The numbers that set one gun's bullet apart.
struct GunShot {
  std::string_view sprite;
  double speed = 0;
  double reload = 0;    // frames until the player may shoot again
  double lifetime = 0;  // frames
  double damage = 0;
  int col = 0;
  double light_intensity = 0;
};

// The base of the player's bullets: it aims itself at creation from the player and the
// input, flies by its kind's rule, and leaves a burst of sparks where it dies. A kind that
// does not run this creation (as some allies' shots do) simply does not call it.
class o_bullet_player_parent : public o_bullet_parent, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_bullet_player_parent";
  static constexpr int timer_lifetime = 0;
  static constexpr int timer_reload = 1;
  static constexpr int timer_flash = 11;
  static constexpr double spread = 2;
  static constexpr double default_lifetime = 60 / 2.0;
  static constexpr double metal_fade = 0.15;

  // Aim: 0 right, 1 up, 2 left, 3 down.
  enum Aim : int { aim_right = 0, aim_up = 1, aim_left = 2, aim_down = 3 };

  double damage = 0;
  bool invincible = false;         // enemies and blocks do not remove it
  bool destroyed_by_wall = false;  // something stopped it: its sparks fly back
  bool hit_metal = false;          // an armoured bullet turned it back: it fades out
  int smer = aim_right;
  double facing = 1;
  int my_col = 65535;
  std::string my_destroy_effect = "o_bullet_destroy_effect";
  double time_to_destroy = default_lifetime;
  double reload_spd = 0;
  rt::InstanceId shooter = rt::noone;  // the player

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_destroy() override;
  void on_solid_hit(o_solid& solid);
  virtual void on_enemy(o_enemy_parent& enemy);
  void on_boss(o_boss_parent& boss);
  // An invincible shot has gone through an enemy that had `hp_before` before this hit.
  virtual void pierced(o_enemy_parent& /*enemy*/, double /*hp_before*/) {}

  o_player* player() const;

 protected:
  // A gun's own creation: its numbers, its light, and its lifetime on timer 0.
  void arm(const GunShot& shot);
  void play_hurt_sound();
  // Whether the point is inside water.
  bool in_water_at(double px, double py) const;
  // The phone's side rule: the fire stick's last side decides sideways shots.
  void apply_phone_side();
  // Stretched out while the first half of its life lasts, then slowing and shrinking with its
  // speed; in water it slows much harder when the kind says so.
  void stretch_then_shrink(bool slows_in_water);
};

// Aims and places a player bullet from the player and the bullet's own input, with the
// spread as the random offset across the shot.
void set_bullet_direction(o_bullet_player_parent& bullet, double spread);

// The pistol's bullet: it leaves stretched and slows down in its second half.
class o_bullet : public o_bullet_player_parent {
 public:
  static constexpr std::string_view type_name = "o_bullet";

  void on_create() override;
  void on_frame() override;
};

// The bubble: it rises on its own lift, bounces between walls, hops off floors and floats
// up in water.
class o_bullet_bubble : public o_bullet_player_parent {
 public:
  static constexpr std::string_view type_name = "o_bullet_bubble";
  static constexpr double lift_start = -5;
  static constexpr double lift_growth = 0.25;
  static constexpr double fall = 0.2;
  static constexpr double float_up = 2;

  double yspeed = 0;  // its own lift, moved apart from the built-in motion

  void on_create() override;
  void on_frame() override;
};

// The flame: it runs up walls in its way, curls up at the end of its life and dies in water.
class o_bullet_fire : public o_bullet_player_parent {
 public:
  static constexpr std::string_view type_name = "o_bullet_fire";
  static constexpr int timer_launch = 4;  // the launch direction is taken again one frame later
  static constexpr int timer_curl = 3;    // the second phase

  double launch_direction = 0;
  double player_hsp = 0;
  double player_facing = 1;
  long frames_alive = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_destroy() override;

 private:
  bool near_block() const;
  void steer();
};

// The minigun's bullet: fast, spread and slowing; each shot pushes the player back.
class o_bullet_minigun : public o_bullet_player_parent {
 public:
  static constexpr std::string_view type_name = "o_bullet_minigun";

  void on_create() override;
  void on_frame() override;
};

// The muzzle flash, stuck to the player's muzzle while it plays once.
class o_bullet_create_part : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bullet_create_part";
  static constexpr int timer_show = 0;

  int smer = 0;
  rt::InstanceId light = rt::noone;
  rt::InstanceId shooter = rt::noone;  // the player, whose muzzle it sticks to

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_destroy() override;
};

// The burst where a bullet dies: an explosion whose sparks are yellow with orange tails.
class o_bullet_destroy_effect : public o_enemy_explosion {
 public:
  static constexpr std::string_view type_name = "o_bullet_destroy_effect";
  static constexpr int head_col = 65535;
  static constexpr int tail_col = 4235519;

  void on_create() override;
};

void register_bullets(Game& game);
