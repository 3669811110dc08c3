#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "core/game.hpp"
#include "core/input.hpp"
#include "story/scene_idioms.hpp"
#include "story/talk_pages.hpp"

class o_player;

// The numbers in which talk NPCs differ; the defaults are the base's.
struct TalkVariant {
  // Where the player is walked to while talking, in NPC widths from the NPC (on the side the
  // NPC faces); none leaves the player where it stands.
  std::optional<double> hold_at = 0.8;
  double anchor_at = 0.3;  // NPC heights between a page and its speaker once the talk runs
  bool faces_player = true;
  bool tests_player_state = true;  // a player held by something else cannot start the talk
  // The opening frame's pages: talker heights above their speakers, and whether they are kept
  // below the room's top.
  double opening_at = 0.7;
  bool opening_clamped = true;
  bool holds_on_right = false;  // the player walked to the NPC's right whichever way it faces
};

// A held player let go; one that something else has taken meanwhile (spikes hit a held player
// too, death takes it) keeps its state.
void release_held_player(o_player& player);

// What both talk-NPC bases share: a talk key while touching the player holds the player and
// opens the NPC's conversation; while it runs the player is walked beside the NPC and every
// page kept over its speaker; the frame after the bubble is gone the player is let go. No
// object type of its own.
class TalkNpc : public GameObject, public InputVariables, public TalkPages {
 public:
  static constexpr double walk_rate = 0.1;  // of the remaining distance per frame

  bool speaking = false;
  rt::InstanceId my_textbox = rt::noone;
  TalkVariant variant;

  // Faces the player, lets it go once the bubble is gone, and holds it while the talk runs.
  void on_frame() override;
  // The talk trigger.
  void on_player(o_player& player);
  // A talk key this frame: down, action or up pressed.
  bool talk_key();

  // The pages of the chapter reached; false when the gate names none for it and the NPC has
  // removed itself.
  bool take_chapter_pages(std::span<const ChapterPages> gates);

 protected:
  o_player* player();
  bool touches_player();
  // The steps of the frame event, for the NPCs that take only some of them.
  void face_player(const o_player& player);
  // False when the talk ended in this call or is not running.
  bool release_when_bubble_gone(o_player& player);
  void hold_while_speaking(o_player& player);
  // The player held and the conversation opened.
  void open_talk(o_player& player);

 private:
  rt::InstanceId player_ = rt::noone;
};

// The base of the talk NPCs placed in the levels.
class o_npc_parent : public TalkNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_parent";
  static constexpr double arrow_rise = 12;   // above the NPC's top
  static constexpr double arrow_turn = 270;  // pointing down

  void on_create() override;
  void on_draw() override;

 private:
  rt::SpriteId arrow_ = rt::no_sprite;
};

// The base of the final gathering's NPCs, which set every field themselves and show no arrow.
class o_npc_orvanna_sequence_parent : public TalkNpc {
 public:
  static constexpr std::string_view type_name = "o_npc_orvanna_sequence_parent";
};

void register_talk_npcs(Game& game);
