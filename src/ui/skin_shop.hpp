#pragma once
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"

class o_player;

// A skin stand: sells skins 1 to 4 for three badges each and puts on any bought one; stand 0 gives
// back the sheriff. Its figure shows the skin it sells.
class o_skin_select : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_skin_select";
  static constexpr int timer_figure = 0;
  static constexpr double figure_drop = 2;  // the figure stands this far below the stand
  static constexpr double skin_price = 3;   // badges
  static constexpr int name_col = rt::c_white;
  static constexpr int affordable_col = 32768;  // dark green

  double order = 0;  // the skin it gives, from the room
  double buff = 36;  // from its top up to the name line

  void on_create() override;
  void on_timer(int n) override;
  void on_draw() override;
  void on_player(o_player& player);

 private:
  rt::FontId font_ = rt::no_font;
};

// A stand's figure: it rises while touched and sinks out of the room while its skin is worn.
class o_skin_show : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_skin_show";
  static constexpr double rise = 24;
  static constexpr double ease_share = 0.1;
  static constexpr double sink_share = 0.07;
  static constexpr double sink_below_room = 70;

  double skin_check = 0;  // its stand's order

  void on_create() override;
  void on_frame() override;
};

void register_skin_shop(Game& game);
