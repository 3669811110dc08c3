#pragma once
#include <array>
#include <span>
#include <string_view>

#include "bosses/boss_parent.hpp"
#include "story/talk_pages.hpp"

class o_bullet_player_parent;
class o_textbox_bubble;

// How a walk goes: the footstep beat, how many hsp ahead a wall turns it, its share of hsp.
struct PellowPace {
  double step_every;
  double turn_ahead;
  double speed_share;
};

// The body the Pellow character fights in, whatever its version: what the shared state scripts
// read and write. A version gives its own poses in `skin` and its own numbers in the fields.
class PellowBody : public o_boss_parent {
 public:
  // Pose numbers of the `skin` table.
  enum Pose : int {
    pose_walk = 2,
    pose_jump_prepare = 3,
    pose_jump = 4,
    pose_swallow = 5,
    pose_spit = 6,
    pose_dash_prepare = 7,
    pose_dash = 8,
    pose_chew = 10,
    pose_fall_ground = 11,
  };
  static constexpr std::size_t pose_count = 12;
  // The states every version has under the same numbers.
  enum SharedState : int {
    state_idle = 0,
    state_walk = 1,
    state_jump = 2,
    state_jump_prepare = 3,
    state_intro = 4,
  };
  static constexpr int timer_attack = 0;
  static constexpr int timer_landed = 1;
  static constexpr double pellow_scale_decay = 0.07;
  static constexpr double start_max_vsp = 6;  // jump strength, and the speed of the entry fall

  double jumps = 0;  // jumps still to come in the current combo
  double max_hsp = 3;
  double hsp = 3;
  double max_vsp = 6;  // jump strength
  double vsp = 6;      // entry fall speed
  double count = 0;
  double step_count = 0;
  double player_spd = 0;  // pull of the swallow
  int dying_state = 17;   // where the death entry sends it
  std::array<rt::SpriteId, pose_count> skin{};
  // The sprites its states name themselves, found once.
  struct Looks {
    rt::SpriteId idle = rt::no_sprite, hi = rt::no_sprite, fall_ground = rt::no_sprite;
    rt::SpriteId swallow = rt::no_sprite, chew = rt::no_sprite, spit = rt::no_sprite;
  } looks;
  rt::SoundId talk_sound = rt::no_sound;
  rt::SoundId fight_music = rt::no_sound;

  void on_create() override;
  // The frame's hit reaction, then its own hurt sound.
  void on_player_bullet(o_bullet_player_parent& bullet);
  // Shows the pose's sprite from `skin`.
  void wear(int pose);
  // No o_solid_baby within 24 px of either side: an attack may start here.
  bool clear_of_walls() const;
  // One step of a walk: footsteps, the turn at a wall, out of the ground and out of a ceiling.
  void walk_on(const PellowPace& pace);
  // A jump's landing: the next jump of the combo, or a walk until an attack in U(low, high) s.
  void land_from_jump(double walk_low, double walk_high);
  // A jump's sideways move, turned by a wall ahead.
  void drift_in_jump();
  // One frame of suction: a wind streak, and a letter when `count` is a multiple of `letter_beat`.
  void suck_in(double letter_beat);
  // The swallow's end in a scream; the spit follows.
  void end_swallow(int spit_state);
  // The shake of a spit frame, and a spat letter up to the top if `with_letter`.
  void spit_frame(bool with_letter);
  // The spit's end in a letter rain of speed `rain`, then a walk.
  void end_spit(double rain, double walk_low, double walk_high);

 protected:
  // The laugh, the squash and the crouch that starts a jump.
  void start_jump_attack();
  void drop_reward_coins() override;
  void leave_boss_corpse() override;
};

// The level-1 boss: falls in, talks, walks and makes single jumps, and leaves the first gun.
class o_boss_pellow : public PellowBody {
 public:
  static constexpr std::string_view type_name = "o_boss_pellow";
  enum State : int { state_fall = 5, state_dying = 6 };
  static constexpr double start_max_hp = 90;
  static constexpr double start_max_hsp = 3;

  void on_create() override;
  void on_timer(int n) override;
  void on_destroy() override;
};

// The train boss: sits harmless until the player walks past, jumps in, talks, then mixes jump
// combos with a swallow that spits letters; beaten, it opens the breakable walls.
class o_boss_pellow2 : public PellowBody {
 public:
  static constexpr std::string_view type_name = "o_boss_pellow2";
  enum State : int {
    state_sit = 5,
    state_jump_in = 6,
    state_swallow = 7,
    state_spit = 8,
    state_dying = 17,
  };
  static constexpr double start_max_hp = 260;
  static constexpr double start_max_hsp = 4;

  void on_create() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void on_player_bullet(o_bullet_player_parent& bullet);
};

// What sets one intro apart from another: its pages, how the bar fills and how the fight starts.
struct PellowIntro {
  const PageTable& pages;
  double fill_step;           // hp a frame
  bool music_while_filling;   // the track is asked for during the fill
  double start_fade;          // ms of the track's fade when the fight starts
  bool hit_from_start;        // contact turns harmful when the fight starts
};
const PellowIntro& level_intro();
const PellowIntro& train_intro();
// One frame of an intro.
void run_pellow_intro(PellowBody& boss, const PellowIntro& intro);

// 60 × U(low, high) frames.
double pellow_seconds(rt::Random& random, double low, double high);
// A random point up to `reach_high` (at least `reach_low`) away from (x, y).
rt::Point pellow_around(rt::Random& random, double x, double y, double reach_low, double reach_high);
// Lifted while the point 1 px below its bottom edge is inside a solid.
void pellow_stand_on_solid(rt::Instance& in);

// The shared state scripts.
void pellow_idle_state(PellowBody& boss);
void pellow_walk_state(PellowBody& boss);
void pellow_jump_state(PellowBody& boss);
void pellow_jump_prepare_state(PellowBody& boss);
void pellow_fall_state(PellowBody& boss);
void pellow_fall2_state(PellowBody& boss);
void pellow_check_for_death(PellowBody& boss);
// The two first fights' own.
void pellow_intro_state(o_boss_pellow& boss);
void pellow_intro2_state(o_boss_pellow2& boss);
void pellow_sit_state(o_boss_pellow2& boss);
void pellow_swallow_state(o_boss_pellow2& boss);
void pellow_spit_state(o_boss_pellow2& boss);
// Last-page callbacks of the two intros.
void pellow_advance_text(o_textbox_bubble& bubble);
void pellow_advance_text2(o_textbox_bubble& bubble);

// The intro conversations, for the check of every table.
std::span<const PageTable* const> pellow_pages();

void register_pellow(Game& game);
