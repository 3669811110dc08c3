#pragma once
#include <string_view>

#include "core/game.hpp"
#include "enemies/enemy_parent.hpp"
#include "player/bullets.hpp"
#include "story/talk_pages.hpp"

class o_textbox_bubble;

// Steering shared by the flyers that follow the player: a tenth of the turn toward the point
// each frame, and a speed that grows with the gap (unclamped).
struct FollowFlight {
  double offset_y = 0;  // the point followed, above (negative) or below the player's centre
  double slow = 0;      // speed at 64 px
  double fast = 0;      // speed at 500 px
};
void fly_after_player(rt::Instance& self, const FollowFlight& flight);

// The door the chaser bursts out of: it opens once the player passes x 450, holding it.
class o_surgeon_door : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_surgeon_door";
  static constexpr double open_from_x = 450;
  static constexpr double shake = 10;
  static constexpr double shake_seconds = 0.9;

  void on_create() override;
  void on_frame() override;
  void on_animation_end() override;
};

// The flying surgeon: it talks once per run in the clinic's first room, then chases. Shots
// only plink off it; touching it hurts.
class o_enemy_surgeon_follow : public o_enemy_parent {
 public:
  static constexpr std::string_view type_name = "o_enemy_surgeon_follow";
  static constexpr const char* first_room = "rm_lvl2_15";
  static constexpr const char* done_key = "Kestrom_clinic";
  static constexpr const char* chase_music = "a_music_chase_tollam";
  static constexpr int timer_talk = 0;
  static constexpr int timer_plink = 1;  // a bare countdown: the purple flash
  static constexpr int timer_chase = 3;
  static constexpr double start_hp = 600;
  static constexpr double talk_after = 180;
  static constexpr double chase_after = 180;
  static constexpr double chase_after_talk = 120;
  static constexpr double music_change_ms = 20;
  static constexpr double bubble_heights = 0.7;
  static constexpr double plink_frames = 60 / 9.0;
  static constexpr double plink_fade_frames = 5;
  static constexpr double plink_circle_alpha = 0.7;
  static constexpr int plink_col = 8388736;  // purple
  static constexpr int appear_priority = 3;
  static constexpr int plink_priority = 5;
  static constexpr double fly_away_direction = 90;
  static constexpr double fly_away_speed = 4;
  static constexpr FollowFlight flight{48, 0.8, 2.5};

  bool can_fly = false;
  std::string key = done_key;
  bool save_data = false;  // the run's flag as it stood at creation
  TalkPages pages;
  rt::InstanceId my_textbox = rt::noone;
  double text_dis = 0;

  void on_frame() override;
  void on_end_frame() override;
  void on_draw() override;
  void on_plink(o_bullet_player_parent& bullet);

 protected:
  void on_kind_create() override;
  void on_kind_timer(int n) override;

 private:
  void start_chase();
};

// The last page's callback of the chaser's talk: the chase starts 2 s after it.
void scr_kestrom_clinic(o_textbox_bubble& bubble);

// The allied surgeon of the last level: not an enemy. It flies along with the player and shoots
// the nearest enemy within reach every second.
class o_enemy_surgeon_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_enemy_surgeon_final";
  static constexpr int timer_release = 0;
  static constexpr int timer_fire = 1;
  static constexpr double release_after = 180;
  static constexpr double first_fire = 30;
  static constexpr double fire_every = 60;
  static constexpr double reach = 400;
  static constexpr double shot_speed = 8;
  static constexpr int appear_priority = 3;
  static constexpr FollowFlight flight{-48, 1.2, 2.5};

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

// The ally's shot: a player bullet that skips its kind's creation. Red light, a trail of
// flames.
class o_bullet_surgeon_final : public o_bullet_player_parent {
 public:
  static constexpr std::string_view type_name = "o_bullet_surgeon_final";
  static constexpr double shot_damage = 6;
  static constexpr double lifetime = 60 / 1.4;
  static constexpr int light_col = 255;
  static constexpr double light_intensity = 0.3;
  static constexpr double air_speed = 12;
  static constexpr double water_speed = 7;
  static constexpr int flame_every = 5;
  static constexpr int shoot_priority = 5;

  long frames_alive = 0;

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;
};

void register_surgeon_chase(Game& game);
