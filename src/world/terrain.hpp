#pragma once
#include <string_view>

#include "core/game.hpp"

// Shows the sprite named after the kind (s_ and the name after o_) unless one is set.
void show_own_sprite(GameObject& kind);

// The terrain kinds: the solid family as one chain, and the non-solid zones.
class o_collider_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_collider_parent";
};

class o_solid_baby : public o_collider_parent {
 public:
  static constexpr std::string_view type_name = "o_solid_baby";
  bool can_be_destroyed = false;
  void on_create() override;
};

class o_solid : public o_solid_baby {
 public:
  static constexpr std::string_view type_name = "o_solid";
};

// The one-way ledge: solid only while the player is above it and neither rising nor climbing.
class o_solid_above : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_solid_above";
  static constexpr double feet_margin = 2;
  void on_create() override;
  void on_frame() override;

 private:
  rt::SpriteId shape_ = rt::no_sprite;
};

class o_solid_wall_climb : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_solid_wall_climb";
};

class o_ladder : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_ladder";
  void on_create() override { show_own_sprite(*this); }
};

class o_spike : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_spike";
  void on_create() override { show_own_sprite(*this); }
};

class o_hole : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_hole";
  void on_create() override { show_own_sprite(*this); }
};

// While the player overlaps it, looking down aims the camera above the player.
class o_camera_down : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_camera_down";
  void on_create() override {
    show_own_sprite(*this);
    visible = false;
  }
};

// A small puff of dust that ends with its animation.
class o_dust_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_dust_effect";
  void on_create() override;
  void on_animation_end() override { destroy(); }
};

// A point light that its owner moves and destroys.
class o_light_bullet : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_light_bullet";
  int col = rt::c_white;
  double intensity = 1;
  bool flickering = false;
  double radius = 16;
};

void register_terrain(Game& game);
