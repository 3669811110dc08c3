#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"

// The shared hit-point pool of a fight in which two bosses fight together or take turns: its
// members send their hits here. It draws nothing in the world, and its removal gives nothing.
class o_boss_twin : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_twin";
  static constexpr double full_pool = 400;
  static constexpr int member_dying_state = 7;

  double phase = 0;  // the stage of a staged fight
  bool second_phase = false;  // only then can the pool end the fight

  void on_create() override;
  void on_frame() override;
  void on_draw() override {}
  void on_destroy() override {}

 protected:
  BarPlace bar_place() const override { return {60, 330, 62, 310}; }
  rt::FontId name_font() const override;
};

// Whether the boss is one whose hits come off the pool instead of its own hp.
bool takes_hits_on_pool(const o_boss_parent& boss);

// The pool's end of the duo fight: once its hp is gone in the second half, both members die.
void twins_check_for_death(o_boss_twin& pool);

void register_boss_twin(Game& game);
