#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

class o_player;

// A glowing, bobbing item that gives back 50 HP on touch and is gone for the rest of the run.
// It is also the base of the item pickups: a child runs its creation first and then recolours
// and moves the light, may run its frame event (the bob) and its destruction, and declares its
// own touch of the player.
class o_health_pickup : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_health_pickup";
  static constexpr int timer_taken = 0;  // never armed here: a child that arms it skips the reward burst
  static constexpr double phase_span = 6;  // the bob phase starts from -6 (left edge) to 6 (right edge)
  static constexpr double phase_step = 0.1;
  static constexpr double bob_height = 8;
  static constexpr double breathe_height = 4;  // the scale goes from 1 to 1.25 over start y -4 .. +4
  static constexpr double breathe_scale = 1.25;
  static constexpr double light_intensity = 0.5;
  static constexpr int heal_priority = 4;
  static constexpr double heal_pitch_low = 0.6, heal_pitch_high = 0.7;
  static constexpr int sparks_min = 15, sparks_max = 20;
  static constexpr double decay_low = 0.92, decay_high = 0.94;
  static constexpr double spark_width = 10;
  static constexpr int fewer_hearts_min = 3, fewer_hearts_max = 6;  // hearts: the sparks less this
  static constexpr double heart_speed_low = 1, heart_speed_high = 2;
  static constexpr double heart_scale_low = 0.7, heart_scale_high = 1.2;

  double hp_add = 50;
  std::string key;
  bool save_data = false;  // taken earlier in this run: it removes itself at once
  double val = 0;
  double side = 1;
  double y_pos = 0;
  int col = rt::c_white;
  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;
  void on_draw() override;  // its picture in its colour
  void on_player(o_player& player);
};

void register_health_pickup(Game& game);
