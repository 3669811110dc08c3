#pragma once
#include <string_view>

#include "core/game.hpp"
#include "world/scenery_sky.hpp"

// What the background-life spawners share: a countdown armed at creation and again after each
// firing with a fresh interval; each firing makes members at places taken from the view. Not
// an object type of its own.
class BackgroundSpawner : public GameObject {
 public:
  static constexpr int spawn_timer = 0;

  void on_create() override;
  void on_timer(int n) override;

 protected:
  virtual double first_interval() = 0;  // frames; 0 fires at creation
  virtual double next_interval() = 0;
  virtual void spawn() = 0;
  double seconds(double low, double high);  // a random interval in frames
};

// A flock of 3 to 5 birds now and every 2 to 6 s.
class o_bird_bg_spawner : public BackgroundSpawner {
 public:
  static constexpr std::string_view type_name = "o_bird_bg_spawner";
  static constexpr int flock_min = 3, flock_max = 5;
  static constexpr double beyond_view = 64;
  static constexpr double y_min = 150, y_max = 200;

 protected:
  double first_interval() override { return 0; }
  double next_interval() override { return seconds(2, 6); }
  void spawn() override;
};

// A far bird crossing the sky at the depth of its layer.
class o_bird_bg : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bird_bg";
  static constexpr double speed_min = 1, speed_max = 2;
  static constexpr double frame_speed_per_speed = 0.5;  // 0.5 at speed 1, 1 at speed 2

  double spd = 0;
  double cam_spd = 0.6;
  double travel = 0;

  void on_create() override;
  void on_frame() override;
  // Sets off from `start` toward the far side of the view.
  void launch(double start, double speed);

 private:
  bool gone_for_good() const;
};

// A jellyfish rising in the background every 8 to 11 s, the first after 5 to 7 s.
class o_jellyfish_spawner : public BackgroundSpawner {
 public:
  static constexpr std::string_view type_name = "o_jellyfish_spawner";
  static constexpr double x_min = 64, x_max = 260;
  static constexpr double y_base = 288, view_y_share = 0.8;

 protected:
  double first_interval() override { return seconds(5, 7); }
  double next_interval() override { return seconds(8, 11); }
  void spawn() override;
};

// Rises 36 px, pulses for 5 s, sinks during the last second and goes.
class o_jellyfish_bg : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_jellyfish_bg";
  static constexpr int show_timer = 0;
  static constexpr double rise = 36;
  static constexpr double show_s = 5;
  static constexpr double sink_s = 1;
  static constexpr double view_x_share = 0.6, view_y_share = 0.4;

  double offset = 0;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_animation_end() override;
};

// A shooting star every 5 to 9 s.
class o_shooting_star_spawner : public BackgroundSpawner {
 public:
  static constexpr std::string_view type_name = "o_shooting_star_spawner";
  static constexpr double x_min = 64, x_max = 300;
  static constexpr double above = -32;

 protected:
  double first_interval() override { return seconds(5, 9); }
  double next_interval() override { return seconds(5, 9); }
  void spawn() override;
};

// What the shooting star and its trail share: they hold their place on the screen, taken from
// where they were made in the view, and ease 88 % of the way toward it each frame.
class ScreenFixedMember : public GameObject {
 public:
  static constexpr double ease = 0.88;

  double anchor_x = 0, anchor_y = 0;  // the creation position less the view's corner then

  void on_create() override;

 protected:
  void ease_toward(double dx, double dy);  // the anchor on the screen, moved by (dx, dy)
};

// Shoots down and to the left, shrinking for 100 frames, with a light and a trail of motes.
class o_shooting_star_bg : public ScreenFixedMember {
 public:
  static constexpr std::string_view type_name = "o_shooting_star_bg";
  static constexpr double acc_min = 1, acc_max = 2.5;
  static constexpr double spin = 2;
  static constexpr double shrink = 0.01;
  static constexpr int yellow = 65535;
  static constexpr double light_start = 0.2, light_per_scale = 0.3;
  static constexpr int mote_every = 3;

  double spd = 0;
  double acc = 1;
  int age = 0;  // frames lived
  rt::InstanceId light = rt::noone;

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;
};

// One mote of a shooting star's trail, drifting apart and shrinking away.
class o_shooting_star_particle_bg : public ScreenFixedMember {
 public:
  static constexpr std::string_view type_name = "o_shooting_star_particle_bg";
  static constexpr int life_timer = 0;
  static constexpr double shrink = 0.1;

  double a = 0, b = 0;            // drift increments
  double drift_a = 0, drift_b = 0;

  void on_create() override;
  void on_frame() override;
};

// Clouds falling past a flight, about four a second.
class o_cloud_spawner : public BackgroundSpawner {
 public:
  static constexpr std::string_view type_name = "o_cloud_spawner";
  static constexpr double edge = 32;
  static constexpr double y_min = -128, y_max = -64;

 protected:
  double first_interval() override { return seconds(0.3, 0.7); }
  double next_interval() override { return seconds(0.15, 0.4); }
  void spawn() override;
};

class o_cloud : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_cloud";
  static constexpr double speed_min = 18, speed_max = 24;
  static constexpr double below = 128;

  double spd = 0;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;  // a few round puffs
};

// The spiralling stars of the final arena: batches come faster as the shared pool empties,
// every 3 s at a full pool and every 1.5 s at an empty one.
class o_bg_star_spawner : public BackgroundSpawner {
 public:
  static constexpr std::string_view type_name = "o_bg_star_spawner";
  static constexpr double slowest = 180;
  static constexpr double quicker_when_empty = 90;
  static constexpr double quickest = 1;  // a pool hit far below 0 still waits a frame
  static constexpr int batch_min = 1, batch_max = 3;

 protected:
  double first_interval() override { return 1; }
  double next_interval() override;
  void spawn() override;

 private:
  TwinPool pool_;
};

// A star that spirals into the arena's middle, shrinking and greying.
class o_bg_star : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bg_star";
  static constexpr double centre_shift = 64;
  static constexpr double centre_spread = 48;
  static constexpr double radius_share = 1 / 2.5;  // of the room's width
  static constexpr double start_angle_speed = 0.2;
  static constexpr double angle_speed_growth = 0.001;
  static constexpr double shrink = 0.2;
  static constexpr double smallest = 0.1;
  static constexpr int grey = 8421504;

  double centre_x = 0, centre_y = 0;
  double radius = 0, start_radius = 0;
  double spiral_angle = 0, angle_speed = start_angle_speed;
  double size = 1;

  void on_create() override;
  void on_frame() override;
};

// A placed star falling past a flight.
class o_bg_star_vertical : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bg_star_vertical";
  static constexpr double speed_min = 1, speed_max = 2.5;
  static constexpr double scale_min = 0.6, scale_max = 1;

  double spd = 0;

  void on_create() override;
  void on_frame() override;
};

// Placed in flight rooms: a frame after its creation the player flies up.
class o_bg_star_spawner_vertical : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_bg_star_spawner_vertical";
  static constexpr int start_timer = 0;
  static constexpr double fly_speed = 4;

  void on_create() override;
  void on_timer(int n) override;
};

void register_scenery_life(Game& game);
