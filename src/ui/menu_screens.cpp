/*
 * Opens the menu with three objects that run on frame timers: a veil, a logo and a talking figure.
 * The veil sets the menu's screen_alpha to 0 on creation; its lift event sets that to 1 and raises
 * the logo's fade flag, without which the logo's frame step does nothing. The menu and the logo
 * are looked up when needed, and a missing one is skipped. The figure depends on neither and arms
 * its own timer again after each line.
 */
#include "ui/menu_screens.hpp"

#include <algorithm>
#include <cmath>

#include "core/language.hpp"
#include "core/screen_effects.hpp"
#include "core/voice_sets.hpp"
#include "story/speech_bubble.hpp"
#include "ui/menu_manager.hpp"
#include "world/small_effects.hpp"

namespace {

constexpr std::array<int, 3> shade_counts = {6, 12, 18};
constexpr const char* wobble_curve = "c_sun";
constexpr const char* base_font = "fnt_base";
constexpr const char* logo_font = "fnt_title_card";
constexpr int logo_title_color = 4235519;  // orange
constexpr double logo_shadow = 2;

// A text centred on a point; the alignment goes back to the top-left corner after it.
rt::DrawCmd& draw_centred(rt::DrawList& draw, double x, double y, const std::string& line, rt::FontId font, int col,
                          double alpha) {
  draw.set_halign(rt::Align::middle);
  draw.set_valign(rt::Align::middle);
  rt::DrawCmd& cmd = draw.text(x, y, line, font, col, alpha);
  draw.set_halign(rt::Align::start);
  draw.set_valign(rt::Align::start);
  return cmd;
}

}  // namespace

void o_menu_fade::on_create() {
  alpha = 1;
  if (o_menu_manager* menu = world().first<o_menu_manager>()) menu->screen_alpha = 0;
  dismissed = false;
  prompt = text(game(), "press_any_button");
  // 1594.8 rounds to 1595 whole frames; on_frame tests this timer for exactly 0.
  timer[wait_timer] = std::round(wait_frames);
}

void o_menu_fade::on_frame() {
  get_input(game());
  const rt::Keyboard& keys = world().keyboard;
  // on_timer ignores the wait timer, so running out of time is noticed here and takes the same
  // path as a key press.
  const bool key = key_left || key_right || key_up || key_down || key_action || key_jump ||
                   keys.pressed(rt::vk::enter) || keys.pressed(rt::vk::escape) || timer[wait_timer] == 0;
  if (key) {
    // The shake and the change of music happen once; a later key frame only arms the lift timer
    // again.
    if (!dismissed) {
      screenshake(*this, shake_strength, shake_seconds);
      world().audio.stop_all();
      if (world().room_name() == "rm_menu") world().audio.play(menu_music, music_priority, true);
    }
    dismissed = true;
    timer[lift_timer] = 1;
  }
  if (dismissed) alpha -= fade_step;
}

void o_menu_fade::on_timer(int n) {
  if (n != lift_timer) return;
  if (o_menu_manager* menu = world().first<o_menu_manager>()) menu->screen_alpha = 1;
  if (o_menu_logo* logo = world().first<o_menu_logo>()) logo->fade = true;
  destroy();
}

void o_menu_fade::on_draw() { world().draw.rect(0, 0, world().room_width(), world().room_height(), rt::c_black, alpha); }

void o_menu_fade::on_draw_screen() {
  // Counts 1 to 60 and starts over: the prompt shows on counts 1 to 29 and is hidden on 30 to 60.
  blink_ = blink_ % blink_frames + 1;
  if (blink_ > blink_shown) return;
  draw_centred(world().draw, world().view.width / 2, world().view.height / 2, prompt,
               set_language_fonts(game(), world().fonts.find(base_font)), rt::c_white, alpha);
}

void o_menu_logo::on_create() {
  sprite = world().sprites.find("s_menu_logo");
  world().audio.stop_all();
  world().audio.play("a_music_menu_orchestral", music_priority);
  counter = 0;
  curve_position = 0.25;
  spd = 0;
  target_spd = bob_speed;
  fade = false;
  timer[turn_timer] = 1;
}

