#pragma once
#include <string_view>

#include "core/game.hpp"

// A value that steps down to 0 counts as run out at 0 give or take rounding: five steps of
// 0.2 from 1 leave a few 1e-17 behind, which must not cost a sixth frame.
constexpr double fade_tolerance = 1e-9;
inline bool faded_out(double value) { return value <= fade_tolerance; }

// Whether the instance's box (or, without one, its position) lies wholly outside the room.
bool outside_room(const rt::Instance& instance);

// A one-shot sprite effect: it plays its animation once, then holds the last frame, grows
// and fades out over 5 frames.
class o_destroy_effect_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_destroy_effect_parent";
  static constexpr double grow = 0.05;
  static constexpr double fade = 0.2;

  bool animation_done = false;  // the field `destroy`: the animation has played

  explicit o_destroy_effect_parent(std::string_view default_sprite = "") : default_sprite_(default_sprite) {}
  void on_create() override;
  void on_frame() override;
  void on_animation_end() override;

 private:
  std::string_view default_sprite_;
};

// A puff where something breaks, dies or lands.
class o_puff_effect : public o_destroy_effect_parent {
 public:
  static constexpr std::string_view type_name = "o_puff_effect";

  o_puff_effect() : o_destroy_effect_parent("s_puff_effect") {}
};

// The sparkle of a pickup.
class o_gear_collected : public o_destroy_effect_parent {
 public:
  static constexpr std::string_view type_name = "o_gear_collected";

  o_gear_collected() : o_destroy_effect_parent("s_gear_collected") {}
};

// The image a dash leaves behind.
class o_player_dash_effect : public o_destroy_effect_parent {
 public:
  static constexpr std::string_view type_name = "o_player_dash_effect";

  o_player_dash_effect() : o_destroy_effect_parent("s_player_dash_effect") {}
};

// A dust puff that shrinks away, moving by the speeds its creator gave it.
class o_dust_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_dust_effect";

  double rand = 0;  // scale lost per frame

  void on_create() override;
  void on_frame() override;
};

// A smoke puff that rises and fades. Smoke the player dashes from or walks through drifts
// behind the player and comes to rest.
class o_smoke_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_smoke_effect";
  static constexpr double drift_slowdown = 0.25;

  double alpha_dec = 0;  // alpha lost per frame
  double hsp = 0;        // drift speed away from the player's facing, never negative

  void on_create() override;
  void on_frame() override;
};

// A splat of goo that shrinks away.
class o_goo : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_goo";
  static constexpr double shrink = 0.03;

  void on_create() override;
  void on_frame() override;
};

// A fading after-image of any sprite, tinted by `col`, growing by `sc_change` a frame.
class o_player_shade_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player_shade_effect";
  static constexpr double start_alpha = 0.7;
  static constexpr double fade = 0.025;

  double sc_change = 0;
  int col = rt::c_white;

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
};

// An after-image of the owner as it stands: its sprite, frame, scales and angle, on its layer
// or on the one given.
o_player_shade_effect& leave_after_image(const rt::Instance& owner);
o_player_shade_effect& leave_after_image(const rt::Instance& owner, std::string_view layer);

void register_small_effects(Game& game);
