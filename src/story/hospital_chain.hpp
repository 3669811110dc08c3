#pragma once
#include <span>
#include <string_view>

#include "core/game.hpp"
#include "story/scene_npc.hpp"
#include "story/talk_pages.hpp"

class o_textbox_bubble;

// The story's last room. Nothing waits for the player: the objects placed there hand over to
// each other by their timers and their pages' callbacks. The talk at the bed, the blast through
// the wall, the friend's talk, the talk at the grave; then the friend flies (hospital_flight.hpp).
// The room keeps no done flag, so every visit plays it whole.

// Opens the chain with the player lying in bed, which it keeps showing in the pose its pages
// choose for as long as it exists.
class o_npc_skelvin_quiblet_hospital : public SceneNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_skelvin_quiblet_hospital";
  static constexpr int talk_timer = 0;
  static constexpr double talk_after = 4 * 60;
  static constexpr double countdown_page_time = 3 * 60;  // the countdown page only times out
  static constexpr double page_time = 5 * 60;
  static constexpr int chime_priority = 8;
  static constexpr double chime_pitch = 1.5;
  static constexpr double music_change_ms = 1;

  rt::SpriteId player_spr = rt::no_sprite;
  double player_face = -1;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_end_frame() override;
  // The countdown's end: the player wakes, stands up and faces right.
  void wake(o_textbox_bubble& bubble);
};

// The blast through the wall, armed by the bed talk's last page. It takes the camera, and once
// blows the "Breakable" layer away; the friend's talk follows 5 s later.
class o_explosion_hospital : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_explosion_hospital";
  static constexpr const char* wall_layer = "Breakable";
  static constexpr double friend_after = 5 * 60;
  static constexpr int sound_priority = 8;
  static constexpr double shake = 12, shake_seconds = 1;
  static constexpr int debris_count = 32;
  static constexpr double debris_spread = 32;

  bool explode = false;

  void on_create() override;
  void on_frame() override;
  void on_draw() override {}

 private:
  void blow_wall(rt::Layer& wall);
  rt::LayerId wall_ = rt::no_layer;
};

// A piece of the wall: thrown up spinning, it stops where it lands and fades.
class o_hospital_debree : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_hospital_debree";
  static constexpr double vspeed_low = -5, vspeed_high = -3;
  static constexpr double hspeed_spread = 5;
  static constexpr double fall = 0.1;
  static constexpr double spin_low = 3, spin_high = 6;  // degrees a frame
  static constexpr double fade_step = 0.05;

  double ang = 0;

  void on_create() override;
  void on_frame() override;
};

// The friend comes in through the hole: it talks 5 s after the blast, then the camera turns to
// the grave; once the grave's talk is over it takes the camera and, 2 s later, flies.
class o_npc_pobbel_hospital : public SceneNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_pobbel_hospital";
  static constexpr int talk_timer = 0;
  static constexpr int fly_timer = 1;
  static constexpr double fly_after = 2 * 60;
  static constexpr double flier_rise = 10;

  bool can_talk = false;
  bool can_fly = false;
  // Where the camera goes once its talk is over; its last page names it.
  Speaker after_talk;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

// The grave outside, which is no talk NPC: 3 s after the friend's talk its own talk opens, each
// page well above its speaker; 3 s after that talk the friend flies.
class o_pobbel_grave : public GameObject, public TalkPages {
 public:
  static constexpr std::string_view type_name = "o_pobbel_grave";
  static constexpr int talk_timer = 0;
  static constexpr int fly_timer = 1;
  static constexpr double after_talk = 3 * 60;  // both timers, set by the talks' last pages
  static constexpr double page_heights = 1.5;  // of the speaker's own height above it

  bool can_talk = false;
  rt::InstanceId my_textbox = rt::noone;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

void scr_skelvin_hospital0(o_textbox_bubble& bubble);
void scr_skelvin_hospital1(o_textbox_bubble& bubble);
void scr_skelvin_hospital2(o_textbox_bubble& bubble);
void scr_pobbel_hospital0(o_textbox_bubble& bubble);
void scr_pobbel_music(o_textbox_bubble& bubble);
void scr_pobbel_hospital1(o_textbox_bubble& bubble);

// The three talks: at the bed, the friend's and at the grave.
extern const PageTable hospital_bed_pages;
extern const PageTable hospital_friend_pages;
extern const PageTable hospital_grave_pages;
std::span<const PageTable* const> hospital_pages();

void register_hospital_chain(Game& game);
