/*
 * Holds a catalogue of sounds and a list of playing voices, and moves the voices on by one of two
 * clocks. Without a device, update() advances them once per frame; with one, update() steps only
 * fades and loading, while render() mixes the voices and advances them. Samples are requested
 * through ask_samples() and come back through take_samples(), which update(), render() and
 * finish_loading() call. A sound's id is its index in sounds_, and no entry is removed, so the ids
 * held by voices can index directly. Voices share ownership of their samples, so they keep playing
 * them when the catalogue entry is replaced.
 */
#include "runtime/audio.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/csv.hpp"

namespace rt {

namespace {

constexpr std::size_t column_count = 4;

double clamp_pitch(double p) { return std::clamp(p, Audio::lowest_pitch, Audio::highest_pitch); }

}  // namespace

std::optional<AudioGroup> audio_group_named(std::string_view name) {
  if (name == "music") return AudioGroup::music;
  if (name == "effects") return AudioGroup::effects;
  if (name == "default") return AudioGroup::default_group;
  return std::nullopt;
}

Audio::Audio() : folder_(std::string(MURVELLINE_ASSETS) + "/sounds") {}
Audio::~Audio() = default;

// --- The catalogue -------------------------------------------------------------------

std::vector<std::string> Audio::load_csv(std::string_view text, const std::string& file_name) {
  return each_csv_row(text, file_name, column_count, [this](const std::vector<std::string>& row) -> std::optional<std::string> {
    if (row[0].empty()) return "the sound has no name";
    std::string what = "sound '" + row[0] + "': ";
    std::optional<AudioGroup> group = audio_group_named(row[1]);
    if (!group) return what + "group '" + row[1] + "' is not music, effects or default";
    auto recipe = parse_recipe(row[2], row[3]);
    if (const auto* problem = std::get_if<std::string>(&recipe)) return what + *problem;
    // Reached only when the group and the recipe have both parsed, so a bad row leaves an earlier
    // sound of the same name as it was.
    add(SoundDef{row[0], *group, std::get<Recipe>(recipe)});
    return std::nullopt;
  });
}

// Replacing a sound keeps its id, so voices and callers that hold the id still find it, but its
// samples, gain and pitch start afresh.
SoundId Audio::add(SoundDef def) {
  Sound sound;
  // The length has to be read before the next line moves the recipe away.
  sound.frames = static_cast<double>(recipe_frames(def.recipe));
  sound.def = std::move(def);
  auto it = by_name_.find(sound.def.name);
  if (it != by_name_.end()) {
    sounds_[static_cast<std::size_t>(it->second)] = std::move(sound);
    return it->second;
  }
  SoundId id = static_cast<SoundId>(sounds_.size());
  by_name_[sound.def.name] = id;
  sounds_.push_back(std::move(sound));
  return id;
}

SoundId Audio::find(std::string_view name) const {
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? no_sound : it->second;
}

const SoundDef* Audio::get(SoundId id) const {
  const Sound* s = sound_at(id);
  return s ? &s->def : nullptr;
}

double Audio::length(SoundId id) const {
  const Sound* s = sound_at(id);
  // The catalogue's length without any pitch: 22050 frames at a rate of 44100 give 0.5 seconds.
  return s ? s->frames / s->rate : 0;
}

Audio::Sound* Audio::sound_at(SoundId id) {
  return id >= 0 && id < sound_count() ? &sounds_[static_cast<std::size_t>(id)] : nullptr;
}

const Audio::Sound* Audio::sound_at(SoundId id) const {
  return id >= 0 && id < sound_count() ? &sounds_[static_cast<std::size_t>(id)] : nullptr;
}

// Does nothing until attach_device() has made the maker, or once the samples are there. A sound
// already asked for by the background loading can be asked for again with `first`, because a voice
// is now waiting for it.
void Audio::ask_samples(SoundId id, bool first) {
  Sound* s = sound_at(id);
  if (!s || s->pcm || !maker_) return;
  if (s->asked && !first) return;
  SampleMaker::Job job;
  job.sound = id;
  job.recipe = s->def.recipe;
  // Files are offered only when there is a decoder to read them, with .ogg ahead of .wav; the
  // recipe goes along in either case.
  if (decoder_ && !folder_.empty()) {
    for (const char* ext : {".ogg", ".wav"}) job.files.push_back(folder_ + "/" + s->def.name + ext);
  }
  maker_->ask(std::move(job), first);
  s->asked = true;
}

void Audio::take_samples() {
  if (!maker_) return;
  for (SampleMaker::Made& made : maker_->collect()) {
    for (const std::string& problem : made.problems) {
      if (log_) log_->error(problem);
    }
    Sound* s = sound_at(made.sound);
    // A sound may have been asked for twice, so a second set of samples can arrive; the first is
    // kept.
    if (!s || s->pcm) continue;
    s->pcm = std::move(made.pcm);
    // The real rate and length take over from those worked out from the recipe, since a file may
    // differ in both.
    s->rate = s->pcm->rate;
    s->frames = static_cast<double>(s->pcm->frames());
    // Voices started before the samples existed hold a null pointer, and render() passes over them
    // until they are given the samples here.
    for (Voice& v : voices_) {
      if (v.sound == made.sound && !v.pcm) v.pcm = s->pcm;
    }
  }
}

void Audio::finish_loading() {
  if (!maker_) return;
  // Waiting comes first: collecting before the maker is idle would miss whatever it was still
  // making.
  maker_->wait_idle();
  take_samples();
}

// --- Loading -------------------------------------------------------------------------

void Audio::load_group(AudioGroup group) {
  Group& g = groups_[index(group)];
  // A group that is already loaded is not marked again, so update() does not report it a second
  // time.
  if (!g.loaded) g.loading = true;
}

// Runs every frame over the whole catalogue, so a sound added while its group is loading is picked
// up too; the asked flag keeps the others from being requested again.
void Audio::step_loading() {
  if (!has_device()) return;
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    if (groups_[index(sounds_[i].def.group)].loading) ask_samples(static_cast<SoundId>(i), false);
  }
}

