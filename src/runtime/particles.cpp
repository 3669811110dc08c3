/*
 * Particles are born, moved and drawn here, with types, systems and emitters kept in maps by id. A
 * burst emits at once, while a stream is only noted on its emitter and emits during update; both
 * end in emit, which appends to the emitter's system. update then ages and moves particles through
 * step, and draw reads them without changing them. A particle holds just the id of its type, so
 * editing a type's look or motion reaches those already alive.
 */
#include "runtime/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

namespace {

constexpr double to_radians = std::numbers::pi / 180.0;
constexpr double shape_size = 64;    // px across of a built-in shape at size 1 (the pixel is 1 px)
constexpr double wiggle_period = 16;  // frames of one swing
constexpr int star_points = 5;
constexpr double star_notch = 0.4;  // the notches' share of the tips' radius

// Channel by channel, so it works the same for any channel order.
int mix_colors(int a, int b, double amount) {
  // The amount must lie in 0 to 1, or a channel could spill into its neighbour's bits. Halfway
  // from 0x000000 to 0x0000ff, 127.5 rounds to 128 and gives 0x000080.
  int out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    double ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
    out |= static_cast<int>(std::lround(ca + (cb - ca) * amount)) << shift;
  }
  return out;
}

// Where along one, two or three evenly spaced values the fraction falls: the value index
// below it and the share toward the next.
void locate(std::size_t count, double fraction, std::size_t& index, double& share) {
  // The count must be at least 1, because count - 1 is unsigned and would wrap; both callers
  // handle an empty list first. With three values, 0.75 gives at = 1.5, so index 1 and share 0.5.
  // At 1 the index is the last one and the share 0.
  double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(count - 1);
  index = std::min(static_cast<std::size_t>(at), count - 1);
  share = index + 1 < count ? at - static_cast<double>(index) : 0;
}

double swing(const ParticleRange& r, const Particle& p) {
  if (r.wiggle == 0) return 0;
  // The phase counts in whole swings, which puts particles of the same age out of step. With a
  // wiggle of 10 and phase 0, age 4 is a quarter swing and gives the full 10.
  return r.wiggle * std::sin(2 * std::numbers::pi * (p.age / wiggle_period + p.phase));
}

double gaussian(Random& random) {
  // The Box-Muller transform; taking the first draw from 1 turns a 0 into log(1) instead of
  // log(0).
  double u1 = 1 - random.range(0, 1), u2 = random.range(0, 1);
  return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

// A value between low and high, even or bunched toward the middle (99.7 % within range, the
// rest clamped onto it).
double spread_between(Random& random, Spread spread, double low, double high) {
  if (spread == Spread::even) return random.range(low, high);
  // A sixth of the range is one standard deviation: from 0 to 60, a gaussian of 1.5 gives t = 0.75
  // and so 45.
  double t = std::clamp(0.5 + gaussian(random) / 6, 0.0, 1.0);
  return low + (high - low) * t;
}

}  // namespace

int ParticleType::color_at(double life_fraction) const {
  if (colors.empty()) return c_white;
  std::size_t i;
  double share;
  locate(colors.size(), life_fraction, i, share);
  // A share of 0 can mean that there is no next colour, so colors[i + 1] is read only above that.
  return share > 0 ? mix_colors(colors[i], colors[i + 1], share) : colors[i];
}

double ParticleType::alpha_at(double life_fraction) const {
  if (alphas.empty()) return 1;
  std::size_t i;
  double share;
  locate(alphas.size(), life_fraction, i, share);
  return share > 0 ? alphas[i] + (alphas[i + 1] - alphas[i]) * share : alphas[i];
}

ParticleTypeId Particles::add_type(ParticleType type) {
  // One counter serves types, systems and emitters and is never turned back, so a freed id is not
  // handed out again and a stale one finds nothing.
  int id = next_id_++;
  types_[id] = std::move(type);
  return id;
}

ParticleType* Particles::type(ParticleTypeId id) {
  auto it = types_.find(id);
  // The map keeps its entries in place, so this pointer outlives additions and other removals,
  // until this type is freed.
  return it == types_.end() ? nullptr : &it->second;
}

void Particles::free_type(ParticleTypeId id) {
  types_.erase(id);
  for (auto& [sid, s] : systems_) std::erase_if(s.particles, [&](const Particle& p) { return p.type == id; });
  for (auto& [eid, e] : emitters_) {
    if (e.stream_type == id) e.stream_count = 0;
  }
}

ParticleSystemId Particles::add_system(double depth, InstanceId owner) {
  int id = next_id_++;
  systems_[id] = ParticleSystem{depth, owner, {}};
  return id;
}

ParticleSystem* Particles::system(ParticleSystemId id) {
  auto it = systems_.find(id);
  return it == systems_.end() ? nullptr : &it->second;
}

