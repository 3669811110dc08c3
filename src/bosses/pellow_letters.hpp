#pragma once
#include <string_view>

#include "enemies/death_effects.hpp"
#include "enemies/enemy_parent.hpp"

class o_solid;

// A flying letter: a small shootable enemy that flies to its goal and shrinks away there. Shot
// down in mid-flight it bursts; it pays no stamina or coins and counts for no lock.
class o_boss_pellow_fly : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_pellow_fly";
  static constexpr int letter_sprites = 6;
  static constexpr double letter_hp = 4;
  static constexpr double default_spd = 3, mobile_spd = 2;
  static constexpr double arrival = 2;        // px from the goal
  static constexpr double shrink_step = 0.1;  // of target_scale a frame once there
  static constexpr double burst_above = 0.5;  // a letter smaller than this vanishes quietly
  static constexpr int plop_priority = 3;

  double target_scale = 1;
  double target_x = 0, target_y = 0;
  double spd = default_spd;

  void on_frame() override;
  void on_destroy() override;

 protected:
  void on_kind_create() override;
};

// The letter rain: a letter from above the room every 12 to 21 frames, from half a second on,
// for `time` frames.
class o_boss_pellow_fly_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_pellow_fly_spawner";
  static constexpr int timer_letter = 0, timer_end = 1;
  static constexpr double first_letter = 30;
  static constexpr double gap_low = 0.2, gap_high = 0.35;  // s between letters
  static constexpr double left_margin = 32, right_margin = 64;
  static constexpr double top = -16, lift_low = -32, lift_high = -8;
  static constexpr double below_room = 32;

  double spd = 5;  // letter speed
  double time = 180;

  void on_create() override;
  void on_timer(int n) override;
};

// A suction line of the swallow: it flies to the boss's mouth and fades, drawn as a line from
// where it started, thin and purple near the mouth, wide and blue far out.
class o_pellow_wind_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_pellow_wind_effect";
  static constexpr int timer_life = 0;
  static constexpr double pull = 3;
  static constexpr double mouth_above = 16;
  static constexpr int near_col = 8388736;  // purple
  static constexpr int far_col = 16711680;  // blue

  double fade_step = 0.1;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  // Its width and colour at a distance from the boss.
  static double width_at(double distance);
  static int colour_at(double distance);

 private:
  double distance_to_boss() const;
  rt::InstanceId boss_ = rt::noone;
};

// The beaten boss's corpse: thrown up and spinning as any corpse, it gets up and runs once it
// comes down on a solid.
class o_enemy_dead_corpse_pellow : public o_enemy_dead_corpse {
 public:
  static constexpr std::string_view type_name = "o_enemy_dead_corpse_pellow";

  void on_frame() override;
};

// The beaten character running off to the right, laughing.
class o_pellow_corpse_run : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_pellow_corpse_run";
  static constexpr int timer_stand = 0;
  static constexpr double run_speed = 4;
  static constexpr double gone_past = 360;  // px beyond the room's right edge
  static constexpr int laugh_priority = 8;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

// A letter flying from (x, y) to the goal at `spd` (the letter's own when 0) on the layer.
o_boss_pellow_fly& launch_letter(Game& game, double x, double y, std::string_view layer, double goal_x, double goal_y,
                                 double spd = 0);

void register_pellow_letters(Game& game);
