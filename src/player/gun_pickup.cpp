/*
 * Plays the scene that follows picking up a gun, with its typed caption. o_gun_pickup::on_player
 * holds the game, creates caption, halo and backdrop, saves the gun and level, and starts the zoom
 * timer. From then on CeremonyItem::on_frame hands each frame to ceremony_frame, which zooms in
 * until the timer sets destroy, then zooms out, gives control back and destroys the item.
 * PickupCeremony carries the state these steps share.
 */
#include "player/gun_pickup.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/camera.hpp"
#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "player/player.hpp"
#include "player/player_animation.hpp"
#include "runtime/utf8.hpp"
#include "story/speech_bubble.hpp"
#include "ui/pause_menu.hpp"
#include "world/scenery_sky.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

// The caption flickers through red, yellow, dark green and blue.
constexpr std::array<int, 4> caption_cols = {255, 65535, 32768, 16711680};

void set_can_pause(Game& game, bool can) {
  if (o_pause* pause = game.first<o_pause>()) pause->can_pause = can;
}

// Covers a fraction of the remaining gap, so it nears the target without settling on it: from 0
// towards 100 at step 0.1 it gives 10, then 19.
double eased(double value, double target, double step) { return value + (target - value) * step; }

}  // namespace

void o_gun_text::on_create() {
  page = 0;
  char_count = 0;
  text_width = default_text_width;
  sep = default_sep;
  // The fonts wait for the timer because ceremony_caption fills my_text only after creation, and
  // my_font needs one entry per page. Until then on_draw falls back to the dialogue font.
  timer[font_timer] = 1;
}

void o_gun_text::on_timer(int n) {
  if (n != font_timer) return;
  const rt::FontId font = set_language_fonts(game(), game().fonts.find(o_textbox_bubble::dialogue_font));
  my_font.assign(my_text.size(), font);
}

// Counts UTF-8 characters, not bytes, to match what on_draw cuts off; a page out of range has
// length 0.
double o_gun_text::page_length() const {
  const auto shown = static_cast<std::size_t>(page);
  return shown < my_text.size() ? static_cast<double>(rt::utf8_characters(my_text[shown]).size()) : 0;
}

// on_frame adds type_step even on a full page, so the excess is trimmed here.
void o_gun_text::on_begin_frame() { char_count = std::min(char_count, page_length()); }

void o_gun_text::on_frame() {
  get_input(game());
  const bool pressed = key_action || key_jump;
  const bool complete = char_count >= page_length();
  // A press first completes the page being typed; only on a full page does it turn to the next. On
  // the last full page it does nothing, and ceremony_frame removes the caption.
  if (pressed && !complete) {
    char_count = page_length();
  } else if (pressed && static_cast<std::size_t>(page) + 1 < my_text.size()) {
    ++page;
    char_count = 0;
  }
  char_count += type_step;
}

void o_gun_text::on_draw() {
  const auto shown = static_cast<std::size_t>(page);
  if (shown >= my_text.size()) return;
  const std::vector<std::string_view> chars = rt::utf8_characters(my_text[shown]);
  // The fraction is dropped, so 3.7 shows 3 characters. The lower bound of 0 comes before the cast
  // because a negative value cannot be converted to an unsigned size.
  const auto count = std::min(static_cast<std::size_t>(std::max(0.0, std::floor(char_count))), chars.size());
  std::string part;
  for (std::size_t i = 0; i < count; ++i) part += chars[i];
  const rt::FontId font = shown < my_font.size() ? my_font[shown] : game().fonts.find(o_textbox_bubble::dialogue_font);
  const int col = caption_cols[static_cast<std::size_t>(game().random.int_range(0, caption_cols.size() - 1))];
  rt::DrawList& draw = world().draw;
  draw.set_halign(rt::Align::middle);
  draw.set_valign(rt::Align::start);
  // The black copy is drawn first, one pixel left and down, so the coloured text lies over it.
  for (const bool shadow : {true, false}) {
    rt::DrawCmd& cmd = draw.text(x - (shadow ? 1 : 0), y + (shadow ? 1 : 0), part, font, shadow ? rt::c_black : col);
    cmd.wrap_width = text_width;
    cmd.line_sep = sep;
  }
  draw.set_halign(rt::Align::start);
}

// The last frame of ceremony_frame undoes the pause, UI and camera settings. collected stays set:
// it switches on_frame to the ceremony and blocks a second pickup.
void ceremony_hold_game(Game& game, PickupCeremony& ceremony) {
  set_can_pause(game, false);
  game.global.ui_off = true;
  game.global.camera_cener_player = false;
  ceremony.collected = true;
}

void ceremony_caption(Game& game, const o_player& player, std::string_view key) {
  auto& caption = game.create<o_gun_text>(player.x, player.y - PickupCeremony::caption_above, "System");
  caption.my_text = {text(game, key)};
  caption.text_width = PickupCeremony::caption_width;
}

void ceremony_halo(o_health_pickup& item, PickupCeremony& ceremony) {
  ceremony.sunshine = item.game().create<o_sunshine_gun>(item.x, item.y, "Instances").id();
}

void ceremony_backdrop(Game& game, PickupCeremony& ceremony) {
  ceremony.bg = game.create<o_transition_effect_gun>(0, 0, "Objects").id();
}

void ceremony_pose(o_health_pickup& item, o_player& player) {
  player.state = o_player::state_victory;
  item.timer[PickupCeremony::timer_zoom] = PickupCeremony::zoom_frames;
}

// The flag turns ceremony_frame from zooming in to zooming out.
void ceremony_zoom_over(Game& game, PickupCeremony& ceremony) {
  ceremony.destroy = true;
  if (auto* backdrop = game.find_as<o_transition_effect_gun>(ceremony.bg)) backdrop->ended = true;
}

