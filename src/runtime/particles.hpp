#pragma once
#include <functional>
#include <map>
#include <vector>

#include "runtime/draw.hpp"
#include "runtime/instance.hpp"
#include "runtime/random.hpp"
#include "runtime/sprite.hpp"

namespace rt {

using ParticleTypeId = int;
using ParticleSystemId = int;
using EmitterId = int;
constexpr int no_particles = -1;

// Built-in shapes, by the numbers game data uses for them.
enum class ParticleShape { pixel = 0, disc = 1, square = 2, line = 3, star = 4 };

// A value drawn from [min, max] at birth that changes by `change` each frame and swings by
// up to `wiggle` around that.
struct ParticleRange {
  double min = 0, max = 0;
  double change = 0;
  double wiggle = 0;
};

// How particles of one kind look and move.
struct ParticleType {
  ParticleShape shape = ParticleShape::pixel;
  SpriteId sprite = no_sprite;  // drawn instead of the shape when set
  bool animate = false;         // the sprite runs through its frames at its own speed
  bool stretch = false;         // the sprite's frames are spread over the life
  bool random_frame = false;    // each particle starts on a random frame
  ParticleRange size{1, 1};     // a factor on the shape's own size
  ParticleRange speed;          // px per frame
  ParticleRange direction;      // degrees, counter-clockwise
  ParticleRange orientation;    // degrees
  bool orientation_relative = false;  // the orientation is added to the direction
  double gravity = 0;
  double gravity_direction = 270;
  int life_min = 100, life_max = 100;  // frames
  // One colour, or two or three spread evenly over the life; with color_mix each particle
  // takes a random mix of the first two and keeps it.
  std::vector<int> colors{c_white};
  bool color_mix = false;
  std::vector<double> alphas{1};  // one, two or three over the life
  Blend blend = Blend::normal;

  int color_at(double life_fraction) const;
  double alpha_at(double life_fraction) const;
};

enum class EmitterShape { rectangle, line };
enum class Spread { even, gaussian };

// Where new particles appear: a rectangle, or the line from (x1, y1) to (x2, y2).
struct Emitter {
  ParticleSystemId system = no_particles;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  EmitterShape shape = EmitterShape::rectangle;
  Spread spread = Spread::even;
  ParticleTypeId stream_type = no_particles;
  int stream_count = 0;  // particles per frame
};

struct Particle {
  ParticleTypeId type = no_particles;
  double x = 0, y = 0;
  double speed = 0, direction = 0, size = 1, orientation = 0;
  int age = 0, life = 1;
  int color = c_white;  // the particle's own mix, with color_mix
  double frame = 0;
  double phase = 0;     // where its wiggles start
  bool fresh = true;    // born since the last update: shown once where it was born first
};

struct ParticleSystem {
  double depth = 0;
  InstanceId owner = noone;  // removed with this instance; noone: lives until freed
  std::vector<Particle> particles;
};

// The particle service: types, systems and emitters by id, stepped once a frame by the
// frame loop and drawn with the instances in order of depth.
class Particles {
 public:
  Particles(Random& random, const SpriteCatalogue& sprites) : random_(random), sprites_(sprites) {}

  ParticleTypeId add_type(ParticleType type = {});
  ParticleType* type(ParticleTypeId id);
  void free_type(ParticleTypeId id);  // its particles vanish

  ParticleSystemId add_system(double depth, InstanceId owner = noone);
  ParticleSystem* system(ParticleSystemId id);
  const ParticleSystem* system(ParticleSystemId id) const;
  void free_system(ParticleSystemId id);  // with its emitters and particles

  EmitterId add_emitter(ParticleSystemId system);
  Emitter* emitter(EmitterId id);
  void free_emitter(EmitterId id);

  void burst(EmitterId emitter, ParticleTypeId type, int count);
  // From now on `count` particles a frame; 0 stops the stream.
  void stream(EmitterId emitter, ParticleTypeId type, int count);

  enum class Owner { gone, paused, running };
  // One frame: the streams emit, then particles age, move and die. A system whose owner is
  // gone is freed; one whose owner is paused stands still. Each particle is drawn `life`
  // times, the first where it was born.
  void update(const std::function<Owner(InstanceId)>& owner_state);
  void draw(ParticleSystemId id, DrawList& draw) const;
  const std::map<ParticleSystemId, ParticleSystem>& systems() const { return systems_; }

 private:
  void emit(const Emitter& e, ParticleTypeId type_id, int count);
  // The pull of a type's gravity in x and y, worked out once for all its particles.
  struct Pull {
    double x = 0, y = 0;
  };
  void step(Particle& p, const ParticleType& t, const Pull& pull) const;

  Random& random_;
  const SpriteCatalogue& sprites_;
  std::map<ParticleTypeId, ParticleType> types_;
  std::map<ParticleSystemId, ParticleSystem> systems_;
  std::map<EmitterId, Emitter> emitters_;
  int next_id_ = 0;
};

}  // namespace rt
