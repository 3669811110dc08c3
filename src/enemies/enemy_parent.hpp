#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "core/game.hpp"

class o_spike;
class o_bullet_player_parent;
class o_fire_barrel_explosion;
class o_enemy_grelm_screen_final;
class o_enemy_dead_corpse;

// The base of every regular enemy: its hit points and their scaling, the frame event that
// runs the kind's state script, the squash and red flash of a hit, the reactions to what
// hurts enemies, and the destruction that rewards the player.
//
// A kind keeps every base event it does not override. Its creation always runs the base
// creation first (the base's own is final; a kind adds to it in on_kind_create), and its
// timers other than the scaling step go to on_kind_timer. A kind that overrides another event
// replaces the base's, unless its override calls the base's first: the frame event, the
// destruction, the draw and the collision handlers all work that way.
class o_enemy_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_parent";
  // Timers. None of the three has an event of its own but the scaling step.
  static constexpr int timer_flash = 1;
  static constexpr int timer_hurt = 2;
  static constexpr int timer_scaling = 11;
  static constexpr double flash_frames = 60 / 12.0;
  static constexpr double hurt_frames = 60 / 3.0;
  static constexpr double blast_rest_frames = 6;  // one barrel blast hits once per this many frames
  static constexpr int hit_col = 7264327;         // green
  static constexpr int flash_col = 255;           // red
  static constexpr double new_game_plus_hp = 1.25;
  static constexpr double mobile_hp = 0.8;
  static constexpr int hurt_priority = 3;

  double max_hp = 0;
  double hp = 0;
  double damage = 0;  // damage taken so far, by bullets and blasts
  bool can_hit = true;  // touching it hurts the player
  bool can_spawn_coins = true;
  bool destroy_door = false;  // counts for the arena locks of its `door_number`
  double door_number = 0;
  int state = 0;
  std::vector<rt::ScriptRef> state_array;
  double scale_x = 1, scale_y = 1;
  double scale_min = 0.8, scale_max = 1.2;
  double scale_decay = 0.165;
  double c_size = 1;
  int col_to_hit = rt::c_white;
  // For the walking kinds and the sight probe.
  bool seen_player = false;
  double sight = 0;

  void on_create() final;
  void on_timer(int n) final;
  void on_frame() override;
  void on_destroy() override;
  void on_draw() override;

  void on_spike(o_spike& spike);
  void on_player_bullet(o_bullet_player_parent& bullet);
  void on_barrel_blast(o_fire_barrel_explosion& blast);
  void on_stream_creature(o_enemy_grelm_screen_final& creature);

 protected:
  // The kind's own creation, after the base's.
  virtual void on_kind_create() {}
  // The kind's own timers.
  virtual void on_kind_timer(int /*n*/) {}
  // What a kind that replaces the frame event takes over.
  void destroy_if_dead();
  void ease_squash();
  void run_state();
  // The shared part of every hit: HP, squash by the source's direction, flash, hurt timer, hit
  // effect, hit colour.
  void take_hit(double amount, double source_direction);
  // 2 to 4 small drops from near the enemy.
  void bleed();
  // Before the enemy spends a bullet: a bullet younger than the enemy has not met it yet
  // this frame, so its own contact (the hurt sound) comes first.
  void meet_before_spending(o_bullet_player_parent& bullet);
  // The sprite with the squash, mirrored by `side`: while the flash timer runs, twice in the
  // tint, fading over the flash; otherwise once, untinted.
  void draw_flashing(double side, int flash_tint);

 private:
  void scale_hp();
  void count_for_locks();
  void give_stamina();
  void drop_coins();
  // What a bullet and a barrel blast do alike: the hit, the damage taken, the shot spent
  // unless it pierces.
  template <typename Shot>
  void struck_by(Shot& shot);
  std::array<rt::SoundId, 3> hurt_sounds_{};
};

// The numbers of a death burst: a sound, explosions, one corpse, large blood drops, sparks.
struct DeathBurst {
  std::array<std::string_view, 2> sounds;  // one of them at random
  int explosions_min = 0, explosions_max = 0;
  int blood_min = 0, blood_max = 0;
  int sparks_min = 0, sparks_max = 0;
};
// At the dead object's position, sized by its sprite: the sound, the explosions and the corpse,
// then the sparks and the blood. An enemy drops its coins between the two halves. The start
// gives the corpse, for a dead object that throws it its own way.
o_enemy_dead_corpse& death_burst_start(const GameObject& dead, const DeathBurst& numbers);
void death_burst_spray(const GameObject& dead, const DeathBurst& numbers);
void death_burst(const GameObject& dead, const DeathBurst& numbers);
const DeathBurst& enemy_burst_numbers(const Globals& global);
// The enemies' burst in its full form, as on a desktop.
const DeathBurst& enemy_burst_full();
// The enemies' own burst, thinned on phones.
void enemy_death_burst(const GameObject& dead);

void register_enemy_parent(Game& game);
