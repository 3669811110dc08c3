#pragma once
#include <string_view>

#include "enemies/enemy_bullets.hpp"
#include "world/moving_platforms.hpp"
#include "world/terrain.hpp"

// The sun boss's shots and the final arena's changing pieces: the hidden spikes, the sinking
// platform and its arrows.

// The fire orb: it flies at its own speed whatever its maker gave it, shedding flames.
class o_enemy_blob_bullet : public o_bullet_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_blob_bullet";
  static constexpr double speed = 3.5, mobile_speed = 2.5;

  long frames_alive = 0;

  void on_create() override;
  void on_frame() override;
};

// A bubble of the ring: it keeps the speed it was given and slows to a stop.
class o_enemy_wobblethorn_bullet_bubble : public o_bullet_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_wobblethorn_bullet_bubble";
  static constexpr double slowing = 0.1;

  long frames_alive = 0;

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;
};

// A flame of a fire column, straight along its direction.
class o_enemy_wobblethorn_bullet_fire : public o_bullet_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_wobblethorn_bullet_fire";
  static constexpr double speed = 8;

  void on_create() override;
  void on_draw() override { draw_self(); }
};

// A fire column: a flickering warning, then flames along its direction, then gone.
class o_enemy_wobblethorn_bullet_fire_creator : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_wobblethorn_bullet_fire_creator";
  static constexpr int timer_warning = 0, timer_end = 1;
  static constexpr double warning_frames = 42, end_frames = 66;
  static constexpr int warning_every = 4, flame_every = 5;

  double count = 0;
  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_destroy() override;

 private:
  rt::SpriteId warning_sprite_ = rt::no_sprite;
};

// A spike that waits out of the room until its timer 0 brings it back, blinking where it
// belongs meanwhile. Once back it hurts as any spike.
class o_spike_hidden : public o_spike {
 public:
  static constexpr std::string_view type_name = "o_spike_hidden";
  static constexpr int timer_return = 0;
  static constexpr double parked_x = -999;

  double count = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw() override;
};

// The arena's middle platform, a floor that carries the player: armed on its timer 0, it
// blinks, then sinks out of the room below arrows pointing down.
class o_platform_final : public o_moving_platform {
 public:
  static constexpr std::string_view type_name = "o_platform_final";
  static constexpr int timer_sink = 0;
  static constexpr double sink_speed = 0.5;
  static constexpr double gone_below = 16;  // px below the room
  static constexpr double arrow_x_share = 0.5, arrow_y = 64;

  bool sinking = false;
  double count = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;
};

// A column of ten arrows pointing down, shown for 5 s.
class o_arrow_wobblethorn_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_arrow_wobblethorn_final";
  static constexpr int timer_end = 0;
  static constexpr double shown_frames = 300;
  static constexpr int arrows = 10;
  static constexpr double arrow_gap = 32;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw() override;
};

// The 30-frame blink of an armed arena piece: shown only in frames 16 to 29.
bool blink_shown(double count);

void register_final_fight_arena(Game& game);
