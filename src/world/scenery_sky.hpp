#pragma once
#include <string_view>

#include "core/game.hpp"

class o_boss_twin;

// Mixes two blue-green-red colours channel by channel; 0 gives `from`, 1 gives `to`.
int merge_colour(int from, int to, double amount);

// The final fight's shared pool, found once when first asked and kept. Missing, it reads as
// full and the room is named once in the log.
class TwinPool {
 public:
  const o_boss_twin* get(Game& game, std::string_view asker);
  // How full the pool is, 0 to 1 (a pool hit below 0 reads as empty).
  double share(Game& game, std::string_view asker);

 private:
  rt::InstanceId id_ = rt::noone;
  bool looked_ = false;
};

// A fan of soft light rays turning around a point.
struct RayFan {
  int rays;
  double length;
  double half_width;  // degrees to each side of a ray's middle
  int col;
  double alpha;
};
void draw_ray_fan(rt::DrawList& draw, double x, double y, double angle, const RayFan& fan);

// What the sky objects fixed to the view share: each frame they sit at the view's corner
// plus where the room placed them. Not an object type of its own.
class ViewFixedSky : public GameObject {
 public:
  void on_frame() override;
};

// The sun of a sky: it rocks back and forth along the "c_sun" curve, one swing in 335 frames.
class o_sun : public ViewFixedSky {
 public:
  static constexpr std::string_view type_name = "o_sun";
  static constexpr double curve_step = 0.003;
  static constexpr RayFan fan{12, 72, 3, 10809087, 0.18};

  double p = 0;  // where along the curve

  void on_create() override;
  void on_frame() override;
  void on_draw() override;

 private:
  rt::CurveChannel channel_;  // a copy: no look-up by name each frame
};

// The sky's rays, turning slowly.
class o_sunshine : public ViewFixedSky {
 public:
  static constexpr std::string_view type_name = "o_sunshine";
  static constexpr double turn = 0.1;
  static constexpr RayFan fan{10, 760, 4, 12648447, 0.07};

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
};

// The halo behind a pickup ceremony; its creator moves and removes it.
class o_sunshine_gun : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_sunshine_gun";
  static constexpr double turn = 0.3;
  static constexpr RayFan fan{14, 200, 3.5, 12648447, 0.16};

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
};

// The swirl over the final arena: nested turning copies whose colour follows the shared pool,
// green when full and red when empty.
class o_clouds_final : public ViewFixedSky {
 public:
  static constexpr std::string_view type_name = "o_clouds_final";
  static constexpr double turn = 0.2;
  static constexpr int copies = 7;  // copy 0 would have an endless scale, so it is left out
  static constexpr double scale_step = 0.5;
  static constexpr double angle_step = 20;
  static constexpr double violet_step = 0.8 / 8;
  static constexpr int red = 255;
  static constexpr int green = 65280;
  static constexpr int violet = 16718825;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  // The colour of the nested copy i (1 to 7) at this fill of the pool.
  static int copy_colour(int i, double pool_share);

 private:
  TwinPool pool_;
};

// Light shafts in front of the level: at its creation it sets one shaft every few hundred
// pixels across one and a half room widths.
class o_sunshine_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_sunshine_spawner";
  static constexpr double step_min = 400, step_max = 600;
  static constexpr double reach = 1.5;  // room widths

  void on_create() override;
};

// One light shaft; it slides against the view faster than the world does.
class o_sunshine_foreground : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_sunshine_foreground";
  static constexpr double view_share = 0.4;
  static constexpr double width = 56;   // px at a horizontal scale of 1
  static constexpr double slant = 0.35;  // px to the left per px down
  static constexpr double strength = 0.07;
  static constexpr int col = 12648447;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
};

void register_scenery_sky(Game& game);
