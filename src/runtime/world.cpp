/*
 * Runs the game frame by frame: it owns the instances, sends them their events, moves them from
 * room to room and draws them. list_ owns the current instances in ascending id order, while
 * by_id_, by_kind_ and draw_order_ hold plain pointers to them. Destroying therefore only sets a
 * flag, and reclaim or remove_instances frees the memory between phases. step drives the phases in
 * a fixed order. Room changes and restarts are only noted in pending_, and apply_pending carries
 * them out once the frame, or the first room entry, is done.
 */
#include "runtime/world.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace rt {

World::World() { audio.set_log(&log); }
World::~World() = default;

// --- Instances ---------------------------------------------------------------------

Instance& World::make_instance(TypeId type, double x, double y, std::string_view layer_name) {
  // No event runs in here: create calls on_create straight after, while enter_room first sets
  // scale, angle and placement.
  std::unique_ptr<Instance> made = types.info(type).make();
  Instance& in = *made;
  in.world_ = this;
  // Ids only grow and new instances join at the end, so list_ stays sorted by id; the binary
  // search in change_kind relies on that.
  in.id_ = next_id_++;
  in.type_ = type;
  in.x = in.xstart = in.xprevious = x;
  in.y = in.ystart = in.yprevious = y;
  in.layer_ = std::string(layer_name);
  in.layer_slot_ = layer_slot(layer_name);
  in.depth = layers_[in.layer_slot_].depth;
  by_id_[in.id_] = &in;
  collisions_.add(in);
  index_kinds(in);
  list_.push_back(std::move(made));
  draw_order_stale_ = true;
  return in;
}

// The kinds a type counts as are worked out on first use and kept; an empty list means not yet
// worked out. The reference holds only until a later call enlarges kinds_of_.
const std::vector<TypeId>& World::kinds_of(TypeId type) {
  const auto slot = static_cast<std::size_t>(type);
  if (slot >= kinds_of_.size()) kinds_of_.resize(slot + 1);
  std::vector<TypeId>& kinds = kinds_of_[slot];
  if (kinds.empty()) {
    for (TypeId k = 0; k < types.size(); ++k) {
      if (types.is_a(type, k)) kinds.push_back(k);
    }
  }
  return kinds;
}

std::vector<Instance*>& World::kind_list(TypeId kind) {
  const auto slot = static_cast<std::size_t>(kind);
  if (slot >= by_kind_.size()) by_kind_.resize(slot + 1);
  return by_kind_[slot];
}

void World::index_kinds(Instance& in) {
  for (TypeId k : kinds_of(in.type_)) kind_list(k).push_back(&in);
}

const std::vector<Instance*>& World::of_kind(TypeId type) const {
  static const std::vector<Instance*> none;
  // by_kind_ grows only when a kind gets its first instance, so a kind not seen yet, or a negative
  // id, reads as an empty list.
  return type >= 0 && static_cast<std::size_t>(type) < by_kind_.size() ? by_kind_[static_cast<std::size_t>(type)] : none;
}

Instance& World::create(TypeId type, double x, double y, std::string_view layer_name) {
  Instance& in = make_instance(type, x, y, layer_name);
  in.on_create();
  return in;
}

void World::destroy(Instance& in) {
  if (in.destroyed_) return;
  // The flag is set before the event, so a destroy of the same instance from inside on_destroy
  // returns at once.
  remove_without_event(in);
  in.on_destroy();
}

void World::remove_without_event(Instance& in) {
  // The instance stays in list_ and the kind lists until reclaim, so a running loop or handler can
  // still hold a reference to it.
  in.destroyed_ = true;
  any_destroyed_ = true;
}

bool World::outside_room(const Instance& instance) const {
  const Box room{0, 0, room_width_, room_height_};
  // Without a box the position alone decides; with one, the instance is outside only when no part
  // of the box overlaps the room.
  if (!instance.has_box()) return !room.contains(instance.x, instance.y);
  return !instance.box().overlaps(room);
}

