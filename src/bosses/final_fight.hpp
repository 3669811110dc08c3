#pragma once
#include <string_view>
#include <vector>

#include "bosses/boss_parent.hpp"

class o_boss_twin;

// The final arena: the sun boss and Pellow take turns on one pool, phase by phase, while a big
// background sun carries the handover. Once the pool is empty the player flies out at the top.

// The sun boss. Its own hp stays 1, so every hit goes to the pool; the fight ends when the pool
// is empty, in whatever state the boss is, and the boss is never destroyed.
class o_boss_wobblethorn : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_wobblethorn";
  enum State : int {
    state_intro = 0,
    state_slam = 1,
    state_idle = 2,
    state_shoot = 3,
    state_shoot_bubble = 6,
    state_move_to_side = 7,
    state_move_from_side = 8,
    state_change = 9,
    state_appear = 10,
    state_oscilate = 11,
    state_dead = 12,
  };
  static constexpr int timer_attack = 0;  // starts next_state
  static constexpr int timer_pool = 1;    // copies its hp into the pool
  static constexpr int timer_intro = 2;   // set by whoever brings it in
  static constexpr double pool_setup_frames = 60;
  static constexpr double full_hp = 600, mobile_hp = 480;
  static constexpr double flight_count = 60;  // counts after the wipe's frame before the player flies
  static constexpr double wipe_frame = 4;
  static constexpr int laugh_priority = 8;

  double max_vsp = 7;
  double max_hsp = 2;
  double hsp = 2, vsp = 0, hsp_stop = 0;
  double dash_spd = 8;
  double y_top = 62, y_bottom = 304;
  double slam_count = 0, slam_amount = 0;
  double dir = 1;
  double count = 0;
  double target_spd = 3, spd = 0, spd_increase = 0.1, dis = 40;
  bool player_flying = false;
  rt::VoiceId helicopter = rt::no_voice;
  // Its pictures, found once.
  struct Looks {
    rt::SpriteId idle, laugh, slam_up, slam_down, shoot, shoot_bubble, move_left, move_right;
  } looks{};

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  bool hits_go_to_pool() const override { return true; }

  void laugh();
  // The laugh's look, from its first frame.
  void show_laugh();
  void set_look(rt::SpriteId look);
  // Whether the current animation stands at its last frame.
  bool at_animation_end() const;
  void helicopter_on();
  void helicopter_off();
  // The state, unless the boss is already dying: nothing takes it back out of that.
  void change_state(int next);

 private:
  void pick_attack();
  void death_entry();
};

// A turning disc of rays behind the sun boss.
class o_boss_wobblethorn_ray_back : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_wobblethorn_ray_back";

  double r_spd = 0;  // degrees a frame
  rt::InstanceId boss = rt::noone;

  void on_create() override;
  void on_frame() override;
};

// What both background suns share: a state table over the idle turn, in which it hangs fixed on
// the screen at its placed offset unless hidden.
class BackgroundSun : public GameObject {
 public:
  int state = 0;
  bool hidden = true;
  rt::CurveId ac = rt::no_curve;
  double ac_position = 0;
  double ac_spd = 0.003;
  std::vector<rt::ScriptRef> state_array;

  void on_frame() override;
  bool at_animation_end() const;

 protected:
  void take_curve();
};

// The fields a room may set on either sun.
template <typename Builder>
void background_sun_fields(Builder&& type) {
  type.template field<int>("state", &BackgroundSun::state)
      .template field<bool>("hidden", &BackgroundSun::hidden)
      .template field<double>("ac_spd", &BackgroundSun::ac_spd);
}

// The big background sun of the arena: it comes down to drop Pellow in and goes up again to
// bring the sun boss back; between turns it hangs fixed on the screen.
class o_sun_final : public BackgroundSun {
 public:
  static constexpr std::string_view type_name = "o_sun_final";
  enum State : int { state_idle = 0, state_move_up = 1, state_move_down = 2 };
  static constexpr double start_y = -128;
  static constexpr double drawn_scale = 0.7;
  static constexpr int drawn_tint = 13158600;  // light grey

  rt::SpriteId look_up = rt::no_sprite, look_down = rt::no_sprite, look_laugh = rt::no_sprite;
  rt::SoundId laugh = rt::no_sound;

  void on_create() override;
  void on_draw() override;
};

// The title card of the fight: the boss's name on a white screen, then the fight begins.
class o_boss_credits : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_credits";
  static constexpr int timer_shown = 0;
  static constexpr double shown_frames = 180;
  static constexpr double fade_in = 0.1, fade_out = 0.05;

  std::string my_text;
  rt::FontId font = rt::no_font;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw_screen() override;
};

// Whether the pool has fallen below `share` of its max: the end of a phase.
bool pool_below(const o_boss_twin& pool, double share);

// The sweep's fire columns: one every 18 frames, down from the top row, up from the bottom.
void wobblethorn_create_bullet(o_boss_wobblethorn& boss);

void sun_intro_state(o_boss_wobblethorn& boss);
void sun_slam_state(o_boss_wobblethorn& boss);
void sun_idle_state(o_boss_wobblethorn& boss);
void sun_shoot_state(o_boss_wobblethorn& boss);
void sun_shoot_bubble_state(o_boss_wobblethorn& boss);
void sun_move_to_side_state(o_boss_wobblethorn& boss);
void sun_move_from_side_state(o_boss_wobblethorn& boss);
void sun_change_state(o_boss_wobblethorn& boss);
void sun_appear_state(o_boss_wobblethorn& boss);
void sun_oscilate_state(o_boss_wobblethorn& boss);
void sun_dead_state(o_boss_wobblethorn& boss);

void sun_bg_idle_state(BackgroundSun& sun);
void sun_bg_move_up_state(o_sun_final& sun);
void sun_bg_move_down_state(o_sun_final& sun);

void register_final_fight(Game& game);
