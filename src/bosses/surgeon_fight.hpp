#pragma once
#include <array>
#include <span>
#include <string_view>

#include "bosses/boss_parent.hpp"

// The two bosses of the level-3 duo fight. Both send every hit to the room's pool, so their
// own hp never falls and every hit counts while the pool exists. The surgeon fights the
// first half alone; at two thirds of the pool Fenwhistle drops in and both fight on.
class o_boss_surgeon : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_surgeon";
  static constexpr int timer_attack = 0;  // ends an attack
  static constexpr int timer_bob = 1;     // flips the hover bob
  enum State : int {
    state_intro = 0,
    state_invisible = 1,
    state_change = 2,
    state_shoot_delay = 3,
    state_shoot_wall = 4,
    state_shoot_bounce = 5,
    state_intermission = 6,
    state_dying = 7,
  };
  static constexpr double full_hp = 400;
  static constexpr double start_scale = 0.1;
  static constexpr double bob_frames = 18;
  static constexpr int wall_rows = 4;

  double side = 1;   // flipped before every side attack
  double phase = 0;  // 1 from the half-time switch on
  double target_x = 0, target_y = 0;
  double tracking_counter = 0, bullet_counter = 0;
  std::array<bool, wall_rows> can_create_bullet{};
  double vsp = 0, target_spd = 1;
  rt::SoundId first_half_music = rt::no_sound;  // found once at creation

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_destroy() override;
  bool hits_go_to_pool() const override { return true; }
  void after_bullet_hit() override;
};

class o_boss_sir_fenwhistle : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_sir_fenwhistle";
  static constexpr int timer_attack = 0;  // starts the attack held in next_state
  static constexpr int timer_aim = 1;     // the hover's aim shifts
  enum State : int {
    state_intro = 0,
    state_dash = 1,
    state_idle = 2,
    state_jump = 3,
    state_jump_dash = 4,
    state_jump_dash_prepare = 5,
    state_jump_dash_down = 6,
    state_dying = 7,
  };
  static constexpr double full_hp = 200;

  double def_scale = 1;
  double move_spd = 0;
  double jumps = 2;
  double dash_amount = 5;
  bool dash_down = false;
  double target_x = 0;
  double tracking_counter = 0;
  // Its pictures, found once at creation.
  struct Looks {
    rt::SpriteId idle, jump, jump_up, dash, dash_prepare, jump_prepare;
  } looks{};

  void on_create() override;
  void on_timer(int n) override;
  void on_destroy() override;
  bool hits_go_to_pool() const override { return true; }
  void after_bullet_hit() override;

  // The end of an attack: idle for `frames`, the next attack one of the other two.
  void go_idle(double frames);
  void face_player();
};

// The invisible floor Fenwhistle lands on when it drops in; it has no behaviour of its own.
class o_fenwhistle_intro_collision : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_fenwhistle_intro_collision";

  void on_create() override;
  void on_draw() override {}
};

void surgeon_intro_state(o_boss_surgeon& self);
void surgeon_invisible_state(o_boss_surgeon& self);
void surgeon_change_state(o_boss_surgeon& self);
void surgeon_shoot_delay_state(o_boss_surgeon& self);
void surgeon_shoot_wall_state(o_boss_surgeon& self);
void surgeon_shoot_bounce_state(o_boss_surgeon& self);
void surgeon_intermission_state(o_boss_surgeon& self);
// The surgeon's last intro page.
void surgeon_advance_intro(GameObject& caller);

void fenwhistle_intro_state(o_boss_sir_fenwhistle& self);
void fenwhistle_dash_state(o_boss_sir_fenwhistle& self);
void fenwhistle_idle_state(o_boss_sir_fenwhistle& self);
void fenwhistle_jump_state(o_boss_sir_fenwhistle& self);
void fenwhistle_jump_dash_state(o_boss_sir_fenwhistle& self);
void fenwhistle_jump_dash_prepare(o_boss_sir_fenwhistle& self);
void fenwhistle_jump_dash_down_state(o_boss_sir_fenwhistle& self);
// The start of the second half: Fenwhistle's last intro page, or straight from its landing.
void fenwhistle_text_advance(GameObject& caller);

// The fight's helpers shared by both bosses.
// One of the named sounds at priority 6 and a pitch of 0.9 to 1.1.
void play_duo_hurt(GameObject& boss, std::span<const std::string_view> sounds);
// A white fading copy of the boss as drawn, on "objects".
void leave_after_image(o_boss_parent& boss, double alpha);
// A number of flames in random directions on the layer.
void burst_surgeon_flames(Game& game, double x, double y, int count, std::string_view layer);

void register_surgeon_fight(Game& game);
void register_fenwhistle(Game& game);