const ParticleSystem* Particles::system(ParticleSystemId id) const {
  auto it = systems_.find(id);
  return it == systems_.end() ? nullptr : &it->second;
}

void Particles::free_system(ParticleSystemId id) {
  systems_.erase(id);
  std::erase_if(emitters_, [&](const auto& entry) { return entry.second.system == id; });
}

EmitterId Particles::add_emitter(ParticleSystemId system_id) {
  // Ids start at 0, so no_particles passed on to burst or stream finds no emitter and nothing is
  // emitted.
  if (!system(system_id)) return no_particles;
  int id = next_id_++;
  Emitter e;
  e.system = system_id;
  emitters_[id] = e;
  return id;
}

Emitter* Particles::emitter(EmitterId id) {
  auto it = emitters_.find(id);
  return it == emitters_.end() ? nullptr : &it->second;
}

void Particles::free_emitter(EmitterId id) { emitters_.erase(id); }

void Particles::burst(EmitterId emitter_id, ParticleTypeId type_id, int count) {
  if (const Emitter* e = emitter(emitter_id)) emit(*e, type_id, count);
}

void Particles::stream(EmitterId emitter_id, ParticleTypeId type_id, int count) {
  if (Emitter* e = emitter(emitter_id)) {
    e->stream_type = type_id;
    e->stream_count = std::max(count, 0);
  }
}

void Particles::emit(const Emitter& e, ParticleTypeId type_id, int count) {
  const ParticleType* t = type(type_id);
  ParticleSystem* s = system(e.system);
  if (!t || !s || count <= 0) return;
  const Sprite* sprite = sprites_.get(t->sprite);
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.type = type_id;
    if (e.shape == EmitterShape::line) {
      // One draw serves both coordinates, which keeps the point on the line; two would scatter it
      // over the rectangle around it.
      double along = spread_between(random_, e.spread, 0, 1);
      p.x = e.x1 + (e.x2 - e.x1) * along;
      p.y = e.y1 + (e.y2 - e.y1) * along;
    } else {
      p.x = spread_between(random_, e.spread, e.x1, e.x2);
      p.y = spread_between(random_, e.spread, e.y1, e.y2);
    }
    p.speed = random_.range(t->speed.min, t->speed.max);
    p.direction = random_.range(t->direction.min, t->direction.max);
    p.size = random_.range(t->size.min, t->size.max);
    p.orientation = random_.range(t->orientation.min, t->orientation.max);
    // The limits may come in either order, and life is at least 1 because draw divides by it.
    p.life = std::max(1, random_.int_range(std::min(t->life_min, t->life_max), std::max(t->life_min, t->life_max)));
    if (t->color_mix && t->colors.size() >= 2) p.color = mix_colors(t->colors[0], t->colors[1], random_.range(0, 1));
    if (sprite && t->random_frame) p.frame = random_.int_range(0, sprite->frames - 1);
    p.phase = random_.range(0, 1);
    s->particles.push_back(p);
  }
}

void Particles::step(Particle& p, const ParticleType& t, const Pull& pull) const {
  p.speed = std::max(0.0, p.speed + t.speed.change);
  p.direction += t.direction.change;
  p.orientation += t.orientation.change;
  p.size = std::max(0.0, p.size + t.size.change);
  double speed = std::max(0.0, p.speed + swing(t.speed, p));
  double direction = p.direction + swing(t.direction, p);
  double vx = speed * std::cos(direction * to_radians);
  // Screen y grows downward while directions turn counter-clockwise, hence the minus: direction 90
  // at speed 2 gives vy = -2, upward.
  double vy = -speed * std::sin(direction * to_radians);
  if (t.gravity != 0) {
    // Speed 3 in direction 0 with gravity 4 toward 270 gives vx = 3 and vy = 4, stored below as
    // speed 5 and direction about -53.
    vx += pull.x;
    vy -= pull.y;
    // Gravity bends the motion for good.
    p.speed = std::hypot(vx, vy);
    // A standstill has no direction, so the last one is kept.
    if (vx != 0 || vy != 0) p.direction = std::atan2(-vy, vx) / to_radians;
  }
  p.x += vx;
  p.y += vy;
  if (const Sprite* sprite = sprites_.get(t.sprite); sprite && t.animate) p.frame += sprite->speed;
}