// Swaps in a new object of another type under the same id and the same place in list_, so ids held
// elsewhere lead to the new one. If on_destroy itself destroys the old object, the change is
// dropped and the old one is returned.
Instance& World::change_kind(Instance& old, TypeId type) {
  if (old.destroyed_) return old;
  old.on_destroy();
  if (old.destroyed_) return old;
  // Searched only after on_destroy, since that event may create instances and so move the storage
  // of list_.
  auto at = std::lower_bound(list_.begin(), list_.end(), old.id_,
                             [](const std::unique_ptr<Instance>& p, InstanceId id) { return p->id_ < id; });
  std::unique_ptr<Instance> made = types.info(type).make();
  Instance& in = *made;
  in = old;
  // The copy above brought along the old type and a destroyed_ that is still false, so the type is
  // set after it and the old object is marked only now.
  in.type_ = type;
  old.destroyed_ = true;
  any_destroyed_ = true;
  by_id_[in.id_] = &in;
  collisions_.remove(old);
  collisions_.add(in);
  // Under the kinds both share it keeps its place, under a new one it joins in creation
  // order; under the old kind's own the old self stays, read as destroyed, until the frame ends.
  for (TypeId k : kinds_of(type)) {
    std::vector<Instance*>& kind = kind_list(k);
    auto it = std::find(kind.begin(), kind.end(), &old);
    if (it != kind.end()) {
      *it = &in;
    } else {
      // Kind lists are kept in id order: id 5 goes between 3 and 9.
      kind.insert(std::upper_bound(kind.begin(), kind.end(), in.id_,
                                   [](InstanceId id, const Instance* other) { return id < other->id_; }),
                  &in);
    }
  }
  draw_order_stale_ = true;
  // The old object moves to retired_ instead of being freed, because the running phase or the
  // caller may still hold a reference to it. The slot is filled before on_create, which may grow
  // list_ and make the iterator stale.
  retired_.push_back(std::move(*at));
  *at = std::move(made);
  in.on_create();
  return in;
}

Instance* World::find(InstanceId id) const {
  Instance* in = find_even_inactive(id);
  return in && in->active_ ? in : nullptr;
}

Instance* World::find_even_inactive(InstanceId id) const {
  auto it = by_id_.find(id);
  // A destroyed instance keeps its entry until reclaim, so the flag has to be checked as well.
  if (it == by_id_.end() || it->second->destroyed_) return nullptr;
  return it->second;
}

void World::each_of(TypeId type, const std::function<void(Instance&)>& fn) {
  const std::vector<Instance*>& kind = of_kind(type);
  std::size_t n = kind.size();
  for (std::size_t i = 0; i < n; ++i) {
    Instance& in = *kind[i];
    if (in.exists()) fn(in);
  }
}

Instance* World::first_of(TypeId type) const {
  // The list is in creation order, so this is the oldest one that exists.
  for (Instance* in : of_kind(type)) {
    if (in->exists()) return in;
  }
  return nullptr;
}

Instance* World::first_named(std::string_view type_name) const {
  const TypeId type = types.find(type_name);
  return type == no_type ? nullptr : first_of(type);
}

int World::count_of(TypeId type) const {
  const std::vector<Instance*>& kind = of_kind(type);
  return static_cast<int>(std::count_if(kind.begin(), kind.end(), [](const Instance* in) { return in->exists(); }));
}

// --- Rooms -------------------------------------------------------------------------

void World::start(RoomId room) {
  RoomId first = room == no_room ? rooms.first() : room;
  if (!rooms.get(first)) {
    log.error("there is no room to start in");
    ended_ = true;
    return;
  }
  enter_room(first);
  apply_pending();
}

void World::goto_room(RoomId room) {
  if (!rooms.get(room)) {
    log.error("goto_room: there is no room number " + std::to_string(room));
    return;
  }
  // Only noted here, so the events of the running phase finish in the old room. A later request in
  // the same frame replaces an earlier one.
  pending_ = Pending::go;
  pending_room_ = room;
}

void World::goto_next_room() {
  RoomId next = rooms.next(room_);
  if (next == no_room) {
    log.error("goto_next_room: room '" + room_name() + "' is the last in room order");
    return;
  }
  goto_room(next);
}

void World::restart_room() { goto_room(room_); }

void World::restart_game() { pending_ = Pending::restart_game; }

