#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

// Sample rate of everything the synthesizer makes; the mixer resamples to the device.
constexpr int synth_rate = 22050;

// Samples of one sound, interleaved when there are two channels.
struct Pcm {
  int rate = synth_rate;
  int channels = 1;
  std::vector<float> samples;
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
};

enum class Wave { square, saw, sine, triangle, noise };

// A sound effect: one oscillator through an attack-sustain-decay envelope, with a pitch
// slide, vibrato, an arpeggio, mixed-in noise and a sweeping low-pass filter.
struct EffectRecipe {
  Wave wave = Wave::square;
  double freq = 440;        // Hz at the start
  double freq_end = 0;      // Hz at the end, slid to exponentially; 0 keeps freq
  double duty = 0.5;        // square waves only
  double attack = 0.005;    // seconds
  double sustain = 0.1;
  double decay = 0.1;
  double volume = 0.7;
  double vibrato = 0;       // depth in semitones
  double vibrato_rate = 6;  // Hz
  std::vector<double> arp;  // semitone offsets stepped through in a cycle
  double arp_step = 0.06;   // seconds per arpeggio note
  double noise = 0;         // share of white noise mixed in, 0..1
  double lowpass = 0;       // cutoff in Hz at the start, 0 for none
  double lowpass_end = 0;   // cutoff at the end; 0 keeps lowpass
};

enum class Mode { major, minor, dorian, mixolydian, phrygian, lydian };
enum class Drums { none, soft, beat, drive };

// A music track: a loop generated from a seed, with melody, bass, drums and a soft pad.
struct MusicRecipe {
  std::uint32_t seed = 1;
  double tempo = 120;  // beats per minute
  int key = 0;         // semitones above C
  Mode mode = Mode::major;
  Wave lead = Wave::square;
  Wave bass = Wave::triangle;
  Wave pad = Wave::sine;
  bool has_pad = true;
  Drums drums = Drums::beat;
  int bars = 0;  // 0: the fewest eight-bar sections that last a minute
  double volume = 0.8;
};

using Recipe = std::variant<EffectRecipe, MusicRecipe>;

// Reads a recipe of the given kind ("effect" or "music") from its settings text, a list of
// name=value pairs separated by spaces. Gives the reason when the text is wrong.
std::variant<Recipe, std::string> parse_recipe(std::string_view kind, std::string_view settings);

// Length in frames at synth_rate, known without making the samples.
std::size_t recipe_frames(const Recipe& recipe);
int music_bars(const MusicRecipe& recipe);

// The same recipe always gives the same samples. A music track is a seamless loop: notes
// that ring past its end sound again at its start.
Pcm synthesise(const Recipe& recipe);
Pcm synthesise_effect(const EffectRecipe& recipe);
Pcm synthesise_music(const MusicRecipe& recipe);

// Shared by both synthesizers.
namespace synth {
// A small generator of our own, so the same seed gives the same sound on every library.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  std::uint32_t next();
  double unit() { return static_cast<double>(next()) / 4294967296.0; }  // [0, 1)
  double signed_unit() { return unit() * 2 - 1; }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t state_;
};

// An oscillator that steps its own phase. Noise takes a new random value every half
// cycle, so its pitch follows the frequency like the other waves.
struct Oscillator {
  Wave wave = Wave::square;
  double duty = 0.5;
  double phase = 0;
  double held = 0;
  Noise noise{1};
  double next(double freq);
};

double semitones(double n);
}  // namespace synth

}  // namespace rt
