#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

class o_solid;

// The short-lived objects that show hits and deaths. None of them touches the player or
// hurts anything; each removes itself.

// A hit spark: plays once and is gone.
class o_enemy_hit_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_hit_effect";

  void on_create() override;
  void on_animation_end() override;
};

// One flying drop of blood that leaves a shrinking trail and fades once it has landed.
class o_enemy_blood : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_blood";
  static constexpr double top_speed = 6;  // the drop never moves faster up or down
  static constexpr double fade_step = 0.1;

  int col = 255;  // red; every creator passes green
  double image_xscale_start = 1;
  bool can_destroy = false;  // landed: fading
  bool destroy_at_ground = true;  // false: falls through everything

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  void on_solid(o_solid& solid);
};

// One dab of a drop's trail.
class o_enemy_blood_follow : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_blood_follow";
  static constexpr double shrink = 0.1;

  int col = 255;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
};

// A still copy of a dead object, thrown up and spinning off screen.
class o_enemy_dead_corpse : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_dead_corpse";
  static constexpr double fall = 0.3;

  void on_create() override;
  void on_frame() override;
};

// A death explosion: it throws a fan of sparks as it ends (not on phones).
class o_enemy_explosion : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_explosion";
  static constexpr int spark_count = 5;
  static constexpr double spark_angle_step = 45;
  static constexpr double spark_speed = 4;
  static constexpr double spark_width = 6;

  int my_head_col = 255;      // red
  int my_tail_col = 4235519;  // orange

  void on_create() override;
  void on_animation_end() override;
};

// A tumbling body that may say something in a bubble over it.
class o_enemy_dead_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_dead_effect";
  static constexpr double fall = 0.2;
  static constexpr double gone_below_rooms = 2;

  double ang = 0;  // degrees turned per frame
  std::string my_text;
  rt::InstanceId my_textbox = rt::noone;

  void on_create() override;
  void on_frame() override;

 private:
  bool bubble_made_ = false;
  rt::SpriteId bubble_sprite_ = rt::no_sprite;
};

// How a death burst sprays its blood: the drops all start from one random point near the
// dead object and fly apart.
struct BloodSpray {
  int count_min = 0, count_max = 0;
  double vspeed_low = 0, vspeed_high = 0;
  double hspeed_low = 0, hspeed_high = 0;
  bool destroy_at_ground = true;
  std::string_view layer;
  double scale_low = 0.6, scale_high = 0.8;  // the drops' size: deaths throw large ones, hits small
};

// The small drops of a hit.
constexpr BloodSpray hit_blood_spray{2, 4, -4, -2, -4, 4, true, "Bullets", 0.3, 0.6};
constexpr int death_spark_colour = 26367;  // orange

// A still copy of the dead object: its sprite and side, not animated.
o_enemy_dead_corpse& leave_corpse(const rt::Instance& dead, std::string_view layer);
// Gives a corpse of any kind the dead object's look.
void dress_as_corpse(o_enemy_dead_corpse& corpse, const rt::Instance& dead);

// The pieces of a death burst, at an object of size w × h at (x, y).
void burst_explosions(Game& game, double x, double y, double w, double h, int count, std::string_view layer);
void burst_blood(Game& game, double x, double y, double w, double h, const BloodSpray& spray);
// Sparks in random directions that do not turn.
constexpr double death_spark_width = 6;
void burst_sparks(Game& game, double x, double y, double depth, int count, double decay_low, double decay_high,
                  std::string_view layer, int colour = death_spark_colour, double width = death_spark_width);

void register_death_effects(Game& game);
