/*
 * Plays the credits roll and leaves for another room when it is over. on_create builds the lines
 * and starts the timers; roll() then moves y, which the drawing hangs from, until the rest timer
 * or a skip sets destroy. From there alpha fades out and count measures the black that follows.
 * The two on_frame versions share roll() and differ in how long they wait and where they go.
 */
#include "ui/credits.hpp"

#include "core/camera.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "player/player.hpp"
#include "story/talk_npc.hpp"
#include "ui/credit_lines.hpp"
#include "ui/menu_manager.hpp"
#include "ui/menu_screens.hpp"
#include "ui/pause_menu.hpp"

namespace {

constexpr const char* line_font = "fnt_medium";
constexpr double logo_letter_scale = 2.0 / 3;  // its plate is two thirds of the menu's

}  // namespace

void o_credits::on_create() {
  // 1. For as long as this room lasts: nobody talks and nothing pauses.
  world().each<o_npc_parent>([this](o_npc_parent& npc) { world().deactivate(npc); });
  world().each<o_pause>([this](o_pause& pause) { world().deactivate(pause); });
  // 2.
  request_music(game(), world().audio.find(menu_music), music_ms);
  // 3. The credits are in English whatever the language.
  credits.clear();
  // Resolved once here, so the list keeps its length and roll_length() stays the same through the
  // roll. Empty lines are kept as rows.
  for (std::string_view line : credit_lines) credits.push_back(text_credits(game(), line));
  timer[start_timer] = start_frames;
  timer[news_timer] = news_frames;
  destroy = false;
  count = 0;
  alpha = 1;
  // The roll's travel is measured from where the object was placed, not from zero.
  start_y_ = y;
  logo_ = world().sprites.find("s_menu_logo2");
  maker_logo_ = world().sprites.find("s_vantorel_small");
  author_logo_ = world().sprites.find("s_quendle_vorsk_small");
  font_ = world().fonts.find(line_font);
}

void o_credits::on_timer(int n) {
  if (n == news_timer) {
    const o_player_stats* stats = world().first<o_player_stats>();
    // Without a stats object the normal roll simply goes on.
    if (stats && stats->news >= secret_news) {
      world().audio.stop_all();
      world().goto_room(world().rooms.find(secret_room));
    }
  }
  if (n == rest_timer) destroy = true;
}

double o_credits::roll_length() const {
  // With 64 lines this is 50 × 65 + 400 = 3650, which takes 7300 frames at 0.5 a frame.
  return length_per_line * (static_cast<double>(credits.size()) + 1) + length_tail;
}

void o_credits::roll() {
  // 1.
  get_input(game());
  // 2.
  const double length = roll_length();
  // 3.
  if (timer_idle(start_timer) && y > start_y_ - length) y -= rise_step;
  // The idle test keeps the countdown from being set back to its full length on each frame spent
  // at the end.
  if (y <= start_y_ - length && timer_idle(rest_timer)) timer[rest_timer] = rest_frames;
  // 4. On a phone a touch is the skip.
  bool touched = false;
  for (int device = 0; device < rt::TouchScreen::device_count; ++device) {
    touched = touched || world().touch.pressed(device);
  }
  if (global().key_pause || world().keyboard.pressed(rt::vk::any_mouse) || touched) destroy = true;
  // 5. The roll goes on rising under the fade.
  if (!destroy) return;
  request_music(game(), rt::no_sound, silence_ms);
  // The fade takes 19 frames, since 18 steps of 0.055 still leave 0.01. Only then does count begin
  // to rise.
  if (alpha > 0) {
    alpha -= fade_step;
  } else {
    count += 1;
  }
}

void o_credits::release_player_and_view() {
  if (o_player* player = world().first<o_player>()) player->can_fall = true;
  if (o_camera* camera = world().first<o_camera>()) camera->override = false;
}

void o_credits::on_frame() {
  roll();
  // 6.
  if (count <= hold_frames) return;
  release_player_and_view();
  world().goto_room(world().rooms.find(after_credits_room));
}

void o_credits_main_menu::on_frame() {
  // Calls roll() directly and not o_credits::on_frame, which would also run the exit to the
  // after-credits room.
  roll();
  // 7. The menu's fade to this room is still on: the menu room fades in from black.
  if (count <= menu_hold_frames) return;
  if (o_camera* camera = world().first<o_camera>()) {
    camera->alpha_value = menu_fade_in_step;
    camera->transport = false;
    camera->transport_alpha = 0;
  }
  release_player_and_view();
  world().goto_room(menu_room(game()));
}

void o_credits::on_draw_screen() {
  rt::DrawList& draw = world().draw;
  const double w = world().view.width, h = world().view.height;
  // 1.
  draw.rect(0, 0, w, h, rt::c_black);
  // 2.
  draw.sprite(logo_, 0, w / 2, y + h / 2, 1, 1, 0, rt::c_white, alpha);
  letter_title(game(), w / 2, y + h / 2, alpha, 0, logo_letter_scale);
  // 3.
  draw.set_halign(rt::Align::middle);
  draw.set_valign(rt::Align::start);
  for (std::size_t i = 0; i < credits.size(); ++i) {
    if (credits[i].empty()) continue;
    // Rows depend on the index alone: row 5 sits at y + 500. A wrapped line does not push later
    // rows down, so a long text such as the fonts notice belongs at the end.
    const double line_y = y + line_step * static_cast<double>(i) + lines_top;
    for (const auto& [dx, col] : {std::pair{1.0, shadow_col}, std::pair{0.0, text_col}}) {
      rt::DrawCmd& cmd = draw.text(w / 2 + dx, line_y + dx, credits[i], font_, col, alpha);
      cmd.wrap_width = wrap_width;
      cmd.line_sep = wrap_sep;
    }
  }
  draw.set_halign(rt::Align::start);
  // 4.
  draw.sprite(maker_logo_, 0, w / 2, y + maker_logo_dy, 1, 1, 0, rt::c_white, alpha);
  draw.sprite(author_logo_, 0, w / 2, y + author_logo_dy, 1, 1, 0, rt::c_white, alpha);
  // 5. Each command carries its own alpha: nothing to set back.
}

void register_credits(Game& game) {
  game.types.add<o_credits, rt::Instance>()
      .field("destroy", &o_credits::destroy)
      .field("count", &o_credits::count);
  game.types.add<o_credits_main_menu, o_credits>();
}
