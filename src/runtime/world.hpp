#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/async.hpp"
#include "runtime/audio.hpp"
#include "runtime/collision.hpp"
#include "runtime/console_services.hpp"
#include "runtime/curve.hpp"
#include "runtime/draw.hpp"
#include "runtime/input.hpp"
#include "runtime/instance.hpp"
#include "runtime/log.hpp"
#include "runtime/particles.hpp"
#include "runtime/path.hpp"
#include "runtime/random.hpp"
#include "runtime/room.hpp"
#include "runtime/scripts.hpp"
#include "runtime/sprite.hpp"
#include "runtime/text.hpp"
#include "runtime/types.hpp"

namespace rt {

using LayerId = int;  // a room layer's place among the room's layers, good until the room ends
constexpr LayerId no_layer = -1;

struct Layer {
  std::string name;
  double depth = 0;
  bool visible = true;
  double x_offset = 0, y_offset = 0;
};

// Everything of one run of the runtime: the types, rooms and sprites it knows, the
// instances alive now, the current room, and the frame loop. A game derives from it to
// add its own state; a test builds a plain one.
class World {
 public:
  World();
  virtual ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  TypeRegistry types;
  RoomRegistry rooms;
  SpriteCatalogue sprites;
  Random random;
  Log log;
  Keyboard keyboard;
  Gamepads gamepads;
  TouchScreen touch;
  Audio audio;
  DrawList draw;
  // Files the platform writes the world layer's picture to (PNG) once this frame is drawn; it
  // empties the list. Without a picture the requests are dropped with a log line.
  std::vector<std::string> world_pictures;
  View view;
  PathRegistry paths;
  CurveRegistry curves;
  Particles particles{random, sprites};
  // The console's services on a console build, polled once per frame; none elsewhere.
  ConsoleServices* console = nullptr;
  Fonts fonts;  // the font table and text measures (the backend's, or fixed cells headless)
  ScriptTable scripts{log};  // the state scripts of every kind with a state table

  // --- Instances -------------------------------------------------------------------
  // Creates an instance and runs its creation event at once; the caller goes on after it.
  Instance& create(TypeId type, double x, double y, std::string_view layer);
  template <typename T>
  T& create(double x, double y, std::string_view layer) {
    return static_cast<T&>(create(types.id_of<T>(), x, y, layer));
  }
  // Runs the destruction event at once; from then on no query or event finds the instance.
  void destroy(Instance& instance);
  void remove_without_event(Instance& instance);

  // Turns an instance into another kind in place: the old kind's destruction event runs, then
  // the new kind takes over everything the runtime keeps (id, position, motion, timers, look,
  // layer, creation order) and its creation event runs anew; room settings are not applied
  // again. Returns the instance as it is now. The one passed in reads as destroyed from here
  // on but lives until the end of the frame, so the event that asked can finish its steps.
  Instance& change_kind(Instance& instance, TypeId type);
  template <typename T>
  T& change_kind(Instance& instance) {
    return static_cast<T&>(change_kind(instance, types.id_of<T>()));
  }
  // The live, active instance with this id, or nullptr: a stale id never dangles.
  Instance* find(InstanceId id) const;
  template <typename T>
  T* find_as(InstanceId id) const {
    Instance* in = find(id);
    return in && in->is_a<T>() ? static_cast<T*>(in) : nullptr;
  }
  // Also finds deactivated instances, for the code that activates them again.
  Instance* find_even_inactive(InstanceId id) const;

