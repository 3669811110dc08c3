/*
 * Runs the main menu: a confirmed row either shows another page or starts a fade out, and the room
 * changes once that fade is complete. leave and new_game both go through start_leaving, which sets
 * the camera's transport flag; change_room checks it each frame and then places the player or
 * opens the credits. The credits flag carries the choice across the fade. Pages and rows are known
 * by their index, so the tables here must agree with the page and row constants of the class.
 */
#include "ui/menu_manager.hpp"

#include "core/achievements.hpp"
#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "player/player.hpp"
#include "ui/menu_screens.hpp"

namespace {

// page_action compares plain row numbers, so a row moved here needs its row constant moved too.
const PageRows main_rows = {{"menu_continue", ROW_TEXT},
                            {"menu_new_game", ROW_TEXT},
                            {"menu_settings", ROW_TEXT},
                            {"menu_show_credits", ROW_TEXT},
                            {"menu_exit", ROW_TEXT}};
const PageRows settings_rows = {{"menu_fullscreen", ROW_CHECKBOX}, {"menu_music", ROW_SLIDER},
                                {"menu_sounds", ROW_SLIDER},       {"menu_languages", ROW_LANGUAGE},
                                {"menu_show_controls", ROW_TEXT},  {"menu_back", ROW_TEXT}};
// Without the fullscreen and controls rows, back stands at index 3 instead of 5, which is why
// page_action has a separate constant for it.
const PageRows settings_rows_mobile = {{"menu_music", ROW_SLIDER},
                                       {"menu_sounds", ROW_SLIDER},
                                       {"menu_languages", ROW_LANGUAGE},
                                       {"menu_back", ROW_TEXT}};
const PageRows new_game_rows = {{"menu_confirm", ROW_TEXT}, {"menu_back", ROW_TEXT}};

constexpr int final_menu_level = 6;
constexpr const char* rights_notice = "(c) Murvelline team. All rights reserved.";
constexpr const char* version_label = "v1.0.0";
constexpr double version_right = 14;
constexpr double version_lines = 1.7;
constexpr double notice_gap = 10;
constexpr double trophy_inset = 64;

}  // namespace

rt::RoomId menu_room(const Game& game) {
  return game.rooms.find(game.global.level >= final_menu_level ? "rm_menu_final" : "rm_menu");
}

int o_menu_manager::page_controller() const {
  return global().runs_on_mobile ? page_controller_mobile : page_controller_desktop;
}

void o_menu_manager::on_create() {
  const bool mobile = global().runs_on_mobile;
  if (mobile) {
    // The position in this list is the page number. Without the binding page the picture page
    // becomes number 3, as page_controller_mobile says.
    set_up({main_rows, settings_rows_mobile, new_game_rows, controller_page_rows}, rt::screen_width / 2.0);
  } else {
    set_up({main_rows, settings_rows, new_game_rows, binding_page_rows, controller_page_rows}, rt::screen_width / 2.0);
  }
  // set_up left screen_alpha at 0; the target of 1 lets frame_step fade the rows in.
  screen_alpha_set = 1;
  credits = false;
}

void o_menu_manager::on_room_start() {
  // The id is kept rather than the pointer, because the veil may be gone by a later frame, and
  // find can then tell.
  if (const o_menu_fade* veil = world().first<o_menu_fade>()) veil_ = veil->id();
}

void o_menu_manager::on_frame() {
  // 1.
  if (screen_alpha == 0 && world().find(veil_)) return;
  // 2.
  frame_step();
  // 3.
  change_room();
}

