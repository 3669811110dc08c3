#pragma once
#include <string_view>

#include "player/bullets.hpp"
#include "player/player.hpp"

// The special abilities: the check the free states run on an ability press, the six
// scripts of state 11, the big shot and the heal's particles.
namespace abilities {

enum Ability : int { big_shot = 0, heal = 1, invincible = 2, shield = 3, hover = 4, vandrix = 5 };

constexpr double heal_share = 0.22;  // of max_hp
constexpr double invincible_spells = 5;  // times invis_amount
constexpr int most_shields = 6;
constexpr double hover_ground_probe = 4;
constexpr double hover_dash_ease = 0.16;
constexpr double hover_wall_slow = 0.25;
constexpr double hover_sink_share = 0.2;  // of max_grav: the fastest sink
constexpr double hover_sink_accel = 0.07;
constexpr double hover_drain = 0.5;
constexpr double hover_drain_per_level = 0.13;

}  // namespace abilities

// On an ability press with a full bar (the hover at any level): marks the first use in the
// save, keeps the state to return to, and starts state 11. A later step of the calling
// state may still set another state in the same frame.
void check_for_ability(o_player& p);
// The same check for a press that comes from elsewhere (the phone's ability button).
void use_ability(o_player& p);

void player_ability_shoot_state(o_player& p);
void player_ability_heal_state(o_player& p);
void player_ability_invincible_state(o_player& p);
void player_ability_shield_state(o_player& p);
void player_ability_hover_state(o_player& p);
void player_ability_vandrix_state(o_player& p);

// The big shot: a green, stretched bullet that goes on through the enemies whose HP its
// damage covers, spending that much of it.
class o_bullet_big_shot : public o_bullet_player_parent {
 public:
  static constexpr std::string_view type_name = "o_bullet_big_shot";
  static constexpr int flames_min = 1, flames_max = 3;

  void on_create() override;
  void on_frame() override;
  void pierced(o_enemy_parent& enemy, double hp_before) override;
};

// A heal particle: it flies as its creator sends it, then fades out.
class o_player_hp_effect : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player_hp_effect";
  static constexpr int timer_fade = 0;
  static constexpr double hold_low = 0.5, hold_high = 1;  // seconds before the fade
  static constexpr double fade_step = 0.1;

  void on_create() override;
  void on_frame() override;
};

void register_player_abilities(Game& game);
