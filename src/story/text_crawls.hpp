#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "core/input.hpp"
#include "core/language.hpp"

// A text crawl: story text on the screen layer, page by page, with no box. Each page fades in,
// waits a second at full opacity, types out, holds, fades out, and after a pause the next page
// follows. The kinds differ in their steps and in what the end of the last page does.
class TextCrawl : public GameObject {
 public:
  static constexpr int set_up_timer = 0;
  static constexpr int next_page_timer = 1;
  static constexpr double start_alpha = 0.1;
  static constexpr double wait_frames = 60;  // at full opacity before the typing starts
  static constexpr double default_text_width = 400;
  static constexpr double default_sep = 20;

  std::vector<std::string> my_text;  // the pages, translated
  std::vector<rt::FontId> my_font;
  std::vector<int> my_col;
  std::vector<int> my_col_under;
  int page = 0;
  double char_count = 0;  // characters revealed on the page
  double count = 0;       // frames the page has been complete
  double text_count = 0;  // frames since the page became fully opaque
  bool appear = true;     // false in the pause between two pages
  bool destroy = false;   // the crawl is ending
  double text_width = default_text_width;
  double sep = default_sep;

  void on_begin_frame() override;
  void on_timer(int n) override;
  void on_frame() override;

  bool last_page() const { return static_cast<std::size_t>(page) + 1 >= my_text.size(); }
  double page_length() const;
  // The revealed part of the shown page, or nothing while the page is hidden.
  std::string shown_text() const;

 protected:
  // How one kind runs its pages.
  struct Steps {
    double fade_in_first;  // on page 0
    double fade_in;        // on later pages
    double hold;           // frames a complete page stays before it fades
    double fade_out;
    double pause;          // frames between two pages
  };
  virtual const Steps& steps() const = 0;
  virtual double type_step() const = 0;
  virtual void set_up() = 0;
  // Hooks into the page cycle, in the order the frame meets them.
  virtual bool ending_early() { return false; }  // true: the cycle does not run this frame
  virtual void page_held() {}                    // a complete page that is not the last
  virtual void page_fading_in() {}
  virtual void typing_starts() {}
  virtual void last_page_held() {}

  // The creation common to both: the pages, the player held and the HUD hidden.
  void start(const std::vector<std::string>& keys);
  // Every page in the base font (or its Chinese, Japanese or Korean stand-in) and these colours.
  void set_looks(int col, int col_under);
  // Text centred on a point and hanging from it, wrapped, at the crawl's alpha.
  rt::DrawCmd& draw_text_at(double px, double py, const std::string& part, int col);

 private:
  void count_characters();
  std::vector<std::vector<std::size_t>> starts_;  // per page, where each character starts, and the end
};

// The intro crawl of rm_intro: seven pages with a voice-over and a picture each; the skip key
// ends it early; either way it fades to black and opens the main menu.
class o_textbox_cutscene : public TextCrawl, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_textbox_cutscene";
  static constexpr int page_count = 7;
  static constexpr double type_normal = 0.3, type_cjk = 0.15;
  static constexpr double rewind_at = 174;  // 2.9 s after the page is complete, in whole frames
  static constexpr double rewind_speed = -1.5;
  static constexpr double end_after = 60;  // frames after the last page is complete
  static constexpr int col = 65535;        // yellow
  static constexpr int col_under = 4235519;  // orange
  static constexpr int voice_priority = 10;
  static constexpr double music_fade_ms = 600;
  static constexpr double hint_dx = 108, hint_dy = 42;  // the skip hint's shadow from the view's corner
  static constexpr int hint_shadow = 8421504;        // grey
  static constexpr int skip_prompt = 10;

  std::vector<rt::SoundId> intro_audio;

  void on_create() override;
  void on_draw_screen() override;

 protected:
  const Steps& steps() const override;
  double type_step() const override;
  void set_up() override;
  bool ending_early() override;
  void page_held() override;
  void page_fading_in() override;
  void typing_starts() override;
  void last_page_held() override;

 private:
  // The fade to black that ends the crawl, and the menu after it.
  struct Ending {
    double camera_step;  // the camera's fade step while it fades out
    double fall;         // the text's fade per frame
    double next_step;    // the camera's fade step for the menu room
  };
  void fade_to_menu(const Ending& ending);
  void set_pictures_speed(double speed);

  rt::InstanceId images_ = rt::noone;
  ButtonText hint_;
  rt::FontId hint_font_ = rt::no_font;
};

// The crawl of the final fight: three pages in black over the white screen. What follows its
// last page belongs to the final room, whose chain gives its ending.
class o_textbox_cutscene_final : public TextCrawl {
 public:
  static constexpr std::string_view type_name = "o_textbox_cutscene_final";
  static constexpr int page_count = 3;
  static constexpr double type_normal = 0.3;

  void on_create() override;
  void on_draw_screen() override;

 protected:
  const Steps& steps() const override;
  double type_step() const override { return type_normal; }
  void set_up() override;
  bool ending_early() override;
  void last_page_held() override;
};

// The intro's pictures, one per page: each plays forward once while its page fades in, holds its
// last frame, and plays backward before the page fades out. The crawl sets the speed.
class o_intro_cutscene_images : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_intro_cutscene_images";
  static constexpr double music_change_ms = 1;

  std::vector<rt::SpriteId> spr;
  rt::InstanceId crawl = rt::noone;

  void on_create() override;
  void on_frame() override;
};

void register_text_crawls(Game& game);
