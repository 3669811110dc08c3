#include "levels/splash_stand_in.hpp"

#include "core/language.hpp"
#include "core/shared_helpers.hpp"

namespace {

constexpr int title_color = 4235519;  // orange
constexpr int hint_color = 8421504;   // grey
constexpr double title_y = 150;
constexpr double hint_y = 200;
constexpr double first_key_frame = 30;  // a key still held from the start does not skip

}  // namespace

void o_splash_stand_in::on_create() { shown_ = 0; }

void o_splash_stand_in::on_frame() {
  ++shown_;
  const rt::Keyboard& keys = world().keyboard;
  // F1 only toggles full screen.
  if (shown_ <= first_key_frame || !keys.any_pressed() || keys.pressed(rt::vk::f1)) return;
  const rt::RoomId room = world().rooms.find(playground);
  if (room == rt::no_room) return;
  world().goto_room(room);
  destroy();
}

void o_splash_stand_in::on_draw_screen() {
  rt::DrawList& draw = world().draw;
  draw.set_halign(rt::Align::middle);
  draw.set_font(world().fonts.find("fnt_big_damage"));
  draw_text_shadow(draw, rt::screen_width / 2, title_y, global().game_title, rt::c_black, title_color, 1);
  // A translated text takes the language's own font, so Chinese, Japanese and Korean show.
  draw.set_font(set_language_fonts(game(), world().fonts.find("fnt_ui")));
  draw_text_shadow(draw, rt::screen_width / 2, hint_y, text(game(), "press_any_button"), rt::c_black, hint_color, 1);
  draw.set_halign(rt::Align::start);
}

void register_splash_stand_in(Game& game) { game.types.add<o_splash_stand_in, rt::Instance>(); }
