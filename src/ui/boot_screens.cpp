/*
 * Drives the start-up screens through one shared fade. Each on_create calls start and looks up its
 * pictures, texts and fonts once; BootScreen::on_frame then changes alpha, which on_draw_screen
 * applies to what it draws. When alpha runs out the next room is looked up by name.
 */
#include "ui/boot_screens.hpp"

#include <algorithm>

#include "core/language.hpp"
#include "core/shared_helpers.hpp"

namespace {

constexpr const char* base_font = "fnt_base";
constexpr const char* medium_font = "fnt_medium";
constexpr int line_col = 65535;        // yellow
constexpr int line_shadow = 4235519;   // orange

}  // namespace

void BootScreen::start(double shown_frames) {
  alpha = 0;
  timer[show_timer] = shown_frames;
}

void BootScreen::on_frame() {
  if (timer[show_timer] >= 0) {
    // The cap matters for the fade-out: 300 frames at 0.01 would take alpha to about 3, and fading
    // from there would last 60 frames instead of 20.
    alpha = std::min(alpha + fade_in_step(), 1.0);
    return;
  }
  alpha -= fade_out_step;
  if (at_most(alpha, 0)) world().goto_room(world().rooms.find(next_room()));
}

void o_splashscreen::on_create() {
  start(shown_frames);
  maker_logo_ = world().sprites.find("s_vantorel");
  author_logo_ = world().sprites.find("s_quendle_vorsk");
  font_ = set_language_fonts(game(), world().fonts.find(base_font));
}

void o_splashscreen::on_draw_screen() {
  rt::DrawList& draw = world().draw;
  const double cx = world().room_width() / 2;
  draw.sprite(maker_logo_, 0, cx, maker_logo_y, 1, 1, 0, rt::c_white, alpha);
  draw.sprite(author_logo_, 0, cx, author_logo_y, 1, 1, 0, rt::c_white, alpha);
  draw.set_font(font_);
  draw.set_halign(rt::Align::middle);
  draw_text_shadow(draw, cx, series_line_y, series_line, line_shadow, line_col, alpha);
  draw_text_shadow(draw, cx, author_line_y, author_line, line_shadow, line_col, alpha);
  draw.set_halign(rt::Align::start);
}

void o_flashing_warning::on_create() {
  start(shown_frames);
  message = text(game(), "warning_message");
  // Has to come after text() has filled message and before the first draw, which wraps it to
  // message_width.
  if (global().language == language_japanese) message = spaced_for_wrapping(message);
  title_ = text(game(), "warning");
  title_font_ = set_language_fonts(game(), world().fonts.find(base_font));
  message_font_ = set_language_fonts(game(), world().fonts.find(medium_font));
}

void o_flashing_warning::on_draw_screen() {
  rt::DrawList& draw = world().draw;
  const double cx = world().room_width() / 2;
  draw.set_halign(rt::Align::middle);
  draw.text(cx, title_y, title_, title_font_, title_col, alpha);
  rt::DrawCmd& cmd = draw.text(cx, message_y, message, message_font_, rt::c_white, alpha);
  // Wrapping is set on the command that text() returns, so it applies to this message and not to
  // the title.
  cmd.wrap_width = message_width;
  cmd.line_sep = message_sep;
  draw.set_halign(rt::Align::start);
}

void register_boot_screens(Game& game) {
  game.types.add<o_splashscreen, rt::Instance>();
  // Only the two concrete screens are registered; BootScreen is abstract and cannot be created.
  game.types.add<o_flashing_warning, rt::Instance>().field("message", &o_flashing_warning::message);
}
