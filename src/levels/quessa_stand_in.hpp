#pragma once
#include <string_view>

#include "bosses/quessa/quessa_birds.hpp"

// Hovers in the playground until the bird fight exists: each number key makes one of the
// fight's hazards as the boss would, so that a new user can see them (the key list shows on
// the screen). It takes no hits and never fights; the small birds fly to it and the bomb hangs
// under it, and 0 plays it dying, which sets its bomb off.
class o_quessa_hazard_stand_in : public o_boss_quessa_bird {
 public:
  static constexpr std::string_view type_name = "o_quessa_hazard_stand_in";
  static constexpr int children = 5;
  static constexpr int rage_shapes = 8;
  static constexpr double rage_speed = 3;
  static constexpr double child_ring = 40;
  static constexpr double egg_speed = 4;
  static constexpr int eggs = 5;
  static constexpr double egg_fan = 20;  // degrees between eggs
  static constexpr double bob_rate = 0.05, bob_reach = 10;
  static constexpr double key_line = 12;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw_screen() override;

 private:
  void make_hazard(int digit);
  long frames_ = 0;
  rt::InstanceId bomb_ = rt::noone;
  rt::FontId font_ = rt::no_font;
};

void register_quessa_stand_in(Game& game);
