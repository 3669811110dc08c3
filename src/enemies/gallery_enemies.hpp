#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// Plain enemies of the enemy gallery, one for each way a kind uses the base.

// Stands still: every base event as it is (shoot it for the hit, the death and the coins).
class o_enemy_test_dummy : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_test_dummy";
  static constexpr double start_hp = 8;

 protected:
  void on_kind_create() override;
};

// Walks to and fro on its floor, turning at walls and edges; walked onto spikes it dies with
// its full reward.
class o_enemy_test_walker : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_test_walker";
  static constexpr double start_hp = 8;
  static constexpr double walk_speed = 0.6;

  double hsp = walk_speed;

 protected:
  void on_kind_create() override;
};

// Hovers up and down with no state table: it replaces the frame event and so runs the death
// test and the easing itself.
class o_enemy_test_floater : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_test_floater";
  static constexpr double start_hp = 6;
  static constexpr double hover_height = 8;
  static constexpr double hover_step = 0.05;

  double val = 0;

  void on_frame() override;

 protected:
  void on_kind_create() override;
};

void register_gallery_enemies(Game& game);
