#pragma once
#include <string_view>

#include "world/destructible_blocks.hpp"
#include "world/terrain.hpp"

class o_bullet_player_parent;

// A saw that travels a path with its blade turning and its body swaying. It is a kind of spike:
// its touch hurts like one, whatever a spike removes it removes, and it leaves without a
// sound. Bullets cannot hurt it; each one plinks off and is spent.
class o_saw : public o_spike {
 public:
  static constexpr std::string_view type_name = "o_saw";
  static constexpr double path_speed = 2;  // px a frame
  static constexpr double blade_turn = 7;  // degrees a frame
  static constexpr double sway = 0.5;      // of the curve's value, in degrees
  static constexpr int plink_priority = 6;
  static constexpr double plink_pitch_low = 1.6, plink_pitch_high = 1.7;

  double ang = 0;  // the blade's angle
  bool destroy_at_end = false;  // the field `destroy`: removed at the end of its path
  int ac = rt::no_curve;
  double ac_position = 0;
  double ac_spd = 0.03;
  double max_hp = 999, hp = 999;  // nothing wears a spike down
  // A placed saw: the path its room starts it on at room start, back and forth from where it
  // stands; no_path leaves it still.
  int path = rt::no_path;
  rt::SpriteId blade = rt::no_sprite;  // drawn over the body, turning on its own

  o_saw() : o_spike("s_saw") {}
  void on_create() override;
  void on_room_start() override;
  void on_frame() override;
  void on_draw() override;
  void on_player_bullet(o_bullet_player_parent& bullet);
};

// Sends a saw along its path every `time` frames, the first one frame after it is made. The
// path's number is its place in the shared paths file, counted from 0.
class o_saw_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_saw_spawner";
  static constexpr int timer_spawn = 0;

  double time = 4 * 60;
  int path = 1;

  void on_create() override;
  void on_timer(int n) override;
};

// Puts up a train warning now and then at the right of the screen, in one of two lanes.
class o_train_hazard_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_train_hazard_spawner";
  static constexpr int timer_warning = 0;
  static constexpr double from_right = 64;  // the sign's distance from the view's right edge
  static constexpr double lane0_below_middle = 10;
  static constexpr double lane1_thirds = 2.2;
  static constexpr double again_low = 0.9, again_high = 1.2;

  double time = 4 * 60;
  int choice = 0;  // the last warning's lane

  void on_create() override;
  void on_timer(int n) override;
};

// The warning sign: it beeps for 1.5 s, then lets a stampede of creatures loose from beyond the
// right of the view along its lane. Its x is a screen position and its y the lane's room y; it
// is drawn only on the screen, where the lane stands at its y less the view's top.
class o_train_hazard_warning : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_train_hazard_warning";
  static constexpr int timer_warn = 0;
  static constexpr double warn_frames = 1.5 * 60;
  static constexpr double beep_every = 9;
  static constexpr double release_every = 5;
  static constexpr double last_count = 30;
  static constexpr double behind = 128;  // the creatures start this far right of the sign
  static constexpr double scatter = 10;
  static constexpr double creature_speed = -9;
  static constexpr double speed_low = 0.95, speed_high = 1.05;
  static constexpr double creature_angle = 90;
  static constexpr int beep_priority = 6;
  static constexpr int release_priority = 7;
  static constexpr double release_pitch_low = 1.5, release_pitch_high = 1.8;

  double count = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override {}
  void on_draw_screen() override;
};

// A stalactite: a block that breaks under hits. Hanging (turned from upright), it drips.
// Its position is its base: upright it stands above it, hanging it hangs below it.
class o_stalaktyt : public o_game_object_parent {
 public:
  static constexpr std::string_view type_name = "o_stalaktyt";
  static constexpr int timer_drip = 0;
  static constexpr double first_low = 1 * 60, first_high = 3 * 60;
  static constexpr double next_low = 3 * 60, next_high = 6 * 60;
  static constexpr double drip_above_tip = 5;
  static constexpr double drop_scale_low = 0.8, drop_scale_high = 1.2;
  static constexpr int pieces_low = 2, pieces_high = 4;

  o_stalaktyt() : o_game_object_parent("s_stalaktyt") {}
  void on_create() override;
  void on_timer(int n) override;
  void on_destroy() override;

 private:
  bool hanging() const { return angle != 0; }
};

void register_saws_train_stalactites(Game& game);
