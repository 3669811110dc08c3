#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The brute: a heavy walker whose steps shake the screen. Seen by its probe it charges along
// its floor until a wall or the end of its ground, slams, slides back, turns to the player and
// winds up for the next charge, now and then spitting a fan of fire globs. Hurt enough, it
// winds up first. It faces by its horizontal scale, moves itself and never falls; it stands on
// anything of the o_solid_baby family.
class o_enemy_brakmire_baby : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_brakmire_baby";
  enum State : int { patrol, prepare, charge, stugger, turn };
  static constexpr double start_hp = 60;
  static constexpr double dark_hole = 0.5;
  static constexpr double walk_speed = 0.75;

  double hsp_init = walk_speed;
  double hsp = walk_speed;        // speed magnitude; the direction is its horizontal scale
  double tracking_counter = 0;    // steps patrolling; frames waited winding up and after a slam
  int next_state = charge;        // entered when a turn ends
  struct Looks {
    rt::SpriteId walk, turn;
  } looks{};

 protected:
  void on_kind_create() override;
};

// A slammed brute with the player behind it turns first, and the turn ends in the wind-up.
void check_for_turn(o_enemy_brakmire_baby& self);

void register_brute(Game& game);
