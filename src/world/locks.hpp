#pragma once
#include <string_view>

#include "core/game.hpp"
#include "world/terrain.hpp"

class o_player;
class o_bullet_player_parent;

// A lock barrier: a solid that bars the way until it opens. Laid as a tile rectangle like the
// terrain. The plain kind has no code of its own.
class o_door_locked : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_door_locked";

  explicit o_door_locked(std::string_view sprite_name = "s_door_locked") : o_solid(sprite_name) {}
};

// What the opening locks share: the puff, the shake and the rumble when one opens. No object
// type of its own.
class OpeningLock : public o_door_locked {
 public:
  static constexpr int open_priority = 7;
  static constexpr double open_shake = 10;
  static constexpr double open_shake_seconds = 0.5;

  using o_door_locked::o_door_locked;
  void on_destroy() override;

 protected:
  // Whether an active instance of the kind is in the room. It keeps the one it found and looks
  // again only once that one is gone, so a lock does not walk the room every frame.
  bool any_active(rt::TypeId kind, rt::InstanceId& seen) const;
};

// The arena lock: parked out of the room until an ambush brings it to its placed point; it
// opens once enough of the marked enemies of its group have died, or once no enemy and no boss
// is left in the room.
class o_door_locked_enemy : public OpeningLock {
 public:
  static constexpr std::string_view type_name = "o_door_locked_enemy";
  static constexpr double parked_x = -999;
  static constexpr double parked_y = -999;

  double number = 0;          // the lock group, matched against the enemies' `door_number`
  double enemies_needed = 0;  // marked kills still needed

  void on_create() override;
  void on_frame() override;
  // Brings the lock to its placed point.
  void bring_in();

 private:
  rt::InstanceId enemy_seen_ = rt::noone;
  rt::InstanceId boss_seen_ = rt::noone;
};

// A lock switch: shot out by the player's bullets, it puts out its red lamp.
class o_door_locked_button : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_door_locked_button";
  static constexpr double start_hp = 8;
  static constexpr int timer_flash = 0;  // a bare countdown
  static constexpr double flash_frames = 6;
  static constexpr double flash_alpha_divisor = 7;
  static constexpr int flash_col = 255;  // red
  static constexpr int lamp_col = 255;
  static constexpr double lamp_intensity = 0.6;
  static constexpr double lamp_margin = 6;
  static constexpr int spark_col = 65535;  // yellow
  static constexpr int sparks_min = 10, sparks_max = 12;
  static constexpr double spark_speed = 10;
  static constexpr double spark_width = 6;
  static constexpr double spark_decay_low = 0.92, spark_decay_high = 0.97;
  static constexpr int hurt_priority = 3;
  static constexpr double hurt_pitch_low = 0.8, hurt_pitch_high = 1.2;

  double hp = start_hp;
  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  void on_bullet(o_bullet_player_parent& bullet);
  bool lit() const { return hp > 0; }

 private:
  void go_out();
};

// The switch lock: it stands until every lock switch in the room is out. A kind of the plain
// lock, so whatever sweeps lock barriers away sweeps it too.
class o_door_locked_hidden : public OpeningLock {
 public:
  static constexpr std::string_view type_name = "o_door_locked_hidden";

  o_door_locked_hidden() : OpeningLock("s_door_locked_hidden") {}
  void on_frame() override;

 private:
  rt::InstanceId lit_seen_ = rt::noone;
};

// The ambush trigger: it switches the layer "hidden" off in the room's first frame, and on,
// with the arena locks brought in, when the player steps on it.
class o_hidden_activate : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_hidden_activate";
  static constexpr std::string_view hidden_layer = "hidden";
  static constexpr int timer_hide = 0;
  static constexpr double hide_frames = 1;
  static constexpr double shake = 5;
  static constexpr double shake_seconds = 0.4;

  void on_create() override;
  void on_timer(int n) override;
  void on_player(o_player& player);
};

void register_locks(Game& game);
