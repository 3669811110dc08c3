#pragma once
#include <span>
#include <string>
#include <string_view>

#include "bosses/final_fight.hpp"
#include "bosses/pellow.hpp"
#include "story/talk_pages.hpp"

class o_bird;
class o_textbox_bubble;

// The chain that opens the final fight on the first visit of its room: the final boss in its
// normal form talks and raises the tentacles, a fake ending blacks the screen, Pellow falls in
// and talks, the background sun comes down as the big sun, and a white fade opens the crawl
// that brings in the sun boss. Later visits in the run go straight to the title card.

// The final boss in its normal form.
class o_wobblethorn_final : public GameObject, public TalkPages {
 public:
  static constexpr std::string_view type_name = "o_wobblethorn_final";
  static constexpr int timer_ring = 0;
  static constexpr int timer_talk = 1;
  static constexpr double second_ring_after = 18;
  static constexpr double first_talk_after = 90;
  static constexpr double second_talk_after = 4 * 60;
  static constexpr int second_talk_count = 15;
  static constexpr double grow = 0.05;
  static constexpr double ascend_x = 560, ascend_y = 136;

  bool ascend = false;
  std::string key;
  bool save_data = false;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  // Its second talk's pages.
  void take_second_pages();
};

// An arena tentacle: it rises to its height once the chain says so, then bobs.
class o_final_boss_tentacle : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_final_boss_tentacle";
  static constexpr int timer_flip = 0;
  static constexpr double flip_every = 30;
  static constexpr double default_rise = 196;
  static constexpr double rise_rate = 0.05;
  static constexpr double close_enough = 0.00001;

  double target_y = 0;
  bool can_go_up = false;
  bool is_up = false;
  double spd = 0;
  double target_spd = 0.5;
  double spd_increase = 0.01;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
};

// The fake ending: after 2 s a black screen with the logo and "the end", until Pellow lands.
class o_wobblethorn_final_fake_end : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_wobblethorn_final_fake_end";
  static constexpr int timer_black = 0;
  static constexpr int timer_figure = 1;
  static constexpr double black_after = 2 * 60;
  static constexpr double figure_after = 2 * 60;
  static constexpr double figure_y = -350;
  static constexpr double logo_above = 46, text_below = 12;
  static constexpr int text_shadow = 8421504;  // grey

  void on_create() override;
  void on_timer(int n) override;
  void on_draw_screen() override;

 private:
  bool black_ = false;
  std::string the_end_;  // translated once, when the screen turns black
  rt::FontId font_ = rt::no_font;
  rt::SpriteId logo_ = rt::no_sprite;
};

// Pellow as a figure of the chain: it falls onto the black screen, lies, stands, talks, laughs,
// and floats up beside the big sun. It never fights.
class o_minnarette_final_cutscene : public PellowBody {
 public:
  static constexpr std::string_view type_name = "o_minnarette_final_cutscene";
  enum State : int { state_idle = 0, state_laugh = 2, state_intro = 4, state_fall = 5 };
  static constexpr double hi_at = 60, talk_at = 150;
  static constexpr double laugh_frames = 180;
  static constexpr double ascend_x = 220, ascend_y = 148;

  bool ascend = false;
  rt::SpriteId laugh_look = rt::no_sprite;

  void on_create() override;
  void on_frame() override;
  // A ground bird that runs into it is gone.
  void on_bird(o_bird& bird);
};

// The room's background sun on the first visit: it turns in place until the laugh's end, rises
// out of the sky, and comes down as the big sun for the last talk.
class o_sun_final_cutscene : public BackgroundSun, public TalkPages {
 public:
  static constexpr std::string_view type_name = "o_sun_final_cutscene";
  enum State : int { state_idle = 0, state_move_up = 1, state_move_down = 2 };
  static constexpr int timer_talk = 0;
  static constexpr double talk_after = 4.5 * 60;
  static constexpr double step = 3;
  static constexpr double turn_above = -256;
  static constexpr double land_below = 20;  // under its placed y
  static constexpr double grow = 0.01;
  static constexpr double shine_fade = 0.05;
  static constexpr double settled_position = 0.25;

  rt::InstanceId inst = rt::noone;  // its sunshine
  rt::VoiceId rocket = rt::no_voice;
  rt::SpriteId big_look = rt::no_sprite;  // its descent's

  void on_create() override;
  void on_timer(int n) override;
};

// The white fade that opens the crawl and stores the chain's done flag.
class o_wobblethorn_boss_credits : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_wobblethorn_boss_credits";
  static constexpr int timer_crawl = 0;
  static constexpr double crawl_after = 60;
  static constexpr double fade_in = 0.05;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_draw_screen() override;
};

// A sun-form puppet: it looks up after 1 s and screams 2 s later.
class o_wobblethorn_sun_cutscene : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_wobblethorn_sun_cutscene";
  static constexpr int timer_look = 0;
  static constexpr int timer_scream = 1;
  static constexpr double look_after = 60;
  static constexpr double scream_after = 2 * 60;

  void on_create() override;
  void on_timer(int n) override;
};

void pellow_laugh_state(o_minnarette_final_cutscene& self);
void pellow_intro_final_cutscene_state(o_minnarette_final_cutscene& self);
void sun_bg_move_up_state_final_cutscene(o_sun_final_cutscene& sun);
void sun_bg_move_down_state_final_cutscene(o_sun_final_cutscene& sun);

void scr_wobblethorn_final0(o_textbox_bubble& bubble);
void scr_wobblethorn_final1(o_textbox_bubble& bubble);
void scr_wobblethorn_final2(o_textbox_bubble& bubble);
void pellow_advance_text_final_cutscene(o_textbox_bubble& bubble);

std::span<const PageTable* const> final_intro_pages();

void register_final_intro(Game& game);