// --- Playing -------------------------------------------------------------------------

VoiceId Audio::play(SoundId id, int priority, bool loop, double gain, double pitch) {
  Sound* s = sound_at(id);
  if (!s) return no_voice;
  if (voice_count() >= voice_limit_) {
    // The limit is at least 1, so there is a voice to find here. The first of equal minimums wins,
    // and voices_ is in start order, so that is the oldest. With voices of priority 5 and 3 on a
    // full mixer, a new sound of 3 replaces the 3, while one of 2 is refused.
    auto lowest = std::min_element(voices_.begin(), voices_.end(),
                                   [](const Voice& a, const Voice& b) { return a.priority < b.priority; });
    if (lowest->priority > priority) return no_voice;
    voices_.erase(lowest);
  }
  if (has_device()) ask_samples(id, true);
  // The samples may still be null here; take_samples() fills them in later. Ids count upwards, so
  // the id of a stopped voice does not come to mean a newer one.
  Voice v{next_voice_++, id, priority, loop, std::max(0.0, gain), clamp_pitch(pitch), false, 0, s->pcm};
  voices_.push_back(v);
  if (!has_device()) started_.push_back(PlayRecord{v.id, id, s->def.name, priority, loop, v.gain, v.pitch, frame_});
  return v.id;
}

VoiceId Audio::play(std::string_view name, int priority, bool loop, double gain, double pitch) {
  SoundId id = find(name);
  if (id == no_sound && log_) log_->once("there is no sound '" + std::string(name) + "'");
  return play(id, priority, loop, gain, pitch);
}

