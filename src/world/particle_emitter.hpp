#pragma once
#include <string_view>

#include "core/game.hpp"

// An emitter object: one particle system, one particle type and one emitter of its own, set up
// through the operations below. It follows its target, and goes with the player's death, its
// timer or the room's end.
class o_particles : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_particles";
  static constexpr double left_out = -999;  // a range's maximum left out: the range is one value
  static constexpr int unset = -1;  // a colour or alpha left out
  static constexpr int life_timer = 0;

  rt::InstanceId target_instance = rt::noone;
  bool emitter_randomize = false;  // each update takes a random part of each region offset
  double emitter_left = 1, emitter_right = 1, emitter_top = 1, emitter_bottom = 1;
  double offset_x = 0, offset_y = 0;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_room_end() override;
  void on_destroy() override;

  void set_blend(bool additive = true);
  void set_shape(int shape = 0);
  void set_sprite(rt::SpriteId particle_sprite, bool animate = false, bool stretch = false, bool random_frame = true);
  void set_size(double min, double max = left_out, double growth = 0, double wiggle = 0);
  void set_color(int c1, int c2 = unset, int c3 = unset);
  void set_color_mix(int c1, int c2);
  void set_alpha(double a1, double a2 = unset, double a3 = unset);
  void set_life(double min, double max = left_out);
  void set_direction(double min, double max = left_out, double change = 0, double wiggle = 0);
  void set_orientation(double min, double max = left_out, double change = 0, double wiggle = 0, bool relative = true);
  void set_speed(double min, double max = left_out, double change = 0, double wiggle = 0);
  void set_gravity(double amount, double degrees);
  void set_target(rt::InstanceId instance);
  void set_offset(double x, double y);
  void set_depth(double depth);
  void set_emitter_size(double left = 0, double right = 0, double top = 0, double bottom = 0);
  void set_emitter_random(bool on = true);
  void set_position(double x, double y);
  void set_timer(double frames);
  void update_emitter();
  void burst(int count = 1);
  void stream(int count = 1);

  // The particle service's own records, for those who look at the particles.
  rt::ParticleSystemId particle_system() const { return system_; }
  rt::ParticleTypeId particle_type() const { return type_; }
  rt::EmitterId particle_emitter() const { return emitter_; }

 private:
  template <typename F>
  void with_type(F change);
  rt::ParticleSystemId system_ = rt::no_particles;
  rt::ParticleTypeId type_ = rt::no_particles;
  rt::EmitterId emitter_ = rt::no_particles;
};

void register_particle_emitter(Game& game);