void o_menu_manager::page_action(int row) {
  const bool mobile = global().runs_on_mobile;
  // The else-if chain picks one page per press, so a page opened by show_page does not also react
  // to the press that opened it.
  if (menu_page == page_main) {
    if (row == row_continue) leave(false);
    if (row == row_new_game) show_page(page_new_game, 0);
    if (row == row_settings) show_page(page_settings, 0);
    if (row == row_credits) leave(true);
    if (row == row_exit) world().end_game();
  } else if (menu_page == page_settings) {
    if (!mobile && row == row_fullscreen) toggle_fullscreen();
    if (!mobile && row == row_show_controls) show_page(page_controls, 0);
    if (row == (mobile ? row_settings_back_mobile : row_settings_back)) leave_settings(page_main);
  } else if (menu_page == page_new_game) {
    if (row == row_confirm) new_game();
    if (row == row_confirm + 1) show_page(page_main, 0);
  } else if (menu_page == page_controller()) {
    // On a phone this page and page_controls share the number 3, so this branch must be tested
    // before the one for the bindings.
    controller_page_action(page_controls);
  } else if (menu_page == page_controls) {
    // The last argument makes back return to the row that opened the bindings, not to the top of
    // the settings.
    binding_page_action(row, page_controller(), page_settings, row_show_controls);
  }
}

bool o_menu_manager::start_leaving(rt::SoundId music) {
  request_music(game(), music, music_fade_ms);
  o_camera* camera = world().first<o_camera>();
  // Without a camera there is no fade to wait for, so the caller is told to change nothing else.
  if (!camera) return false;
  camera->alpha_value = leave_fade_step;
  // A choice made while the room still fades in only changes the music and the fade step.
  if (camera->room_start) return false;
  // Two fades start together: the rows go out through screen_alpha, and the camera's
  // transport_alpha is the one change_room waits for.
  screen_alpha_set = 0;
  camera->transport = true;
  return true;
}

void o_menu_manager::leave(bool to_credits) {
  // start_leaving stands first because it must run for both choices. The flag is set only when the
  // fade has begun; otherwise a refused choice would send a later continue to the credits.
  if (start_leaving(to_credits ? rt::no_sound : global().music_level) && to_credits) credits = true;
}

void o_menu_manager::new_game() {
  // 1.
  if (!start_leaving(rt::no_sound)) return;
  // 2. What survives a new game: the language and the keyboard bindings.
  o_game_manager& manager = game_manager(game());
  rt::ValueMap& map = manager.main_map();
  const double language = global().language;
  std::array<std::optional<rt::Value>, input_action_count> bindings;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    // Copied by value, since the pointer from find is of no use once the map is cleared. An action
    // without a saved key stays empty and is not written back.
    if (const rt::Value* kept = map.find(manager.key_input[i])) bindings[i] = *kept;
  }
  // 3, 4.
  map.clear();
  // Works on the emptied map; the language has to be restored after this call, not before it.
  assign_save_data(game());
  // 5, 6.
  global().language = language;
  // Language and keys return to the map before save_game writes it, so they outlast the next start
  // as well.
  map.set(manager.key_preferred_language, language);
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    if (bindings[i]) map.set(manager.key_input[i], *bindings[i]);
  }
  // The last run's checkpoint is no respawn point for the new one.
  if (o_player* player = world().first<o_player>()) {
    if (const o_player_stats* stats = world().first<o_player_stats>()) {
      player->respawn_x = stats->position.x;
      player->respawn_y = stats->position.y;
      player->respawn_room = stats->position.room;
    }
  }
  // 7.
  save_game(game());
}

void o_menu_manager::change_room() {
  o_camera* camera = world().first<o_camera>();
  // Waiting for an alpha of 1 hides the switch of rooms behind the finished fade.
  if (!camera || !camera->transport || camera->transport_alpha < 1) return;
  o_player* player = world().first<o_player>();
  if (credits) {
    world().goto_room(world().rooms.find(credits_room));
    // Holds the player still during the credits; the path into the game below gives it a new
    // state.
    if (player) player->state = o_player::state_immovable;
    return;
  }
  global().ui_off = false;
  const o_player_stats* stats = world().first<o_player_stats>();
  Checkpoint to = stats ? stats->position : Checkpoint{};
  const rt::RoomId first_room = world().rooms.find(o_player_stats::new_game_room);
  // No stats, or a checkpoint without a room, leads to the fixed start of the first room. The test
  // for first_room below then holds too, so the player falls in.
  if (to.room == rt::no_room) to = {o_player_stats::new_game_x, o_player_stats::new_game_y, first_room};
  world().goto_room(to.room);
  // With the flag left set, the check at the top would pass again on the next call.
  camera->transport = false;
  camera->transport_alpha = 0;
  if (!player) return;
  player->x = to.x;
  player->y = to.y;
  player->can_fall = true;
  // This depends on the room alone, so continuing from a checkpoint in the first room also begins
  // with the fall.
  if (to.room == first_room) {
    player->state = o_player::state_fall;
    world().audio.play("a_bananas_fall", fall_in_sound_priority);
  } else {
    player->state = o_player::state_idle;
  }
}

