#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "core/input.hpp"

// The speech bubble: a box in the room that shows a conversation page by page, each page at
// its own place (above its speaker), typed out with voice blips. A page's callback runs once,
// when the page is left. Its creator fills the pages in the same event that creates it; the
// bubble reads them one frame later. It never touches the player: holding and releasing the
// player belongs to the creator, which learns of the end by the bubble being gone.
class o_textbox_bubble : public GameObject, public InputVariables {
 public:
  static constexpr std::string_view type_name = "o_textbox_bubble";
  static constexpr const char* frame_sprite = "s_textbox_bubble";
  static constexpr const char* dialogue_font = "fnt_dialogue";
  static constexpr int set_up_timer = 0;
  static constexpr int close_timer = 1;
  static constexpr double default_time_on_page = 300;  // 5 s
  static constexpr double close_frames = 120;          // the last page stays 2 s once complete
  static constexpr double type_step = 0.5;             // characters a frame
  static constexpr double cjk_type_step = 0.25;
  static constexpr double default_text_width = 312;
  static constexpr double default_sep = 20;
  static constexpr double text_inset_x = 6;  // the text's offset from the page's corner
  static constexpr double shadow_x = 7;
  static constexpr double shadow_y = 1;
  static constexpr int voice_priority = 3;
  static constexpr double voice_pitch_low = 0.8;
  static constexpr double voice_pitch_high = 1.2;

  // Per page, from 0. The length of my_text is the number of pages.
  std::vector<std::string> my_text;  // already translated
  std::array<std::vector<double>, 2> my_position;  // [0][i] x, [1][i] y of page i's top-left corner
  std::vector<std::vector<rt::SoundId>> my_audio;  // a page without a set speaks with the default one
  std::vector<rt::ScriptRef> my_script;            // an empty entry runs none
  std::vector<rt::FontId> my_font;
  std::vector<int> my_col;
  std::vector<int> my_col_under;

  bool can_be_skipped = false;
  double time_on_page = default_time_on_page;
  bool can_draw_textbox = true;
  double my_halign = 0;  // 0 left, 1 centred

  int page = 0;
  double char_count = 0;  // characters revealed on the page
  double text_count = 0;  // frames the page (not the last) has been complete
  double text_width = default_text_width;
  double sep = default_sep;
  bool can_be_skipped_mobile = true;  // cleared once the phone's skip region is laid

  // The bubble's size, which creators centre pages and clamp them into the room by.
  static double width(const Game& game);
  static double height(const Game& game);

  // Page i's corner; a page without one stands at the bubble's creation point.
  double page_x(std::size_t i) const;
  double page_y(std::size_t i) const;
  void set_position(std::size_t i, double px, double py);
  std::size_t page_count() const { return my_text.size(); }

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;
  void on_destroy() override;

 private:
  void set_up();
  bool cjk() const;
  bool last_page() const { return static_cast<std::size_t>(page) + 1 >= page_count(); }
  double page_length();
  // Runs the shown page's callback; false when that closed the bubble.
  bool run_callback();
  // Leaves the shown page for the next one; false when the bubble closed meanwhile.
  bool next_page();
  void close();
  void play_voice();
  const std::vector<std::size_t>& character_starts();

  bool set_up_done_ = false;
  std::vector<rt::SoundId> default_voices_;
  rt::TouchScreen::RegionId skip_region_ = 0;
  bool has_skip_region_ = false;
  // Where each character of the shown page starts, and the text they were found in.
  std::string counted_text_;
  std::vector<std::size_t> starts_;
};

void register_speech_bubble(Game& game);
