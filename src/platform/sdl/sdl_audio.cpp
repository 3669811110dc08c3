/*
 * Plays the game's mixed sound through a ring buffer with one writer and one reader. pump() tops
 * the ring up on the game thread and advances write_; feed() runs on the device's thread, copies
 * frames out and advances read_. Both counters only grow while the device is open, and their
 * difference is the number of frames waiting.
 */
#include "platform/sdl/sdl_audio.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace sdl {

namespace {
constexpr std::size_t ring_frames = 8192;  // a power of two above frames_ahead plus a device buffer
}

std::variant<rt::Pcm, std::string> decode_sound_file(const std::string& path) {
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return std::string(Mix_GetError());
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  rt::Pcm pcm;
  pcm.rate = freq;
  pcm.channels = 2;
  // The device was opened as 32-bit float stereo, and loaded chunks come in its format.
  if (format != AUDIO_F32SYS || channels != 2) {
    Mix_FreeChunk(chunk);
    return std::string("the device is not in float stereo");
  }
  std::size_t floats = chunk->alen / sizeof(float);
  // Drops an odd last float so that the samples are whole left and right pairs.
  pcm.samples.resize(floats - floats % 2);
  std::memcpy(pcm.samples.data(), chunk->abuf, pcm.samples.size() * sizeof(float));
  Mix_FreeChunk(chunk);
  return pcm;
}

SdlAudio::SdlAudio(rt::Audio& audio, rt::Log& log) : audio_(audio), log_(log) {}

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.error(std::string("no sound: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudioDevice(rate, AUDIO_F32SYS, 2, device_frames, nullptr, 0) != 0) {
    log_.error(std::string("no sound: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  ring_.assign(ring_frames * 2, 0.0f);
  read_ = write_ = 0;
  open_ = true;
  audio_.attach_device(rate, decode_sound_file);
  // Fills the ring before the hook is set, so the first callback already finds sound.
  pump();
  Mix_HookMusic(&SdlAudio::feed, this);
  return true;
}

void SdlAudio::close() {
  if (!open_) return;
  // Unhooked first, so the device's thread stops calling into this object before the rest is shut
  // down.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

void SdlAudio::pump() {
  if (!open_) return;
  std::size_t have = queued();
  if (have >= static_cast<std::size_t>(frames_ahead)) return;
  // Tops up to a fixed lead: with 1500 frames queued, 1060 more are mixed.
  std::size_t want = static_cast<std::size_t>(frames_ahead) - have;
  block_.resize(want * 2);
  audio_.render(block_.data(), want);
  std::size_t w = write_.load();
  for (std::size_t i = 0; i < want; ++i) {
    // Counters wrap only here: frame 8192 lands in slot 0, and the factor 2 steps over both
    // channels.
    std::size_t at = ((w + i) % ring_frames) * 2;
    ring_[at] = block_[i * 2];
    ring_[at + 1] = block_[i * 2 + 1];
  }
  // Published after the samples are in place, so feed() never reads a frame still being written.
  write_.store(w + want);
}

void SdlAudio::feed(void* self, Uint8* stream, int bytes) {
  auto* me = static_cast<SdlAudio*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  std::size_t frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
  std::size_t r = me->read_.load();
  // Takes no more than is queued: with 600 frames waiting and 1024 asked for, the last 424 are
  // silent.
  std::size_t have = std::min(frames, me->write_.load() - r);
  for (std::size_t i = 0; i < have; ++i) {
    std::size_t at = ((r + i) % ring_frames) * 2;
    out[i * 2] = me->ring_[at];
    out[i * 2 + 1] = me->ring_[at + 1];
  }
  // A game that fell behind is heard as a short gap, never as old sound again.
  std::fill(out + have * 2, out + frames * 2, 0.0f);
  me->read_.store(r + have);
}

}  // namespace sdl
