#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

class o_player;

// The flag post: the player's first touch raises it and makes it the respawn point, saved at
// once. It stays raised for the rest of the run.
class o_checkpoint : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_checkpoint";
  static constexpr int lamp_col = 65535;  // yellow
  static constexpr double lamp_intensity = 0.35;
  static constexpr double lamp_margin = 2;
  static constexpr int ring_sparks = 16;
  static constexpr double ring_step = 360.0 / ring_sparks;
  static constexpr double ring_rise = 12;  // the ring bursts this far above its foot
  static constexpr int spark_col = 65535;
  static constexpr double spark_decay = 0.92;
  static constexpr double spark_speed = 10;
  static constexpr double spark_width = 8;
  static constexpr int raise_priority = 6;

  bool is_colliding = false;  // raised
  std::string key;
  bool save_data = false;  // its run flag when it was made
  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_player(o_player& player);

 private:
  void raise();
};

// The respawn point in the record, on the player and under the main map's position keys.
void set_respawn_point(Game& game, double x, double y, rt::RoomId room);

void register_checkpoint(Game& game);
