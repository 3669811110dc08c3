#pragma once
#include "story/talk_npc.hpp"

// A talk NPC that a story scene runs: its bubble opens at the scene's time, not at a talk key,
// and while it is open the camera rests on each page's speaker. It replaces the base's frame
// event, so the pages stay where they were placed.
class SceneNpc : public o_npc_parent {
 protected:
  // The HUD hidden and the table's pages taken, as every scene talker starts.
  void take_scene_pages(const PageTable& table);
  // The player held where it stands for the whole scene, not falling; nullptr without one.
  o_player* hold_player();
  void open_talk();
  // False when the bubble is not open. clamp_x false lets the view pass the room's sides.
  bool follow_speakers_while_talking(bool clamp_x = true);
};
