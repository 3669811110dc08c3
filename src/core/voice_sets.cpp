/*
 * Finds a speaker's object type in a fixed table by linear search and looks its sound names up in
 * the audio catalogue on every call, so no sound ids are kept here.
 */
#include "core/voice_sets.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace {

struct VoiceSet {
  std::string_view speaker;
  std::vector<std::string> voices;
};

// The six talk sounds a_NAME_talk0 to a_NAME_talk5.
std::vector<std::string> six_voices(std::string_view name) {
  std::vector<std::string> voices;
  for (int i = 0; i < 6; ++i) voices.push_back("a_" + std::string(name) + "_talk" + std::to_string(i));
  return voices;
}

// Built on the first call and kept for the rest of the run. A repeated name acts as a weight: a
// uniform pick from the player's seven entries gives a_player_talk6 three times in seven.
const std::array<VoiceSet, 9>& voice_sets() {
  static const std::array<VoiceSet, 9> sets = {{
      {"o_player",
       {"a_player_talk0", "a_player_talk1", "a_player_talk2", "a_player_talk3", "a_player_talk6", "a_player_talk6",
        "a_player_talk6"}},
      {"o_boss_pellow", six_voices("minnarette")},
      {"o_boss_wobblethorn", six_voices("wobblethorn")},
      {"o_boss_sir_fenwhistle", six_voices("fenwhistle")},
      {"o_boss_surgeon", six_voices("kestrom")},
      {"o_boss_skelvin_quiblet", six_voices("skelvin_quiblet")},
      {"o_npc_pobbel_static", six_voices("pobbel")},
      {"o_npc_orvanna_sequence", six_voices("orvanna")},
      {"o_sign", {"a_default_talk1", "a_default_talk2", "a_default_talk2"}},
  }};
  return sets;
}

}  // namespace

std::vector<rt::SoundId> audio_setup(const rt::Audio& audio, std::string_view speaker_type) {
  const auto& sets = voice_sets();
  auto set = std::find_if(sets.begin(), sets.end(), [&](const VoiceSet& s) { return s.speaker == speaker_type; });
  std::vector<rt::SoundId> voices;
  if (set == sets.end()) return voices;
  // Repeats are kept, so the result has the table's length and order.
  for (const std::string& name : set->voices) voices.push_back(audio.find(name));
  return voices;
}
