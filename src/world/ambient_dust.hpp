#pragma once
#include <string_view>

#include "core/game.hpp"

// A dust mote drifting across the view: it fades in while its timer runs, then out. Small
// motes go to the far layers, so the dust has depth.
class o_dust_particle : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_dust_particle";
  static constexpr int mint = 11990392;
  static constexpr int life_timer = 0;
  static constexpr double far_below = 0.6;     // smaller motes drift on "Dust_far"
  static constexpr double middle_below = 0.7;  // then "Decoration"; the rest on "Effects"
  static constexpr double fade_in = 0.05;
  static constexpr double fade_away = 0.1;

  int col = mint;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
};

// What the three dust emitters share: a mote every `val`-th frame somewhere around the view,
// and a first handful in the view at room start. Not an object type of its own.
class AmbientDustEmitter : public GameObject {
 public:
  static constexpr double around_view = 96;
  static constexpr int first_min = 20, first_max = 30;

  int count = 0;
  int val = 2;

  void on_frame() override;
  void on_room_start() override;

 protected:
  struct Area {
    double left, top, right, bottom;
  };
  virtual int mote_color() const { return o_dust_particle::mint; }
  virtual double mote_direction() const { return 180; }
  // Where the first motes of a room appear.
  virtual Area first_area() const;

 private:
  void make_mote(const Area& area);
};

// The plain dust of the first world; phones go without it.
class o_dust_particle_emmiter : public AmbientDustEmitter {
 public:
  static constexpr std::string_view type_name = "o_dust_particle_emmiter";

  void on_create() override;

 protected:
  Area first_area() const override;
};

// Orange dust blowing down and left.
class o_dust_particle_emmiter_second_world : public AmbientDustEmitter {
 public:
  static constexpr std::string_view type_name = "o_dust_particle_emmiter_second_world";
  static constexpr int orange = 4235519;

 protected:
  int mote_color() const override { return orange; }
  double mote_direction() const override { return 230; }
};

// Purple dust falling straight down.
class o_dust_particle_emmiter_third_world : public AmbientDustEmitter {
 public:
  static constexpr std::string_view type_name = "o_dust_particle_emmiter_third_world";
  static constexpr int purple = 8388736;

 protected:
  int mote_color() const override { return purple; }
  double mote_direction() const override { return 270; }
};

void register_ambient_dust(Game& game);
