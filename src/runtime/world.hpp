#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/draw.hpp"
#include "runtime/input.hpp"
#include "runtime/instance.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "runtime/room.hpp"
#include "runtime/sprite.hpp"
#include "runtime/text.hpp"
#include "runtime/types.hpp"

namespace rt {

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
  DrawList draw;
  View view;
  Fonts fonts;  // the font table and text measures (the backend's, or fixed cells headless)

  // --- Instances -------------------------------------------------------------------
  // Creates an instance and runs its creation event at once; the caller goes on after it.
  Instance& create(TypeId type, double x, double y, std::string_view layer);
  template <typename T>
  T& create(double x, double y, std::string_view layer) {
    return static_cast<T&>(create(types.id_of<T>(), x, y, layer));
  }
  // Runs the destruction event at once; from then on no query or event finds the instance.
  void destroy(Instance& instance);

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
  bool ended() const { return ended_; }
  RoomId room() const { return room_; }
  const std::string& room_name() const { return rooms.name(room_); }
  double room_width() const { return room_width_; }
  double room_height() const { return room_height_; }

  // --- Layers and activation --------------------------------------------------------
  const std::vector<Layer>& layers() const { return layers_; }
  Layer* layer(std::string_view name);
  // The layer by name, made on demand above the others (and logged once) when the room lacks it.
  Layer& ensure_layer(std::string_view name);
  void move_to_layer(Instance& instance, std::string_view name);
  void set_layer_offset(std::string_view name, double x_offset, double y_offset);

  void deactivate(Instance& instance);
  void activate(Instance& instance);
  void deactivate_layer(std::string_view name);
  void activate_layer(std::string_view name);
  // The pause: every instance the test does not keep stops running and being found.
  void deactivate_all_except(const std::function<bool(const Instance&)>& keep);
  void activate_all();

  // --- The frame -------------------------------------------------------------------
  // One frame at the fixed step: begin-frame, timers, frame, motion, collisions,
  // end-frame, animation, world draw, screen draw; then pending room changes.
  void step();
  long frame_count() const { return frame_count_; }

 protected:
  // Called before a game restart rebuilds everything from the first room.
  virtual void on_game_restart() {}

 private:
  template <typename F>
  void run_phase(F event);
  void run_timers(Instance& in);
  void run_motion(Instance& in);
  void run_collisions(Instance& in);
  void run_animation(Instance& in);
  void run_draws(Target target);
  Instance& make_instance(TypeId type, double x, double y, std::string_view layer);
  void enter_room(RoomId room);
  void remove_instances(bool keep_persistent);
  void reclaim();
  void apply_pending();

  std::vector<std::unique_ptr<Instance>> list_;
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
};

template <typename T>
bool Instance::is_a() const {
  return is_a(world_->types.id_of<T>());
}

}  // namespace rt