// The id must name a room, as def is used unchecked; start and goto_room test it beforehand. The
// room-end event runs first, while room_, the layers and all the old instances are still in place.
void World::enter_room(RoomId id) {
  const RoomDef* def = rooms.get(id);
  if (room_ != no_room) run_phase([](Instance& in) { in.on_room_end(); });
  remove_instances(true);
  touch.clear_regions();  // a region acts only in the room that laid it
  room_ = id;
  room_width_ = def->width;
  room_height_ = def->height;
  collisions_.set_area(room_width_, room_height_);
  layers_.clear();
  for (const LayerDef& l : def->layers) layers_.push_back(Layer{l.name, l.depth, l.visible});
  // Slots are indexes into layers_, which has just been rebuilt, so each survivor looks its layer
  // up again by name. It also takes that layer's depth, losing one set by hand.
  for (const auto& p : list_) {
    if (p->destroyed_) continue;
    p->layer_slot_ = layer_slot(p->layer_);
    p->depth = layers_[p->layer_slot_].depth;
  }
  // A persistent instance placed here survives the room; it is never created twice.
  std::unordered_set<int> kept;
  for (const auto& p : list_) {
    if (!p->destroyed_ && p->placement_room_ == id) kept.insert(p->placement_index_);
  }
  for (std::size_t i = 0; i < def->placed.size(); ++i) {
    const Placement& place = def->placed[i];
    int index = static_cast<int>(i);
    if (kept.count(index)) continue;
    TypeId type = types.find(place.type);
    if (type == no_type) {
      log.error("room '" + def->name + "': unknown object type '" + place.type + "' is left out");
      continue;
    }
    Instance& in = make_instance(type, place.x, place.y, place.layer);
    // Placed scales and rotation are there before the creation event, as in the editor.
    in.xscale = place.xscale;
    in.yscale = place.yscale;
    in.angle = place.angle;
    // The room and index together identify the placement; on a later entry they tell whether this
    // instance survived and must not be made again.
    in.placement_room_ = id;
    in.placement_index_ = index;
    in.on_create();
    // The placement's settings run after on_create and so override what that event set, unless the
    // event destroyed the instance.
    if (!in.destroyed_ && place.settings) place.settings(in);
  }
  run_phase([](Instance& in) { in.on_room_start(); });
}

void World::remove_instances(bool keep_persistent) {
  // Leaving a room runs no destruction events: no rewards, no effects, no done flags.
  std::erase_if(list_, [&](const std::unique_ptr<Instance>& p) {
    // A persistent instance that is already destroyed goes too.
    if (keep_persistent && p->persistent && !p->destroyed_) return false;
    by_id_.erase(p->id_);
    collisions_.remove(*p);
    return true;
  });
  // The kind lists still point to instances just freed, so they are built anew from the survivors,
  // in list_ order.
  by_kind_.clear();
  retired_.clear();
  for (const auto& p : list_) index_kinds(*p);
  draw_order_stale_ = true;
  any_destroyed_ = std::any_of(list_.begin(), list_.end(), [](const auto& p) { return p->destroyed_; });
}

// Frees what was destroyed during the frame. It must run outside a phase, since phases walk list_
// by index and hold references into it.
void World::reclaim() {
  if (!any_destroyed_) return;
  any_destroyed_ = false;
  // Only the lists of kinds that lost an instance are searched. Retired objects count by their old
  // type, whose lists still hold them.
  std::vector<char> touched(by_kind_.size(), 0);
  for (const auto& p : list_) {
    if (!p->destroyed_) continue;
    for (TypeId k : kinds_of_[static_cast<std::size_t>(p->type_)]) touched[static_cast<std::size_t>(k)] = 1;
  }
  for (const auto& p : retired_) {
    for (TypeId k : kinds_of_[static_cast<std::size_t>(p->type_)]) touched[static_cast<std::size_t>(k)] = 1;
  }
  for (std::size_t k = 0; k < by_kind_.size(); ++k) {
    if (touched[k]) std::erase_if(by_kind_[k], [](const Instance* in) { return in->destroyed_; });
  }
  // This comes after the kind lists are swept, because that sweep reads destroyed_ through
  // pointers to the objects freed here.
  std::erase_if(list_, [&](const std::unique_ptr<Instance>& p) {
    if (!p->destroyed_) return false;
    by_id_.erase(p->id_);
    collisions_.remove(*p);
    return true;
  });
  // No by_id_ entry is erased for these: each passed its id on to its replacement.
  retired_.clear();
  draw_order_stale_ = true;
}

