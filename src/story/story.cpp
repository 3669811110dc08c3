/*
 * Gathers the registration of the story's types into one call, so the game's start-up needs to
 * know only register_story. Each module adds its own types through the function it declares, and a
 * module left out of the list would not have its types added here.
 */
#include "story/story.hpp"

#include "story/abduction_scene.hpp"
#include "story/ambient_characters.hpp"
#include "story/chapter_lever.hpp"
#include "story/dream_chain.hpp"
#include "story/endings.hpp"
#include "story/final_gathering.hpp"
#include "story/hospital_chain.hpp"
#include "story/hospital_flight.hpp"
#include "story/level_npcs.hpp"
#include "story/playground_npc.hpp"
#include "story/queen.hpp"
#include "story/scampel_pairs.hpp"
#include "story/scene_speakers.hpp"
#include "story/set_pieces.hpp"
#include "story/speech_bubble.hpp"
#include "story/talk_npc.hpp"
#include "story/text_crawls.hpp"

// The talk NPCs go in ahead of the scene speakers, which name o_npc_parent as their parent type.
void register_story(Game& game) {
  register_speech_bubble(game);
  register_text_crawls(game);
  register_talk_npcs(game);
  register_playground_npc(game);
  register_ambient_characters(game);
  register_level_npcs(game);
  register_queen(game);
  register_final_gathering(game);
  register_chapter_lever(game);
  register_scene_speakers(game);
  register_dream_chain(game);
  register_hospital_chain(game);
  register_hospital_flight(game);
  register_scampel_pairs(game);
  register_abduction_scene(game);
  register_endings(game);
  register_set_pieces(game);
}
