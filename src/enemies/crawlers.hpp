#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The crawler: it clings to a floor, a ceiling or a wall as placed (angle 0 with v-scale 1 a
// floor, -1 a ceiling; any other angle a wall, on its right at v-scale 1), crawls along it by
// its h-scale and turns at walls and edges. When the player crosses the strip it watches on
// its open side, it hisses and leaps straight across to the opposite surface.
class o_enemy_grelm : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_grelm";
  enum State : int { walk, shift };
  static constexpr int timer_leap_lock = 0;  // a bare countdown: no leap while it runs
  static constexpr double wall_sight = 218;  // the look-out's reach on a wall, for both kinds

  double hsp = 2.5;
  double vsp = 0;
  double step_count = 0;

  // The strip it watches, for the tests and the leap.
  rt::Box look_out() const;

 protected:
  void on_kind_create() override;
  void start_as(std::string_view look, double start_hp, double crawl_speed, double reach);
};

// The faster crawler, with a longer look-out on floors and ceilings.
class o_enemy_grelm_final : public o_enemy_grelm {
 public:
  static constexpr std::string_view type_name = "o_enemy_grelm_final";

 protected:
  void on_kind_create() override;
};

void register_crawlers(Game& game);