void World::apply_pending() {
  // A room change asked while a room is being entered happens as soon as that entry is
  // done, before any frame; a room that keeps asking again is stopped after a while.
  constexpr int max_chained_entries = 64;
  for (int chained = 0; pending_ != Pending::none; ++chained) {
    if (chained == max_chained_entries) {
      log.error("room '" + room_name() + "' keeps asking for a room change while it is entered; stopped");
      pending_ = Pending::none;
      break;
    }
    Pending what = pending_;
    // Cleared before the work starts, so a request made during the entry is seen by the next pass
    // of the loop.
    pending_ = Pending::none;
    if (what == Pending::go) {
      enter_room(pending_room_);
    } else {
      run_phase([](Instance& in) { in.on_room_end(); });
      remove_instances(false);
      // With no current room, the entry made by start does not send the room-end event a second
      // time.
      room_ = no_room;
      on_game_restart();
      start();
    }
    reclaim();
  }
}

// --- Layers and activation ---------------------------------------------------------

Layer* World::layer(std::string_view name) {
  for (Layer& l : layers_) {
    if (l.name == name) return &l;
  }
  return nullptr;
}

LayerId World::find_layer(std::string_view name) const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == name) return static_cast<LayerId>(i);
  }
  return no_layer;
}

Layer* World::layer_at(LayerId id) {
  if (id < 0 || static_cast<std::size_t>(id) >= layers_.size()) return nullptr;
  return &layers_[static_cast<std::size_t>(id)];
}

Layer& World::ensure_layer(std::string_view name) { return layers_[layer_slot(name)]; }

// Gives the index of the named layer, adding it if the room lacks it. Instances keep the index and
// not a pointer, since adding a layer can move layers_ in memory.
std::size_t World::layer_slot(std::string_view name) {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i].name == name) return i;
  }
  if (auto known = known_layers.find(std::string(name)); known != known_layers.end()) {
    layers_.push_back(Layer{std::string(name), known->second});
    return layers_.size() - 1;
  }
  // A layer unknown everywhere goes in front of all others, as smaller depths draw later. With
  // layers at 300 and -200 it gets -300; with only positive depths it gets -100, because the
  // search starts from 0.
  double top = 0;
  for (const Layer& l : layers_) top = std::min(top, l.depth);
  constexpr double layer_gap = 100;
  layers_.push_back(Layer{std::string(name), top - layer_gap});
  log.once("room '" + room_name() + "' has no layer '" + std::string(name) + "': made it at depth " +
           std::to_string(static_cast<int>(top - layer_gap)));
  return layers_.size() - 1;
}

void World::move_to_layer(Instance& in, std::string_view name) {
  in.layer_ = std::string(name);
  in.layer_slot_ = layer_slot(name);
  // The draw order need not be marked stale here: run_draws notices a changed depth by itself.
  in.depth = layers_[in.layer_slot_].depth;
}

void World::set_layer_offset(std::string_view name, double x_offset, double y_offset) {
  Layer& l = ensure_layer(name);
  l.x_offset = x_offset;
  l.y_offset = y_offset;
}

void World::deactivate(Instance& in) {
  if (!in.active_) return;
  // The flag changes before the event, so deactivating again from inside on_deactivate does
  // nothing.
  in.active_ = false;
  if (!in.destroyed_) in.on_deactivate();
}
void World::activate(Instance& in) { in.active_ = true; }

void World::deactivate_layer(std::string_view name) {
  const std::size_t n = list_.size();  // what a deactivation event makes stays active
  for (std::size_t i = 0; i < n; ++i) {
    if (list_[i]->layer_ == name) deactivate(*list_[i]);
  }
}

void World::activate_layer(std::string_view name) {
  for (const auto& p : list_) {
    if (p->layer_ == name) p->active_ = true;
  }
}

