/*
 * Wraps one particle system, type and emitter behind an object with simple setters. on_create adds
 * the three records to the game's particle service and gives them a default look; afterwards the
 * setters find a record by its id and change it in place. Position, offset and region size all end
 * in update_emitter(), which rewrites the emitter's rectangle. Player death, the timer and the
 * room's end all lead to on_destroy, which frees the records.
 */
#include "world/particle_emitter.hpp"

#include <cmath>
#include <vector>

#include "player/player.hpp"

namespace {

constexpr int player_state_dead = 5;

// A range whose maximum was left out is the one value.
rt::ParticleRange range_of(double min, double max, double change, double wiggle) {
  // left_out is the marker, so -999 itself cannot be a maximum: range_of(5, -999, 0, 0) gives 5 to
  // 5.
  return rt::ParticleRange{min, max == o_particles::left_out ? min : max, change, wiggle};
}

// Values over the life: one when the second and third are left out, two when only the third is.
template <typename T>
std::vector<T> over_life(T v1, T v2, T v3) {
  // Values are left out from the end: set_alpha(1, 0) arrives as 1, 0, -1 and gives {1, 0}, a fade
  // from full to nothing. The 0 counts as given, since the marker is -1.
  if (v2 == o_particles::unset && v3 == o_particles::unset) return {v1};
  if (v3 == o_particles::unset) return {v1, v2};
  return {v1, v2, v3};
}

}  // namespace

// The run's one generator serves the particles as it serves everything else: re-seeding it
// here would make every run with the same seed differ by when emitters were made.
void o_particles::on_create() {
  // The order matters: the emitter needs its system's id, and the setters below look their records
  // up by the ids stored here.
  rt::Particles& particles = game().particles;
  system_ = particles.add_system(depth, id());
  type_ = particles.add_type();
  emitter_ = particles.add_emitter(system_);

  set_blend(true);
  set_shape(0);
  set_size(1, 2);
  set_color(rt::c_white);
  set_alpha(1, 0);
  set_life(20, 60);
  set_orientation(90, 90, 0, 0, true);
  set_speed(1, 1.5);
  set_position(x, y);
}

void o_particles::on_frame() {
  // A target that no longer exists leaves the emitter at its last place and does not end it.
  if (target_instance != rt::noone) {
    if (const rt::Instance* target = game().find(target_instance)) set_position(target->x, target->y);
  }
  const o_player* player = game().first<o_player>();
  if (player && player->state == player_state_dead) destroy();
}

void o_particles::on_timer(int n) {
  if (n == life_timer) destroy();
}

void o_particles::on_room_end() { destroy(); }

// The records live in the game's particle service, not in this object, so they have to be given
// back here. The emitter goes before the system it was added to.
void o_particles::on_destroy() {
  rt::Particles& particles = game().particles;
  particles.free_emitter(emitter_);
  particles.free_type(type_);
  particles.free_system(system_);
  emitter_left = emitter_right = emitter_top = emitter_bottom = 0;
  offset_x = offset_y = 0;
}

// The setters do nothing once the emitter is gone: a creator may still hold it that frame.
template <typename F>
void o_particles::with_type(F change) {
  if (rt::ParticleType* t = game().particles.type(type_)) change(*t);
}

void o_particles::set_blend(bool additive) {
  with_type([&](rt::ParticleType& t) { t.blend = additive ? rt::Blend::add : rt::Blend::normal; });
}

void o_particles::set_shape(int shape) {
  // The number must be one of rt::ParticleShape's values; the cast takes it as it is.
  with_type([&](rt::ParticleType& t) { t.shape = static_cast<rt::ParticleShape>(shape); });
}

void o_particles::set_sprite(rt::SpriteId particle_sprite, bool animate, bool stretch, bool random_frame) {
  with_type([&](rt::ParticleType& t) {
    t.sprite = particle_sprite;
    t.animate = animate;
    t.stretch = stretch;
    t.random_frame = random_frame;
  });
}

