#pragma once
#include <string_view>

#include "enemies/enemy_bullets.hpp"

// The surgeon's shots. Each runs its own frame in place of the base's, so nothing holds its
// speed: it eases toward its firing point by 8 % of the way a frame until it is launched,
// sheds flames, carries a red light and fades as it is shot down.
class SurgeonShot : public o_bullet_enemy_parent {
 public:
  static constexpr int timer_launch = 2;
  static constexpr int timer_hold = 3;  // one frame, then timer 2 at `time`

  double target_x = 0, target_y = 0;
  double time = 0;
  bool follow_player = true;  // re-aimed at the player at launch
  double target_dir = 0;
  bool launched = false;
  double max_hp = 0;
  long frames_alive = 0;

  void on_timer(int n) override;
  void on_frame() override;

 protected:
  // What sets one shot apart from another.
  struct Look {
    std::string_view sprite;
    std::string_view sound;
    double hp;
    double damage;
    double lifetime_low, lifetime_high;  // frames, drawn at creation
    int flame_every;
    bool delayed;   // launched by timers 3 and 2
    double max_spd;
  };
  void take_look(const Look& look);

 private:
  void launch();
  int flame_every_ = flame_every;
};

// The aimed shot: held at its point for 43 frames, then flown at the player.
class o_surgeon_bullet_delay : public SurgeonShot {
 public:
  static constexpr std::string_view type_name = "o_surgeon_bullet_delay";

  void on_create() override;
};

// A shot of the wall: it eases into its row, then flies straight across.
class o_surgeon_bullet_delay_big : public SurgeonShot {
 public:
  static constexpr std::string_view type_name = "o_surgeon_bullet_delay_big";

  void on_create() override;
};

// The lobbed blob: it moves only by its fall and its easing.
class o_bullet_surgeon_bounce : public SurgeonShot {
 public:
  static constexpr std::string_view type_name = "o_bullet_surgeon_bounce";

  void on_create() override;
};

void register_surgeon_bullets(Game& game);
