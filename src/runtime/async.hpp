#pragma once
#include "runtime/audio.hpp"

namespace rt {

// An answer that arrives on the frame loop from work done in the background.
struct AsyncEvent {
  enum class Kind { audio_group_loaded };
  Kind kind = Kind::audio_group_loaded;
  AudioGroup group = AudioGroup::default_group;
};

}  // namespace rt
