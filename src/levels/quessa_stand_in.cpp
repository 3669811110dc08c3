/*
 * Turns number keys into boss hazards while no fight is running. Each frame moves the figure along
 * a sine around its starting height, then hands every digit pressed to one switch that creates the
 * objects. The bomb is the one hazard remembered between presses: its id stops a second from being
 * hung while the first exists, and lets the drop key find it.
 */
#include "levels/quessa_stand_in.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "bosses/quessa/quessa_hazards.hpp"
#include "core/shared_helpers.hpp"
#include "player/player.hpp"

namespace {

constexpr int key_zero = '0';
constexpr std::array<std::string_view, 10> key_list = {
    "0 dying (sets the bomb off)", "1 small birds", "2 rage shapes", "3 giant bird", "4 train",
    "5 creature geyser",           "6 allied geyser", "7 bomb", "8 drop the bomb", "9 egg volley"};
constexpr double list_x = 184, list_y = 8;  // right of the HUD
constexpr double train_inset = 16;   // the train comes in from just past the room's right edge
constexpr double geyser_rise = 32;   // the warning stands this far above the player's feet
constexpr double giant_below = 40;   // the giant bird drifts this far above the room's bottom
constexpr double full_turn = 360;
constexpr double stream_up = 90;
constexpr double train_top = 288;    // the cars' roofs on the dark room's floor at 320

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

}  // namespace

void o_quessa_hazard_stand_in::on_create() {
  // Calls o_boss_parent directly, passing over whatever o_boss_quessa_bird does on creation. The
  // values below come after the call so that they stand.
  o_boss_parent::on_create();
  sprite = game().sprites.find("s_boss_quessa_bird_fly");
  max_hp = hp = 1;
  can_hit = false;
  can_draw_health = false;
  state = 0;
  font_ = game().fonts.find("fnt_small_damage");
}

// Only the frame's own timers: none of the fight's.
void o_quessa_hazard_stand_in::on_timer(int n) { o_boss_parent::on_timer(n); }

void o_quessa_hazard_stand_in::on_frame() {
  ++frames_;
  // At 0.05 radians a frame one full bob takes about 126 frames, and y stays within 10 of ystart.
  y = ystart + std::sin(static_cast<double>(frames_) * bob_rate) * bob_reach;
  for (int digit = 0; digit < static_cast<int>(key_list.size()); ++digit) {
    // The digit is at once the offset from '0', the index in key_list and the case in make_hazard,
    // so the list and the switch must keep the same order.
    if (game().keyboard.pressed(key_zero + digit)) make_hazard(digit);
  }
}

void o_quessa_hazard_stand_in::make_hazard(int digit) {
  Game& g = game();
  const o_player* player = g.first<o_player>();
  switch (digit) {
    // A second press takes it out of the dying state again.
    case 0: state = state == state_dead ? 0 : state_dead; break;
    case 1:
      for (int i = 0; i < children; ++i) {
        // full_turn is a double, so the division keeps fractions; five children stand at 0, 72,
        // 144, 216 and 288 degrees. The sine is subtracted below because y grows downwards.
        const double at = full_turn * i / children;
        g.create<o_boss_quessa_bird_child>(x + std::cos(radians(at)) * child_ring, y - std::sin(radians(at)) * child_ring, "Enemies");
      }
      break;
    case 2:
      for (int i = 0; i < rage_shapes; ++i) {
        auto& shape = g.create<o_boss_quessa_bird_child_effect>(x, y, "Enemies");
        shape.set_speed(rage_speed);
        shape.set_direction(full_turn * i / rage_shapes);
      }
      break;
    case 3: g.create<o_boss_quessa_bird_big>(g.room_width() / 2, g.room_height() - giant_below, "Dust_far"); break;
    case 4:
      if (!g.exists<o_boss_quessa_train_spawner>()) {
        g.create<o_boss_quessa_train_spawner>(g.room_width() + train_inset, train_top, "Objects");
      }
      break;
    case 5:
    case 6: {
      // With no player in the room the warning appears at the figure's own position.
      const double wx = player ? player->x : x;
      const double wy = player ? player->mask_box().bottom - geyser_rise : y;
      rt::Instance& warning = digit == 5 ? static_cast<rt::Instance&>(g.create<o_boss_quessa_warning>(wx, wy, "Bullets"))
                                       : g.create<o_boss_quessa_warning_final>(wx, wy, "Bullets");
      warning.angle = stream_up;
      break;
    }
    case 7:
      // Once the bomb is gone its old id finds nothing, and a new one may be hung.
      if (!g.find(bomb_)) {
        auto& bomb = g.create<o_bullet_quessa_bomb>(x, y + o_bullet_quessa_bomb::below_carrier, "Objects");
        bomb.creator = id();
        bomb_ = bomb.id();
      }
      break;
    case 8:
      if (auto* bomb = g.find_as<o_bullet_quessa_bomb>(bomb_)) {
        // bomb_ keeps the id after the drop, so key 7 does nothing until the falling bomb is gone.
        bomb->creator = rt::noone;
        bomb->destroy_on_solid = true;
      }
      break;
    case 9:
      for (int i = 0; i < eggs; ++i) {
        auto& egg = g.create<o_bullet_quessa_egg>(x, y, "Bullets");
        egg.set_speed(egg_speed);
        // Centres the fan on straight up: five eggs leave at 50, 70, 90, 110 and 130 degrees.
        // Dividing by 2.0 keeps the half step an even count would need.
        egg.set_direction(90 + egg_fan * (i - (eggs - 1) / 2.0));
      }
      break;
    default: break;
  }
}

void o_quessa_hazard_stand_in::on_draw_screen() {
  rt::DrawList& draw = game().draw;
  draw.set_font(font_);
  draw.set_halign(rt::Align::start);
  draw.set_valign(rt::Align::start);
  for (std::size_t i = 0; i < key_list.size(); ++i) {
    draw_text_shadow(draw, list_x, list_y + key_line * static_cast<double>(i), std::string(key_list[i]),
                     rt::c_black, rt::c_white, 1);
  }
}

void register_quessa_stand_in(Game& game) { game.types.add<o_quessa_hazard_stand_in, o_boss_quessa_bird>(); }
