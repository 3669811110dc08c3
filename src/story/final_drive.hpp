#pragma once
#include <string_view>
#include <vector>

#include "core/game.hpp"
#include "story/talk_npc.hpp"

class o_enemy_parent;
class o_textbox_bubble;

// The final drive: two talks with the car, the second started by the car itself once the bird
// rider has screamed; then the car drives off to the right with the walkers, the player carried
// beside the giant and the camera running ahead, until the player reaches a door. The car
// never lets the player go: only a door ends the ride.

// What the car and its twin share: the pages' callbacks kept in the car's own list, the talk's
// hold and camera, and the drive.
class FinalCar : public o_npc_parent {
 public:
  static constexpr int camera_wait_timer = 0;  // no event: the drive's camera waits for it to run out
  static constexpr double camera_wait = 0.4 * 60;
  static constexpr double idle_frame_speed = 0.2;
  static constexpr double drive_step = 3;
  static constexpr double hold_widths = 1.0;  // the player held one car width to the right
  static constexpr double page_heights = 0.7;
  static constexpr double carry_dx = -60;  // the player rides here beside the giant
  static constexpr double carry_dy = 40;
  static constexpr double ahead_share = 6;  // the player in the left sixth of the view
  static constexpr double fade_clear_step = 0.05;

  bool can_move = false;  // the drive runs
  std::vector<rt::ScriptRef> my_script;  // the pages' callbacks, given to the bubble every frame

  void on_create() override;
  void on_frame() override;
  void on_draw() override;
  // The base trigger, until the drive.
  void on_player_touch(o_player& player);

 protected:
  // How the twin differs.
  virtual bool clamps_speaker_camera() const { return true; }
  virtual bool clears_fade() const { return true; }
  // The talk's end, the bubble being gone.
  virtual void talk_ended(o_player& player) = 0;
  // Takes a table with its callbacks moved into my_script.
  void take_car_pages(const PageTable& table);

 private:
  void hold_while_speaking(o_player& player, o_textbox_bubble& bubble);
  void drive(o_player& player);
  bool started_drive_ = false;
  std::vector<rt::InstanceId> walkers_;
  std::vector<rt::InstanceId> giants_;
  rt::SpriteId giant_sprite_ = rt::no_sprite;
};

class o_npc_car_final : public FinalCar {
 public:
  static constexpr std::string_view type_name = "o_npc_car_final";
  static constexpr int second_talk_timer = 1;
  static constexpr double second_talk_after = 2.4 * 60;
  static constexpr double second_page_heights = 0.3;
  static constexpr double rider_camera_rate = 0.1;
  static constexpr int scream_priority = 8;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  // The first talk's last page: the rider screams and the second talk waits 2.4 s.
  void rider_screams();

 protected:
  void talk_ended(o_player& player) override;
};

// A twin with one talk and the same drive, which no scene starts.
class o_npc_car_final_boss : public FinalCar {
 public:
  static constexpr std::string_view type_name = "o_npc_car_final_boss";

  void on_create() override;

 protected:
  bool clamps_speaker_camera() const override { return false; }
  bool clears_fade() const override { return false; }
  void talk_ended(o_player& player) override;
};

// The walkers that march along with a driving car.
class o_npc_parent_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_npc_parent_final";
  static constexpr double spd_low = 2.8, spd_high = 3;

  bool can_move = false;
  double spd = 0;  // px a frame

  void on_create() override;
  void on_frame() override;
};

class o_npc_rattlebee_final : public o_npc_parent_final {
 public:
  static constexpr std::string_view type_name = "o_npc_rattlebee_final";

  void on_create() override;
  void on_frame() override;

 private:
  rt::SpriteId walk_ = rt::no_sprite;
};

class o_npc_grelm_quessa_final : public o_npc_parent_final {
 public:
  static constexpr std::string_view type_name = "o_npc_grelm_quessa_final";

  void on_create() override;
};

// The giant stomps through the drive and through every enemy in its way.
class o_npc_tollam_final : public o_npc_parent_final {
 public:
  static constexpr std::string_view type_name = "o_npc_tollam_final";
  static constexpr double walk_spd = 2.9;
  static constexpr int stomp_timer = 0;
  static constexpr int stomp_priority = 6;
  static constexpr double stomp_pitch_low = 0.9, stomp_pitch_high = 1.1;
  static constexpr double shake_strength = 3, shake_seconds = 0.1;
  static constexpr double stomps_below_rooms = 1.5;  // room widths

  double screenshake_time = 0.6 * 60;

  void on_create() override;
  void on_timer(int n) override;
  void on_enemy(o_enemy_parent& enemy);

 private:
  rt::SpriteId barro_ = rt::no_sprite;
};

// The group's leader: a talk NPC that holds the player on its left and takes the camera to the
// speaker; while it does not talk it lets the camera go every frame.
class o_npc_surgeon : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_surgeon";
  static constexpr double hold_widths = 0.8;
  static constexpr double page_heights = 0.3;

  void on_create() override;
  void on_frame() override;
};

// The ending explosion that closes the last fight; the dive creates it when it reaches its mark.
// It grows over the screen, fades it to white and goes on to the next room of the ending.
class o_explosion_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_explosion_final";
  static constexpr const char* achievement = "KILL_WOBBLETHORN";
  static constexpr const char* dive_room = "rm_lvl7_boss_cutscene";
  static constexpr const char* after_dive_room = "rm_universe_final";
  static constexpr const char* last_room = "rm_hospital";
  static constexpr int start_timer = 0;
  static constexpr int sound_priority = 8;
  static constexpr double sound_pitch = 0.7;
  static constexpr double shake_seconds = 0.1;
  static constexpr double fade_at = 0.98;  // of target_scale
  static constexpr int white = 16777215;
  static constexpr double dive_fade_step = 0.05;
  static constexpr double dive_white_frames = 120;
  static constexpr double fade_step = 0.02;
  static constexpr double white_frames = 240;

  double scale_decay = 0.2;  // growth of the scale a frame
  double scale_add = 0;      // growth of that growth a frame
  double target_scale = 10;
  double shake = 15;
  double count = 0;  // frames at full fade
  // What a player bullet carries; the explosion is no bullet, so nothing reads them.
  double damage = 15;
  bool invincible = true;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;

 private:
  void fade_to_next_room();
  bool from_dive_ = false;  // created in the dive's room
};

void scr_npc_final_group_quessa(o_textbox_bubble& bubble);
void scr_npc_final_group_move_player(o_textbox_bubble& bubble);

// The car's two talks, the twin's and the leader's.
extern const PageTable car_first_pages;
extern const PageTable car_second_pages;
extern const PageTable twin_car_pages;
extern const PageTable leader_pages;

void register_final_drive(Game& game);
