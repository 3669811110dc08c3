#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "core/input.hpp"

// The credits roll: the logo and the credit lines rise over a black screen. The talkers and the
// pause stand still while it runs; the pause key, a mouse button or a touch skips to the fade.
// With three newspapers found the roll gives way to the secret ending in its second frame.
// This one, created by the story's last card, goes on to the after-credits scene.
class o_credits : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_credits";
  static constexpr int start_timer = 0;
  static constexpr int rest_timer = 1;
  static constexpr int news_timer = 2;
  static constexpr double start_frames = 3 * 60;
  static constexpr double rest_frames = 3 * 60;
  static constexpr double news_frames = 1;
  static constexpr double secret_news = 3;
  static constexpr double rise_step = 0.5;
  static constexpr double length_per_line = 50, length_tail = 400;  // L = 50 × (lines + 1) + 400
  static constexpr double fade_step = 0.055;
  static constexpr double silence_ms = 500;
  static constexpr double music_ms = 1;
  static constexpr double hold_frames = 240;  // of black before the after-credits scene
  // The screen draw.
  static constexpr double line_step = 20, lines_top = 400;
  static constexpr double wrap_width = 520, wrap_sep = 22;
  static constexpr int shadow_col = 4235519;  // orange
  static constexpr int text_col = 65535;      // yellow
  static constexpr double maker_logo_dy = 460, author_logo_dy = 560;
  static constexpr const char* menu_music = "a_music_menu_chiptune";
  static constexpr const char* after_credits_room = "rm_post_credits";
  static constexpr const char* secret_room = "rm_game_end_secret";

  std::vector<std::string> credits;
  bool destroy = false;  // the roll is ending
  double count = 0;      // frames of black after the fade

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw_screen() override;

  // L: how far the roll rises.
  double roll_length() const;

 protected:
  // Steps 1 to 5 of the frame, which both rolls share.
  void roll();
  // What both endings reset before the room changes.
  void release_player_and_view();

 private:
  double start_y_ = 0;
  rt::SpriteId logo_ = rt::no_sprite;
  rt::SpriteId maker_logo_ = rt::no_sprite;
  rt::SpriteId author_logo_ = rt::no_sprite;
  rt::FontId font_ = rt::no_font;
};

// The same roll, placed in rm_credits for the main menu's Credits row: it returns to the menu,
// with the camera's fade reset so that the menu fades in.
class o_credits_main_menu : public o_credits {
 public:
  static constexpr std::string_view type_name = "o_credits_main_menu";
  static constexpr double menu_hold_frames = 150;
  static constexpr double menu_fade_in_step = 0.05;

  void on_frame() override;
};

void register_credits(Game& game);
