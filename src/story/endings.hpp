#pragma once
#include <string>
#include <string_view>

#include "story/talk_npc.hpp"

// The scenes that close the game: the talk at the card table after the credits, which stores
// the completion trophies and shows the end card, and the secret ending, which unlocks its
// achievements and quits. Both figures open their bubble from a countdown, not on a talk key.

class o_npc_wobblethorn_cards : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_wobblethorn_cards";
  static constexpr int bubble_timer = 0;
  static constexpr int trophy_timer = 1;
  static constexpr double bubble_frames = 2.5 * 60;
  static constexpr double trophy_frames = 60;
  static constexpr double page_heights = 0.7;
  static constexpr double approve_rise = 16;
  static constexpr double player_rise = 8;
  static constexpr int sound_priority = 8;

  void on_create() override;
  void on_timer(int n) override;
};

// The player's figure at the card table; it does nothing of its own.
class o_player_cards : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player_cards";
  void on_create() override;
};

// The end card: black with "The End"; the game starts over 5 s later.
class o_finish : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_finish";
  static constexpr int restart_timer = 0;
  static constexpr double restart_frames = 5 * 60;
  static constexpr int sound_priority = 8;
  static constexpr int text_col = 65535;      // yellow
  static constexpr int shadow_col = 4235519;  // orange

  std::string txt;

  void on_create() override;
  void on_timer(int n) override;
  void on_draw_screen() override;

 private:
  rt::FontId font_ = rt::no_font;
};

// The secret ending: the player held in silence, eight captions in the narrator's voice, the
// figure gone, then back angry and huge with a scream; the achievements, and the game quits.
// The reveal keeps facing the player as every talk NPC does, at 2.7 times its size.
class o_npc_blue_pobbel_secret_ending : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_blue_pobbel_secret_ending";
  static constexpr int bubble_timer = 0;
  static constexpr int reveal_timer = 1;
  static constexpr int quit_timer = 2;
  static constexpr double bubble_frames = 5 * 60;
  static constexpr double reveal_frames = 5 * 60;
  static constexpr double quit_frames = 3 * 60;
  static constexpr double music_change_ms = 1;
  static constexpr double caption_drop = 96;  // below the figure's y
  static constexpr double angry_scale = 2.7;
  static constexpr double shake_strength = 10;
  static constexpr double shake_seconds = 12;
  static constexpr int scream_priority = 8;
  static constexpr double scream_gain = 2;
  static constexpr double scream_pitch = 0.3;

  bool angry = false;

  void on_create() override;
  void on_timer(int n) override;
  void on_frame() override;
};

// Page 3 left: the approving look, and the last page can no longer be skipped.
void scr_wobblethorn_cards(o_textbox_bubble& bubble);
// The last page left: the trophies a second later.
void scr_wobblethorn_cards1(o_textbox_bubble& bubble);
// The last caption left: the figure disappears before the reveal.
void scr_blue_pobbel(o_textbox_bubble& bubble);

void register_endings(Game& game);
