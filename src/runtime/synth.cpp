/*
 * Reads sound recipes from name=value text and renders effects to samples. parse_recipe() picks a
 * parser that binds a table of setters to a fresh recipe; apply_settings() runs the matching
 * setter for each pair in turn, and the first problem comes back as a string in place of the
 * recipe. synthesise_effect() sizes its buffer with recipe_frames() and fills it sample by sample
 * from an Oscillator and a Noise. Later code divides by freq, tempo and arp_step, so the parsers'
 * lower limits for them have to stay above zero.
 */
#include "runtime/synth.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace rt {

namespace synth {

// A state of 0 would stay 0 for good, while a non-zero state never becomes 0.
std::uint32_t Noise::next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Returns the sample at the current phase and only then moves on. The phase is kept between calls,
// so freq may change at every sample without a jump in the wave's position.
double Oscillator::next(double freq) {
  double p = phase;
  double out = 0;
  switch (wave) {
    case Wave::square:
      out = p < duty ? 1.0 : -1.0;
      break;
    case Wave::saw:
      out = 2 * p - 1;
      break;
    case Wave::sine: {
      // A parabola with one correction step: within 0.1 % of a sine at a fraction of its cost.
      double u = p < 0.5 ? 2 * p : 2 * p - 2;
      // At p = 0.125, u is 0.25 and y is 0.75; the correction brings that to about 0.7078, against
      // 0.7071 for the true sine.
      double y = 4 * u - 4 * u * std::abs(u);
      out = 0.225 * (y * std::abs(y) - y) + y;
      break;
    }
    case Wave::triangle:
      out = p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
      break;
    case Wave::noise:
      out = held;
      break;
  }
  double step = freq / synth_rate;
  double next_phase = p + step;
  // A new random value is drawn when the phase passes the half and the full cycle, and held in
  // between. At 100 Hz that makes 200 values a second, which is how freq sets the colour of the
  // noise.
  if (wave == Wave::noise && (next_phase >= 1 || (p < 0.5 && next_phase >= 0.5))) held = noise.signed_unit();
  phase = next_phase - std::floor(next_phase);
  return out;
}

// 12 doubles a frequency, -12 halves it and 0 leaves it alone.
double semitones(double n) { return std::pow(2.0, n / 12.0); }

}  // namespace synth