void ceremony_store_level(Game& game, double target_level) {
  // The level is never lowered: at level 3, a pickup with target 1 leaves 3.
  game.global.level = std::max(game.global.level, target_level);
  if (const o_player_stats* stats = game.first<o_player_stats>()) {
    main_save_map(game).set(stats->key_level, game.global.level);
  }
  save_game(game);
}

// Without a player or a camera it returns early, so the game stays held until a later frame finds
// both.
void ceremony_frame(o_health_pickup& item, PickupCeremony& ceremony, bool hand_back_player) {
  Game& g = item.game();
  o_player* player = g.first<o_player>();
  if (!player) return;
  // 1. The item rises over the player, its halo and light with it.
  item.xscale = 1;
  item.x = eased(item.x, player->x, PickupCeremony::follow_step);
  item.y = eased(item.y, player->y - PickupCeremony::hold_above, PickupCeremony::follow_step);
  if (rt::Instance* halo = g.find(ceremony.sunshine)) {
    halo->x = item.x;
    halo->y = item.y;
  }
  move_light(g, item.light, item.x, item.y);
  player->scale_x = 1;
  player->scale_y = 1;
  o_camera* camera = g.first<o_camera>();
  if (!camera) return;
  // 2. and 3. Zoom in on the player until the timer, then back out.
  if (!ceremony.destroy) {
    camera->view_width = eased(camera->view_width, PickupCeremony::zoom_in_width, PickupCeremony::zoom_in_step);
    camera->view_height = eased(camera->view_height, PickupCeremony::zoom_in_height, PickupCeremony::zoom_in_step);
    camera->override = true;
  } else {
    if (rt::Instance* halo = g.find(ceremony.sunshine)) halo->destroy();
    camera->view_width = eased(camera->view_width, PickupCeremony::zoom_out_width, PickupCeremony::zoom_out_step);
    camera->view_height = eased(camera->view_height, PickupCeremony::zoom_out_height, PickupCeremony::zoom_out_step);
  }
  rt::View& view = g.view;
  // Aims the view's corner so that the player ends in the middle: player x 500 and width 320 give
  // 340.
  view.x = eased(view.x, player->x - camera->view_width / 2, camera->cam_spd);
  view.y = eased(view.y, player->y - camera->view_height / 2, camera->cam_spd);
  // Easing only approaches zoom_out_width, so the end is tested against a separate limit, which
  // must lie below that width. The exact default size is set afterwards.
  if (!ceremony.destroy || camera->view_width <= PickupCeremony::zoom_out_done_width) return;
  set_can_pause(g, true);
  camera->override = false;
  g.global.camera_cener_player = true;
  g.global.ui_off = false;
  g.each<o_gun_text>([](o_gun_text& caption) { caption.destroy(); });
  if (hand_back_player) player->state = o_player::state_idle;
  camera->view_width = o_camera::default_view_width;
  camera->view_height = o_camera::default_view_height;
  item.destroy();
}

void CeremonyItem::on_timer(int n) {
  if (n == timer_zoom) ceremony_zoom_over(game(), *this);
}

void CeremonyItem::on_frame() {
  if (!collected) {
    o_health_pickup::on_frame();
    return;
  }
  // The item is passed twice because it is both the pickup and the holder of the ceremony's state.
  ceremony_frame(*this, *this, hands_back_player());
}

void CeremonyItem::on_draw() { draw_self(); }

void o_gun_pickup::on_create() {
  o_health_pickup::on_create();
  // The base creation may already have destroyed the item; nothing more is set up then.
  if (destroyed()) return;
  sprite = game().sprites.find("s_gun_pickup");
  my_gun = 1;
  target_level = 1;
  frame = 0;
  if (auto* lamp = game().find_as<o_light_bullet>(light)) lamp->col = light_col;
}

void o_gun_pickup::on_player(o_player& player) {
  // The item hovers by the player during the scene and can touch them again, so later contacts are
  // ignored.
  if (collected) return;
  Game& g = game();
  g.audio.play("a_music_jingle", jingle_priority);
  ceremony_hold_game(g, *this);
  ceremony_caption(g, player, "gun_acquired");
  ceremony_halo(*this, *this);
  if (o_player_stats* stats = g.first<o_player_stats>()) {
    // The clamp keeps the index inside the table and off row 0: my_gun 0 becomes 1.
    const auto row = static_cast<std::size_t>(std::clamp(my_gun, 1, o_player_stats::gun_count - 1));
    stats->gun[row].owned = true;
    main_save_map(g).set(stats->key_gun[row], true);
  }
  // Comes after the gun is put in the save map, because this call writes the save.
  ceremony_store_level(g, target_level);
  ceremony_backdrop(g, *this);
  ceremony_pose(*this, player);
}

// ceremony_frame destroys the item as its last step, so this sound comes after the zoom out, not
// at the touch.
void o_gun_pickup::on_destroy() {
  o_health_pickup::on_destroy();
  destroy_removable_solids(game());
  game().audio.play("a_chest_collect", collect_priority, false, 1, collect_pitch);
}


void register_gun_pickup(Game& game) {
  game.types.add<o_gun_text, rt::Instance>()
      .field("page", &o_gun_text::page)
      .field("char_count", &o_gun_text::char_count)
      .field("text_width", &o_gun_text::text_width)
      .field("sep", &o_gun_text::sep);
  auto gun_pickup = game.types.add<o_gun_pickup, o_health_pickup>();
  ceremony_fields(gun_pickup).field("my_gun", &o_gun_pickup::my_gun).on_collision(&o_gun_pickup::on_player);
}
