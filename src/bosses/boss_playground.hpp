#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"

class o_player;

// The playground's bosses, for a new user to fight the frame: one on its own bar, and a pair
// on a shared pool.

// Fills its bar from 0, then walks to and fro on its ground until its hp is gone.
class o_boss_test_dummy : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_test_dummy";
  static constexpr double start_hp = 60;
  static constexpr double fill_step = 0.5;  // hp a frame while the bar fills
  static constexpr double walk_speed = 1.5;
  static constexpr double walk_range = 120;  // px either side of where it was placed
  enum State : int { state_fill = 0, state_walk = 1, state_dying = 2 };

  void on_create() override;
};

// A member of the pair: its hits go to the pool, and it dies when the pool is empty. It hops
// in place to show it is alive, and shows the pool's bar once the single boss is gone.
class o_boss_test_twin : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_test_twin";
  static constexpr double pool_hp = 80;
  static constexpr double hop_speed = -5;
  static constexpr double hop_gravity = 0.25;
  enum State : int { state_hop = 0, state_dying = 1 };

  void on_create() override;
  bool hits_go_to_pool() const override { return true; }
};

// The final arena's trigger: touched, it holds the player and brings the sun boss in, whose
// intro starts a second later.
class o_boss_test_sun_trigger : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_test_sun_trigger";
  static constexpr double intro_wait = 60;

  void on_create() override;
  void on_player(o_player& player);
};

void test_boss_fill_state(o_boss_test_dummy& boss);
void test_boss_walk_state(o_boss_test_dummy& boss);
void test_boss_dead_state(o_boss_test_dummy& boss);
void test_twin_hop_state(o_boss_test_twin& boss);

void register_boss_playground(Game& game);
