#pragma once
#include <string_view>

#include "enemies/enemy_parent.hpp"

// The knight: a shielded walker that patrols its floor and, once it has noticed the player,
// hides behind its shield (bullets plink off), shuffles, and after standing guard a while
// dashes at the player or throws a fan of fire globs. Its sight probe marks it as having
// seen the player but leaves its state to it. It never changes its y.
class o_enemy_knight_wobblethorn : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_knight_wobblethorn";
  enum State : int { walk, hide, charge, shoot };
  static constexpr int timer_turn = 0;
  static constexpr int timer_shuffle = 3;  // a bare countdown: a shuffle runs while it is not -1
  static constexpr double start_hp = 25;
  static constexpr double walk_speed = 1.5;
  static constexpr int shield_col = 65535;  // yellow: a bullet plinked off
  static constexpr int open_col = 255;      // red
  static constexpr double plink_flash = 5;

  bool can_be_hit = true;             // false behind the shield
  double facing = 1;                  // 1 right, -1 left; the sprite is drawn mirrored by it
  double move_spd_init = walk_speed;  // its sign flips at every turn
  double move_spd = walk_speed;
  double tracking_counter = 0;  // probe cadence walking; shuffle counter hiding; dash length
  double attack_counter = 0;    // frames of standing guard toward the next attack
  // Its sprites, found once.
  struct Looks {
    rt::SpriteId walk, go_to_hide, hide, hide_up, charge, charge_forward, charge_back, shoot, shoot_back;
  } looks{};

  void on_frame() override;
  void on_draw() override;
  void on_player_bullet(o_bullet_player_parent& bullet);

 protected:
  void on_kind_create() override;
  void on_kind_timer(int n) override;
};

void register_knight(Game& game);
