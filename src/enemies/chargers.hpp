#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The charger: a small glowing goo ball that drifts and leaves goo behind. With the player near
// it shrinks to gather itself, darts at the player in a short burst, drifts on and rests. It
// moves by its built-in motion, through terrain; its scales are its body size.
class o_enemy_charger : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_charger";
  enum State : int { patrol, prepare, charge };
  static constexpr int timer_rest = 0;  // a bare countdown: the rest after a dash
  static constexpr double start_hp = 4;
  static constexpr double near_gap = 240;
  static constexpr double dash_speed = 4, water_dash_speed = 2;
  static constexpr int light_col = 8388736;  // purple
  static constexpr double light_intensity = 0.7;

  rt::InstanceId creator = rt::noone;  // the blob that released it
  double player_dis = near_gap;
  double hsp = dash_speed;
  rt::InstanceId light = rt::noone;
  double start_x = 0, start_y = 0;  // where the current dash began
  rt::SpriteId dash_look = rt::no_sprite;

  void on_frame() override;
  void on_destroy() override;

 protected:
  void on_kind_create() override;
};

// The blob: a mother blob that, while the player is near, releases chargers upward,
// alternately right and left, up to a cap of its own living ones. It does not move.
class o_enemy_blob : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_blob";
  enum State : int { idle, shoot };
  static constexpr int timer_release = 0;
  static constexpr double start_hp = 17;

  double max_enemy = 5;
  double player_dis = 210;
  double shoot_spd = 2;  // seconds between releases, drawn at creation
  double counter = 0;    // releases since it last started: even right, odd left
  struct Looks {
    rt::SpriteId idle, shoot;
  } looks{};

 protected:
  void on_kind_create() override;
  void on_kind_timer(int n) override;

 private:
  int own_chargers();
};

// A placed point that releases chargers while it is on screen or near it, up to a cap over the
// whole room.
class o_charger_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_charger_spawner";
  static constexpr int timer_release = 0;
  static constexpr int cap = 6;
  static constexpr int cap_with_giant = 10;  // while the allied giant is in the room
  static constexpr double charger_gap = 500;

  double time = 0;  // base frames between releases
  double dis = 48;  // margin around the view within which it works

  void on_create() override;
  void on_timer(int n) override;
  // Strictly inside the view widened by `dis` on every side.
  bool near_view() const;
};

void register_chargers(Game& game);
