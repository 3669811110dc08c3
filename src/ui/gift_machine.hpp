#pragma once
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"

// The ability dispenser: used once per visit of its room, it sinks, throws out the six ability
// icons one after another, rises again and hovers. Its state is not saved.
class o_gift_shop : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_gift_shop";
  static constexpr int GIFT_WAIT = 0, GIFT_SINK = 1, GIFT_DISPENSE = 2, GIFT_RISE = 3, GIFT_HOVER = 4;
  static constexpr int timer_throw = 0;
  static constexpr int timer_done = 1;
  static constexpr int icon_count = 6;
  static constexpr double throw_seconds = 0.5;
  static constexpr double done_seconds = 3;
  static constexpr int explode_priority = 8;
  static constexpr double explode_pitch = 0.7;
  static constexpr int plop_priority = 6;
  static constexpr double plop_pitch_low = 0.8, plop_pitch_high = 1.2;
  static constexpr double sink_shake = 3, sink_shake_seconds = 0.1;
  static constexpr double rise_shake = 10, rise_shake_seconds = 0.4;
  static constexpr double ease_share = 0.03;
  static constexpr double sink_reach = 64;  // below half its height under its start
  static constexpr double sink_done = 40;
  static constexpr double rise_done_share = 2.5;  // of its height above its start
  static constexpr double rise_reach_share = 1.7;
  static constexpr double first_icon_left = 172;
  static constexpr double icon_step = 24;
  static constexpr double icon_spread = 0.5;  // horizontal speed per icon from the middle one
  static constexpr int middle_icon = 2;
  static constexpr double turn_reach = 1;
  static constexpr double arrow_rise = 24;
  static constexpr double arrow_angle = 270;

  double state = GIFT_WAIT;
  double item_index = 0;
  double spd = 0;
  double target_spd = 0.5;
  double spd_increase = 0.01;
  double dis = 96;
  double y_before = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;

 private:
  void hover();
  rt::SpriteId arrow_ = rt::no_sprite;
};

void register_gift_machine(Game& game);
