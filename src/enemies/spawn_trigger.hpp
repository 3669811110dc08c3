#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

class o_player;
class o_solid;

// An invisible box that, on the player's touch, makes the kind its room aims it at, at the
// point, on the layer and with the speed and direction the room gives, and then goes. It is
// back on the next visit; what it made keeps its own done flags.
class o_enemy_trigger : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_trigger";
  static constexpr int timer_queen = 0;  // armed by a room: the queen's first visit, or nothing
  static constexpr double queen_chapter = 1;
  static constexpr double queen_x = 570, queen_y = -340;

  int target_enemy = rt::no_type;  // the chasing giant unless the room says otherwise
  double target_x = 0, target_y = 0;
  std::string l = "Enemies";
  double spd = 2;
  double dir = 0;
  double x_to_stop_chase = 0;  // given to what it makes as its `target_x`

  void on_create() override;
  void on_timer(int n) override;
  void on_player(o_player& player);
};

// The sight probe a walking enemy launches ahead of itself: it flies 180 px, walls stop it,
// and on every frame it overlaps the player it tells its enemy so.
class o_enemy_shooter_track : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_shooter_track";
  static constexpr double range = 180;
  static constexpr double launch_speed = 10;
  static constexpr int hide_priority = 2;
  static constexpr double hide_pitch = 0.5;

  rt::InstanceId creator = rt::noone;
  int desired_state = 2;
  rt::SoundId hide_sound = rt::no_sound;  // the plain snail's

  void on_create() override;
  void on_frame() override;
  void on_solid(o_solid& solid);
  void on_player(o_player& player);
};

// Launches a probe from the enemy toward the side it faces (direction 0 or 180).
o_enemy_shooter_track& launch_sight_probe(GameObject& enemy, double direction);

void register_spawn_trigger(Game& game);
