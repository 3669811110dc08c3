#pragma once
#include <string_view>

#include "core/game.hpp"

// Stands in rm_splashscreen until the boot screens exist: the title for a second, then the
// main menu of the chapter reached (the saves are read by then).
class o_splash_stand_in : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_splash_stand_in";
  static constexpr int leave_timer = 0;
  static constexpr double leave_frames = 60;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw_screen() override;
};

void register_splash_stand_in(Game& game);
