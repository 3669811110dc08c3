#pragma once
#include <span>
#include <string_view>

#include "story/level_npcs.hpp"
#include "story/talk_npc.hpp"

// The final gathering in the queen's ruined throne room, from chapter 5. The player may talk
// to each of the gathered; the queen's own talk ends the scene: everyone leaves a ghost that
// flies into her, a laser column rises from her, the screen fades, and the story steps to
// chapter 6 in its first room.

class o_npc_orvanna_sequence : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_orvanna_sequence";
  static constexpr int ghosts_timer = 0;
  static constexpr int hold_timer = 1;
  static constexpr int fade_timer = 2;
  static constexpr double ghosts_after = 2.5 * 60;  // frames after her last page
  static constexpr double hold_after = 2;
  static constexpr double fade_after = 6 * 60;
  static constexpr double fade_step = 0.006;
  static constexpr double shake_strength = 6;
  static constexpr double shake_seconds = 10;
  static constexpr int scream_priority = 8;
  static constexpr int laser_count = 20;
  static constexpr double laser_lift = 13;
  static constexpr double player_out_of_sight = -128;
  static constexpr double music_change_ms = 1;
  static constexpr double frame_rate = 0.5;
  static constexpr double from_chapter = 5;
  static constexpr double next_chapter = 6;

  bool can_transport = false;  // the closing fade has started

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;

 private:
  void leave_ghosts();
  void step_to_next_chapter();
};

// A gathering NPC: the pages of its table from chapter 5, removed before.
class GatheringNpc : public o_npc_orvanna_sequence_parent {
 public:
  bool take_gathering_pages(const PageTable& pages, const char* sprite);
};

class o_npc_rattlebee_orvanna_sequence : public GatheringNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_rattlebee_orvanna_sequence";
  void on_create() override;
};

class o_npc_surgeon_orvanna_sequence : public GatheringNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_surgeon_orvanna_sequence";
  void on_create() override;
};

class o_npc_skelvin_quiblet_orvanna_sequence : public GatheringNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_skelvin_quiblet_orvanna_sequence";
  void on_create() override;
};

// The bird rider: after its first talk its bird screams, and 2 s later the second talk
// begins, the player held throughout; a later talk key repeats the second talk.
class o_npc_grelm_orvanna_sequence : public GatheringNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_grelm_orvanna_sequence";
  static constexpr int second_talk_timer = 0;
  static constexpr double second_talk_after = 2 * 60;
  static constexpr int scream_priority = 8;

  bool player_standing = false;  // held between the two talks

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  // Its first talk's last page: the bird screams.
  void scream();
};

class o_npc_tollam_barro_orvanna_sequence : public GatheringNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_tollam_barro_orvanna_sequence";
  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override { Screamer::on_timer(*this, n); }
  void on_player_scream(o_player& player) { Screamer::on_player(*this, player); }
};

// What a gathered one leaves when it goes into the queen: its picture, which after 2 s flies
// straight to her and shrinks from its own side.
class o_orvanna_sequence_ghost : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_orvanna_sequence_ghost";
  static constexpr int fly_timer = 0;
  static constexpr double fly_after = 2 * 60;
  static constexpr double fly_speed = 2;
  static constexpr double arrived_within = 0.1;  // of its width
  static constexpr double shrink_step = 0.02;
  static constexpr int plop_priority = 6;

  bool scale = false;  // shrinking
  double xscale_sign = 1;  // the side it faced when it started to fly
  bool sound = false;  // its arrival sound has played

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;

 private:
  rt::InstanceId queen_ = rt::noone;
};

// A segment of the laser column; it stays until the room is left.
class o_orvanna_laser : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_orvanna_laser";
  void on_create() override;
};

void scr_orvanna_last_encounter(o_textbox_bubble& bubble);
void scr_grelm_orvanna(o_textbox_bubble& bubble);
void scr_grelm_orvanna1(o_textbox_bubble& bubble);

// The gathering's conversations opened by a talk key and ending with the player let go.
std::span<const PageTable* const> gathering_pages();
extern const PageTable grelm_first_pages;
extern const PageTable grelm_second_pages;

void register_final_gathering(Game& game);
