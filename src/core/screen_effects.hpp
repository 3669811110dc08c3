#pragma once
#include <string_view>

#include "core/game.hpp"

// Jitters the view port (the picture, not the camera) for its life, then puts it back.
class o_screen_shake : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_screen_shake";
  static constexpr int life_timer = 0;

  double screen_shake_amount = 0;  // the largest offset, in pixels

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_room_end() override;
  void on_deactivate() override;

 private:
  void put_port_back();
  double port_x_start_ = 0;
  double port_y_start_ = 0;
};

// Shakes the picture by up to `strength` pixels for `seconds`; ignored while a shake runs.
void screenshake(rt::Instance& caller, double strength, double seconds);

// A wipe that plays once over the view and holds its last frame: the player's death wipe and
// the boss death wipe.
class HoldingWipe : public GameObject {
 public:
  void on_frame() override;
  void on_animation_end() override;
  // True once the wipe has closed over the view.
  bool closed() const { return closed_; }

 protected:
  // Its picture, and its scales multiplied so that it covers the view.
  void cover_with(std::string_view sprite_name, double cover_scale);

 private:
  void hold_last_frame();
  bool closed_ = false;
};

// The death wipe: plays once from the view's corner and holds its last frame until the room ends.
class o_transition_effect : public HoldingWipe {
 public:
  static constexpr std::string_view type_name = "o_transition_effect";
  static constexpr double cover_scale = 30;

  void on_create() override;
};

// The darkening backdrop of the pickup ceremonies: fades in, and out once `ended` is set.
class o_transition_effect_gun : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_transition_effect_gun";
  static constexpr double cover_scale = 30;
  static constexpr double fade_step = 0.05;  // 20 frames each way

  bool ended = false;

  void on_create() override;
  void on_frame() override;
};

void register_screen_effects(Game& game);
