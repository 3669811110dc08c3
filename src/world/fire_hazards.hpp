#pragma once
#include <string_view>

#include "enemies/enemy_bullets.hpp"
#include "world/terrain.hpp"

class o_bullet_player_parent;
class o_fire_ground_bullet;

// A barrel's fire blast. It grows from a tenth toward `target_scale`, then swells on as it
// fades. Its timer 0 is its age: while it runs the blast hurts nobody and sets off no barrel,
// and every enemy it hits runs it again.
class o_fire_barrel_explosion : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_fire_barrel_explosion";
  static constexpr int age_timer = 0;
  static constexpr double age_frames = 0.1 * 60;
  static constexpr double start_scale = 0.1;
  static constexpr double grow_share = 0.2;  // of the way to `target_scale`, every frame
  static constexpr double fade_from = 0.9;   // of `target_scale`
  static constexpr double swell = 0.1;
  static constexpr double fade = 0.04;

  double damage = 15;  // what an enemy it hits loses
  bool invincible = true;  // enemies never use it up
  bool destroyed_by_wall = false;
  double target_scale = 0.9;

  void on_create() override;
  void on_frame() override;
};

// An explosive barrel, a solid. While a carrier holds it (its `creator`) it does none of its own
// moving; `destroy_on_ground` makes it burst where it lands. It fades in, and can be neither hurt
// nor set off until it is wholly there.
class o_fire_barrel : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_fire_barrel";
  static constexpr int timer_flash = 0;
  static constexpr double flash_frames = 0.1 * 60;
  static constexpr double flash_fade = 7;
  static constexpr double start_hp = 8;
  static constexpr double fade_in = 0.01;
  static constexpr double push_reach = 8;     // the pusher's side, and the free space beyond
  static constexpr double push_lift = 2;      // the free space is tested this much higher
  static constexpr double pushed_speed = 1.5; // a pusher holding the way walks this fast
  static constexpr double rider_reach = 8;    // the line above its top a conveyor carries
  static constexpr double fall_step = 0.2;

  double hp = start_hp;
  rt::InstanceId creator = rt::noone;
  double grav = 6;  // the highest fall speed
  double vsp = 0;
  bool destroy_on_ground = false;
  bool can_fall = false;  // falling mode: pushed from the left only, never bursts on landing
  double grav_fall = 0.2, vsp_fall = 0, max_vsp = 5;
  double scale = 0.9;  // how big its blast grows
  rt::InstanceId light = rt::noone;

  o_fire_barrel() : o_solid("s_fire_barrel") {}
  void on_create() override;
  void on_end_frame() override;
  void on_draw() override;
  void on_destroy() override;
  void on_player_bullet(o_bullet_player_parent& bullet);
  void on_vent_flame(o_fire_ground_bullet& flame);
  void on_spike(o_spike& spike);
  void on_blast(o_fire_barrel_explosion& blast);

 private:
  bool whole() const;
  void take_hit(rt::Instance& shot, double amount);
  void ride_conveyor();
  // Pushed from the left (and, in normal mode, from the right); `slows` holds the pusher back.
  void pushed(bool both_ways, bool slows);
  void fall_freely();
  void fall_and_settle();
};

// Keeps a barrel at its place: a new one fades in the frame after the old one is gone.
class o_fire_barrel_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_fire_barrel_spawner";

  rt::InstanceId barrel = rt::noone;

  void on_create() override;
  void on_frame() override;

 protected:
  void spawn();
};

// The spawner that also leaves one plain barrel at a fixed spot when it is made.
class o_fire_barrel_spawner_special : public o_fire_barrel_spawner {
 public:
  static constexpr std::string_view type_name = "o_fire_barrel_spawner_special";
  static constexpr double extra_x = 103, extra_y = -75;

  void on_create() override;
};

// A fire vent: off, a warning before it ignites, then on, spraying flames along its angle.
// Far from the view it stays silent and sprays nothing.
class o_fire_ground : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_fire_ground";
  static constexpr int timer_ignite = 1;
  static constexpr int timer_off = 2;
  static constexpr double view_margin = 64;

  double spd = 8;
  double time_to_on = 3 * 60;
  double time_to_off = 1 * 60;
  double time_to_blink = 2 * 60;
  double time_to_destroy = 0;  // each flame's life, drawn once per vent
  double fire_count = 2;
  double count = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;

  bool on() const { return sprite == on_sprite_; }

 private:
  bool near_view() const;
  void emit();
  rt::SpriteId off_sprite_ = rt::no_sprite, prepare_sprite_ = rt::no_sprite, on_sprite_ = rt::no_sprite;
};

// A vent's flame: an enemy bullet that speeds up to its own top speed while its life lasts,
// then slows and fades, harmless once faint. Shots dim it but never stop it.
class o_fire_ground_bullet : public o_bullet_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_fire_ground_bullet";
  static constexpr int timer_life = 2;

  bool hit_metal = false;

  void on_create() override;
  void on_frame() override;
};

// A heat block: a solid that fire heats. Hot, it smokes and burns through its zone; after the
// last fire hit it waits `time_to_cool` and then cools.
class o_metal_block : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_metal_block";
  static constexpr int timer_smoke = 1;
  static constexpr int timer_cool = 2;
  static constexpr double full_heat = 100;
  static constexpr double smoking_heat = 80;
  static constexpr double cooling = 0.25;
  static constexpr double zone_scale = 1.1;

  double hot = 0;
  double time_to_cool = 4 * 60;
  int col_default = 16764160;  // sky blue
  int col_to_flash = 255;      // red
  rt::InstanceId light = rt::noone;
  rt::InstanceId collider = rt::noone;

  o_metal_block() : o_solid("s_metal_block") {}
  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;
  void on_destroy() override;
  void on_bullet(o_bullet_parent& bullet);
  void on_blast(o_fire_barrel_explosion& blast);

 private:
  double light_radius() const;
  rt::SpriteId face_ = rt::no_sprite;
};

// The zone around a heat block that burns the player while the block is hot; not solid.
class o_metal_block_collision : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_metal_block_collision";

  rt::InstanceId creator = rt::noone;  // the heat block

  void on_create() override;
};

// A flickering fire that keeps throwing up small flames.
class o_fire_decoration : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_fire_decoration";
  static constexpr int timer_burst = 0;

  double size = 10;
  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_timer(int n) override;
  void on_destroy() override;

 private:
  rt::SpriteId flame_look_ = rt::no_sprite;
};

void register_fire_hazards(Game& game);
