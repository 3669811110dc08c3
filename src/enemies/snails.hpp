#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The snail: it crawls its floor, and once its sight probe finds the player it pulls into
// its shell and rolls back and forth at triple speed until it dies. Its frame event is its
// own and runs with or without a player.
class o_enemy_mover : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_mover";
  enum State : int { walk, hide, roll };

  double hsp = 0.6;
  double max_grav = 8;
  double grav_add = 0.2;
  double grav = 0;
  double tracker_count = 0;
  double count = 0;
  rt::InstanceId light = rt::noone;
  // Found once at creation: the hiding look is the kind's own, the roll is shared.
  rt::SpriteId hide_look = rt::no_sprite;
  rt::SpriteId roll_look = rt::no_sprite;

  void on_frame() override;
  void on_destroy() override;

 protected:
  void on_kind_create() override;
  // What the kinds add to the frame: before the squash eases, and after the state ran.
  virtual void before_state() {}
  virtual void after_state();
  void start_as(std::string_view look, double start_hp, double crawl_speed);
};

// The tougher snail: no glow or flames, but while rolling it lobs two fire globs a second.
class o_enemy_mover_final : public o_enemy_mover {
 public:
  static constexpr std::string_view type_name = "o_enemy_mover_final";

  void on_destroy() override;

 protected:
  void on_kind_create() override;
  void before_state() override;
  void after_state() override {}
};

void register_snails(Game& game);
