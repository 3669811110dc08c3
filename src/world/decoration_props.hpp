#pragma once
#include <string_view>

#include "core/game.hpp"

// The props that dress a room: looks picked at random, props that bob in place, a wall glow,
// a hovering television, a bubbling factory pipe, a watching eye, a sign that speaks once and
// a cameo that vanishes. None blocks or hurts anything.

// Props that pick their sprite once, at creation, with equal chances.
class o_beach_decoration : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_beach_decoration";
  void on_create() override;
};

class o_clinic_decoration : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_clinic_decoration";
  void on_create() override;
};

// Trees and bushes, or mushrooms when the room holds the swamp marker.
class o_trees_decoration : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_trees_decoration";
  void on_create() override;
};

// A marker without behaviour: its presence makes the trees of its room a swamp's.
class o_swamp_decoration : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_swamp_decoration";
  void on_create() override;
};

// A mouth, one of two, upright or upside down.
class o_mouth : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_mouth";
  void on_create() override;
};

// An eye whose pupil looks toward the player.
class o_eye : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_eye";

  void on_create() override;
  void on_draw() override;

 private:
  rt::SpriteId pupil_ = rt::no_sprite;
  double radius_ = 0;  // how far the pupil moves off the middle
};

// Turns itself at creation into a street lamp, a dumpster or a street sign.
class o_city_decoration : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_city_decoration";
  void on_create() override;
};

// A wall glow: one faint flickering light.
class o_light_wall : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_light_wall";
  static constexpr int yellow = 65535;
  static constexpr double intensity = 0.03;
  static constexpr double radius_less = 6;  // than its sprite's width

  void on_create() override;
};

// What the bobbing props share, no kind of its own: a vertical speed that eases toward a
// target speed whose sign the kind flips.
class BobbingProp : public GameObject {
 public:
  static constexpr double bob_speed = 0.2;

  double spd = 0;
  double target_spd = bob_speed;
  double spd_increase = 0.02;

  void on_frame() override;

 protected:
  void flip() { target_spd = -target_spd; }
};

// Props that flip their bob every `rand` seconds, drawn once at creation.
class TimedBobbingProp : public BobbingProp {
 public:
  static constexpr int timer_flip = 0;
  static constexpr double rand_low = 0.5, rand_high = 0.8;

  double rand = rand_low;  // seconds

  void on_timer(int n) override;

 protected:
  void start_bobbing();
};

// A mural showing one frame of its sprite at random, bobbing.
class o_mural : public TimedBobbingProp {
 public:
  static constexpr std::string_view type_name = "o_mural";
  void on_create() override;
};

// A hovering television: it bobs with its screen; its light stays where it was made.
class o_tv_city : public TimedBobbingProp {
 public:
  static constexpr std::string_view type_name = "o_tv_city";
  static constexpr int purple = 8388736;
  static constexpr double light_intensity = 0.3;
  static constexpr double light_margin = 2;

  rt::InstanceId light = rt::noone;

  void on_create() override;
};

// The television's picture: now and then a short transition, then another programme.
class o_tv_city_screen : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_tv_city_screen";
  static constexpr int timer_change = 0;
  static constexpr double change_low = 3 * 60, change_high = 6 * 60;
  static constexpr double transition_frames = 0.6 * 60;
  static constexpr int rare_roll_max = 1000, rare_roll = 99;
  static constexpr double offset_x = 3, offset_y = 6;  // from the television's position

  rt::InstanceId creator = rt::noone;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
};

// A factory pipe that blows bubbles into the air, with a bird swinging in front of it.
class o_factory_pipe : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_factory_pipe";
  static constexpr int timer_bubble = 0;
  static constexpr double bird_scatter = 8;
  static constexpr double bubble_low = 0.1 * 60, bubble_high = 0.2 * 60;
  static constexpr double bubble_edge = 24;  // bubbles keep this far in from the pipe's sides
  static constexpr double bubble_above = 32, bubble_below = 48;
  static constexpr double bubble_life_low = 0.3 * 60, bubble_life_high = 0.5 * 60;
  static constexpr double bubble_spd_low = 0.1, bubble_spd_high = 0.2;

  void on_create() override;
  void on_timer(int n) override;
};

// The pipe's bird: it swings between about `dis` above and `dis` below where it was made.
class o_factory_pipe_bird : public BobbingProp {
 public:
  static constexpr std::string_view type_name = "o_factory_pipe_bird";
  static constexpr double dis_low = 30, dis_high = 36;
  static constexpr double turn_reach = 1;

  double dis = dis_low;

  void on_create() override;
  void on_frame() override;
};

// A sign that speaks its text once per visit when the player comes near.
class o_sign : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_sign";
  static constexpr double reach = 64;
  static constexpr double heights_above = 2;  // the bubble's corner, in sign heights above it

  std::string txt;         // already translated
  int audio = rt::no_type;  // the kind whose voice set it speaks with; its own by default
  bool textbox_created = false;

  void on_create() override;
  void on_frame() override;
};

// A cameo that is gone 0.6 s after it appears.
class o_twindle_secret : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_twindle_secret";
  static constexpr int timer_gone = 0;
  static constexpr double gone_frames = 36;

  void on_create() override;
  void on_timer(int n) override;
};

void register_decoration_props(Game& game);
