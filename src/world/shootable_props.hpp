#pragma once
#include <string_view>

#include "core/game.hpp"

class o_bullet_parent;
class o_bullet_player_parent;
class o_fire_barrel_explosion;
class o_boss_parent;

// The small props that bullets break or switch off. None of them is solid or stops a bullet.
// Street lamps and dumpsters are plain props like the street sign the city decoration may
// become instead: they block nothing and a fire blast leaves them be.

// A dumpster: the first shot knocks its garbage out. Its position is its bottom centre.
class o_dumpster_city : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_dumpster_city";

  void on_create() override;
  void on_bullet(o_bullet_parent& bullet);

 private:
  rt::SpriteId empty_ = rt::no_sprite;
};

// A street lamp: the first shot puts its light out in a burst of sparks. Its position is its
// bottom-left corner; its head is 8 px in and down from the top-left.
class o_lamp_city : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_lamp_city";
  static constexpr double head_inset = 8;

  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_bullet(o_bullet_parent& bullet);

 private:
  rt::SpriteId off_ = rt::no_sprite;
};

// A street sign: the first shot knocks a piece off and puts it out. Its position is its bottom
// left, like the lamp's.
class o_sign_city : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_sign_city";
  static constexpr double part_x = 8;  // where the piece flies off, from the position

  void on_create() override;
  void on_bullet(o_bullet_parent& bullet);

 private:
  rt::SpriteId off_ = rt::no_sprite;
};

// A grass tuft, gone at a shot or a blast. Its position is its bottom centre.
class o_grass : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_grass";

  void on_create() override;
  void on_destroy() override;
  void on_bullet(o_bullet_parent& bullet);
  void on_blast(o_fire_barrel_explosion& blast);
};

// A wall lamp that the player's shot puts out.
class o_light_up : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_light_up";

  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_bullet(o_bullet_player_parent& bullet);

 private:
  rt::SpriteId off_ = rt::no_sprite;
};

// A cave torch: it burns until the player's shot puts it out, then smokes for a while.
class o_torch_cave : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_torch_cave";
  static constexpr double smoke_frames = 1.5 * 60;

  bool destroyed = false;  // put out
  double smoke_count = 0;  // frames of smoke since
  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_frame() override;
  void on_bullet(o_bullet_player_parent& bullet);
};

// A fish that swims to and fro in water, resting now and then. Water makes them.
class o_fish_decoration : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_fish_decoration";
  static constexpr int timer_swim = 0;  // a bare countdown: it swims while this runs
  static constexpr int timer_rest = 1;

  double spd = 0.5;
  bool standing = false;  // resting

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void on_bullet(o_bullet_parent& bullet);
};

// A ground bird that pecks about until the player comes near, then flies off for good.
class o_bird : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bird";
  static constexpr int timer_walk = 0;  // a bare countdown: it walks while this runs
  static constexpr int timer_rest = 1;
  static constexpr double shy_distance = 64;
  static constexpr double fly_speed = 3;
  static constexpr double up_left = 135, up_right = 45;

  double spd = 0.5;
  bool standing = false;
  bool is_flying = false;
  double dir = up_right;  // where it flies off to

  void on_create() override;
  void on_frame() override;
  void on_end_frame() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void on_bullet(o_bullet_parent& bullet);
  void on_blast(o_fire_barrel_explosion& blast);
  void on_boss(o_boss_parent& boss);

 private:
  void walk();
  void fly();
  rt::SpriteId flying_ = rt::no_sprite;
};

void register_shootable_props(Game& game);
