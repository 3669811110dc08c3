#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "runtime/log.hpp"
#include "runtime/sample_maker.hpp"
#include "runtime/synth.hpp"

namespace rt {

enum class AudioGroup { music, effects, default_group };
constexpr int audio_group_count = 3;
// "music", "effects" or "default", as the catalogue names them.
std::optional<AudioGroup> audio_group_named(std::string_view name);

using SoundId = int;
constexpr SoundId no_sound = -4;
using VoiceId = int;  // one playing instance of a sound
constexpr VoiceId no_voice = -4;

struct SoundDef {
  std::string name;
  AudioGroup group = AudioGroup::default_group;
  Recipe recipe;
};

// A sound that started, as tests ask for it.
struct PlayRecord {
  VoiceId voice;
  SoundId sound;
  std::string name;
  int priority;
  bool loop;
  double gain;
  double pitch;
  long frame;  // the audio clock's frame when it started
};

// The game's sound service: the catalogue, the playing voices with priority, loop, gain
// and pitch, the three groups with their timed gain fades, pause, and loading in the
// background. Without a device it is silent but keeps time: a sound plays for its length
// on the frame clock. With a device the device pulls samples through render(), and the
// samples are made on a thread of their own: a voice whose sound is not made yet waits,
// silent, and starts when its samples arrive.
class Audio {
 public:
  static constexpr int default_voice_limit = 32;
  static constexpr double frame_ms = 1000.0 / 60;
  // A voice cannot run backwards or stand still: pitches are kept within these.
  static constexpr double lowest_pitch = 0.01;
  static constexpr double highest_pitch = 16;

  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Reads assets/sounds.csv text: a header row, then name, group, kind, settings. Returns
  // the problems found, each as "FILE:LINE: reason"; good rows are kept.
  std::vector<std::string> load_csv(std::string_view text, const std::string& file_name);
  SoundId add(SoundDef def);  // replaces a sound of the same name
  SoundId find(std::string_view name) const;
  const SoundDef* get(SoundId id) const;
  int sound_count() const { return static_cast<int>(sounds_.size()); }
  // Length in seconds (of the replacing file once it is loaded), 0 for an unknown sound.
  double length(SoundId id) const;

  // A file at FOLDER/NAME.ogg or FOLDER/NAME.wav replaces the recipe; a decoder that the
  // device brings reads it. Without a decoder the recipe is used.
  // The decoder gives the samples, or the reason they could not be read.
  using Decoder = SampleMaker::Decoder;
  void set_sound_folder(std::string folder) { folder_ = std::move(folder); }
  // Where a file that cannot be read is reported.
  void set_log(Log* log) { log_ = log; }

  // --- Loading ----------------------------------------------------------------------
  // Starts loading a group in the background; update() reports when it is done.
  void load_group(AudioGroup group);
  bool group_loaded(AudioGroup group) const { return groups_[index(group)].loaded; }
  // Waits until every sound asked for so far has its samples, and takes them in.
  void finish_loading();

  // --- Playing ----------------------------------------------------------------------
  // Starts a sound. On a full mixer the playing voice of the lowest priority (the oldest
  // of equals) makes room, unless the new sound's priority is lower still; then nothing
  // plays and no_voice comes back.
  VoiceId play(SoundId sound, int priority, bool loop = false, double gain = 1, double pitch = 1);
  VoiceId play(std::string_view name, int priority, bool loop = false, double gain = 1, double pitch = 1);
  void stop(VoiceId voice);
  void stop_sound(SoundId sound);  // every voice of the sound
  void stop_group(AudioGroup group);
  void stop_all();
  bool playing(VoiceId voice) const;
  bool sound_playing(SoundId sound) const;
  int voice_count() const { return static_cast<int>(voices_.size()); }
  void set_voice_limit(int limit);

  // Gain and pitch of one voice; a sound's own gain and pitch act on every voice of it,
  // those playing and those started later.
  void set_gain(VoiceId voice, double gain);
  void set_pitch(VoiceId voice, double pitch);
  void set_sound_gain(SoundId sound, double gain);
  void set_sound_pitch(SoundId sound, double pitch);
  double gain(VoiceId voice) const;   // the voice's own, 0 when it is not playing
  double pitch(VoiceId voice) const;  // the voice's own with the sound's, 0 when not playing

  // A group's gain moves in a straight line to the target over the time, one step per
  // frame of the frame clock; 0 ms or less sets it at once.
  void set_group_gain(AudioGroup group, double target, double ms);
  double group_gain(AudioGroup group) const { return groups_[index(group)].gain; }

  // Pauses the voices playing now; voices started while paused play.
  void pause_all();
  void resume_all();

  // --- The clock and the device -----------------------------------------------------
  // Once per frame: steps the fades and the loading, and without a device moves every
  // voice on by one frame of time. Returns the groups whose loading finished.
  std::vector<AudioGroup> update();
  long frame() const { return frame_; }

  // From now on samples are made for every sound, and render() moves the voices on.
  void attach_device(int output_rate, Decoder decoder);
  bool has_device() const { return output_rate_ > 0; }
  // Mixes the next frames of stereo output (interleaved, -1..1) and moves the voices on.
  void render(float* stereo, std::size_t frames);

  const std::vector<PlayRecord>& started() const { return started_; }

 private:
  struct Sound {
    SoundDef def;
    std::shared_ptr<const Pcm> pcm;  // null until made
    bool asked = false;              // its samples are being made
    double frames = 0;               // length at its own rate
    int rate = synth_rate;
    double gain = 1;
    double pitch = 1;
  };
  struct Voice {
    VoiceId id;
    SoundId sound;
    int priority;
    bool loop;
    double gain;
    double pitch;
    bool paused = false;
    double position = 0;  // in frames of the sound
    std::shared_ptr<const Pcm> pcm;
  };
  struct Group {
    double gain = 1;
    double target = 1;
    double step = 0;  // gain per frame
    bool loading = false;
    bool loaded = false;
  };

  static std::size_t index(AudioGroup g) { return static_cast<std::size_t>(g); }
  Sound* sound_at(SoundId id);
  const Sound* sound_at(SoundId id) const;
  Voice* voice_at(VoiceId id);
  const Voice* voice_at(VoiceId id) const;
  // Asks the maker for the sound's samples once; `first` before the background loading.
  void ask_samples(SoundId id, bool first);
  void take_samples();
  void step_loading();
  // Moves a voice on; false once a sound that does not loop has ended.
  bool advance(Voice& v, double frames) const;

  std::vector<Sound> sounds_;
  std::unordered_map<std::string, SoundId> by_name_;
  std::vector<Voice> voices_;  // in start order
  std::array<Group, audio_group_count> groups_{};
  std::vector<PlayRecord> started_;
  std::string folder_;
  Decoder decoder_;
  Log* log_ = nullptr;
  int output_rate_ = 0;
  int voice_limit_ = default_voice_limit;
  VoiceId next_voice_ = 1;
  long frame_ = 0;
  std::unique_ptr<SampleMaker> maker_;  // with a device; last, so that it stops first
};

}  // namespace rt
