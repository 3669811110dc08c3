#include "ui/pause_menu.hpp"

#include <algorithm>

#include "core/camera.hpp"
#include "core/console_support.hpp"
#include "core/game_manager.hpp"
#include "core/music.hpp"
#include "world/scenery_art.hpp"
#include "world/terrain.hpp"

namespace {

const PageRows pause_rows = {{"menu_resume", ROW_TEXT},
                             {"menu_settings", ROW_TEXT},
                             {"menu_go_to_main", ROW_TEXT},
                             {"menu_exit_game", ROW_TEXT}};
const PageRows settings_rows = {{"menu_fullscreen", ROW_CHECKBOX},
                                {"menu_music", ROW_SLIDER},
                                {"menu_sounds", ROW_SLIDER},
                                {"menu_show_controls", ROW_TEXT},
                                {"menu_back", ROW_TEXT}};

}  // namespace

void o_pause::on_create() {
  set_up({pause_rows, settings_rows, binding_page_rows, controller_page_rows}, rt::screen_width / column_divisor);
  screen_alpha_set = 0;
  gwidth = rt::screen_width;
  gheight = rt::screen_height;
  const std::string& room = world().room_name();
  in_menu_room_ = room == "rm_menu" || room == "rm_menu_final";
  const rt::TypeRegistry& types = world().types;
  still_picture_ = {types.id_of<o_solid>(), types.id_of<o_solid_wall_climb>(), types.id_of<o_ladder>(),
                    types.id_of<o_spike>(), types.id_of<o_backdrop>()};
}

void o_pause::on_frame() {
  // 1.
  if (in_menu_room_ || !can_pause) return;
  // 2, 3.
  frame_step(pause);
}

bool o_pause::after_moves() {
  if (global().key_pause) {
    if (pause) {
      menu_page = page_pause;
      timer[timer_release] = key_delay;
    } else {
      // A release still on its way would wake the room under the opened menu.
      timer[timer_release] = -1;
      timer[timer_freeze] = key_delay;
    }
    pause = !pause;
  }
  return pause;
}

void o_pause::on_timer(int n) {
  if (n == timer_freeze) freeze();
  if (n == timer_release) release();
}

bool o_pause::kept_awake(const rt::Instance& in) const {
  if (&in == this || in.is_a<o_sound_manager>() || in.is_a<o_game_manager>() || in.is_a<o_camera>()) return true;
  // On a console the settings are saved through its support.
  if (in.is_a<o_console_support>()) return true;
  // The room's still picture, its terrain tiles and painted backgrounds, has no events to stop
  // and stays drawn behind the veil.
  return std::find(still_picture_.begin(), still_picture_.end(), in.type()) != still_picture_.end();
}

void o_pause::freeze() {
  // 1.
  const std::vector<rt::InstanceId> stopped =
      world().deactivate_all_except([this](const rt::Instance& in) { return kept_awake(in); });
  frozen_.insert(frozen_.end(), stopped.begin(), stopped.end());
  // 2 to 5.
  world().audio.pause_all();
  screen_alpha_set = frozen_veil;
  reset_wheel(page_pause);
  reset_wheel(page_settings);
  for (int i = 0; i < input_action_count; ++i) refresh_binding_label(i);
}

void o_pause::release() {
  // Only what the freeze stopped: layers a death or a trap put to sleep stay asleep.
  for (const rt::InstanceId id : frozen_) {
    if (rt::Instance* in = world().find_even_inactive(id)) world().activate(*in);
  }
  frozen_.clear();
  world().audio.resume_all();
  screen_alpha_set = 0;
  b = 0;
  pause = false;
}

void o_pause::restart_at_menu() {
  // Paused voices would otherwise outlive the run they belong to.
  world().audio.stop_all();
  world().restart_game();
}

void o_pause::page_action(int row) {
  if (menu_page == page_pause) {
    if (row == row_resume) timer[timer_release] = resume_delay;
    if (row == row_settings) show_page(page_settings, 0);
    if (row == row_go_to_main) restart_at_menu();
    if (row == row_exit_game) world().end_game();
  } else if (menu_page == page_settings) {
    if (row == row_fullscreen) toggle_fullscreen();
    if (row == row_show_controls) show_page(page_controls, 0);
    if (row == row_settings_back) leave_settings(page_pause);
  } else if (menu_page == page_controls) {
    binding_page_action(row, page_controller, page_settings, row_show_controls);
  } else if (menu_page == page_controller) {
    controller_page_action(page_controls);
  }
}

void o_pause::on_draw_screen() {
  // In the menu rooms the frame step never runs, so the veil stays at 0 there.
  if (screen_alpha <= 0) return;
  world().draw.rect(0, 0, gwidth, gheight, rt::c_black, screen_alpha);
  draw_rows(shadow_dx);
}

void register_pause_menu(Game& game) {
  game.types.add<o_pause, rt::Instance>()
      .field("pause", &o_pause::pause)
      .field("can_pause", &o_pause::can_pause)
      .field("menu_page", static_cast<int o_pause::*>(&o_pause::menu_page))
      .field("b", static_cast<int o_pause::*>(&o_pause::b))
      .field("screen_alpha", static_cast<double o_pause::*>(&o_pause::screen_alpha));
}
