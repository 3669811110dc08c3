#pragma once
#include <string>
#include <string_view>

#include "story/scene_npc.hpp"

class o_player;
class o_rocket;

// The dream: the jailed skeleton's first talk in chapter 2 fades the player into rm_dream0,
// where its double and the bird talk, flocks of small birds crash into the rocket until it
// explodes, and the player wakes in the village. The jail remembers for the rest of the run
// that the dream was seen.

// In jail from chapter 2: it speaks the dream talk, after the dream its after-dream lines, and
// in chapter 3 a second talk; other chapters find the cell empty. It waits sunk by its height
// and rises while the player is near.
class o_npc_skelvin_quiblet_jail : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_skelvin_quiblet_jail";
  static constexpr double dream_chapter = 2;
  static constexpr double second_chapter = 3;
  static constexpr double frame_rate = 0.5;  // of its sprite's own
  static constexpr double near_distance = 500;  // between its box and the player's
  static constexpr double rise_rate = 0.05;  // of the way each frame
  static constexpr double music_fade_ms = 300;
  static constexpr double fade_step = 0.006;  // about 167 frames to black
  static constexpr const char* dream_room = "rm_dream0";

  std::string key;
  bool save_data = false;  // the dream had been seen in this run when it was created
  bool can_teleport = false;  // the fade to the dream runs

  void on_create() override;
  void on_frame() override;
  // Its dream talk's last page: the music goes, the dream counts as seen, the fade starts.
  void start_dream();

 private:
  void rise(const o_player& player);
  void enter_dream_when_black(o_player& player);
};

// A scene NPC of the dream: its camera is free to pass the room's sides.
class DreamSceneNpc : public SceneNpc {
 protected:
  bool follow_speakers_while_talking() { return SceneNpc::follow_speakers_while_talking(false); }
};

// The skeleton's double, who opens the dream: it holds the player and talks 4 s after the room
// starts.
class o_npc_skelvin_quiblet_static : public DreamSceneNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_skelvin_quiblet_static";
  static constexpr int talk_timer = 0;
  static constexpr double talk_after = 4 * 60;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

// The bird: 2 s after the opener's last page it rises and the camera turns to the rocket; 4 s
// later it talks; its last page makes it scream, and 3 s later it sends the flocks.
class o_npc_quessa_dream : public DreamSceneNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_quessa_dream";
  static constexpr int fly_timer = 0;
  static constexpr int talk_timer = 1;
  static constexpr int flock_timer = 2;
  static constexpr double fly_after = 2 * 60;  // set by the opener's last page
  static constexpr double talk_after = 4 * 60;
  static constexpr double flock_after = 3 * 60;  // set by its own last page
  static constexpr double spawners_after = 2 * 60;
  static constexpr double scream_shake = 8;
  static constexpr double scream_shake_seconds = 1;
  static constexpr int scream_priority = 8;
  static constexpr double scream_pitch = 0.9;

  bool can_fly = false;
  double spd = 2;  // px a frame upward
  double target_y = 288;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void scream();

 private:
  rt::InstanceId rocket_ = rt::noone;
};

// Sends a small bird every 10 frames once its timer has run, the way it was turned when placed,
// for as long as the room lasts. Draws nothing.
class o_npc_quessa_bird_spawner : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_npc_quessa_bird_spawner";
  static constexpr int start_timer = 0;
  static constexpr double spawn_every = 10;  // frames
  static constexpr double spread_y = 30;
  static constexpr double bird_speed = 9;
  static constexpr double speed_spread = 0.05;
  static constexpr double shake = 7;
  static constexpr double shake_seconds = 0.3;

  bool can_spawn = false;
  double count = 0;  // frames since spawning began

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override {}
};

// One of the flock: it flies straight with an extra drift to the right, and dies on the
// rocket or once it is well out of the room, with a sound, its corpse and green blood.
class o_quessa_bird_kid_dream : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_quessa_bird_kid_dream";
  static constexpr double drift = 2.5;
  static constexpr double drift_spread = 0.5;
  static constexpr double gone_beyond = 200;  // px outside the room on either axis
  static constexpr double hit_shake = 12;
  static constexpr double hit_shake_seconds = 0.1;
  static constexpr int death_priority = 6;

  double hsp = drift;  // px a frame, on top of its speed

  void on_create() override;
  void on_frame() override;
  void on_destroy() override;
  void on_rocket(o_rocket& rocket);
};

// The rocket the flocks bring down: 200 hits, then one dream explosion.
class o_rocket : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_rocket";
  static constexpr int engine_priority = 10;

  double hp = 200;

  void on_create() override;
  void on_frame() override;
};

// Grows over the whole view and wakes the player in the village.
class o_explosion_dream : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_explosion_dream";
  static constexpr double start_scale = 0.1;
  static constexpr double growth = 0.3;  // a frame
  static constexpr double full_scale = 20;  // reached in the 67th frame
  static constexpr int blast_priority = 10;
  static constexpr double wake_x = 4256;
  static constexpr double music_change_ms = 1;
  static constexpr const char* wake_room = "rm_village";

  void on_create() override;
  void on_frame() override;

 private:
  void wake();
};

void scr_skelvin_quiblet_jail(o_textbox_bubble& bubble);
void scr_skelvin_dream(o_textbox_bubble& bubble);
void scr_quessa_dream(o_textbox_bubble& bubble);

// The dream's conversations: the jail's three, the opener's and the bird's.
std::span<const PageTable* const> jail_pages();
std::span<const PageTable* const> dream_scene_pages();
extern const PageTable jail_dream_pages;
extern const PageTable jail_after_dream_pages;
extern const PageTable jail_second_pages;
extern const PageTable dream_opener_pages;
extern const PageTable dream_bird_pages;

void register_dream_chain(Game& game);
