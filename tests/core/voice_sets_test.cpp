/*
 * Compares the voice sounds chosen for a speaker's object name with the exact list expected, and
 * checks that each one exists and belongs to the effects group. Sound ids are turned back into
 * names, so a failure shows which sound is wrong.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/voice_sets.hpp"
#include "support/game_harness.hpp"

namespace {

// six("pobbel") gives a_pobbel_talk0 up to a_pobbel_talk5.
std::vector<std::string> six(const std::string& name) {
  std::vector<std::string> v;
  for (int i = 0; i < 6; ++i) v.push_back("a_" + name + "_talk" + std::to_string(i));
  return v;
}

// Order and repeats both matter: the player's list holds a_player_talk6 three times.
TEST(VoiceSets, EachSpeakerHasItsTalkSoundsInOrder) {
  test::GameHarness h;
  const rt::Audio& audio = h.game.audio;
  struct Case {
    const char* speaker;
    std::vector<std::string> voices;
  } cases[] = {
      {"o_player",
       {"a_player_talk0", "a_player_talk1", "a_player_talk2", "a_player_talk3", "a_player_talk6", "a_player_talk6",
        "a_player_talk6"}},
      {"o_boss_pellow", six("minnarette")},
      {"o_boss_wobblethorn", six("wobblethorn")},
      {"o_boss_sir_fenwhistle", six("fenwhistle")},
      {"o_boss_surgeon", six("kestrom")},
      {"o_boss_skelvin_quiblet", six("skelvin_quiblet")},
      {"o_npc_pobbel_static", six("pobbel")},
      {"o_npc_orvanna_sequence", six("orvanna")},
      {"o_sign", {"a_default_talk1", "a_default_talk2", "a_default_talk2"}},
      // Not a speaker, nor a near name of one: no set.
      {"o_npc_pobbel", {}},
      {"o_boss_pellow_phase2", {}},
      {"", {}},
  };
  // A name without a set returns no ids, so the inner loop is skipped and the empty list must
  // match.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speaker);
    std::vector<std::string> names;
    for (rt::SoundId id : audio_setup(audio, c.speaker)) {
      const rt::SoundDef* def = audio.get(id);
      ASSERT_NE(def, nullptr);
      EXPECT_EQ(def->group, rt::AudioGroup::effects) << def->name;
      names.push_back(def->name);
    }
    EXPECT_EQ(names, c.voices);
  }
}

}  // namespace