  // Every live, active instance of the type or one of its children, in creation order.
  // Instances created meanwhile are not visited; destroyed ones are skipped.
  void each_of(TypeId type, const std::function<void(Instance&)>& fn);
  template <typename T, typename F>
  void each(F fn) {
    TypeId t = types.id_of<T>();
    each_of(t, [&](Instance& in) { fn(static_cast<T&>(in)); });
  }
  Instance* first_of(TypeId type) const;
  // As first_of, by the type's name; nullptr also while no type of that name is registered,
  // for kinds the game does not hold yet.
  Instance* first_named(std::string_view type_name) const;
  template <typename T>
  T* first() const {
    return static_cast<T*>(first_of(types.id_of<T>()));
  }
  int count_of(TypeId type) const;
  template <typename T>
  int count() const {
    return count_of(types.id_of<T>());
  }
  template <typename T>
  bool exists() const {
    return first<T>() != nullptr;
  }
  // Collision queries against a type and its children, skipping destroyed and deactivated
  // instances and `except`. The shape is a Point, a Segment or a Box (collision.hpp has the
  // edge rule). "First" is the earliest created; "all" come in creation order.
  template <typename T, typename Shape>
  bool any_at(const Shape& shape, const Instance* except = nullptr) const {
    return any_at_of(types.id_of<T>(), Probe::of(shape), except);
  }
  template <typename T, typename Shape>
  T* first_at(const Shape& shape, const Instance* except = nullptr) const {
    return static_cast<T*>(first_at_of(types.id_of<T>(), Probe::of(shape), except));
  }
  template <typename T, typename Shape>
  std::vector<T*> all_at(const Shape& shape, const Instance* except = nullptr) const {
    std::vector<T*> out;
    for (Instance* in : all_at_of(types.id_of<T>(), Probe::of(shape), except)) out.push_back(static_cast<T*>(in));
    return out;
  }
  // The point test by precise mask: an instance covers the point only where its box holds
  // the point and its mask's current frame is opaque there.
  template <typename T>
  bool any_covers(const Point& point, const Instance* except = nullptr) const {
    return any_covers_of(types.id_of<T>(), point, except);
  }
  bool any_covers_of(TypeId type, const Point& point, const Instance* except) const;
  bool covers(const Instance& instance, const Point& point) const;
  // The instance whose position is nearest to the point (the earliest created on a tie).
  template <typename T>
  T* nearest(double px, double py, const Instance* except = nullptr) const {
    return static_cast<T*>(nearest_of(types.id_of<T>(), px, py, except));
  }
  bool any_at_of(TypeId type, const Probe& probe, const Instance* except) const;
  Instance* first_at_of(TypeId type, const Probe& probe, const Instance* except) const;
  std::vector<Instance*> all_at_of(TypeId type, const Probe& probe, const Instance* except) const;
  Instance* nearest_of(TypeId type, double px, double py, const Instance* except) const;
  const Collisions& collisions() const { return collisions_; }

  // All instances, live or not, in creation order (for state dumps and tests).
  const std::vector<std::unique_ptr<Instance>>& instances() const { return list_; }

  // --- Rooms -----------------------------------------------------------------------
  // Enters the first room (or the given one) at once; frames run from there.
  void start(RoomId room = no_room);
  // Asked during a frame, these happen at the end of that frame.
  void goto_room(RoomId room);
  void goto_next_room();
  void restart_room();
  void restart_game();
  void end_game() { ended_ = true; }
  bool room_change_pending() const { return pending_ != Pending::none; }
  bool ended() const { return ended_; }
  RoomId room() const { return room_; }
  const std::string& room_name() const { return rooms.name(room_); }
  double room_width() const { return room_width_; }
  double room_height() const { return room_height_; }

  // --- Layers and activation --------------------------------------------------------
  const std::vector<Layer>& layers() const { return layers_; }
  Layer* layer(std::string_view name);
  // A handle for a layer that code moves every frame; no_layer when the room lacks it. Layers
  // made later in the room do not change it.
  LayerId find_layer(std::string_view name) const;
  Layer* layer_at(LayerId id);
  // The layer by name. When the room lacks it, it is made on demand: at its depth in
  // `known_layers`, or else above the others (and logged once).
  Layer& ensure_layer(std::string_view name);
  // Depths of the layers the game's code names, for rooms that do not declare them.
  std::unordered_map<std::string, double> known_layers;
  void move_to_layer(Instance& instance, std::string_view name);
  void set_layer_offset(std::string_view name, double x_offset, double y_offset);

