/*
 * Declares an abstract screen that owns the fade and two screens that supply its speed, their
 * drawing and the room that follows. They form a chain: the splash screen leads to
 * rm_flash_warning, and the warning leads to rm_intro.
 */
#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "core/language.hpp"

// A boot screen fades in while its countdown runs, fades out, then changes room. It reads no
// input: nothing skips it.
class BootScreen : public GameObject {
 public:
  static constexpr int show_timer = 0;
  // Shared by both screens: from full alpha the fade-out takes 20 frames.
  static constexpr double fade_out_step = 0.05;

  void on_frame() override;

 protected:
  // Must be called from on_create, as it sets both the alpha and the countdown that on_frame
  // reads.
  void start(double shown_frames);
  // The step times the shown frames should reach 1, or the screen starts fading out before it is
  // opaque. The splash needs 100 of its 300 frames, the warning 50 of about 204.
  virtual double fade_in_step() const = 0;
  virtual const char* next_room() const = 0;
};

// The maker's and the author's logos.
class o_splashscreen : public BootScreen {
 public:
  static constexpr std::string_view type_name = "o_splashscreen";
  static constexpr double shown_frames = 5 * 60;
  static constexpr double step_in = 0.01;
  static constexpr double maker_logo_y = 70, series_line_y = 134, author_logo_y = 240, author_line_y = 298;
  static constexpr const char* series_line = "The Murvelline series, made by Vantorel";
  static constexpr const char* author_line = "A game by Quendle Vorsk";

  void on_create() override;
  void on_draw_screen() override;

 protected:
  double fade_in_step() const override { return step_in; }
  const char* next_room() const override { return "rm_flash_warning"; }

 private:
  rt::SpriteId maker_logo_ = rt::no_sprite, author_logo_ = rt::no_sprite;
  rt::FontId font_ = rt::no_font;
};

// The flashing-light warning.
class o_flashing_warning : public BootScreen {
 public:
  static constexpr std::string_view type_name = "o_flashing_warning";
  static constexpr double shown_frames = 3.4 * 60;
  static constexpr double step_in = 0.02;
  static constexpr double title_y = 128, message_y = 150;
  static constexpr double message_width = 400, message_sep = 20;
  static constexpr int title_col = 255;  // red

  std::string message;

  void on_create() override;
  void on_draw_screen() override;

 protected:
  double fade_in_step() const override { return step_in; }
  const char* next_room() const override { return "rm_intro"; }

 private:
  std::string title_;
  rt::FontId title_font_ = rt::no_font, message_font_ = rt::no_font;
};

void register_boot_screens(Game& game);
