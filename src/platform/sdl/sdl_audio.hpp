#pragma once
#include <SDL.h>

#include <atomic>
#include <string>
#include <variant>
#include <vector>

#include "runtime/audio.hpp"
#include "runtime/log.hpp"

namespace sdl {

// Reads an OGG or WAV file into samples at the device's rate, once the device is open.
std::variant<rt::Pcm, std::string> decode_sound_file(const std::string& path);

// The sound device through SDL2_mixer. The game's Audio mixes on the game thread, a few
// frames of sound ahead, into a ring that the device's thread drains: the two share
// nothing else.
class SdlAudio {
 public:
  static constexpr int rate = 44100;
  static constexpr int device_frames = 1024;  // one device buffer
  static constexpr int frames_ahead = 2560;   // mixed ahead of the device, about 58 ms

  SdlAudio(rt::Audio& audio, rt::Log& log);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the device; without one the game goes on silent (logged, false).
  bool open();
  void close();
  bool is_open() const { return open_; }
  // Once per frame: mixes what the device will need next.
  void pump();

 private:
  static void feed(void* self, Uint8* stream, int bytes);
  std::size_t queued() const { return write_.load() - read_.load(); }

  rt::Audio& audio_;
  rt::Log& log_;
  bool open_ = false;
  std::vector<float> ring_;  // stereo frames
  std::vector<float> block_;
  std::atomic<std::size_t> read_{0}, write_{0};  // in frames, ever growing
};

}  // namespace sdl
