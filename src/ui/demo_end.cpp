/*
 * Shows the closing card of the demo under a black veil that lifts after a delay. Meanwhile action
 * or jump opens the store page, and when the end timer runs out the main save is deleted and the
 * game restarts. A separate wishlist sign steps through its pictures as bullets hit it.
 */
#include "ui/demo_end.hpp"

#include <algorithm>

#include "core/save_system.hpp"
#include "core/shared_helpers.hpp"
#include "player/bullets.hpp"

namespace {

constexpr const char* text_font = "fnt_base";

}  // namespace

void o_demo_end::on_create() {
  veil_alpha = 1;
  reported = false;
  timer[veil_timer] = veil_frames;
  timer[end_timer] = end_frames;
  font_ = world().fonts.find(text_font);
}

void o_demo_end::on_frame() {
  if (timer_idle(veil_timer) && !at_most(veil_alpha, 0)) veil_alpha -= veil_step;
  get_input(game());
  // On a phone action is reported for as long as it is held: the page opens once per press.
  const bool now = key_action || key_jump;
  if (now && !reported && game().setup.open_url) game().setup.open_url(store_page);
  // Updated on every frame, pressed or not, so that letting go arms the next press.
  reported = now;
}

void o_demo_end::on_timer(int n) {
  // The veil timer may arrive here too and must not end the demo.
  if (n != end_timer) return;
  delete_main_save(game());
  world().restart_game();
}

void o_demo_end::on_draw() {
  rt::DrawList& draw = world().draw;
  const double cx = world().room_width() / 2, cy = world().room_height() / 2;
  draw.set_font(font_);
  draw.set_halign(rt::Align::middle);
  draw.set_valign(rt::Align::middle);
  draw_text_shadow(draw, cx, cy, coming_line, shadow_col, rt::c_white, 1);
  draw_text_shadow(draw, cx, cy + wishlist_dy, wishlist_line, shadow_col, rt::c_white, 1);
  draw.set_halign(rt::Align::start);
  draw.set_valign(rt::Align::start);
  // Drawn last so that it covers both lines; max stops the final step from passing an alpha below
  // zero.
  draw.rect(0, 0, world().room_width(), world().room_height(), rt::c_black, std::max(veil_alpha, 0.0));
}

void o_steam_wishlist::on_create() {
  sprite = world().sprites.find("s_steam_wishlist");
  frame_speed = 0;
}

void o_steam_wishlist::on_bullet(o_bullet_player_parent& bullet) {
  // Wraps to the first picture after the last; max avoids a remainder by zero when there are no
  // frames.
  frame = static_cast<double>((static_cast<int>(frame) + 1) % std::max(1, sprite_frames()));
  bullet.destroy();
}

void register_demo_end(Game& game) {
  game.types.add<o_demo_end, rt::Instance>().field("veil_alpha", &o_demo_end::veil_alpha);
  game.types.add<o_steam_wishlist, rt::Instance>().on_collision(&o_steam_wishlist::on_bullet);
}