void o_menu_manager::on_draw_screen() {
  // The version and the notice are drawn even while the rows are invisible.
  if (screen_alpha > 0) {
    draw_rows(shadow_dx);
    draw_trophies();
    draw_mobile_hints();
  }
  draw_version();
}

void o_menu_manager::draw_trophies() {
  const o_achievement_manager* achievements = world().first<o_achievement_manager>();
  if (!achievements) return;
  const rt::ValueMap& map = game_manager(game()).achievement_map();
  // All earned trophies are drawn at one point, 64 from the top and right edges, in this order;
  // where their art overlaps, the later entry lies on top.
  const std::pair<const std::string*, const char*> trophies[] = {
      {&achievements->key_trophy, "s_trophy"},
      {&achievements->key_trophy_no_hit, "s_trophy_no_hit"},
      {&achievements->key_trophy_no_ability, "s_trophy_no_ability"},
      {&achievements->key_trophy_no_upgrades, "s_trophy_no_upgrade"},
  };
  for (const auto& [key, art] : trophies) {
    if (!saved_flag(game(), map, *key, false)) continue;
    world().draw.sprite(world().sprites.find(art), 0, world().view.width - trophy_inset, trophy_inset, 1, 1, 0,
                        rt::c_white, screen_alpha);
  }
}

void o_menu_manager::draw_mobile_hints() {
  if (!global().runs_on_mobile) return;
  // The hints belong to the rows whose value moves left and right, so the selected row's type
  // decides.
  const RowType type = shown()[static_cast<std::size_t>(b)].btype;
  if (type != ROW_SLIDER && type != ROW_LANGUAGE) return;
  const rt::SpriteId hint = world().sprites.find("s_ui_mobile_slide");
  world().draw.sprite(hint, 0, 0, 0);
  // The same art mirrored: a horizontal scale of -1 lets it extend inward from the right edge.
  world().draw.sprite(hint, 0, rt::screen_width, 0, -1, 1);
}

void o_menu_manager::draw_version() {
  rt::DrawList& draw = world().draw;
  const rt::FontId font = world().fonts.find("fnt_small_damage");
  const double w = world().view.width;
  const double h = world().view.height;
  // Lines are placed upward from the bottom: with a text height of 10 in a view 270 high, the
  // label starts at 253 and the notice at 263.
  const double top = h - version_lines * world().fonts.height(font, version_label);
  draw.set_halign(rt::Align::end);
  draw.set_valign(rt::Align::start);
  draw.text(w - version_right, top, version_label, font, grey);
  draw.text(w - version_right, top + notice_gap, rights_notice, font, grey);
  draw.set_halign(rt::Align::start);
}

void register_menu_manager(Game& game) {
  // menu_page, b and screen_alpha are inherited from MenuRowModel, so their member pointers have
  // the base's type; the casts make them members of o_menu_manager.
  game.types.add<o_menu_manager, rt::Instance>()
      .field("menu_page", static_cast<int o_menu_manager::*>(&o_menu_manager::menu_page))
      .field("b", static_cast<int o_menu_manager::*>(&o_menu_manager::b))
      .field("screen_alpha", static_cast<double o_menu_manager::*>(&o_menu_manager::screen_alpha))
      .field("credits", &o_menu_manager::credits);
  register_menu_screens(game);
}
