#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "story/talk_pages.hpp"

class o_textbox_bubble;

// The knight's story scenes before the duo fight: the meeting where the final boss shows
// itself, the cave talk that opens the hatch, the beach talk that ends in a beating, and the
// laugh that sounds near the player. Each holds the player while it talks.

// A squash that eases back toward its rest a share of the way each frame; the owner shows it
// as its own scale.
struct Squash {
  double rest_x = 1, rest_y = 1;
  double scale_x = 1, scale_y = 1;
  double scale_decay = 0.05;

  void set(double sx, double sy) {
    scale_x = sx;
    scale_y = sy;
  }
  void relax() {
    scale_x += (rest_x - scale_x) * scale_decay;
    scale_y += (rest_y - scale_y) * scale_decay;
  }
};

// The knight's poses, found once at the scene's creation.
struct KnightLooks {
  rt::SpriteId jump = rt::no_sprite, jump_prepare = rt::no_sprite, idle = rt::no_sprite;
  static KnightLooks find(Game& game);
};

// The meeting actor: it falls onto its invisible floor, waits for the final boss's talk, says
// its line and jumps out of the top, driving the view all along.
class o_sir_fenwhistle_1st_level_final_cutscene : public GameObject, public TalkPages {
 public:
  static constexpr std::string_view type_name = "o_sir_fenwhistle_1st_level_final_cutscene";
  static constexpr int timer_boss = 0;
  static constexpr int timer_line = 1;
  static constexpr double boss_after = 2.5 * 60;
  static constexpr double line_after = 2.5 * 60;
  static constexpr double fall_step = 5;
  static constexpr double land_rise = 34;
  static constexpr double leave_above = -300;
  static constexpr double boss_dx = 96, boss_dy = -2;
  static constexpr double car_x = -2500, car_y = 126;

  bool fallen = false;
  bool jump = false;
  double def_scale = 1;
  Squash squash;
  KnightLooks looks;

  void on_create() override;
  void on_begin_frame() override;
  void on_frame() override;
  void on_timer(int n) override;

 private:
  void move_view();
  void leave();
  bool jumped_ = false;  // the jump-out's sound and shake came
};

// The final boss in its normal form at the meeting: grows in with two rings of globs, talks,
// and goes with a third ring.
class o_wobblethorn_first_level : public GameObject, public TalkPages {
 public:
  static constexpr std::string_view type_name = "o_wobblethorn_first_level";
  static constexpr int timer_ring = 0;
  static constexpr int timer_talk = 1;
  static constexpr double second_ring_after = 18;
  static constexpr double talk_after = 2.5 * 60;
  static constexpr double grow = 0.05;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
};

// The cave actor: it falls in upside down, talks, crouches, leaps out of the top and opens the
// hatch. Once its talk is done in a run, it only opens the hatch.
class o_sir_fenwhistle_tollam_barro_cutscene : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_sir_fenwhistle_tollam_barro_cutscene";
  enum State : int { state_intro = 0, state_jump = 3 };
  static constexpr double launch_after = 36;  // frames at the crouch's last picture
  static constexpr double leave_above = -64;

  int state = state_intro;
  double count = 0;
  double facing = 1;
  Squash squash{-1, 1, -1, -1};
  std::string key;
  bool save_data = false;
  bool finished_intro = false;
  bool launched = false;
  std::vector<rt::ScriptRef> state_array;
  KnightLooks looks;

  void on_create() override;
  void on_begin_frame() override;
  void on_frame() override;
  // Opens the hatch the giant comes through.
  void open_hatch();
};

// The beach talk: once the player is low enough it holds the player and talks; its last page
// brings the beating.
class o_fenwhistle_cutscene_beach : public GameObject, public TalkPages {
 public:
  static constexpr std::string_view type_name = "o_fenwhistle_cutscene_beach";
  static constexpr double player_below = 200;

  bool speaking = false;
  rt::InstanceId my_textbox = rt::noone;

  void on_create() override;
  void on_frame() override;
};

// The beating: a black screen with punches once a second, then the cannon flight.
class o_fenwhistle_beatdown : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_fenwhistle_beatdown";
  static constexpr int timer_end = 0;
  static constexpr double end_after = 5 * 60;
  static constexpr double punch_every = 60;

  double count = 0;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_draw_screen() override;
};

// A laugh that sounds every 24 frames while the player is within 400 px.
class o_sir_fenwhistle_laugh : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_sir_fenwhistle_laugh";
  static constexpr double reach = 400;
  static constexpr double laugh_every = 24;

  double count = 0;

  void on_create() override;
  void on_frame() override;
};

void fenwhistle_intro_cutscene_state(o_sir_fenwhistle_tollam_barro_cutscene& self);
void fenwhistle_jump_cutscene_state(o_sir_fenwhistle_tollam_barro_cutscene& self);

void scr_wobblethorn_first_level(o_textbox_bubble& bubble);
void scr_sir_fenwhistle_first_level(o_textbox_bubble& bubble);
void fenwhistle_text_advance_cutscene(o_textbox_bubble& bubble);
void scr_fenwhistle_lvl2(o_textbox_bubble& bubble);

// The player, when there is one, put in the state: held for a scene, or let go.
void set_scene_player_state(Game& g, int state);

// The final boss's arrival and leaving: ten red sparks of the width at the maker, on "Effects".
void red_spark_burst(GameObject& maker, double width);

// A ring of eight armoured globs around the maker, the first at `first` degrees.
void knight_glob_ring(GameObject& maker, double first);

std::span<const PageTable* const> fenwhistle_scene_pages();

void register_fenwhistle_scenes(Game& game);
