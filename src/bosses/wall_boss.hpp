#pragma once
#include <initializer_list>
#include <string_view>

#include "bosses/boss_parent.hpp"

// The talking wall across the player's way. It never attacks and its touch is harmless; it
// comments in bubbles as it is worn down, and below half its hp a time limit starts: once that
// has run out it grows without end and kills on touch. Beaten, it opens the breakable ground.
class o_boss_obstacle : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_obstacle";
  static constexpr double start_hp = 600;
  static constexpr double talk_distance = 128;
  static constexpr double bullet_margin = 10;  // a first-gun shot this near its box speaks to it
  static constexpr int timer_limit = 0;        // a bare countdown
  static constexpr double limit_frames = 3600;  // 60 s
  static constexpr double page_frames = 120;
  static constexpr double growth = 0.03;  // image scale a frame
  static constexpr int limit_stage = 2;   // past this stage the limit has been set
  static constexpr int corpse_sparks = 30;
  static constexpr double corpse_throw_low = -15, corpse_throw_high = -12;
  static constexpr int death_priority = 8;

  double text_count = 0;

  void on_create() override;
  void on_begin_frame() override;
  void on_frame() override;
  void on_draw() override;
  void on_destroy() override;

  // From the moment the time limit has run out.
  bool growing() const { return timer[timer_limit] < 0 && text_count > limit_stage; }

 private:
  // The next talk stage, if its condition holds now.
  void talk();
  void open_pages(std::initializer_list<std::string_view> keys);
};

void register_wall_boss(Game& game);