std::vector<InstanceId> World::deactivate_all_except(const std::function<bool(const Instance&)>& keep) {
  // Ids are returned rather than pointers, so the list can outlive the instances; only those
  // stopped by this call are in it, not the ones already inactive.
  std::vector<InstanceId> stopped;
  const std::size_t n = list_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Instance& in = *list_[i];
    if (in.destroyed_ || !in.active_ || keep(in)) continue;
    stopped.push_back(in.id_);
    deactivate(in);
  }
  return stopped;
}

void World::activate_all() {
  for (const auto& p : list_) p->active_ = true;
}

// --- The frame ---------------------------------------------------------------------

template <typename F>
void World::run_phase(F event) {
  // Instances made during a phase join from the next phase on.
  collisions_.phase_begins();
  // The count is fixed up front, and list_ is read by index because an event may append to it and
  // move its storage. The instances themselves do not move.
  std::size_t n = list_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Instance& in = *list_[i];
    if (in.exists()) event(in);
  }
  collisions_.phase_ends();
}

// A slot below 0 is idle. A timer set to 2 drops to 1 in the first run, then reaches 0 and fires
// in the second. It reads 0 during its event and turns to -1 one run later; a timer set to 0 goes
// idle without firing.
void World::run_timers(Instance& in) {
  // Most instances have no timer running: their timers are not even looked at.
  Timers& timers = in.timer;
  if (!timers.marked_) return;
  for (int n = 0; n < timer_count && in.exists(); ++n) {
    double& t = timers.t_[static_cast<std::size_t>(n)];
    if (t < 0) continue;
    if (t == 0) {
      t = -1;
      continue;
    }
    t -= 1;
    if (t <= 0) {
      // Written before the event, so a new time set inside on_timer stays.
      t = 0;
      in.on_timer(n);
    }
  }
  // Counted again after the events, to include timers they set. A slot at 0 still counts, as it
  // needs one more run to go idle.
  bool armed = false;
  for (double t : timers.t_) armed |= t >= 0;
  timers.marked_ = armed;
}

void World::run_motion(Instance& in) {
  // The old position is kept before anything moves. Gravity and friction change the speed first,
  // so they already act on this frame's move, and the path is followed last.
  in.xprevious = in.x;
  in.yprevious = in.y;
  if (in.gravity != 0) in.add_motion(in.gravity, in.gravity_direction);
  if (in.friction != 0 && in.speed_ != 0) {
    double s = in.speed_;
    // Friction stops at zero and does not reverse the motion: speed 0.3 with friction 0.5 gives 0.
    s = s > 0 ? std::max(0.0, s - in.friction) : std::min(0.0, s + in.friction);
    in.set_speed(s);
  }
  in.x += in.hspeed_;
  in.y += in.vspeed_;
  follow_path(in, paths);
}

void World::run_collisions(Instance& self, InstanceId joined_before) {
  const auto& handlers = types.info(self.type_).collisions;
  if (handlers.empty() || !self.has_box()) return;
  for (const CollisionHandler& h : handlers) {
    // The candidates are gathered once per handler from the box as it stands then, so each is
    // tested again before its handler runs.
    for (Instance* other : all_at_of(h.target, Probe::of(self.box()), &self)) {
      if (!self.exists()) return;
      // An earlier handler may have moved either one or removed the other.
      if (other->id_ >= joined_before || !other->exists() || !self.box().overlaps(other->box())) continue;
      h.run(self, *other);
    }
  }
}

void World::run_particles() {
  particles.update([this](InstanceId owner) {
    // Inactive owners are looked up too, which keeps a paused owner apart from one that is gone.
    const Instance* in = find_even_inactive(owner);
    if (!in) return Particles::Owner::gone;
    return in->active_ ? Particles::Owner::running : Particles::Owner::paused;
  });
}

void World::run_animation(Instance& in) {
  const Sprite* s = sprites.get(in.sprite);
  if (!s) return;
  double frames = s->frames;
  in.frame += in.frame_speed * s->speed;
  // The frame wraps in both directions, and both send the event. With 4 frames, 4.3 becomes 0.3
  // and -0.3 becomes 3.7.
  if (in.frame >= frames || in.frame < 0) {
    in.frame = std::fmod(in.frame, frames);
    if (in.frame < 0) in.frame += frames;
    in.on_animation_end();
  }
}