void o_particles::set_size(double min, double max, double growth, double wiggle) {
  with_type([&](rt::ParticleType& t) { t.size = range_of(min, max, growth, wiggle); });
}

void o_particles::set_color(int c1, int c2, int c3) {
  with_type([&](rt::ParticleType& t) {
    t.colors = over_life(c1, c2, c3);
    t.color_mix = false;
  });
}

void o_particles::set_color_mix(int c1, int c2) {
  with_type([&](rt::ParticleType& t) {
    t.colors = {c1, c2};
    t.color_mix = true;
  });
}

void o_particles::set_alpha(double a1, double a2, double a3) {
  with_type([&](rt::ParticleType& t) { t.alphas = over_life(a1, a2, a3); });
}

void o_particles::set_life(double min, double max) {
  with_type([&](rt::ParticleType& t) {
    t.life_min = static_cast<int>(std::lround(min));
    t.life_max = static_cast<int>(std::lround(max == left_out ? min : max));
  });
}

void o_particles::set_direction(double min, double max, double change, double wiggle) {
  with_type([&](rt::ParticleType& t) { t.direction = range_of(min, max, change, wiggle); });
}

void o_particles::set_orientation(double min, double max, double change, double wiggle, bool relative) {
  with_type([&](rt::ParticleType& t) {
    t.orientation = range_of(min, max, change, wiggle);
    t.orientation_relative = relative;
  });
}

void o_particles::set_speed(double min, double max, double change, double wiggle) {
  with_type([&](rt::ParticleType& t) { t.speed = range_of(min, max, change, wiggle); });
}

void o_particles::set_gravity(double amount, double degrees) {
  with_type([&](rt::ParticleType& t) {
    t.gravity = amount;
    t.gravity_direction = degrees;
  });
}

void o_particles::set_target(rt::InstanceId instance) { target_instance = instance; }

void o_particles::set_offset(double ox, double oy) {
  offset_x = ox;
  offset_y = oy;
  set_position(x, y);
}

void o_particles::set_depth(double d) {
  if (rt::ParticleSystem* s = game().particles.system(system_)) s->depth = d;
}

void o_particles::set_emitter_size(double left, double right, double top, double bottom) {
  emitter_left = left;
  emitter_right = right;
  emitter_top = top;
  emitter_bottom = bottom;
  update_emitter();
}

void o_particles::set_emitter_random(bool on) { emitter_randomize = on; }

// x and y hold the place with the offset already in it: set_position(100, 50) with an offset of
// (0, -8) leaves y at 42. Following a target starts from the target's own position each frame, so
// the offset is added once.
void o_particles::set_position(double px, double py) {
  x = px + offset_x;
  y = py + offset_y;
  update_emitter();
}

void o_particles::set_timer(double frames) { timer[life_timer] = frames; }

void o_particles::update_emitter() {
  rt::Emitter* e = game().particles.emitter(emitter_);
  if (!e) return;
  rt::Random& random = game().random;
  // The offsets are added, so an edge left of x needs a negative one: -20 and 20 give x - 20 to x
  // + 20. With emitter_randomize on, each of the four edges makes its own draw between 0 and its
  // offset, here -20 to 0 and 0 to 20, at every update and from the game's generator.
  auto part = [&](double n) { return emitter_randomize ? random.range(0, n) : n; };
  e->shape = rt::EmitterShape::rectangle;
  e->spread = rt::Spread::even;
  e->x1 = x + part(emitter_left);
  e->x2 = x + part(emitter_right);
  e->y1 = y + part(emitter_top);
  e->y2 = y + part(emitter_bottom);
}

void o_particles::burst(int count) { game().particles.burst(emitter_, type_, count); }

void o_particles::stream(int count) { game().particles.stream(emitter_, type_, count); }

void register_particle_emitter(Game& game) {
  game.types.add<o_particles, rt::Instance>()
      .field("target_instance", &o_particles::target_instance)
      .field("emitter_randomize", &o_particles::emitter_randomize);
}
