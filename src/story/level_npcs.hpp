#pragma once
#include <span>
#include <string_view>

#include "story/talk_npc.hpp"

// The talk NPCs placed in the levels, the village and its buildings. Each takes its look and
// its conversation for the chapter reached from one table, and removes itself where its
// chapter gate names none.
struct LevelNpcRow {
  std::string_view kind;
  const char* sprite;
  std::span<const ChapterPages> gates;
  double frame_speed = 1;  // of its sprite's own rate
};
std::span<const LevelNpcRow> level_npc_rows();
// The page tables of the level NPCs that a talk key opens.
std::span<const PageTable* const> level_npc_pages();
// The captive's, which its freeing opens.
const PageTable& captive_conversation();

class LevelNpc : public o_npc_parent {
 public:
  // False when the chapter gate removed it.
  bool take_row();
  void on_create() override;
};

class o_npc_fenwhistle_jail : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_fenwhistle_jail";
};

class o_npc_surgeon_jail : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_surgeon_jail";
};

// The wall boss after its defeat; from chapter 2 it keeps the shop and wears its normal face.
class o_npc_wall_defeated : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_wall_defeated";
  static constexpr double shop_from = 2;
  void on_create() override;
};

class o_npc_snorv : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_snorv";
};

class o_npc_hammer_drobbin : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_hammer_drobbin";
};

class o_npc_pastor : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_pastor";
};

class o_npc_skelvin_quiblet : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_skelvin_quiblet";
};

// The same talk, drawn without the arrow: it also speaks in the final group's scene.
class o_npc_skelvin_quiblet_final : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_skelvin_quiblet_final";
  void on_draw() override { draw_self(); }
};

// A screaming giant: a talk key holds the player for the scream, with no bubble.
class Screamer {
 public:
  static constexpr int scream_timer = 0;
  static constexpr double scream_frames = 2 * 60;
  static constexpr int scream_priority = 6;
  static constexpr double shake_strength = 6;
  static constexpr double shake_seconds = 2;
  // A talk key while touching and not screaming starts it even while the player is held
  // (not while it is dead).
  static void on_player(TalkNpc& npc, o_player& player);
  static void on_timer(TalkNpc& npc, int n);
};

class o_npc_tollam_jail : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_tollam_jail";
  void on_frame() override;
  void on_timer(int n) override { Screamer::on_timer(*this, n); }
  void on_player_scream(o_player& player) { Screamer::on_player(*this, player); }
};

// Fishing on the beach: it keeps its back to the player and holds it on its right, the HUD
// hidden while they talk.
class o_npc_patient_fishing : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_patient_fishing";
  void on_create() override;
  void on_frame() override;
};

// A pair of guards, kissing until the player comes near.
class o_npc_grelm_guards : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_grelm_guards";
  static constexpr double near_distance = 200;  // between its box and the player's
  void on_create() override;
  void on_frame() override;

 private:
  rt::SpriteId kiss_ = rt::no_sprite;
  rt::SpriteId normal_ = rt::no_sprite;
};

// The bird boss's captive: inert while the boss lives; then up or action frees it, it hops,
// and 2 s later it talks; when the talk ends the flagged walls go and the way opens.
class o_npc_grelm_kidnapped : public LevelNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_grelm_kidnapped";
  static constexpr int talk_timer = 0;
  static constexpr double talk_after = 2 * 60;
  static constexpr double hop_speed = -7;
  static constexpr double hop_gravity = 0.2;
  static constexpr double lands_below = 2 * 60 - 0.2 * 60;  // the talk timer's count once 0.2 s have passed
  static constexpr int free_priority = 7;
  static constexpr double free_pitch = 1.4;

  void on_create() override;
  void on_frame() override;
  void on_timer(int n) override;
  void on_draw() override;
  void on_free(o_player& player);

 private:
  bool bird_present() const;
  rt::SpriteId free_ = rt::no_sprite;
};

void register_level_npcs(Game& game);
