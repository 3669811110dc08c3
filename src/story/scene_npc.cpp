#include "story/scene_npc.hpp"

#include "story/speech_bubble.hpp"

void SceneNpc::open_talk() { my_textbox = open_scene_bubble(*this, *this).id(); }

bool SceneNpc::follow_speakers_while_talking(bool clamp_x) {
  const auto* bubble = world().find_as<o_textbox_bubble>(my_textbox);
  if (!bubble) return false;
  speaker_camera(game(), *bubble, *this, clamp_x);
  return true;
}
