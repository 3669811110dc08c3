#pragma once
#include <string_view>

#include "core/game.hpp"

// The end of level 4: the room goes black, the darkness lifts on a giant bird behind the level
// and falls again, the bird's face grows over the black with a scream; then the chapter turns,
// the game is saved at the next level's start and the player goes there. The giant picture is
// drawn about its centre by an offset of its own: the shared sprite keeps its origin.
class o_quessa_bird_jumpscare : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_quessa_bird_jumpscare";
  static constexpr int timer_phase = 0;
  static constexpr int timer_face = 1;
  static constexpr int timer_leave = 2;
  static constexpr double phase_frames = 120;
  static constexpr double face_wait = 180;
  static constexpr double leave_wait = 180;
  static constexpr double face_grow = 0.15, face_full = 11;
  static constexpr double chapter = 4;
  static constexpr std::string_view next_room = "rm_lvl5_0";

  int phase = 0;
  double black_alpha = 0;  // `alpha`: the black cover's opacity (the image's own is `alpha` too)
  double alpha_inc = 0.05;
  bool growing = false;  // `destroy`: the face grows
  double x_off = 0, y_off = 0;  // from the sprite's origin to its centre, at scale 1

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override;
  void on_draw_screen() override;

 private:
  void set_darkness(double fog) const;
  void leave();
  rt::SoundId blast_ = rt::no_sound;
};

// The giant bird behind the dark room: a step nearer at every blackout of the room's cycling
// darkness, and at full size the player's end. A time limit for crossing the room.
class o_quessa_bird_bg : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_quessa_bird_bg";
  static constexpr double start_scale = 0.3, deadly_scale = 1.2;
  static constexpr int scream_priority = 8;

  double size = 0;  // blackouts seen
  double size_increase = 0.06;
  double xx = 0, yy = 0;  // the anchor of its parallax

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
};

// The queen's bird as the player's ally: it trails above the player and raises creature
// geysers under the enemy nearest to the player. The held darkness cuts a wide hole around it.
class o_quessa_bird_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_quessa_bird_final";
  static constexpr int timer_geyser = 0;
  static constexpr double above_player = 96;
  static constexpr double turn_share = 0.1;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

void register_quessa_set_pieces(Game& game);