void World::run_draws(Target target) {
  draw.set_phase(target);
  // A draw pass is a phase of its own: queries made while drawing compare positions once.
  collisions_.phase_begins();
  // Who draws is settled before anyone draws, as are the depths they draw at. The order is
  // checked on the way and sorted again only when it no longer holds.
  draw_items_.clear();
  // The first pass uses the order left from the last draw. If a depth has changed, it throws away
  // the items gathered so far, and a second pass sorts and gathers again.
  for (bool sorted = false; !sorted;) {
    if (draw_order_stale_) {
      draw_order_.clear();
      for (const auto& p : list_) draw_order_.push_back(p.get());
      std::stable_sort(draw_order_.begin(), draw_order_.end(),
                       [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
      draw_order_stale_ = false;
    }
    sorted = true;
    const Instance* last = nullptr;
    for (Instance* in : draw_order_) {
      // Deepest first; equal depths in creation order.
      if (last && !(last->depth > in->depth || (last->depth == in->depth && last->id_ < in->id_))) {
        sorted = false;
        draw_order_stale_ = true;
        draw_items_.clear();
        break;
      }
      last = in;
      if (in->exists() && in->visible && layers_[in->layer_slot_].visible) draw_items_.push_back(DrawItem{in->depth, in});
    }
  }
  // Particle systems go in among the instances, over those of their own depth.
  draw_systems_.clear();
  if (target == Target::world) {
    for (const auto& [id, system] : particles.systems()) draw_systems_.emplace_back(system.depth, id);
    std::stable_sort(draw_systems_.begin(), draw_systems_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
  }
  std::size_t next_system = 0;
  for (const DrawItem& item : draw_items_) {
    // Systems deeper than the next instance are drawn first. One at depth 50 comes after the
    // instances at 100 and 50 and before one at 0.
    for (; next_system < draw_systems_.size() && draw_systems_[next_system].first > item.depth; ++next_system) {
      particles.draw(draw_systems_[next_system].second, draw);
    }
    // An earlier draw event may have removed this instance since the list was settled.
    if (!item.in->exists()) continue;
    if (target == Target::world) {
      item.in->on_draw();
    } else {
      item.in->on_draw_screen();
    }
  }
  for (; next_system < draw_systems_.size(); ++next_system) particles.draw(draw_systems_[next_system].second, draw);
  collisions_.phase_ends();
}

void World::collect_console_answers() {
  if (!console) return;
  for (ConsoleAnswer& answer : console->poll()) {
    AsyncEvent event;
    event.kind = AsyncEvent::Kind::console_save_load;
    event.console = std::move(answer);
    post_async(std::move(event));
  }
}

void World::step() {
  if (ended_ || room_ == no_room) return;
  // Touch is latched first, because the keyboard takes in its region keys.
  touch.latch();
  keyboard.latch(&touch.region_keys());
  gamepads.latch();
  draw.begin_frame();
  collect_console_answers();
  std::vector<AsyncEvent> answers;
  // The queue is emptied before delivery, so an event posted by a handler waits for the next
  // frame. Console answers were queued just above and go out in this one.
  answers.swap(async_);
  for (const AsyncEvent& e : answers) run_phase([&e](Instance& in) { in.on_async(e); });
  run_phase([](Instance& in) { in.on_begin_frame(); });
  run_phase([this](Instance& in) { run_timers(in); });
  run_phase([](Instance& in) { in.on_frame(); });
  run_phase([this](Instance& in) { run_motion(in); });
  // Taken before the phase, so an instance created by a collision handler has an id at or above it
  // and is not hit until the next frame. An instance that changed kind keeps its lower id and
  // still counts.
  InstanceId joined_before = next_id_;
  run_phase([this, joined_before](Instance& in) { run_collisions(in, joined_before); });
  run_phase([](Instance& in) { in.on_end_frame(); });
  run_phase([this](Instance& in) { run_animation(in); });
  run_particles();
  run_draws(Target::world);
  run_draws(Target::screen);
  reclaim();
  for (AudioGroup g : audio.update()) post_async(AsyncEvent{AsyncEvent::Kind::audio_group_loaded, g, {}});
  ++frame_count_;
  // Done last, when no phase is running, since a room change frees instances.
  if (pending_ != Pending::none) apply_pending();
}

}  // namespace rt
