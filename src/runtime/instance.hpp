#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/async.hpp"
#include "runtime/draw.hpp"
#include "runtime/path.hpp"
#include "runtime/sprite.hpp"
#include "runtime/types.hpp"

namespace rt {

class World;
using InstanceId = int;
constexpr InstanceId noone = -4;  // "no instance" (and "no sound")
constexpr int timer_count = 12;

// An axis-aligned box: left and top included, right and bottom excluded, so boxes that
// only touch along an edge do not overlap. An empty box overlaps nothing.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  // The box between two corners given in any order.
  static Box spanning(double x1, double y1, double x2, double y2) {
    return Box{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1};
  }
  bool empty() const { return !(left < right && top < bottom); }
  bool overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom && !empty() && !o.empty();
  }
  bool contains(double px, double py) const { return px >= left && px < right && py >= top && py < bottom; }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

// The twelve timers of an instance. Any write may arm one, so writing access marks them;
// the frame loop counts only marked timers, and unmarks them once all rest.
class Timers {
 public:
  double& operator[](std::size_t n) {
    marked_ = true;
    return t_[n];
  }
  const double& operator[](std::size_t n) const { return t_[n]; }
  void fill(double value) {
    marked_ = true;
    t_.fill(value);
  }
  const double* begin() const { return t_.data(); }
  const double* end() const { return t_.data() + t_.size(); }

 private:
  friend class World;
  bool marked_ = true;
  std::array<double, timer_count> t_{};
};

// The root of every object type. Events are virtual: a type that does not define one runs
// its parent's, and a child runs the inherited event by calling Parent::on_… itself.
class Instance {
 public:
  static constexpr std::string_view type_name = "";

  Instance() { timer.fill(-1); }
  virtual ~Instance() = default;
  Instance(const Instance&) = delete;

  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_begin_frame() {}
  virtual void on_timer(int /*n*/) {}
  virtual void on_frame() {}
  virtual void on_end_frame() {}
  virtual void on_draw() { draw_self(); }
  virtual void on_draw_screen() {}
  virtual void on_room_start() {}
  virtual void on_room_end() {}
  virtual void on_animation_end() {}
  // Runs when the instance stops being active (a layer or the pause deactivates it).
  virtual void on_deactivate() {}
  // Runs on every live, active instance at the start of the frame after the work finished.
  virtual void on_async(const AsyncEvent& /*event*/) {}

  InstanceId id() const { return id_; }
  TypeId type() const { return type_; }
  const std::string& type_name_of() const;
  World& world() const { return *world_; }
  bool is_a(TypeId ancestor) const;
  template <typename T>
  bool is_a() const;
  bool destroyed() const { return destroyed_; }
  bool active() const { return active_; }
  bool exists() const { return !destroyed_ && active_; }

  // Destroys this instance: its destruction event runs now; it is gone for every later query.
  void destroy();
  // Removes this instance as destroy does, but without its destruction event: no rewards, no
  // effects.
  void remove_without_event();

 private:
  friend class World;
  // Only a kind change copies an instance: everything the runtime keeps goes to the new kind.
  Instance& operator=(const Instance&) = default;
  // What the frame loop reads of every instance in every phase, together at the front.
  World* world_ = nullptr;
  InstanceId id_ = noone;
  TypeId type_ = no_type;
  bool destroyed_ = false;
  bool active_ = true;
  std::size_t layer_slot_ = 0;  // where its layer sits in the world's layers

 public:
  // Twelve countdown timers in frames. A timer above 0 counts down by one each frame and
  // its event runs in the frame it reaches 0; one at 0 then rests at -1. A fractional
  // count rounds up: the event runs on the frame the count first reaches 0 or below, and
  // the timer then reads exactly 0. A timer below 0 is not counted.
  Timers timer;
  bool timer_idle(int n) const { return timer[static_cast<std::size_t>(n)] <= 0; }

 private:
  double speed_ = 0, direction_ = 0, hspeed_ = 0, vspeed_ = 0;

 public:
  // Drawn deepest first; invisible instances are not drawn.
  double depth = 0;
  bool visible = true;

  // Position.
  double x = 0, y = 0;
  double xstart = 0, ystart = 0;
  double xprevious = 0, yprevious = 0;

  // Built-in motion, moved in the motion phase with no terrain test. Speed and direction
  // and the horizontal and vertical speeds are two views of one motion: setting one
  // updates the other. Direction is in degrees, counter-clockwise, with y growing downward.
  double speed() const { return speed_; }
  double direction() const { return direction_; }
  double hspeed() const { return hspeed_; }
  double vspeed() const { return vspeed_; }
  void set_speed(double s);
  void set_direction(double degrees);
  void set_hspeed(double h);
  void set_vspeed(double v);
  void set_motion(double h, double v);
  void add_motion(double amount, double degrees);
  double gravity = 0;
  double gravity_direction = 270;
  double friction = 0;

  // Following a path, moved after the built-in motion (path.hpp).
  PathFollow path_follow;
  void start_path(PathId path, double speed, PathEnd end, bool relative);
  void end_path() { path_follow.path = no_path; }
  double path_position() const { return path_follow.position; }

  // Look.
  SpriteId sprite = no_sprite;
  SpriteId mask = no_sprite;  // no_sprite: the sprite is the mask
  double frame = 0;
  double frame_speed = 1;  // a factor of the sprite's own speed
  double xscale = 1, yscale = 1;
  double angle = 0;
  double alpha = 1;
  int tint = c_white;
  bool persistent = false;

  // The layer the instance was created on.
  const std::string& layer() const { return layer_; }

  // The collision box: the mask sprite's box scaled by the scales (mirrored when negative)
  // and turned by the angle around the origin, at the position; turned by other than a
  // quarter turn it is the box around the turned mask. Empty without a mask.
  bool has_box() const;
  Box box() const;
  Box box_at(double at_x, double at_y) const;
  // The place test: whether this box moved by (dx, dy) overlaps another instance of T or
  // of a child of T; and the first (earliest created) or all such instances.
  template <typename T>
  bool overlaps_at(double dx, double dy) const;
  template <typename T>
  T* instance_at(double dx, double dy) const;
  template <typename T>
  std::vector<T*> instances_at(double dx, double dy) const;

  int sprite_frames() const;
  int sprite_width() const;
  int sprite_height() const;

  void draw_self();

 private:
  std::string layer_;
  int placement_room_ = -1;  // for a placed instance: its room and its index among the placed
  int placement_index_ = -1;
};

}  // namespace rt
