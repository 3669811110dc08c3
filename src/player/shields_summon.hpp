#pragma once
#include <string_view>

#include "core/game.hpp"
#include "runtime/curve.hpp"

class o_enemy_parent;
class o_boss_parent;
class o_bullet_enemy_parent;

// What the shield and the summon abilities leave behind: orbiting shields that ram what comes
// near, and the corner figure that calls up the creature. Neither pays stamina for its hits.

// One shield: it spirals out from the player to an 80 px circle and goes round it, and wears out
// after five rams or five enemy bullets. It rides along through doors but not into a scene.
class o_shield_player : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_shield_player";
  static constexpr int timer_rest = 0;  // no ram while it runs
  static constexpr double rest_frames = 60 * 0.3;
  static constexpr double centre_ease = 0.1;
  static constexpr double radius_ease = 0.03;
  static constexpr double ram_damage = 3;
  static constexpr double wear = 2;  // of its hp, per ram or bullet

  double theta = 0;  // degrees
  double theta_speed = -1;
  double cx = 0, cy = 0;
  double r = 0;
  double target_r = 80;
  double hp = 10;

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;
  void on_room_start() override;
  void on_enemy(o_enemy_parent& enemy);
  void on_boss(o_boss_parent& boss);
  void on_enemy_bullet(o_bullet_enemy_parent& bullet);
};

// The small figure in the view's lower right corner: it unfolds, strikes its pose after 2 s,
// folds away and sends the creature up under the nearest foe.
class o_vandrix_reaction : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_vandrix_reaction";
  static constexpr int timer_attack = 0;
  static constexpr double attack_frames = 2 * 60;
  static constexpr double scale_ease = 0.2;
  static constexpr double folded = 0.1;
  static constexpr double from_right = 90, from_bottom = 52;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;

 private:
  void summon();
  rt::SpriteId attack_sprite_ = rt::no_sprite;
};

// The creature: it rises from below the room, hovers bobbing for 5 s, then sinks away,
// hurting whatever it touches all the while.
class o_vandrix_attack : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_vandrix_attack";
  static constexpr int timer_rest = 0;  // no hit while it runs
  static constexpr int timer_hover = 1;
  static constexpr double rest_frames = 7;  // room speed × 0.12, in whole frames
  static constexpr double hover_frames = 5 * 60;
  static constexpr double rise_ease = 0.01;
  static constexpr double arrival_margin = 1;
  static constexpr double bob_reach = 24;
  static constexpr double sink_spd = 0.004;
  static constexpr double boss_damage = 5, pool_damage = 4, enemy_damage = 6;

  double target_y = 0;
  double target_y_anim = 0;
  double ac_position = 0;
  double ac_spd = 0.005;
  bool idle = false;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_enemy(o_enemy_parent& enemy);
  void on_boss(o_boss_parent& boss);
  void on_enemy_bullet(o_bullet_enemy_parent& bullet);

 private:
  bool arrived() const;
  // The channel "vandrix" of the curve at ac_position.
  double sample(rt::CurveId curve) const;
  rt::CurveId bob_curve_ = rt::no_curve, sink_curve_ = rt::no_curve;
};

void register_shields_summon(Game& game);
