#pragma once
#include <string_view>
#include <vector>

#include "bosses/pellow.hpp"

// Pellow in the final arena: dropped in by the background sun, it holds phases 1 and 3 of the
// shared pool with faster jump combos that may hover and slam into a fire blast, a swallow, a
// spit and bobbing dashes from wall to wall; past its share it arms the arena and leaves at the
// top. Its own hp never falls: every hit goes to the pool. It also hides and returns the wall.
class o_boss_pellow3 : public PellowBody {
 public:
  static constexpr std::string_view type_name = "o_boss_pellow3";
  enum State : int {
    state_fall = 6,
    state_swallow = 7,
    state_spit = 8,
    state_dash_prepare = 10,
    state_dash = 12,
    state_dash_back = 13,
    state_fall_flat_prepare = 14,
    state_fall_flat = 15,
    state_change = 16,
  };
  static constexpr double own_hp = 10;
  static constexpr double start_max_hsp = 5, mobile_max_hsp = 3.5;
  static constexpr double start_max_vsp = 6.5;
  static constexpr double above_room = -96;  // where it waits and where its exit ends
  static constexpr double hidden_wall_x = -256, hidden_solid_x = -500;
  static constexpr double wall_phase = 4;
  static constexpr int dash_amount_low = 2, dash_amount_high = 5;

  double wall_x = 0;
  double dash_spd = 0;
  double dash_y_top = 146, dash_y_bottom = 286;
  double dash_count = 0;
  double dash_amount = 2;
  double jump_choice = -1;  // -1 undecided, 0 no hover, 1 hover
  double y_before = 0;
  int shade_count = 0;  // frames of the current slam or dash, for the after-images
  int bob_frame = -1;   // the frame the bobbing shows, -1 before its first
  // The solids that leave and come back with the wall.
  std::vector<rt::InstanceId> wall_solids;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  bool hits_go_to_pool() const override { return true; }
  // During its arrival a hit costs nothing.
  bool open_to_bullets() const override { return state != state_intro; }
  // Stopped where it is for good: the fight has ended under it.
  void stand_down();
  // An after-image of it as it stands, on "Objects".
  void leave_shade();

 private:
  void pick_attack();
  void move_wall();
};

void pellow_jump2_state(o_boss_pellow3& boss);
void pellow_intro3_state(o_boss_pellow3& boss);
void pellow_swallow2_state(o_boss_pellow3& boss);
void pellow_spit2_state(o_boss_pellow3& boss);
void pellow_dash_prepare_state(o_boss_pellow3& boss);
void pellow_dash_state(o_boss_pellow3& boss);
void pellow_dash_back_state(o_boss_pellow3& boss);
void pellow_fall_flat_prepare_state(o_boss_pellow3& boss);
void pellow_fall_flat_state(o_boss_pellow3& boss);
void pellow_change_state(o_boss_pellow3& boss);

void register_pellow_final(Game& game);
