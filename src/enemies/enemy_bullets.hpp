#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "player/bullets.hpp"

// The base of every projectile that can hurt the player. It flies through walls (with the
// wall sound of every bullet) unless a kind says otherwise, lives for `time_to_destroy`
// frames, is gone once entirely outside the room, and meets the player's bullets: a
// shootable one loses their damage and spends them, an armoured one turns them back once
// and flashes red. The player removes any it touches, hurt or not.
class o_bullet_enemy_parent : public o_bullet_parent {
 public:
  static constexpr std::string_view type_name = "o_bullet_enemy_parent";
  static constexpr int timer_flash = 0;
  static constexpr int timer_lifetime = 1;
  static constexpr double flash_frames = 60 / 10.0;
  static constexpr int flash_col = 255;
  static constexpr double turn_back_low = 170, turn_back_high = 190;
  static constexpr double glow_loss = 4;  // a hit dims the light by its damage over this

  double hp = 6;
  bool can_damage_player = true;
  bool can_be_destroyed = true;  // false: armoured
  bool invincible = false;       // walls (where a kind stops at them) and blocks do not remove it
  bool can_draw = false;         // a ricochet asks for the red flash
  double time_to_destroy = 60;
  int my_col = 16776960;  // cyan
  std::string my_destroy_effect = "o_bullet_destroy_effect";
  double damage = 0;   // read by blocks and the heat block, never by the player
  double max_spd = 0;  // the speed the base frame event holds it at

  void on_create() override;
  void on_destroy() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_end_frame() override;
  void on_draw() override;
  void on_player_bullet(o_bullet_player_parent& bullet);

 protected:
  // The light in the kind's colour, and the lifetime on timer 1.
  void light_up(double intensity);
  void set_lifetime(double frames);
  // Starts the red flash a ricochet asked for.
  void take_flash_request();
  // Alpha from the hit points left: 0.3 when shot down, 1 when whole.
  void fade_by_hp(double max_hp);
  // One aimed flame on layer "Objects" every `every` frames, in flame_look when the kind sets one.
  static constexpr int flame_every = 5;
  rt::SpriteId flame_look = rt::no_sprite;
  void leave_flame(long& frames_alive, int every = flame_every);
};

// The dragon's breath: a puff that thrusts, then curls back and fades, harmless at the end.
class o_enemy_dragon_bullet : public o_bullet_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_dragon_bullet";
  static constexpr int timer_thrust = 2;

  double dir_change = 0;
  double dir_init = 0;
  double target_scale = 1;

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;

 private:
  void light_by_frame();
};

// The knight's fire glob: it arcs at a steady speed, sheds flames, dims as it is shot and
// dies at walls.
class o_enemy_knight_bullet : public o_bullet_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_knight_bullet";

  double max_hp = 8;
  long frames_alive = 0;

  void on_create() override;
  void on_frame() override;
  void on_solid_hit(o_solid& solid);
};

// The shooter's flame ball: it hops along floors at its launch height and turns at walls.
class o_enemy_shooter_bullet : public o_bullet_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_shooter_bullet";

  double max_hp = 5;
  double vsp = 0;  // the launch speed, negative: the height of every hop
  long frames_alive = 0;

  void on_create() override;
  void on_frame() override;
};

void register_enemy_bullets(Game& game);
