#pragma once
#include <string_view>

#include "core/game.hpp"

// The props of the giant's caves: the hatch and its bananas that bring the giant in, the anvil
// that kills it, the rope of its chase, and the birds and peeking heads around them.

// The hatch over the cave: frame 1 open, frame 0 shut. Whoever opens it sets the frame.
class o_bananas_tollam_barro_door : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bananas_tollam_barro_door";

  void on_create() override;
};

// Bananas behind the hatch: they fall once it opens, and when they are far below the room the
// hatch shuts and the entrance giant comes in.
class o_bananas_tollam_barro : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bananas_tollam_barro";
  static constexpr int timer_fall = 0;
  static constexpr int timer_gone = 1;
  static constexpr double fall_after = 60;
  static constexpr double gone_after = 60;
  static constexpr double fall_gravity = 0.5;
  static constexpr int sound_priority = 8;
  static constexpr double below_heights = 4;  // of its sprite, under the room's bottom
  static constexpr double giant_x = -148, giant_y = 243;

  bool dropped = false;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;

 private:
  rt::InstanceId hatch_ = rt::noone;
};

// The anvil over the giant's way: it lets go when the giant is below it and rests on the floor.
class o_tollam_barro_anvil : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_tollam_barro_anvil";
  static constexpr int timer_check = 0;
  static constexpr double reach = 500;  // how far below it sees the giant
  static constexpr double fall_gravity = 0.1;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  bool released() const { return sprite == released_sprite_; }

 private:
  rt::SpriteId released_sprite_ = rt::no_sprite;
};

// A cave bird that flies to and fro between its two turning points.
class o_tollam_barro_bird : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_tollam_barro_bird";
  static constexpr double fly_speed = 2;

  double target_x = 0;   // right turning point
  double target_x2 = 0;  // left turning point

  void on_create() override;
  void on_frame() override;
};

// A giant's head that rises to peek at a near player, turned toward it, and sinks back.
class o_tollam_barro_head : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_tollam_barro_head";
  static constexpr double side_beyond = 100;  // the player further away sideways: seen from the side
  static constexpr double rise_rate = 0.03;
  static constexpr double shake_strength = 5, shake_seconds = 0.3;

  double target_y = 0;
  double dis = 250;
  bool seen = false;

  void on_create() override;
  void on_frame() override;

 private:
  rt::SpriteId front_ = rt::no_sprite, side_ = rt::no_sprite;
};

// A rope of the giant's chase: it goes in any frame without a chasing giant.
class o_sir_fenwhistle_rope : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_sir_fenwhistle_rope";

  void on_create() override;
  void on_frame() override;
};

void register_chase_set_pieces(Game& game);
