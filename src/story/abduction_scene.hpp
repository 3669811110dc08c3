#pragma once
#include <span>
#include <string>
#include <string_view>

#include "story/talk_npc.hpp"

class o_textbox_bubble;

// The abduction: a citizen of the city ends its first talk by fading the player into
// rm_wobblethorn_quessa_cutscene, where the player lies while the villain talks three times and
// its bird screams twice and flies off; the villain laughs and the room fades back to
// rm_lvl4_4. The citizen remembers for the rest of the run that the scene was seen.

class o_npc_grelm_citizen : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_grelm_citizen";
  static constexpr double music_fade_ms = 350;
  static constexpr double fade_step = 0.007;  // about 143 frames to black
  static constexpr const char* scene_room = "rm_wobblethorn_quessa_cutscene";

  bool destroy = false;  // the fade out of the level runs
  std::string key;
  bool save_data = false;  // the scene had been seen in this run when it was created

  void on_create() override;
  void on_frame() override;
  // Its first talk's last page: silence, the scene counts as seen, the player held, the fade.
  void start_scene();
};

// The villain, a scene NPC: it holds the lying player and talks 4 s after the room starts;
// each talk's last page sets up the next.
class o_npc_wobblethorn_city : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_wobblethorn_city";
  static constexpr int talk_timer = 0;
  static constexpr int leave_timer = 1;
  static constexpr double first_talk_after = 4 * 60;
  static constexpr double second_talk_after = 3 * 60;
  static constexpr double third_talk_after = 4 * 60;
  static constexpr double leave_after = 2 * 60;  // from the laugh
  static constexpr int laugh_priority = 8;
  static constexpr double fade_step = 0.01;  // 100 frames to black
  static constexpr double music_change_ms = 1;
  static constexpr const char* back_room = "rm_lvl4_4";
  static constexpr double lying_face = -1;

  rt::SpriteId player_spr = rt::no_sprite;
  double player_face = lying_face;
  bool destroy = false;  // the fade back runs

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_end_frame() override;
  // A talk's last page: the next talk's pages, opened `after` frames later.
  void next_talk(const PageTable& pages, double after);
  void laugh();
};

// The villain's bird: it screams after each of the first two talks, takes its flying sprite
// 1 s later and, after the second, flies off to the left for as long as the room lasts.
class o_npc_quessa_wobblethorn : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_quessa_wobblethorn";
  static constexpr int fly_timer = 0;
  static constexpr int leave_timer = 1;
  static constexpr double fly_after = 1 * 60;
  static constexpr double leave_after = 2 * 60;
  static constexpr int scream_priority = 8;
  static constexpr double leave_speed = 6;

  double spd = 0;  // px a frame to the left

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
  void on_draw() override { draw_self(); }
  // The scream; `leaves` also sends it off after it.
  void scream(bool leaves);
};

void scr_grelm_citizen(o_textbox_bubble& bubble);
void scr_wobblethorn_city0(o_textbox_bubble& bubble);
void scr_wobblethorn_city1(o_textbox_bubble& bubble);
void scr_wobblethorn_city2(o_textbox_bubble& bubble);

// The citizen's two talks and the villain's three.
std::span<const PageTable* const> abduction_pages();
extern const PageTable citizen_first_pages;
extern const PageTable citizen_after_pages;
extern const PageTable villain_first_pages;
extern const PageTable villain_second_pages;
extern const PageTable villain_third_pages;

void register_abduction_scene(Game& game);
