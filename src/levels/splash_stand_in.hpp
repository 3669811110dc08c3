#pragma once
#include <string_view>

#include "core/game.hpp"

// Stands in rm_splashscreen until the boot screens exist: the title, then on any key the
// playground rooms, so a new player has something to play.
class o_splash_stand_in : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_splash_stand_in";
  static constexpr const char* playground = "rm_lvl1_default";

  void on_create() override;
  void on_frame() override;
  void on_draw_screen() override;

 private:
  double shown_ = 0;
};

void register_splash_stand_in(Game& game);