  void deactivate(Instance& instance);
  void activate(Instance& instance);
  void deactivate_layer(std::string_view name);
  void activate_layer(std::string_view name);
  // The pause: every active instance the test does not keep stops running and being found.
  // Returns those it stopped, so that exactly they can be woken again.
  std::vector<InstanceId> deactivate_all_except(const std::function<bool(const Instance&)>& keep);
  void activate_all();

  // --- The frame -------------------------------------------------------------------
  // One frame at the fixed step: begin-frame, timers, frame, motion (built-in, then paths),
  // collisions, end-frame, animation, particles, world draw, screen draw; then pending
  // room changes.
  void step();
  long frame_count() const { return frame_count_; }
  // Queues an answer for the on_async event of every instance at the next frame's start.
  void post_async(AsyncEvent event) { async_.push_back(event); }

 protected:
  // Called before a game restart rebuilds everything from the first room.
  virtual void on_game_restart() {}

 private:
  template <typename F>
  void run_phase(F event);
  void run_timers(Instance& in);
  void run_motion(Instance& in);
  void run_collisions(Instance& in, InstanceId joined_before);
  void run_particles();
  void run_animation(Instance& in);
  void run_draws(Target target);
  void collect_console_answers();
  Instance& make_instance(TypeId type, double x, double y, std::string_view layer);
  std::size_t layer_slot(std::string_view name);
  const std::vector<Instance*>& of_kind(TypeId type) const;
  void index_kinds(Instance& in);
  const std::vector<TypeId>& kinds_of(TypeId type);
  std::vector<Instance*>& kind_list(TypeId kind);
  void enter_room(RoomId room);
  void remove_instances(bool keep_persistent);
  void reclaim();
  void apply_pending();

  std::vector<std::unique_ptr<Instance>> list_;
  // The old selves of instances that changed kind this frame, reclaimed with the destroyed.
  std::vector<std::unique_ptr<Instance>> retired_;
  // Every instance under its type and under each of its ancestors, in creation order, so
  // that finding the player or counting a kind walks only that kind.
  std::vector<std::vector<Instance*>> by_kind_;
  std::vector<std::vector<TypeId>> kinds_of_;  // per type: itself and its ancestors
  // Every instance by depth, kept from frame to frame: sorted again only when an instance
  // comes, goes or changes its depth.
  std::vector<Instance*> draw_order_;
  bool draw_order_stale_ = true;
  struct DrawItem {
    double depth;
    Instance* in;
  };
  std::vector<DrawItem> draw_items_;  // this pass's drawers, kept for their room
  std::vector<std::pair<double, ParticleSystemId>> draw_systems_;
  bool any_destroyed_ = false;
  mutable Collisions collisions_{types};
  std::unordered_map<InstanceId, Instance*> by_id_;
  InstanceId next_id_ = 100001;
  std::vector<Layer> layers_;
  RoomId room_ = no_room;
  double room_width_ = screen_width, room_height_ = screen_height;
  enum class Pending { none, go, restart_game };
  Pending pending_ = Pending::none;
  RoomId pending_room_ = no_room;
  bool ended_ = false;
  long frame_count_ = 0;
  std::vector<AsyncEvent> async_;
};

template <typename T>
bool Instance::is_a() const {
  return is_a(world_->types.id_of<T>());
}

template <typename T>
bool Instance::overlaps_at(double dx, double dy) const {
  return has_box() && world_->any_at<T>(box_at(x + dx, y + dy), this);
}

template <typename T>
T* Instance::instance_at(double dx, double dy) const {
  return has_box() ? world_->first_at<T>(box_at(x + dx, y + dy), this) : nullptr;
}

template <typename T>
std::vector<T*> Instance::instances_at(double dx, double dy) const {
  return has_box() ? world_->all_at<T>(box_at(x + dx, y + dy), this) : std::vector<T*>{};
}

}  // namespace rt
