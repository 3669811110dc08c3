#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

class o_enemy_parent;
class o_tollam_barro_anvil;

// What the three giants share: a stomp every 36 frames, with a sound and, while the giant is
// still near the room, a small shake.
namespace giant_stomp {
constexpr int timer = 0;
constexpr double every = 36;
constexpr int priority = 7;
constexpr double shake_strength = 3, shake_seconds = 0.1;
constexpr double shakes_below_rooms = 1.5;  // room widths
// The sound, and the shake while x < 1.5 room widths.
void stomp(GameObject& giant);
}  // namespace giant_stomp

// The chasing giant: bullets, locks and allies ignore it; its touch kills the player, except in
// the room where it is first met. Only the anvil kills it, and it stays dead for the run.
class o_enemy_barro : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_barro";
  static constexpr const char* entrance_room = "rm_lvl1_18";
  static constexpr int timer_walk = 1;
  static constexpr int timer_dead = 2;
  static constexpr double walk_speed = 2;
  static constexpr double stand_frames = 180;  // its scream in the entrance room
  static constexpr int scream_priority = 8;
  static constexpr double scream_shake = 6, scream_shake_seconds = 3;
  static constexpr double chase_music_ms = 20;
  static constexpr double silence_ms = 3;
  static constexpr double corpse_gravity = 0.1, corpse_vspeed = -8, corpse_hspeed = 4;

  double screenshake_time = giant_stomp::every;
  std::string key;
  bool save_data = false;  // it already died in this run
  double target_x = 0;     // given by the spawn trigger that made it; not used

  void on_create() override;
  void on_timer(int n) override;
  void on_destroy() override;
  void on_anvil(o_tollam_barro_anvil& anvil);
};

// The giant of the cave entrance: it walks in, stops past x 400, frowns and screams while the
// player speaks twice, then becomes the chasing giant. Seen once in a run, it turns at once.
class o_enemy_barro_cutscene : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_barro_cutscene";
  static constexpr int timer_scream = 1;
  static constexpr int timer_walk = 2;
  static constexpr int timer_second_page = 3;
  static constexpr double stop_x = 400;
  static constexpr double quiet_before_stop = 64;  // no stomps this near the stop
  static constexpr double enter_shake = 8, enter_shake_seconds = 1;
  static constexpr double wait_frames = 120;
  static constexpr double walk_speed = 3;
  static constexpr double scream_after = 300;
  static constexpr double first_page_at = 180;  // timer 1's reading 2 s after the stop
  static constexpr double scream_shake = 8, scream_shake_seconds = 2;
  static constexpr int scream_priority = 8;
  static constexpr double second_page_after = 240;
  static constexpr double idle_from = 2, idle_to = 120;  // timer 3's readings with the idle picture
  static constexpr double page_above = 1.5;              // bubble heights above the player

  double screenshake_time = giant_stomp::every;
  double target_x = stop_x;
  bool seen = false;
  std::string key;
  bool save_data = false;
  bool finished_intro = false;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;

 private:
  void stop();
  void open_page(std::string_view text_key, bool can_be_skipped, const char* callback);
  rt::SpriteId idle_ = rt::no_sprite;
};

// The entrance's last page left: the HUD back, the entrance marked seen, the chase music,
// the chasing giant in place of the entrance giant nearest the caller, the player free.
void fenwhistle_text_advance_cutscene2(GameObject& caller);

// The allied giant of the last level: it falls in, screams, and walks toward the enemy nearest
// the player, trampling every enemy it touches. It never hurts the player.
class o_enemy_barro_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_barro_final";
  static constexpr int timer_walk = 1;
  static constexpr double arrive_shake = 8, arrive_shake_seconds = 0.3;
  static constexpr double top_vsp = 6;
  static constexpr double land_shake = 6, land_shake_seconds = 3;
  static constexpr int scream_priority = 7;
  static constexpr double scream_frames = 180;
  static constexpr double spd_step = 0.3;

  double screenshake_time = giant_stomp::every;
  double vsp = 0;
  double grav = 0.5;
  bool on_ground = false;
  double spd = 0;
  double max_spd = 3;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_enemy(o_enemy_parent& enemy);

 private:
  void walk();
};

void register_chase_giant(Game& game);
