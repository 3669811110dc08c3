#pragma once
#include <string_view>

#include "world/terrain.hpp"

class o_bullet_parent;
class o_bullet_player_parent;
class o_bullet_enemy_parent;
class o_fire_barrel_explosion;

// The base of the blocks and boxes that break after enough hits. Flames steer straight at them.
// Its damage so far is the frame it shows: it breaks once past its last frame. Its position is
// its top-left corner.
class o_game_object_parent : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_game_object_parent";
  static constexpr int timer_flash = 1;  // a bare countdown; timer 0 stays free for children
  static constexpr double flash_frames = 7;
  static constexpr double flash_fade = 5;  // the flash fades over the last this many frames
  static constexpr int flash_col = 255;    // red

  rt::TypeId my_parts = rt::no_type;  // the debris thrown on hits and on destruction
  double hp = 0;
  double scale_x = 1, scale_y = 1;
  double scale_min = 0.8, scale_max = 1.25;
  double scale_decay = 0.1;

  explicit o_game_object_parent(std::string_view sprite_name = "") : o_solid(sprite_name) {}
  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  void on_destroy() override;
  void on_player_bullet(o_bullet_player_parent& bullet);
  void on_enemy_bullet(o_bullet_enemy_parent& bullet);
  void on_blast(o_fire_barrel_explosion& blast);

 protected:
  // A bullet's hit: the squash, the sound, the flash and the debris, around `hp_step`, which
  // is `hp`'s change (its sign is the kind's).
  void take_hit(o_bullet_parent& bullet, bool bullet_invincible, double hp_step, rt::SpriteId hit_part_sprite);
  void ease_squash();
  void throw_parts(double count_low, double count_high, const rt::Box& area, rt::SpriteId part_sprite);
  // The bullet's damage as one step of `hp`: half of it, at most one whole step.
  static double hit_step(double damage);
};

// A dirt block: three hits of full damage.
class o_dirt : public o_game_object_parent {
 public:
  static constexpr std::string_view type_name = "o_dirt";

  o_dirt() : o_game_object_parent("s_dirt") {}
};

// A big dirt block: four hits of full damage.
class o_dirt_big : public o_game_object_parent {
 public:
  static constexpr std::string_view type_name = "o_dirt_big";

  o_dirt_big() : o_game_object_parent("s_dirt_big") {}
};

// A box: its hit points count down; it may fall, rides conveyors and carries whoever stands on it.
class o_box : public o_game_object_parent {
 public:
  static constexpr std::string_view type_name = "o_box";
  static constexpr double start_hp = 5;
  static constexpr double carry_reach = 8;  // how far above it a rider is carried

  double grav = 0.2;
  double vsp = 0;
  double max_vsp = 5;
  bool can_fall = false;

  explicit o_box(std::string_view sprite_name = "s_box") : o_game_object_parent(sprite_name) {}
  void on_create() override;
  void on_frame() override;
  void on_player_bullet_box(o_bullet_player_parent& bullet);
  void on_enemy_bullet_box(o_bullet_enemy_parent& bullet);
  void on_spike(o_spike& spike);

 private:
  void take_box_hit(o_bullet_parent& bullet, bool bullet_invincible, double damage);
};

// A big box: seven hits.
class o_box_big : public o_box {
 public:
  static constexpr std::string_view type_name = "o_box_big";
  static constexpr double start_hp = 7;

  o_box_big() : o_box("s_box_big") {}
  void on_create() override;
};

// Drops a falling `box` (a box or a barrel) at its place every `time_to_spawn` frames.
class o_box_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_box_spawner";
  static constexpr int timer_spawn = 0;

  int box = rt::no_type;  // the big box unless the room says otherwise
  double time_to_spawn = 3 * 60;

  void on_create() override;
  void on_timer(int n) override;
};

void register_destructible_blocks(Game& game);
