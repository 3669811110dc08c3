/*
 * Runs the dispenser as a state machine: on_frame eases the machine and arms the timers, and
 * on_timer answers them by throwing an icon or starting the rise. item_index links the two: below
 * icon_count on_frame arms the throw timer, from there on the done timer. Heights are measured
 * from ystart until the rise ends; then y_before holds the height about which the machine hovers.
 */
#include "ui/gift_machine.hpp"

#include "core/game_manager.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"
#include "ui/ability_shop.hpp"

namespace {

constexpr double frames(double seconds) { return seconds * o_game_manager::game_speed; }

}  // namespace

void o_gift_shop::on_create() {
  sprite = game().sprites.find("s_gift_shop");
  arrow_ = game().sprites.find("s_arrow_interaction");
  y_before = y;
}

void o_gift_shop::on_timer(int n) {
  Game& g = game();
  if (n == timer_throw) {
    play_pitched(g, "a_fish_plop", plop_priority, plop_pitch_low, plop_pitch_high);
    // With the shown constants icon 0 appears at x - 172 with speed -1, icon 2 at x - 124 with
    // speed 0 and icon 5 at x - 52 with speed 1.5, so the row fans out.
    o_ability_icon& icon = g.create<o_ability_icon>(x + icon_step * item_index - first_icon_left, y, "Objects");
    icon.frame = item_index;
    icon.set_hspeed((item_index - middle_icon) * icon_spread);
    item_index += 1;
  } else if (n == timer_done) {
    g.audio.play("a_lady_explode", explode_priority, false, 1, explode_pitch);
    state = GIFT_RISE;
    screenshake(*this, rise_shake, rise_shake_seconds);
  }
}

void o_gift_shop::on_frame() {
  const double half_height = sprite_height() / 2.0;
  switch (static_cast<int>(state)) {
    case GIFT_WAIT:
      get_input(game());
      if (overlaps_at<o_player>(0, 0) && (key_action || key_up_pressed)) {
        game().audio.play("a_lady_explode", explode_priority, false, 1, explode_pitch);
        state = GIFT_SINK;
      }
      break;
    case GIFT_SINK:
      screenshake(*this, sink_shake, sink_shake_seconds);
      // A frame covers 3 % of the gap left, so y nears sink_reach (64) but never passes it;
      // sink_done must stay below that or the state would not end.
      y += (ystart + half_height + sink_reach - y) * ease_share;
      if (y > ystart + half_height + sink_done) state = GIFT_DISPENSE;
      break;
    case GIFT_DISPENSE:
      // Armed only while idle, since setting it again each frame would keep it from running out.
      if (item_index < icon_count && timer_idle(timer_throw)) timer[timer_throw] = frames(throw_seconds);
      if (item_index >= icon_count && timer_idle(timer_done)) timer[timer_done] = frames(done_seconds);
      break;
    case GIFT_RISE:
      // The same easing upward: a sprite 100 high aims about 59 above ystart and stops once it is
      // 40 above.
      if (y > ystart - sprite_height() / rise_done_share) {
        y += (ystart - sprite_height() / rise_reach_share - y) * ease_share;
      } else {
        y_before = y;
        state = GIFT_HOVER;
      }
      break;
    case GIFT_HOVER:
      hover();
      break;
    default:
      break;
  }
}

void o_gift_shop::hover() {
  if (target_spd > 0 && spd < target_spd) spd += spd_increase;
  if (target_spd < 0 && spd > target_spd) spd -= spd_increase;
  y += spd;
  // The turning point is 96 * 0.5 = 48 below y_before, or 48 above it when target_spd is negative.
  // Flipping target_spd does not flip spd, which changes by 0.01 a frame and takes about 100
  // frames from 0.5 to -0.5.
  const double aim_y = y_before + dis * target_spd;
  if (box_distance(box(), rt::Box{x, aim_y, x, aim_y}) < turn_reach) target_spd = -target_spd;
}

void o_gift_shop::on_draw() {
  draw_self();
  if (overlaps_at<o_player>(0, 0)) {
    game().draw.sprite(arrow_, frame, x, y - arrow_rise, 1, 1, arrow_angle);
  }
}

void register_gift_machine(Game& game) {
  game.types.add<o_gift_shop, rt::Instance>()
      .field("state", &o_gift_shop::state)
      .field("item_index", &o_gift_shop::item_index)
      .field("spd", &o_gift_shop::spd)
      .field("target_spd", &o_gift_shop::target_spd)
      .field("spd_increase", &o_gift_shop::spd_increase)
      .field("dis", &o_gift_shop::dis)
      .field("y_before", &o_gift_shop::y_before);
}
