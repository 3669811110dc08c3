/*
 * Draws the game's title until a timer set on creation runs out, then goes to the room that
 * menu_room gives at that moment.
 */
#include "levels/splash_stand_in.hpp"

#include "core/shared_helpers.hpp"
#include "ui/menu_manager.hpp"

namespace {

constexpr int title_color = 4235519;  // orange
constexpr double title_y = 170;

}  // namespace

void o_splash_stand_in::on_create() { timer[leave_timer] = leave_frames; }

void o_splash_stand_in::on_timer(int n) {
  if (n == leave_timer) world().goto_room(menu_room(game()));
}

void o_splash_stand_in::on_draw_screen() {
  rt::DrawList& draw = world().draw;
  draw.set_halign(rt::Align::middle);
  draw.set_font(world().fonts.find("fnt_big_damage"));
  draw_text_shadow(draw, rt::screen_width / 2, title_y, global().game_title, rt::c_black, title_color, 1);
  // The draw list belongs to the world, so the alignment is put back for whatever draws next.
  draw.set_halign(rt::Align::start);
}

void register_splash_stand_in(Game& game) { game.types.add<o_splash_stand_in, rt::Instance>(); }
