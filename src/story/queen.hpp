#pragma once
#include <string_view>

#include "story/talk_npc.hpp"

class o_player;

// The queen's first visit: she drops from above the room onto the floor with a scream and,
// once she has settled, talks with the player, who is held from her arrival to her last page.
class o_npc_queen_orvanna : public GameObject, public TalkPages {
 public:
  static constexpr std::string_view type_name = "o_npc_queen_orvanna";
  static constexpr int scream_timer = 0;
  static constexpr int talk_timer = 1;
  static constexpr double fall_step = 5;    // px a frame
  static constexpr double ground_below = 6;  // the floor this near below stops her
  static constexpr double scream_rise = 48;
  static constexpr double settle_drop = 22;  // the standing picture sits lower than the screaming one
  static constexpr double scream_frames = 3.4 * 60;
  static constexpr double talk_after = 2 * 60;
  static constexpr double shake_strength = 8;
  static constexpr double shake_seconds = 3;
  static constexpr int scream_priority = 8;
  static constexpr double music_change_ms = 1;
  static constexpr double page_heights = 0.45;  // of each speaker's own height

  bool on_ground = false;
  rt::InstanceId my_textbox = rt::noone;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
};

// The queen on her throne in chapters 2 and 3: a talk NPC that starts even while the player is
// held, the HUD hidden while she talks.
class o_npc_orvanna_throne : public o_npc_parent {
 public:
  static constexpr std::string_view type_name = "o_npc_orvanna_throne";
  static constexpr double frame_rate = 0.5;  // half its sprite's own

  void on_create() override;
  void on_frame() override;
};

// The first encounter's last page: the player moves again and the HUD comes back.
void scr_orvanna_first_encounter(o_textbox_bubble& bubble);

extern const PageTable first_encounter_pages;
std::span<const PageTable* const> queen_pages();

void register_queen(Game& game);
