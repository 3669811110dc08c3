/*
 * Joins a scene talker to the shared bubble and camera helpers. open_talk keeps the bubble by id,
 * and follow_speakers_while_talking looks that id up on each call, so a bubble that has closed
 * itself simply ends the talk.
 */
#include "story/scene_npc.hpp"

#include "player/player.hpp"
#include "story/speech_bubble.hpp"

void SceneNpc::take_scene_pages(const PageTable& table) {
  global().ui_off = true;
  take_pages(table, *this);
}

o_player* SceneNpc::hold_player() {
  o_player* p = player();
  if (!p) return nullptr;
  p->state = o_player::state_immovable;
  p->can_fall = false;
  return p;
}

void SceneNpc::open_talk() { my_textbox = open_scene_bubble(*this, *this).id(); }

bool SceneNpc::follow_speakers_while_talking(bool clamp_x) {
  const auto* bubble = world().find_as<o_textbox_bubble>(my_textbox);
  if (!bubble) return false;
  speaker_camera(game(), *bubble, *this, clamp_x);
  return true;
}