namespace {

using Setter = std::function<std::optional<std::string>(std::string_view)>;

// The whole text has to be a number, so 5x and an empty text are refused. from_chars also reads
// inf and nan, which isfinite() rules out.
std::optional<double> number(std::string_view text) {
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The setter keeps a reference to the field, so the recipe must outlive it. Both limits are
// allowed values, and the field is written only after the checks.
Setter real(double& field, double low, double high) {
  return [&field, low, high](std::string_view text) -> std::optional<std::string> {
    std::optional<double> v = number(text);
    if (!v) return "'" + std::string(text) + "' is not a number";
    if (*v < low || *v > high) {
      return std::string(text) + " is outside " + std::to_string(low) + " to " + std::to_string(high);
    }
    field = *v;
    return std::nullopt;
  };
}

// The range is tested on the double because converting a value that Int cannot hold is undefined;
// the limits therefore have to fit Int.
template <typename Int>
Setter whole(Int& field, double low, double high) {
  return [&field, low, high](std::string_view text) -> std::optional<std::string> {
    std::optional<double> v = number(text);
    if (!v || *v != std::floor(*v)) return "'" + std::string(text) + "' is not a whole number";
    if (*v < low || *v > high) return std::string(text) + " is outside " + std::to_string(static_cast<long>(low)) +
                                      " to " + std::to_string(static_cast<long>(high));
    field = static_cast<Int>(*v);
    return std::nullopt;
  };
}

template <typename E>
Setter choice(E& field, std::vector<std::pair<std::string_view, E>> names) {
  return [&field, names = std::move(names)](std::string_view text) -> std::optional<std::string> {
    std::string known;
    for (const auto& [name, value] : names) {
      if (name == text) {
        field = value;
        return std::nullopt;
      }
      known += (known.empty() ? "" : ", ") + std::string(name);
    }
    return "'" + std::string(text) + "' is not one of " + known;
  };
}

const std::vector<std::pair<std::string_view, Wave>> wave_names = {
    {"square", Wave::square}, {"saw", Wave::saw}, {"sine", Wave::sine}, {"triangle", Wave::triangle},
    {"noise", Wave::noise}};

Setter arpeggio(std::vector<double>& field) {
  return [&field](std::string_view text) -> std::optional<std::string> {
    std::vector<double> steps;
    std::size_t start = 0;
    // The <= lets the empty part after a final slash be seen: for "0/4/", start reaches 4, the
    // size of the text, and the empty part is refused. With < the slash would pass unnoticed.
    while (start <= text.size()) {
      std::size_t slash = text.find('/', start);
      std::string_view part = text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
      std::optional<double> v = number(part);
      if (!v || std::abs(*v) > 48) return "arpeggio step '" + std::string(part) + "' is not a semitone offset";
      steps.push_back(*v);
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    field = std::move(steps);
    return std::nullopt;
  };
}

Setter key_name(int& field) {
  return [&field](std::string_view text) -> std::optional<std::string> {
    static const std::pair<char, int> letters[] = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (text.empty() || text.size() > 2) return "'" + std::string(text) + "' is not a key such as C, F# or Bb";
    int semis = -1;
    for (auto [letter, value] : letters) {
      if (text[0] == letter) semis = value;
    }
    if (semis < 0 || (text.size() == 2 && text[1] != '#' && text[1] != 'b')) {
      return "'" + std::string(text) + "' is not a key such as C, F# or Bb";
    }
    if (text.size() == 2) semis += text[1] == '#' ? 1 : -1;
    // Brings every key into 0 to 11: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    field = (semis + 12) % 12;
    return std::nullopt;
  };
}

Setter pad_wave(MusicRecipe& m) {
  return [&m](std::string_view text) -> std::optional<std::string> {
    if (text == "none") {
      m.has_pad = false;
      return std::nullopt;
    }
    m.has_pad = true;
    return choice(m.pad, wave_names)(text);
  };
}

// Pairs are split at white space, so "freq = 440" fails at "freq", which has no equals sign. A
// repeated name is applied again and the last value stands. Pairs ahead of a problem have already
// been written, so the caller has to drop the recipe, as both parsers do.
std::optional<std::string> apply_settings(std::string_view settings, const std::vector<std::pair<std::string_view, Setter>>& setters) {
  std::size_t i = 0;
  while (i < settings.size()) {
    while (i < settings.size() && std::isspace(static_cast<unsigned char>(settings[i]))) ++i;
    std::size_t end = i;
    while (end < settings.size() && !std::isspace(static_cast<unsigned char>(settings[end]))) ++end;
    if (end == i) break;
    std::string_view pair = settings.substr(i, end - i);
    i = end;
    std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) return "'" + std::string(pair) + "' is not name=value";
    std::string_view name = pair.substr(0, eq);
    auto it = std::find_if(setters.begin(), setters.end(), [&](const auto& s) { return s.first == name; });
    if (it == setters.end()) return "unknown setting '" + std::string(name) + "'";
    if (auto problem = it->second(pair.substr(eq + 1))) return std::string(name) + ": " + *problem;
  }
  return std::nullopt;
}

constexpr double longest_effect = 30;  // seconds

std::variant<Recipe, std::string> parse_effect(std::string_view settings) {
  EffectRecipe e;
  std::vector<std::pair<std::string_view, Setter>> setters = {
      {"wave", choice(e.wave, wave_names)},
      {"freq", real(e.freq, 1, 20000)},
      {"freq_end", real(e.freq_end, 0, 20000)},
      {"duty", real(e.duty, 0.01, 0.99)},
      {"attack", real(e.attack, 0, longest_effect)},
      {"sustain", real(e.sustain, 0, longest_effect)},
      {"decay", real(e.decay, 0, longest_effect)},
      {"volume", real(e.volume, 0, 1)},
      {"vibrato", real(e.vibrato, 0, 24)},
      {"vibrato_rate", real(e.vibrato_rate, 0, 100)},
      {"arp", arpeggio(e.arp)},
      {"arp_step", real(e.arp_step, 0.005, longest_effect)},
      {"noise", real(e.noise, 0, 1)},
      {"lowpass", real(e.lowpass, 0, 20000)},
      {"lowpass_end", real(e.lowpass_end, 0, 20000)},
  };
  if (auto problem = apply_settings(settings, setters)) return *problem;
  double length = e.attack + e.sustain + e.decay;
  if (length <= 0) return std::string("the sound has no length: attack, sustain and decay are all 0");
  if (length > longest_effect) return "the sound lasts " + std::to_string(length) + " s, more than 30";
  return Recipe{e};
}

std::variant<Recipe, std::string> parse_music(std::string_view settings) {
  MusicRecipe m;
  std::vector<std::pair<std::string_view, Setter>> setters = {
      {"seed", whole(m.seed, 0, 4294967295.0)},
      {"tempo", real(m.tempo, 40, 300)},
      {"key", key_name(m.key)},
      {"mode", choice(m.mode, std::vector<std::pair<std::string_view, Mode>>{{"major", Mode::major},
                                                                           {"minor", Mode::minor},
                                                                           {"dorian", Mode::dorian},
                                                                           {"mixolydian", Mode::mixolydian},
                                                                           {"phrygian", Mode::phrygian},
                                                                           {"lydian", Mode::lydian}})},
      {"lead", choice(m.lead, wave_names)},
      {"bass", choice(m.bass, wave_names)},
      {"pad", pad_wave(m)},
      {"drums", choice(m.drums, std::vector<std::pair<std::string_view, Drums>>{{"none", Drums::none},
                                                                              {"soft", Drums::soft},
                                                                              {"beat", Drums::beat},
                                                                              {"drive", Drums::drive}})},
      {"bars", whole(m.bars, 0, 512)},
      {"volume", real(m.volume, 0, 1)},
  };
  if (auto problem = apply_settings(settings, setters)) return *problem;
  return Recipe{m};
}

}  // namespace

std::variant<Recipe, std::string> parse_recipe(std::string_view kind, std::string_view settings) {
  if (kind == "effect") return parse_effect(settings);
  if (kind == "music") return parse_music(settings);
  return "kind '" + std::string(kind) + "' is not effect or music";
}

std::size_t recipe_frames(const Recipe& recipe) {
  if (const auto* e = std::get_if<EffectRecipe>(&recipe)) {
    return static_cast<std::size_t>(std::lround((e->attack + e->sustain + e->decay) * synth_rate));
  }
  const auto& m = std::get<MusicRecipe>(recipe);
  double frames_per_bar = synth_rate * 60.0 / m.tempo * 4;
  // Rounded once over the whole length, not for each bar, so rounding errors do not add up. At
  // tempo 120 a bar of four beats lasts 2 seconds.
  return static_cast<std::size_t>(std::lround(music_bars(m) * frames_per_bar));
}

int music_bars(const MusicRecipe& m) {
  if (m.bars > 0) return m.bars;
  constexpr int section = 8;
  constexpr double shortest_loop = 60;  // seconds
  double section_seconds = section * 4 * 60.0 / m.tempo;
  // Rounds up to whole sections. At tempo 120 a section lasts 16 seconds, 60 / 16 = 3.75 becomes
  // 4, and the result is 32 bars or 64 seconds.
  return section * static_cast<int>(std::ceil(shortest_loop / section_seconds));
}

Pcm synthesise(const Recipe& recipe) {
  if (const auto* e = std::get_if<EffectRecipe>(&recipe)) return synthesise_effect(*e);
  return synthesise_music(std::get<MusicRecipe>(recipe));
}

Pcm synthesise_effect(const EffectRecipe& e) {
  Pcm pcm;
  std::size_t n = recipe_frames(Recipe{e});
  pcm.samples.resize(n);
  synth::Oscillator osc{e.wave, e.duty};
  // The seed is fixed, so the mixed-in noise is the same each time a recipe is rendered.
  synth::Noise white(0x5eed1234u);
  double length = static_cast<double>(n) / synth_rate;
  double end_freq = e.freq_end > 0 ? e.freq_end : e.freq;
  double end_cut = e.lowpass_end > 0 ? e.lowpass_end : e.lowpass;
  // A tiny attack and release at the ends keeps the sound from clicking.
  constexpr double edge = 0.002;
  // The minimum also keeps t / attack from dividing by zero when the recipe's attack is 0.
  double attack = std::max(e.attack, edge);
  double filtered = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / synth_rate;
    double along = length > 0 ? t / length : 0;
    // The glide is even in pitch, not in hertz: from 400 to 100 it passes 200 at the halfway
    // point. With no end frequency the ratio is 1 and freq stays put.
    double freq = e.freq * std::pow(end_freq / e.freq, along);
    // The offsets repeat in a circle: with a step of 0.1 s and three offsets, t = 0.25 uses the
    // third and t = 0.35 the first again.
    if (!e.arp.empty()) freq *= synth::semitones(e.arp[static_cast<std::size_t>(t / e.arp_step) % e.arp.size()]);
    if (e.vibrato > 0) freq *= synth::semitones(e.vibrato * std::sin(2 * std::numbers::pi * e.vibrato_rate * t));
    double s = osc.next(freq);
    if (e.noise > 0) s = s * (1 - e.noise) + white.signed_unit() * e.noise;
    if (e.lowpass > 0) {
      double cut = e.lowpass * std::pow(end_cut / e.lowpass, along);
      // A one-pole low-pass: filtered moves towards each sample by the share k, which nears 1 as
      // the cut-off rises. filtered lives outside the loop because each step builds on the last.
      double k = 1 - std::exp(-2 * std::numbers::pi * cut / synth_rate);
      filtered += (s - filtered) * k;
      s = filtered;
    }
    double env;
    if (t < attack) {
      env = t / attack;
    } else if (t < attack + e.sustain) {
      env = 1;
    } else {
      double d = std::max(e.decay, edge);
      double x = std::clamp((t - attack - e.sustain) / d, 0.0, 1.0);
      // The square makes the sound fall quickly at first and then level out: halfway through the
      // decay the envelope is 0.25. Past x = 1 it would rise again, which the clamp prevents.
      env = (1 - x) * (1 - x);
    }
    // Counts the time left to the end of the buffer. With a decay of 0 the envelope can still be
    // high there, and this fade brings it down over the last 2 milliseconds.
    double tail = static_cast<double>(n - i) / synth_rate;
    if (tail < edge) env *= tail / edge;
    pcm.samples[i] = static_cast<float>(s * env * e.volume);
  }
  return pcm;
}

}  // namespace rt
