#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"
#include "core/player_stats.hpp"

class o_player;

// One item of the ability shop, thrown out by the gift machine: its still frame k is the ability
// it sells. It falls onto the floor and waits; standing at it shows the ability, and the interact
// key buys it with coins or equips it when it is owned.
class o_ability_icon : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_ability_icon";
  static constexpr double throw_vspeed = -8;
  static constexpr double fall_gravity = 0.1;
  static constexpr double rise = 32;  // above its rest while touched
  static constexpr double touched_scale = 1.5;
  static constexpr double ease_share = 0.1;
  static constexpr int touch_priority = 6;
  static constexpr double touch_pitch = 0.7;
  static constexpr double description_width = 256;
  static constexpr double description_gap = 14;
  static constexpr double description_rise = 20;
  static constexpr double price_rise = 22;
  static constexpr double acquired_drop = 12;
  static constexpr int name_col = rt::c_white;

  std::array<double, o_player_stats::ability_count> price{0, 2000, 1700, 2500, 2500, 4000};
  double y_before = 0;
  double buff = 36;  // from its top up to the name line
  bool collided = false;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  void on_player(o_player& player);
  // Buys or equips ability j + 1.
  void set_ability(int j);

 private:
  int ability() const;
  bool owned(const o_player_stats& stats) const;
  bool landed_ = false;
  rt::FontId font_ = rt::no_font;
};

// The state script of the equipped ability; a saved order out of range counts as the big shot.
const std::string& equipped_ability_state(const o_player_stats& stats);

void register_ability_shop(Game& game);
