#pragma once
#include <string_view>

#include "ui/menu_rows.hpp"

// The main-menu controller of rm_menu and rm_menu_final: continue, new game, settings,
// credits and exit. The camera pans the room by its page and row.
class o_menu_manager : public MenuRowModel {
 public:
  static constexpr std::string_view type_name = "o_menu_manager";
  // Pages; the binding page exists on desktop only, so the picture page moves up on a phone.
  static constexpr int page_main = 0, page_settings = 1, page_new_game = 2, page_controls = 3;
  static constexpr int page_controller_desktop = 4, page_controller_mobile = 3;
  // The rows of the main page.
  static constexpr int row_continue = 0, row_new_game = 1, row_settings = 2, row_credits = 3, row_exit = 4;
  // The rows of the desktop settings page; on a phone only back is a row with an action.
  static constexpr int row_fullscreen = 0, row_show_controls = 4, row_settings_back = 5;
  static constexpr int row_settings_back_mobile = 3;
  static constexpr int row_confirm = 0;
  static constexpr double leave_fade_step = 0.007;  // 143 frames to black
  static constexpr double music_fade_ms = 500;
  static constexpr double shadow_dx = -49;
  static constexpr int fall_in_sound_priority = 7;
  static constexpr const char* credits_room = "rm_credits";

  bool credits = false;  // the running fade leads to the credits

  void on_create() override;
  void on_room_start() override;
  void on_frame() override;
  void on_draw_screen() override;

  int page_controller() const;

 protected:
  void page_action(int row) override;

 private:
  // The music request and the fade out of a choice that leaves the room; false while the
  // room still fades in, when nothing else may change.
  bool start_leaving(rt::SoundId music);
  void leave(bool to_credits);
  void new_game();
  void change_room();
  void draw_trophies();
  void draw_version();
  void draw_mobile_hints();
  rt::InstanceId veil_ = rt::noone;
};

// The menu room for the chapter reached: rm_menu_final from chapter 6 on.
rt::RoomId menu_room(const Game& game);

void register_menu_manager(Game& game);
