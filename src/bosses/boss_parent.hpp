#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "core/screen_effects.hpp"

class o_bullet_player_parent;

// The base of every boss: how a player bullet hurts it and what the player earns, the squash
// and the hit flash, the HP bar with the name, the new-game-plus scaling and the reward burst
// of its destruction. A boss runs this creation first and then sets its own values.
class o_boss_parent : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_parent";
  static constexpr int timer_flash = 3;    // the hit flash runs while it counts
  static constexpr int timer_scaling = 11;  // new game plus, one frame after creation
  static constexpr double hit_flash_frames = 60 / 10.0;
  static constexpr double stamina_share = 0.9;  // of a bullet's damage
  static constexpr double hit_shake = 6, hit_shake_seconds = 0.03;
  static constexpr int flash_col = 255;  // red
  static constexpr double new_game_plus_hp = 1.25;
  static constexpr int waiting = -4;  // a state that runs no script: the boss waits its turn
  // The bar's drain: a tick every 60 drawn frames, 0.0035 of the bar a frame.
  static constexpr double drain_beat = 60;
  static constexpr double drain_step = 0.0035;

  double hp = 0;
  double max_hp = 0;
  std::string my_name;
  bool can_draw_health = false;
  bool can_hit = true;  // touching it hurts the player
  double hp_color = 1;  // the trailing bar's length
  bool increment_hp_color = false;
  double count_color = 0;
  double scale_x = 1, scale_y = 1;
  double scale_min = 0.7, scale_max = 1.35;
  double scale_decay = 0.1;
  double facing = 1;
  double explosion_counter = 0;
  double explosion_speed = 60;
  int state = 0;
  int next_state = 0;
  std::vector<rt::ScriptRef> state_array;
  // The done flag of a boss with an intro dialogue.
  std::string key;
  bool save_data = false;
  bool finished_intro = false;
  rt::InstanceId my_textbox = rt::noone;

  void on_create() override;
  void on_timer(int n) override;
  void on_begin_frame() override;
  void on_frame() override;
  void on_draw() override;
  void on_draw_screen() override;
  void on_destroy() override;
  void on_player_bullet(o_bullet_player_parent& bullet);

  // Whether a bullet still costs it HP and pays stamina.
  virtual bool open_to_bullets() const { return hp > 0; }
  // The members of a shared fight send their hits to the pool instead of their own hp.
  virtual bool hits_go_to_pool() const { return false; }
  // Its box grown by `margin` on every side: how near a shot must come to wake or stir it.
  rt::Box box_widened(double margin) const;
  // The horizontal mirror it is drawn with.
  virtual double draw_mirror() const { return facing; }
  // `amount` off its own hp, or off the pool's for a member (none while no pool exists).
  void lose_hp(double amount);
  // What a boss adds after the frame's reaction to a bullet (a hurt sound); nothing here.
  virtual void after_bullet_hit() {}

  // The done flag: `key` and `save_data` taken now, `finished_intro` true at once if set.
  void take_done_flag();
  // The intro's last page: finished, and stored for the run unless it was already.
  void finish_intro();

 protected:
  struct BarPlace {
    double x, y;            // the back frame
    double name_x, name_y;  // the name's left edge
  };
  virtual BarPlace bar_place() const { return {60, 320, 62, 300}; }
  virtual rt::FontId name_font() const;
  void run_state();
  // The parts of the destruction a boss may give its own form.
  virtual void drop_reward_coins();
  virtual void leave_boss_corpse();
  // The steps of the frame's destruction that a boss with its own destruction keeps.
  struct DestructionSteps {
    bool removes_wipes = true;
    bool drops_coins = true;
    bool leaves_corpse = true;
  };
  void destruction(const DestructionSteps& steps);

 private:
  void scale_hp();
  void drain_trailing_bar();
  rt::SpriteId bar_sprites_[4] = {rt::no_sprite, rt::no_sprite, rt::no_sprite, rt::no_sprite};
  rt::FontId name_font_ = rt::no_font;  // found at the bar's first draw
};

// The boss death wipe: it covers the view from wherever it is made and holds its last frame
// until the boss's destruction removes it.
class o_transition_boss_dead_effect : public HoldingWipe {
 public:
  static constexpr std::string_view type_name = "o_transition_boss_dead_effect";
  static constexpr double cover_scale = 25;

  void on_create() override;
};

// The default end of a dying run: the HUD back, a big shake, the boss destroyed, the player free.
void end_dying_run(o_boss_parent& boss);

// The same end for the fights that never hid the HUD: the HUD left as it is.
void end_dying_run_keeping_hud(o_boss_parent& boss);

// What sets one dying run apart from another.
struct DyingRun {
  static constexpr double no_wipe_wait = -1;
  double wipe_frame = 3;  // the wipe's frame from which the count runs; no_wipe_wait: at once
  double end_count = 400;
  bool removes_pool = true;
  bool silences = true;  // requests silence every frame
  void (*end)(o_boss_parent& boss) = end_dying_run;  // at the end tick
};

// Ends a fight: hides the HUD, takes the boss's contact and bar away, makes one death wipe on
// "Objects" at (wipe_x, wipe_y) (the second of a pair that dies in the same frame makes none),
// holds the player and stops the boss in `dying_state`.
void boss_death_entry(o_boss_parent& boss, int dying_state, double wipe_x, double wipe_y, bool make_wipe = true);
// The boss stopped in place: no motion, no animation, no squash.
void stop_boss(o_boss_parent& boss);
// One frame of a dying run.
void run_dying(o_boss_parent& boss, const DyingRun& run);
void pellow_dead_state(o_boss_parent& boss);

void register_boss_parent(Game& game);
