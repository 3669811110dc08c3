#pragma once
#include <string_view>

#include "core/game.hpp"

// Small characters that bring rooms to life without talking or taking part in the story.

// Minnarette flying past, created by a spawn trigger that gives it its speed and direction;
// it leaves a trail of fading after-images and is gone once past the room's right edge.
class o_minnarette_flying : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_minnarette_flying";
  static constexpr int laugh_priority = 7;
  static constexpr double trail_every = 5;  // frames between after-images

  double count = 0;     // frames since the last after-image
  double target_x = 0;  // the creating trigger's x

  void on_create() override;
  void on_frame() override;
};

// A squirrel that peeks out 32 px now and then: upward, or downward when placed upside down.
class o_squirrel : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_squirrel";
  static constexpr int peek_timer = 0;
  static constexpr double peek_distance = 32;
  static constexpr double ease = 0.05;
  static constexpr double wait_low = 3 * 60;  // frames between moves
  static constexpr double wait_high = 10 * 60;

  double target_y_before = 0;  // at rest
  double target_y_after = 0;   // peeking
  double target_y = 0;         // where it is heading

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

// The source of the village's walkers: while the player is past `target_x` a walker steps in
// from just outside one side of the view now and then. It draws nothing.
class o_village_npc_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_village_npc_spawner";
  static constexpr int spawn_timer = 0;
  static constexpr double first_wait_low = 2 * 60;
  static constexpr double first_wait_high = 4 * 60;
  static constexpr double wait_low = 0.9 * 60;
  static constexpr double wait_high = 1.6 * 60;
  static constexpr double outside_view = 64;

  double target_x = 455;  // walkers come while the player's x is above it
  double yy = 320;        // the ground the walkers stand on

  void on_create() override;
  void on_timer(int n) override;
  void on_draw() override {}
};

// A villager walking straight across the room until it is well outside it.
class o_village_npc : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_village_npc";
  static constexpr double speed_low = 1.5;
  static constexpr double speed_high = 2.5;
  static constexpr double outside_room = 96;

  rt::SpriteId spr = rt::no_sprite;
  double spd = 0;  // px per frame, signed

  void on_create() override;
  void on_frame() override;
};

void register_ambient_characters(Game& game);