Audio::Voice* Audio::voice_at(VoiceId id) {
  // The pointer leads into voices_, so it holds only until a voice is added or erased.
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

const Audio::Voice* Audio::voice_at(VoiceId id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void Audio::stop(VoiceId id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Audio::stop_sound(SoundId sound) {
  std::erase_if(voices_, [sound](const Voice& v) { return v.sound == sound; });
}

void Audio::stop_group(AudioGroup group) {
  // The index needs no check, because play() creates voices only for ids that sound_at() accepted.
  std::erase_if(voices_, [&](const Voice& v) { return sounds_[static_cast<std::size_t>(v.sound)].def.group == group; });
}

void Audio::stop_all() { voices_.clear(); }

bool Audio::playing(VoiceId id) const { return voice_at(id) != nullptr; }

bool Audio::sound_playing(SoundId sound) const {
  return std::any_of(voices_.begin(), voices_.end(), [sound](const Voice& v) { return v.sound == sound; });
}

void Audio::set_voice_limit(int limit) {
  // At least one voice must be allowed, since play() looks for one to evict whenever the mixer is
  // full.
  voice_limit_ = std::max(1, limit);
  // The newest voices stay, as a full mixer would have kept them.
  while (voice_count() > voice_limit_) voices_.erase(voices_.begin());
}

void Audio::set_gain(VoiceId id, double g) {
  if (Voice* v = voice_at(id)) v->gain = std::max(0.0, g);
}

void Audio::set_pitch(VoiceId id, double p) {
  if (Voice* v = voice_at(id)) v->pitch = clamp_pitch(p);
}

void Audio::set_sound_gain(SoundId id, double g) {
  if (Sound* s = sound_at(id)) s->gain = std::max(0.0, g);
}

void Audio::set_sound_pitch(SoundId id, double p) {
  if (Sound* s = sound_at(id)) s->pitch = clamp_pitch(p);
}

double Audio::gain(VoiceId id) const {
  const Voice* v = voice_at(id);
  return v ? v->gain : 0;
}

double Audio::pitch(VoiceId id) const {
  const Voice* v = voice_at(id);
  return v ? v->pitch * sounds_[static_cast<std::size_t>(v->sound)].pitch : 0;
}

void Audio::set_group_gain(AudioGroup group, double target, double ms) {
  Group& g = groups_[index(group)];
  g.target = std::max(0.0, target);
  if (ms <= 0) {
    g.gain = g.target;
    g.step = 0;
    return;
  }
  // The step has no sign; update() takes the direction from the gap. From 1 to 0 over 500 ms is 30
  // frames, so 1/30 per frame. A time shorter than one frame gives a step larger than the gap, and
  // the next update() lands on the target.
  g.step = std::abs(g.target - g.gain) / (ms / frame_ms);
}

void Audio::pause_all() {
  for (Voice& v : voices_) v.paused = true;
}

void Audio::resume_all() {
  for (Voice& v : voices_) v.paused = false;
}

// --- The clock and the device --------------------------------------------------------

std::vector<AudioGroup> Audio::update() {
  ++frame_;
  // Samples are taken in before the loading check below, so a group can finish in the same frame
  // as its last sound arrives.
  take_samples();
  for (Group& g : groups_) {
    double gap = g.target - g.gain;
    // The last step lands on the target exactly, whatever rounding the steps gathered.
    constexpr double rounding = 1e-9;
    // A group at rest has a gap of 0 and passes this test even with a step of 0.
    if (std::abs(gap) <= g.step * (1 + rounding)) {
      g.gain = g.target;
    } else {
      g.gain += std::copysign(g.step, gap);
    }
  }
  if (!has_device()) {
    std::erase_if(voices_, [this](Voice& v) {
      const Sound& s = sounds_[static_cast<std::size_t>(v.sound)];
      // One tick is a sixtieth of a second: at a rate of 44100 and pitch 1 that is 735 frames.
      // Paused voices are tested first, so their position stays put.
      return !v.paused && !advance(v, s.rate / 60.0 * v.pitch * s.pitch);
    });
  }
  step_loading();
  std::vector<AudioGroup> finished;
  for (int i = 0; i < audio_group_count; ++i) {
    auto group = static_cast<AudioGroup>(i);
    Group& g = groups_[index(group)];
    if (!g.loading) continue;
    // Without a device no samples are needed, so the group is done at once. With one, every sound
    // of the group must have its samples; a group with no sounds is done immediately.
    bool done = !has_device() || std::none_of(sounds_.begin(), sounds_.end(), [&](const Sound& s) {
      return s.def.group == group && !s.pcm;
    });
    if (!done) continue;
    g.loading = false;
    g.loaded = true;
    finished.push_back(group);
  }
  return finished;
}

bool Audio::advance(Voice& v, double frames) const {
  const Sound& s = sounds_[static_cast<std::size_t>(v.sound)];
  // The voice's own samples decide the length, as the catalogue entry may have been replaced since
  // it started.
  double length = v.pcm ? static_cast<double>(v.pcm->frames()) : s.frames;
  v.position += frames;
  if (v.position < length) return true;
  // An empty sound ends even when it loops, which also keeps a zero length out of fmod.
  if (!v.loop || length <= 0) return false;
  // The overshoot is carried into the next round so that loops keep time: at length 100, position
  // 98 plus 5 continues at 3, not at 0.
  v.position = std::fmod(v.position, length);
  return true;
}

void Audio::attach_device(int output_rate, Decoder decoder) {
  output_rate_ = output_rate;
  decoder_ = decoder;
  if (!maker_) maker_ = std::make_unique<SampleMaker>(std::move(decoder));
  // Voices that began without a device have no samples yet. The maker must exist by now, or these
  // requests would be dropped.
  for (const Voice& v : voices_) ask_samples(v.sound, true);
}

void Audio::render(float* out, std::size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  take_samples();
  std::erase_if(voices_, [&](Voice& v) {
    if (v.paused || !v.pcm) return false;
    Sound& s = sounds_[static_cast<std::size_t>(v.sound)];
    const Pcm& pcm = *v.pcm;
    std::size_t n = pcm.frames();
    // Must come before the mixing loop, which reads a frame before it calls advance().
    if (n == 0) return true;
    auto g = static_cast<float>(v.gain * s.gain * groups_[index(s.def.group)].gain);
    // Sound frames per output frame: a sound at 22050 on a 44100 output moves 0.5 at pitch 1.
    double step = static_cast<double>(pcm.rate) / output_rate_ * v.pitch * s.pitch;
    bool stereo = pcm.channels == 2;
    for (std::size_t i = 0; i < frames; ++i) {
      auto at = static_cast<std::size_t>(v.position);
      auto frac = static_cast<float>(v.position - static_cast<double>(at));
      // Position 10.25 blends three quarters of frame 10 with a quarter of frame 11. The last
      // frame has no successor, so it blends with frame 0 in a loop and with itself otherwise.
      std::size_t next = at + 1 < n ? at + 1 : (v.loop ? 0 : at);
      float left, right;
      if (stereo) {
        left = pcm.samples[at * 2] + (pcm.samples[next * 2] - pcm.samples[at * 2]) * frac;
        right = pcm.samples[at * 2 + 1] + (pcm.samples[next * 2 + 1] - pcm.samples[at * 2 + 1]) * frac;
      } else {
        left = right = pcm.samples[at] + (pcm.samples[next] - pcm.samples[at]) * frac;
      }
      out[i * 2] += left * g;
      out[i * 2 + 1] += right * g;
      // Ending here drops the voice in mid-buffer; what it has already mixed stays in the output.
      if (!advance(v, step)) return true;
    }
    return false;
  });
  // Clamped only after all voices are summed, so loud voices can still cancel each other out.
  for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace rt
