#pragma once
#include <string_view>
#include <vector>

#include "runtime/audio.hpp"

// The talk sounds of a speaking character's object type, in their order; a speech bubble
// plays a random one of them as it reveals its text. A type that does not speak has none.
std::vector<rt::SoundId> audio_setup(const rt::Audio& audio, std::string_view speaker_type);
