/*
 * Composes a piece of music from a recipe and renders it to samples that repeat without a seam.
 * Two sections are first written as scale degrees and lengths, with no sound made;
 * synthesise_music then walks the bars, turns degrees into frequencies and adds every note and
 * drum hit into one shared circular buffer. Only when all of them are in is the buffer scaled to
 * the wanted volume. Composition and drum noise draw from separate generators, and since each draw
 * moves its generator on, adding, removing or reordering draws changes the music that a given seed
 * produces.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "runtime/synth.hpp"

// The music generator: a loop of eight-bar sections (A A B A), each a four-chord
// progression played twice, with a melody built on the chord tones, a bass line, a soft
// chord pad and a drum pattern, all from the recipe's seed.
namespace rt {

namespace {

using synth::Noise;
using synth::Oscillator;

// A beat is four of these steps, which the step % 4 tests below rely on.
constexpr int steps_per_bar = 16;  // sixteenth notes
constexpr int bars_per_section = 8;

// Semitones above the key for the seven degrees. The rows are picked by the numeric value of Mode,
// so they must keep the order of that enum.
const std::array<std::array<int, 7>, 6> mode_steps = {{
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
    {0, 1, 3, 5, 7, 8, 10},  // phrygian
    {0, 2, 4, 6, 7, 9, 11},  // lydian
}};

// Four chords by scale degree (0 is the key's own chord).
const std::array<std::array<int, 4>, 10> progressions = {{
    {0, 4, 5, 3}, {0, 5, 3, 4}, {0, 3, 4, 4}, {5, 3, 0, 4}, {0, 2, 3, 4},
    {0, 5, 2, 6}, {0, 6, 5, 6}, {0, 3, 6, 2}, {0, 3, 0, 4}, {3, 4, 0, 0},
}};

// Lengths in sixteenths of the notes of one melody bar.
const std::array<std::vector<int>, 9> rhythms = {{
    {4, 4, 4, 4}, {4, 2, 2, 4, 4}, {2, 2, 4, 2, 2, 4}, {6, 2, 4, 4}, {4, 4, 8},
    {2, 2, 2, 2, 4, 4}, {3, 3, 2, 4, 4}, {8, 4, 4}, {4, 2, 2, 2, 2, 4},
}};

// Like each row of rhythms, this must add up to 16, or the melody would drift away from the bars
// of the chords and drums.
const std::vector<int> phrase_ending = {4, 4, 8};

// Rounds down for a positive b, where plain division rounds toward zero: -1 by 7 gives -1, not 0.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

struct Scale {
  Mode mode;
  int key;
  // Degrees may run past one octave either way; flooring keeps the table index from 0 to 6. In
  // major, degree 9 is octave 1 and index 2, so 12 + 4 = 16, and degree -1 is -12 + 11 = -1.
  int semis(int degree) const {
    int octave = floor_div(degree, 7);
    return 12 * octave + mode_steps[static_cast<std::size_t>(mode)][static_cast<std::size_t>(degree - 7 * octave)];
  }
  // A chord's fifth lies four degrees above its root and usually spans 7 semitones; 6 marks the
  // diminished chord. In major that is degree 6, 17 - 11 = 6, which chord_root replaces by (6 + 2)
  // % 7 = 1.
  bool diminished(int degree) const { return semis(degree + 4) - semis(degree) == 6; }
  // The diminished chord sounds sour in a loop: a third above shares two of its notes.
  int chord_root(int degree) const { return diminished(degree) ? (degree + 2) % 7 : degree; }
};

// Note 69 is 440 Hz, and every 12 semitones double the frequency.
double midi_freq(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

// A factor on a voice's volume, lower for the square, saw and noise waves so that changing the
// wave upsets the balance of the voices less.
double wave_loudness(Wave w) {
  switch (w) {
    case Wave::square: return 0.55;
    case Wave::saw: return 0.6;
    case Wave::noise: return 0.4;
    case Wave::sine:
    case Wave::triangle: return 1.0;
  }
  return 1.0;
}

struct Voice {
  Wave wave;
  double duty = 0.5;
  double volume;
  double attack;     // seconds
  double hold_level;  // the level the note settles to after its first 0.3 s
  double release;    // seconds after the note ends
  bool vibrato = false;
};

// The loop's samples; writing past the end wraps to the start so the loop joins cleanly.
class Loop {
 public:
  // The size must not be zero, because add takes the remainder by it.
  explicit Loop(std::size_t frames) : buf_(frames, 0.0) {}
  void add(std::size_t frame, double v) { buf_[frame % buf_.size()] += v; }
  std::size_t size() const { return buf_.size(); }
  const std::vector<double>& samples() const { return buf_; }

 private:
  std::vector<double> buf_;
};

// start is in frames but seconds is in seconds, and the release comes on top of seconds. A fresh
// oscillator serves each note, so notes that overlap simply add up.
void add_note(Loop& loop, double start, double seconds, double freq, const Voice& v) {
  Oscillator osc{v.wave, v.duty};
  double total = seconds + v.release;
  auto frames = static_cast<std::size_t>(total * synth_rate);
  auto first = static_cast<std::size_t>(std::lround(start));
  constexpr double settle = 0.3;
  double f = freq;
  double settling = 1;  // falls from 1 toward 0 after the attack
  // The per-sample factor that brings settling down to about 37% after 0.3 s. With a hold level of
  // 0.65 the envelope is then 0.65 + 0.35 * 0.37, about 0.78, and it goes on sinking toward 0.65.
  const double settle_step = std::exp(-1.0 / (settle * synth_rate));
  for (std::size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / synth_rate;
    double env = 1;
    // A zero attack never enters this branch, so the division by it is not reached.
    if (t < v.attack) {
      env = t / v.attack;
    } else {
      env = v.hold_level + (1 - v.hold_level) * settling;
      settling *= settle_step;
    }
    // The release multiplies the envelope rather than replacing it, so a note fades from whatever
    // level it had and does not jump.
    if (t > seconds) env *= std::max(0.0, 1 - (t - seconds) / v.release);
    // The vibrato moves slowly: working it out every 64 samples is plenty.
    if (v.vibrato && t > 0.15 && i % 64 == 0) f = freq * synth::semitones(0.15 * std::sin(2 * std::numbers::pi * 5.5 * t));
    loop.add(first + i, osc.next(f) * env * v.volume);
  }
}

enum class Hit { kick, snare, hat };

// Hits draw from the shared noise, so two snares or hats differ, and their order is part of the
// result.
void add_drum(Loop& loop, double start, Hit hit, double volume, Noise& noise) {
  auto first = static_cast<std::size_t>(std::lround(start));
  double seconds = hit == Hit::kick ? 0.22 : hit == Hit::snare ? 0.16 : 0.05;
  auto frames = static_cast<std::size_t>(seconds * synth_rate);
  double phase = 0, low = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / synth_rate;
    double s = 0;
    if (hit == Hit::kick) {
      double f = 45 + 85 * std::exp(-t / 0.03);
      // The phase is summed in cycles because the kick's pitch falls from 130 Hz toward 45 Hz;
      // working out frequency times time afresh would distort the sweep.
      phase += f / synth_rate;
      s = std::sin(2 * std::numbers::pi * phase) * std::exp(-t / 0.07);
    } else if (hit == Hit::snare) {
      phase += 185.0 / synth_rate;
      s = 0.6 * noise.signed_unit() * std::exp(-t / 0.045) + 0.5 * std::sin(2 * std::numbers::pi * phase) * std::exp(-t / 0.03);
    } else {
      double w = noise.signed_unit();
      // low follows the slow part of the noise, and subtracting it leaves the hiss.
      low += (w - low) * 0.35;
      s = (w - low) * std::exp(-t / 0.012);  // the high part of the noise only
    }
    // Fades only the last twentieth of the hit to avoid a click at the cut: 0.5 of the hit left
    // gives 10, capped at 1, while 0.025 left gives 0.5.
    double tail = static_cast<double>(frames - i) / static_cast<double>(frames);
    loop.add(first + i, s * volume * std::min(1.0, tail * 20));
  }
}

// The two melody lists run in parallel and cover eight bars, while the four chords are played
// twice over them.
struct Section {
  std::array<int, 4> chords;
  std::vector<int> melody_degrees;  // one per note; a rest is a large negative number
  std::vector<int> melody_lengths;  // in sixteenths
  int bass_pattern;
};

constexpr int rest = -1000;

// An index equal to avoid moves on to the next progression, wrapping at the end; -1 matches none.
std::array<int, 4> pick_progression(Noise& rng, const Scale& scale, int avoid) {
  int index = rng.below(static_cast<int>(progressions.size()));
  if (index == avoid) index = (index + 1) % static_cast<int>(progressions.size());
  std::array<int, 4> chords = progressions[static_cast<std::size_t>(index)];
  for (int& c : chords) c = scale.chord_root(c);
  return chords;
}

// Distance counts double against a chance of 0 to 2, so only tones at nearly the same distance
// compete. With root 0 and current 8, degrees 7 and 9 both score 2 to 4 and either may win. The
// result stays from 4 to 14.
int nearest_chord_tone(int current, int root, Noise& rng) {
  int best = current, best_gap = 1000;
  for (int octave = -1; octave <= 2; ++octave) {
    for (int third : {0, 2, 4}) {
      int d = root + third + 7 * octave;
      // The draw happens before the range test, so each call uses twelve draws whatever the range
      // refuses.
      int gap = std::abs(d - current) * 2 + rng.below(3);  // a little chance between near tones
      if (gap < best_gap && d >= 4 && d <= 14) {
        best_gap = gap;
        best = d;
      }
    }
  }
  return best;
}

Section make_section(Noise& rng, const Scale& scale, int avoid_progression) {
  Section s;
  s.chords = pick_progression(rng, scale, avoid_progression);
  s.bass_pattern = rng.below(3);
  // Starts an octave above the first chord's root. make_bar changes this variable in place, so
  // each bar carries on from the last note of the bar before.
  int degree = 7 + s.chords[0];
  std::vector<int> degrees, lengths;
  auto make_bar = [&](int bar, bool ends_on_key) {
    int root = s.chords[static_cast<std::size_t>(bar)];
    bool phrase_end = bar == 3;
    const std::vector<int>& rhythm =
        phrase_end ? phrase_ending : rhythms[static_cast<std::size_t>(rng.below(static_cast<int>(rhythms.size())))];
    int step = 0;
    for (std::size_t n = 0; n < rhythm.size(); ++n) {
      bool last = n + 1 == rhythm.size();
      // Degree 7 is the key's note one octave up.
      if (phrase_end && last && ends_on_key) {
        degree = 7;
      } else if (step % 4 == 0) {
        degree = nearest_chord_tone(degree, root, rng);
      } else {
        constexpr int moves[] = {-2, -1, -1, 1, 1, 2};
        // Single steps stand twice in the list and so come up twice as often as double ones.
        degree = std::clamp(degree + moves[rng.below(6)], 4, 14);
      }
      // About one inner note in ten is silent. Its degree still counts as the place the next note
      // moves from.
      bool silent = n > 0 && !last && rng.below(10) == 0;
      degrees.push_back(silent ? rest : degree);
      lengths.push_back(rhythm[n]);
      step += rhythm[n];
    }
  };
  // A four-bar phrase heard twice: the same three bars, then an open ending the first
  // time and one that lands on the key's note the second time.
  for (int bar = 0; bar < 3; ++bar) make_bar(bar, false);
  // The copy is taken before the first ending is added, so that the repeat holds just the three
  // shared bars.
  std::vector<int> body_degrees = degrees, body_lengths = lengths;
  make_bar(3, false);
  degrees.insert(degrees.end(), body_degrees.begin(), body_degrees.end());
  lengths.insert(lengths.end(), body_lengths.begin(), body_lengths.end());
  make_bar(3, true);
  s.melody_degrees = std::move(degrees);
  s.melody_lengths = std::move(lengths);
  return s;
}

}  // namespace

Pcm synthesise_music(const MusicRecipe& m) {
  Scale scale{m.mode, m.key};
  Noise rng(m.seed * 2654435761u + 12345u);
  Noise drum_noise(m.seed + 777u);
  int bars = music_bars(m);
  // Kept as a fraction and rounded only at each note's start, so no timing error builds up over
  // the loop. At tempo 120 a step is 0.125 s.
  double step_frames = synth_rate * 60.0 / m.tempo / 4;
  double step_seconds = step_frames / synth_rate;
  Loop loop(recipe_frames(Recipe{m}));

  Section a = make_section(rng, scale, -1);
  Section b = make_section(rng, scale, -1);
  if (b.chords == a.chords) b.chords = pick_progression(rng, scale, -1);

  Voice lead{m.lead, 0.25, 0.26 * wave_loudness(m.lead), 0.01, 0.65, 0.08, true};
  Voice bass{m.bass, 0.5, 0.34 * wave_loudness(m.bass), 0.005, 0.55, 0.04};
  // The pad fades slowly at both ends. At tempo 120 its chord lasts 1.8 s of a 2 s bar plus 0.35 s
  // of release, so it overlaps the next chord; the last one wraps into the loop's start.
  Voice pad{m.pad, 0.5, 0.07 * wave_loudness(m.pad), 0.25, 0.8, 0.35};
  double lead_base = 60 + m.key;
  double bass_base = 36 + m.key;
  double pad_base = 48 + m.key;

  int sections = std::max(1, bars / bars_per_section);
  for (int k = 0; k < sections; ++k) {
    // Three sections or fewer alternate as A B A; from four on, the third of each four is B.
    bool use_b = sections <= 3 ? k % 2 == 1 : k % 4 == 2;
    const Section& s = use_b ? b : a;
    double section_start = static_cast<double>(k) * bars_per_section * steps_per_bar * step_frames;
    // A piece shorter than eight bars still gets one section, cut to its real length here.
    int bars_here = std::min(bars_per_section, bars - k * bars_per_section);

    // Melody.
    int step = 0;
    for (std::size_t n = 0; n < s.melody_degrees.size() && step < bars_here * steps_per_bar; ++n) {
      int len = s.melody_lengths[n];
      if (s.melody_degrees[n] != rest) {
        double freq = midi_freq(lead_base + scale.semis(s.melody_degrees[n]));
        // The note sounds for 85% of its length and the release fills the gap: four steps at tempo
        // 120 are 0.5 s, so 0.425 s and then 0.08 s of fade.
        add_note(loop, section_start + step * step_frames, len * step_seconds * 0.85, freq, lead);
      }
      step += len;
    }

    for (int bar = 0; bar < bars_here; ++bar) {
      int root = s.chords[static_cast<std::size_t>(bar % 4)];
      double bar_start = section_start + bar * steps_per_bar * step_frames;
      // Pad: the chord held through the bar.
      if (m.has_pad) {
        for (int third : {0, 2, 4}) {
          add_note(loop, bar_start, steps_per_bar * step_seconds * 0.9, midi_freq(pad_base + scale.semis(root + third)), pad);
        }
      }
      // Bass.
      int root_semis = scale.semis(root);
      // Roots above 7 semitones drop an octave to keep the bass low, giving a range from -4 to 7.
      // The fifth is measured from the lowered root, so in major degree 5 goes from 9 to -3 and
      // its fifth is 4.
      if (root_semis > 7) root_semis -= 12;
      int fifth_semis = scale.semis(root + 4) - scale.semis(root) + root_semis;
      auto bass_note = [&](int at, int len, int semis) {
        add_note(loop, bar_start + at * step_frames, len * step_seconds * 0.8, midi_freq(bass_base + semis), bass);
      };
      // Soft or absent drums get two half-bar notes whatever the pattern; only the first pattern
      // keeps the root for the second note.
      if (m.drums == Drums::soft || m.drums == Drums::none) {
        bass_note(0, 8, root_semis);
        bass_note(8, 8, s.bass_pattern == 0 ? root_semis : fifth_semis);
      } else if (s.bass_pattern == 0 || m.drums == Drums::drive) {
        for (int e = 0; e < 8; ++e) bass_note(e * 2, 2, e % 4 == 3 ? root_semis + 12 : root_semis);
      } else if (s.bass_pattern == 1) {
        // 0 is the root, 1 the fifth and 2 the root an octave up.
        int line[] = {0, 0, 1, 0, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) bass_note(e * 2, 2, line[e] == 0 ? root_semis : line[e] == 1 ? fifth_semis : root_semis + 12);
      } else {
        bass_note(0, 3, root_semis);
        bass_note(3, 3, root_semis);
        bass_note(6, 2, fifth_semis);
        bass_note(8, 4, root_semis);
        bass_note(12, 4, fifth_semis);
      }
      // Drums.
      bool fill = bar == bars_here - 1;
      for (int st = 0; st < steps_per_bar; ++st) {
        double at = bar_start + st * step_frames;
        switch (m.drums) {
          case Drums::none:
            break;
          case Drums::soft:
            if (st == 0 || st == 10) add_drum(loop, at, Hit::kick, 0.45, drum_noise);
            if (st == 8) add_drum(loop, at, Hit::snare, 0.2, drum_noise);
            if (st % 4 == 0) add_drum(loop, at, Hit::hat, 0.12, drum_noise);
            break;
          case Drums::beat:
            if (st == 0 || st == 8 || (st == 10 && s.bass_pattern != 2)) add_drum(loop, at, Hit::kick, 0.55, drum_noise);
            if (st == 4 || st == 12 || (fill && st >= 13)) add_drum(loop, at, Hit::snare, 0.32, drum_noise);
            if (st % 2 == 0) add_drum(loop, at, Hit::hat, st % 4 == 0 ? 0.14 : 0.09, drum_noise);
            break;
          case Drums::drive:
            if (st % 4 == 0) add_drum(loop, at, Hit::kick, 0.55, drum_noise);
            if (st == 4 || st == 12 || (fill && st >= 12)) add_drum(loop, at, Hit::snare, 0.34, drum_noise);
            add_drum(loop, at, Hit::hat, st % 2 == 0 ? 0.13 : 0.07, drum_noise);
            break;
        }
      }
    }
  }

  Pcm pcm;
  const std::vector<double>& mix = loop.samples();
  double peak = 0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  // The loudest sample ends at 0.9 of the recipe's volume: volume 0.5 and peak 2 give a factor of
  // 0.225, so 0.45. A silent mix takes factor 0 instead of dividing by zero.
  double scale_to = peak > 0 ? m.volume * 0.9 / peak : 0;
  pcm.samples.resize(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) pcm.samples[i] = static_cast<float>(mix[i] * scale_to);
  return pcm;
}

}  // namespace rt
