#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "core/input.hpp"

// The veil over the menu room: black, with a blinking prompt, until a key lifts it or it
// lifts itself; then the menu shows and the menu music starts.
class o_menu_fade : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_menu_fade";
  static constexpr int wait_timer = 0;
  static constexpr int lift_timer = 1;
  static constexpr double wait_frames = 26.58 * 60;
  static constexpr double fade_step = 0.025;
  static constexpr double shake_strength = 5, shake_seconds = 0.3;
  static constexpr int music_priority = 8;
  static constexpr int blink_frames = 60, blink_shown = 29;
  static constexpr const char* menu_music = "a_music_menu_chiptune";

  bool dismissed = false;
  std::string prompt;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_draw() override;
  void on_draw_screen() override;

 private:
  int blink_ = 0;
};

// The title logo: the orchestral theme at the start; once the veil lifts, three growing
// after-images and then a gentle tilt and bob.
class o_menu_logo : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_menu_logo";
  static constexpr int turn_timer = 0;
  static constexpr double turn_frames = 0.6 * 60;
  static constexpr double bob_speed = 0.25;
  static constexpr double speed_step = 0.05;
  static constexpr double curve_step = 0.006;
  static constexpr double tilt = 0.2;
  static constexpr double shade_growth = 0.1;
  static constexpr int wobble_from = 24;
  static constexpr int music_priority = 8;

  double counter = 0;
  double curve_position = 0.25;
  double spd = 0;
  double target_spd = bob_speed;
  bool fade = false;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;
};

// The sheriff beside the menu: every 50 to 75 s it says the next of its seven lines.
class o_player_menu : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player_menu";
  static constexpr int talk_timer = 0;
  static constexpr double wait_low = 50 * 60, wait_high = 75 * 60;
  static constexpr int line_count = 7;
  static constexpr double height_share = 0.45;  // the bubble stands this much of its height above it

  std::array<std::string, line_count> my_text;
  std::vector<rt::SoundId> my_audio;  // the player's voice, for every line
  int ind = 0;

  void on_create() override;
  void on_timer(int n) override;

 private:
  void translate_lines();
  void wait();
};

// The game's title lettered on a painted logo plate centred on (x, y); the plate of the credits
// is smaller than the menu's, so its letters are scaled down.
void letter_title(Game& game, double x, double y, double alpha, double angle, double scale);

void register_menu_screens(Game& game);
