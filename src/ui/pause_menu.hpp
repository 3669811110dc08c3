#pragma once
#include <string_view>
#include <vector>

#include "ui/menu_rows.hpp"

// The pause menu placed in the play rooms: the pause key stops the room behind a dark veil
// and offers resume, the settings, a restart at the main menu and the way out. Pickup
// ceremonies hold it off through `can_pause`; the credits roll deactivates it.
class o_pause : public MenuRowModel {
 public:
  static constexpr std::string_view type_name = "o_pause";
  static constexpr int page_pause = 0, page_settings = 1, page_controls = 2, page_controller = 3;
  static constexpr int row_resume = 0, row_settings = 1, row_go_to_main = 2, row_exit_game = 3;
  static constexpr int row_fullscreen = 0, row_show_controls = 3, row_settings_back = 4;
  static constexpr int timer_release = 0, timer_freeze = 1;
  static constexpr double key_delay = 2;     // frames from the pause key to the freeze or the release
  static constexpr double resume_delay = 6;  // 0.1 s
  static constexpr double frozen_veil = 0.8;
  static constexpr double column_divisor = 2.5;  // the column stands left of the centre
  static constexpr double shadow_dx = -47;

  bool pause = false;
  bool can_pause = true;
  double gwidth = 0, gheight = 0;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_draw_screen() override;

  // What the freeze stopped and the release will wake.
  const std::vector<rt::InstanceId>& frozen() const { return frozen_; }

 protected:
  void page_action(int row) override;
  bool after_moves() override;

 private:
  void freeze();
  void release();
  void restart_at_menu();
  bool kept_awake(const rt::Instance& in) const;
  bool in_menu_room_ = false;
  std::vector<rt::TypeId> still_picture_;
  std::vector<rt::InstanceId> frozen_;
};

void register_pause_menu(Game& game);
