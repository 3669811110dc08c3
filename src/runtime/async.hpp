#pragma once
#include "runtime/audio.hpp"
#include "runtime/console_services.hpp"

namespace rt {

// An answer that arrives on the frame loop from work done in the background.
struct AsyncEvent {
  enum class Kind { audio_group_loaded, console_save_load };
  Kind kind = Kind::audio_group_loaded;
  AudioGroup group = AudioGroup::default_group;  // audio_group_loaded
  ConsoleAnswer console;                         // console_save_load
};

}  // namespace rt