void Particles::update(const std::function<Owner(InstanceId)>& owner_state) {
  auto state_of = [&](const ParticleSystem& s) { return s.owner == noone ? Owner::running : owner_state(s.owner); };
  // Streamed particles are born first, so that like a burst each shows once where it was born.
  for (const auto& [id, e] : emitters_) {
    const ParticleSystem* s = system(e.system);
    if (e.stream_count > 0 && s && state_of(*s) == Owner::running) emit(e, e.stream_type, e.stream_count);
  }
  std::vector<ParticleSystemId> gone;
  for (auto& [id, s] : systems_) {
    Owner state = state_of(s);
    // Freed after the loop, since erasing from systems_ here would invalidate the iterator in use.
    if (state == Owner::gone) gone.push_back(id);
    if (state != Owner::running) continue;
    // A system's particles are mostly of one type: its lookup and pull are kept between them.
    ParticleTypeId last_id = no_particles;
    const ParticleType* t = nullptr;
    Pull pull;
    std::erase_if(s.particles, [&](Particle& p) {
      if (p.type != last_id) {
        last_id = p.type;
        t = type(p.type);
        if (t) pull = Pull{t->gravity * std::cos(t->gravity_direction * to_radians), t->gravity * std::sin(t->gravity_direction * to_radians)};
      }
      if (!t) return true;
      // With life 3 a particle is drawn at ages 0, 1 and 2: its first update leaves it at age 0,
      // and the one that would make it 3 removes it.
      if (p.fresh) {
        p.fresh = false;
        return false;
      }
      if (++p.age >= p.life) return true;
      step(p, *t, pull);
      return false;
    });
  }
  for (ParticleSystemId id : gone) free_system(id);
}

void Particles::draw(ParticleSystemId id, DrawList& draw) const {
  const ParticleSystem* s = system(id);
  if (!s) return;
  // Each particle sets its type's blend, so the caller's is put back at the end.
  Blend before = draw.blend();
  for (const Particle& p : s->particles) {
    auto found = types_.find(p.type);
    if (found == types_.end()) continue;
    const ParticleType& t = found->second;
    double life_fraction = static_cast<double>(p.age) / p.life;
    int color = t.color_mix ? p.color : t.color_at(life_fraction);
    double alpha = t.alpha_at(life_fraction);
    double size = std::max(0.0, p.size + swing(t.size, p));
    double angle = p.orientation + swing(t.orientation, p) + (t.orientation_relative ? p.direction : 0);
    draw.set_blend(t.blend);
    if (const Sprite* sprite = sprites_.get(t.sprite)) {
      double frame = t.stretch ? life_fraction * sprite->frames : p.frame;
      // Animation lets p.frame grow without wrapping, so 5.3 on a four-frame sprite becomes 5 and
      // then 1.
      frame = std::fmod(std::floor(frame), static_cast<double>(sprite->frames));
      draw.sprite(t.sprite, frame, p.x, p.y, size, size, angle, color, alpha);
      continue;
    }
    double half = shape_size * size / 2;
    double c = std::cos(angle * to_radians), sn = std::sin(angle * to_radians);
    // A point at (u, v) in the shape's own frame, turned by the angle, at the particle.
    auto at_x = [&](double u, double v) { return p.x + u * c + v * sn; };
    // At angle 90 the point (u, 0) lands u px above the particle, so shapes turn counter-clockwise
    // as directions do.
    auto at_y = [&](double u, double v) { return p.y - u * sn + v * c; };
    switch (t.shape) {
      case ParticleShape::pixel:
        draw.rect(p.x, p.y, p.x + std::max(size, 1.0), p.y + std::max(size, 1.0), color, alpha);
        break;
      case ParticleShape::disc:
        draw.circle(p.x, p.y, half, color, alpha);
        break;
      case ParticleShape::line:
        draw.line(at_x(-half, 0), at_y(-half, 0), at_x(half, 0), at_y(half, 0), std::max(1.0, 2 * size), color,
                  alpha);
        break;
      case ParticleShape::square:
        draw.triangle(at_x(-half, -half), at_y(-half, -half), at_x(half, -half), at_y(half, -half), at_x(half, half),
                      at_y(half, half), color, alpha);
        draw.triangle(at_x(-half, -half), at_y(-half, -half), at_x(half, half), at_y(half, half), at_x(-half, half),
                      at_y(-half, half), color, alpha);
        break;
      case ParticleShape::star:
        // Tips and notches in turn, each slice a triangle from the middle.
        for (int k = 0; k < star_points * 2; ++k) {
          auto corner = [&](int n, double& cx, double& cy) {
            double a = std::numbers::pi * n / star_points;
            double r = n % 2 == 0 ? half : half * star_notch;
            cx = at_x(r * std::sin(a), -r * std::cos(a));
            cy = at_y(r * std::sin(a), -r * std::cos(a));
          };
          double x0, y0, x1, y1;
          corner(k, x0, y0);
          corner(k + 1, x1, y1);
          draw.triangle(p.x, p.y, x0, y0, x1, y1, color, alpha);
        }
        break;
    }
  }
  draw.set_blend(before);
}

}  // namespace rt
