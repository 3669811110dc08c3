#pragma once
#include <string_view>

#include "core/game.hpp"

class o_solid;

// A falling piece of something broken: thrown up, spinning, it lands on a solid, stops turning
// and fades while it settles; it goes after 4 s or on leaving the room in any case.
class o_destroy_parts_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_destroy_parts_parent";
  static constexpr int life_timer = 0;
  static constexpr double life_frames = 240;
  static constexpr double max_turn = 8;
  static constexpr double turn_damping = 0.4;
  static constexpr double fall_gravity = 0.2;

  double angle_amount = 0;  // degrees turned per frame

  explicit o_destroy_parts_parent(std::string_view default_sprite = "", double resting_fade = 0.0075)
      : default_sprite_(default_sprite), resting_fade_(resting_fade) {}
  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_end_frame() override;

 private:
  std::string_view default_sprite_;
  double resting_fade_;  // alpha lost per frame while it rests
};

// A piece of grass, garbage, sign, stalactite or a water drop: the creator picks the sprite.
// It shows a random frame and fades faster once it rests.
class o_grass_destroy : public o_destroy_parts_parent {
 public:
  static constexpr std::string_view type_name = "o_grass_destroy";

  o_grass_destroy() : o_destroy_parts_parent("s_grass_destroy", 0.025) {}
  void on_create() override;
};

// A bird's feather.
class o_feather : public o_destroy_parts_parent {
 public:
  static constexpr std::string_view type_name = "o_feather";

  o_feather() : o_destroy_parts_parent("s_feather") {}
};

// A chunk of a broken block, box or chest, thrown up in a fan. It flies through the dirt
// blocks it is born in and vanishes with a puff at any other solid or off the room.
class o_dirt_part : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_dirt_part";
  static constexpr double chunk_gravity = 0.15;

  void on_create() override;
  void on_end_frame() override;
  void on_destroy() override;
  void on_solid(o_solid& solid);
};

void register_debris(Game& game);