void o_menu_logo::on_timer(int n) {
  if (n != turn_timer) return;
  // The direction turns every 36 frames even before fade is set, so the bob may start either way.
  target_spd = -target_spd;
  timer[turn_timer] = turn_frames;
}

void o_menu_logo::on_frame() {
  if (!fade) return;
  ++counter;
  // The after-images come on counts 6, 12 and 18, before the wobble starts at 24.
  if (std::find(shade_counts.begin(), shade_counts.end(), static_cast<int>(counter)) != shade_counts.end()) {
    auto& shade = game().create<o_player_shade_effect>(x, y, layer());
    shade.sprite = sprite;
    shade.frame = frame;
    shade.frame_speed = 0;
    shade.sc_change = shade_growth;
  }
  if (counter < wobble_from) return;
  const rt::Curve* curve = world().curves.get(wobble_curve);
  angle = tilt * (curve ? curve->sample(curve_position, wobble_curve) : 0);
  // A full pass over the curve takes about 167 frames; the first starts at 0.25 and is shorter.
  // Without the curve the angle stays 0.
  curve_position += curve_step;
  if (curve_position >= 1) curve_position = 0;
  y += spd;
  // Speed changes by 0.05 a frame, so a turn from -0.25 to 0.25 takes about 10 frames; min and max
  // stop it from overshooting the target.
  if (target_spd > 0 && spd < target_spd) spd = std::min(spd + speed_step, target_spd);
  if (target_spd < 0 && spd > target_spd) spd = std::max(spd - speed_step, target_spd);
}

void letter_title(Game& game, double x, double y, double alpha, double angle, double scale) {
  const rt::FontId font = game.fonts.find(logo_font);
  // The black pass comes first so that the orange letters cover it; its offset grows with the
  // scale, 2 at scale 1 and 1 at scale 0.5.
  for (const auto& [d, col] : {std::pair{logo_shadow * scale, rt::c_black}, std::pair{0.0, logo_title_color}}) {
    rt::DrawCmd& cmd = draw_centred(game.draw, x + d, y + d, game.global.game_title, font, col, alpha);
    cmd.angle = angle;
    cmd.xscale = cmd.yscale = scale;
  }
}

void o_menu_logo::on_draw() {
  // The title is lettered on the painted plate.
  draw_self();
  letter_title(game(), x, y, alpha, angle, 1);
}

void o_player_menu::on_create() {
  sprite = world().sprites.find("s_player_menu");
  translate_lines();
  my_audio = audio_setup(world().audio, "o_player");
  ind = 0;
  wait();
}

void o_player_menu::translate_lines() {
  for (int i = 0; i < line_count; ++i) {
    my_text[static_cast<std::size_t>(i)] = text(game(), "sheriff_menu" + std::to_string(i));
  }
}

void o_player_menu::wait() { timer[talk_timer] = std::round(world().random.range(wait_low, wait_high)); }

void o_player_menu::on_timer(int n) {
  if (n != talk_timer) return;
  const double w = o_textbox_bubble::width(game());
  const double h = o_textbox_bubble::height(game());
  const double figure_height = sprite_height() * yscale;
  // 1.
  auto& bubble = game().create<o_textbox_bubble>(x - w / 2, y - figure_height / 2 - h, "System");
  // 2. A language chosen meanwhile speaks from this line on.
  translate_lines();
  // 3.
  bubble.can_be_skipped = false;
  bubble.my_text = {my_text[static_cast<std::size_t>(ind)]};
  bubble.my_audio = {my_audio};
  // Keeps the bubble inside the room's width. The inner max holds the upper bound at 0 when the
  // bubble is wider than the room, since clamp needs its bounds in order.
  bubble.set_position(0, std::clamp(x - w / 2, 0.0, std::max(0.0, world().room_width() - w)),
                      y - h - height_share * figure_height);
  // 4, 5.
  ind = (ind + 1) % line_count;
  wait();
}

void register_menu_screens(Game& game) {
  game.types.add<o_menu_fade, rt::Instance>().field("dismissed", &o_menu_fade::dismissed);
  game.types.add<o_menu_logo, rt::Instance>().field("fade", &o_menu_logo::fade);
  game.types.add<o_player_menu, rt::Instance>().field("ind", &o_player_menu::ind);
}
