#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

class o_bullet_player_parent;

// The hider: it waits in the grass until the player comes near, it is shot or it loses its
// footing, then leaps out and chases the player with short hops. Its picture faces left at
// a horizontal scale of 1.
class o_enemy_hider : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_hider";
  enum State : int { hide, walk, jump };

  double jump_spd = -5;
  double grav = 0.15;
  double hsp = 0;
  double hsp_jump = 0;
  double facing = 1;
  double spr_wdt = 0;

  void on_player_bullet(o_bullet_player_parent& bullet);

  void hide_state();
  void walk_state();
  void jump_state();

 protected:
  void on_kind_create() override;

 private:
  // Out of hiding: the squash, the puff and the first leap; the grass and the sound are the
  // caller's.
  void spring_out();
  // A horizontal scale from a signed value; 0 keeps the side it had.
  void face_by(double value);
  void kick_up_smoke(double at_y);
  // A few pixels down to the floor; with no floor inside the room it drops instead.
  void snap_to_floor();

  rt::SpriteId walk_look_ = rt::no_sprite;
  rt::SpriteId jump_look_ = rt::no_sprite;
};

void register_hider(Game& game);
