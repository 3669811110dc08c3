/*
 * Turns text recipes for effects and music into samples and measures the result: length, loudness,
 * peak and zero crossings stand in for listening. Recipes are parsed first, then synthesised, and
 * the length predicted from a recipe must match the samples made from it. The last test does the
 * same for the whole sound catalogue and compares the music tracks with one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/audio.hpp"
#include "runtime/csv.hpp"
#include "runtime/synth.hpp"

namespace {

// Root mean square, used as a measure of loudness: 0 for silence, about 0.71 for a full-scale
// sine. The end is cut to the sample count, so the default covers the whole sound, and an empty
// range gives 0 instead of dividing by zero.
double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

// ADD_FAILURE records the parser's message but does not stop. If parsing failed, std::get then
// throws, which ends the calling test with the reason already printed.
rt::Recipe parse_ok(std::string_view kind, std::string_view settings) {
  auto r = rt::parse_recipe(kind, settings);
  if (auto* problem = std::get_if<std::string>(&r)) ADD_FAILURE() << settings << ": " << *problem;
  return std::get<rt::Recipe>(r);
}

TEST(SynthRecipe, ReportsWhatIsWrongWithSettings) {
  struct Case {
    const char* kind;
    const char* settings;
    const char* reason;
  };
  const Case cases[] = {
      {"effect", "wave=square freq=abc", "freq: 'abc' is not a number"},
      {"effect", "wave=banjo", "wave: 'banjo' is not one of square, saw, sine, triangle, noise"},
      {"effect", "freq=440 loudness=3", "unknown setting 'loudness'"},
      {"effect", "freq 440", "'freq' is not name=value"},
      {"effect", "volume=1.5", "volume: 1.5 is outside"},
      {"effect", "attack=0 sustain=0 decay=0", "the sound has no length"},
      {"effect", "sustain=40", "sustain: 40 is outside"},
      {"effect", "arp=0/x/7", "arpeggio step 'x'"},
      {"music", "key=H", "key: 'H' is not a key"},
      {"music", "mode=blues", "mode: 'blues' is not one of"},
      {"music", "tempo=500", "tempo: 500 is outside"},
      {"music", "bars=2.5", "bars: '2.5' is not a whole number"},
      {"jingle", "freq=440", "kind 'jingle' is not effect or music"},
  };
  for (const Case& c : cases) {
    auto r = rt::parse_recipe(c.kind, c.settings);
    const auto* problem = std::get_if<std::string>(&r);
    // Stops the test when a faulty recipe is accepted, since the next line dereferences the
    // problem text.
    ASSERT_NE(problem, nullptr) << c.settings;
    EXPECT_NE(problem->find(c.reason), std::string::npos) << c.settings << " gave: " << *problem;
  }
}

TEST(SynthRecipe, ReadsEverySettingAndKeyName) {
  auto e = std::get<rt::EffectRecipe>(parse_ok(
      "effect", "  wave=noise freq=900 freq_end=60 attack=0.01 sustain=0.2 decay=0.5 arp=0/-12/7 noise=0.5 lowpass=3000 "));
  EXPECT_EQ(e.wave, rt::Wave::noise);
  EXPECT_DOUBLE_EQ(e.freq_end, 60);
  EXPECT_EQ(e.arp, (std::vector<double>{0, -12, 7}));
  auto m = std::get<rt::MusicRecipe>(parse_ok("music", "key=Bb mode=dorian pad=none drums=drive seed=9"));
  // Keys are semitones counted up from C as 0, so B flat is 10. They wrap within the octave: B
  // sharp would be 12 and becomes 0, C flat would be -1 and becomes 11.
  EXPECT_EQ(m.key, 10);
  EXPECT_FALSE(m.has_pad);
  EXPECT_EQ(std::get<rt::MusicRecipe>(parse_ok("music", "key=B#")).key, 0);
  EXPECT_EQ(std::get<rt::MusicRecipe>(parse_ok("music", "key=Cb")).key, 11);
}

TEST(SynthEffect, IsDeterministicOfItsLengthAndFreeOfClicks) {
  rt::Recipe r = parse_ok("effect", "wave=noise freq=2000 freq_end=100 attack=0 sustain=0.1 decay=0.3 noise=0.4 lowpass=4000 "
                                    "lowpass_end=300 volume=0.5");
  rt::Pcm a = rt::synthesise(r);
  rt::Pcm b = rt::synthesise(r);
  // The recipe uses noise, so equal samples mean that the noise too is repeatable from one call to
  // the next.
  EXPECT_EQ(a.samples, b.samples);
  // The length is attack, sustain and decay together: 0 + 0.1 + 0.3 is 0.4 seconds, rounded to the
  // nearest frame.
  EXPECT_EQ(a.frames(), static_cast<std::size_t>(std::lround(0.4 * rt::synth_rate)));
  EXPECT_EQ(a.frames(), rt::recipe_frames(r));
  // Without this, a silent result would pass the checks on peak and ends.
  EXPECT_GT(rms(a.samples), 0.02);
  float peak = 0;
  for (float s : a.samples) peak = std::max(peak, std::abs(s));
  // The volume is a ceiling for the peak, even with noise mixed in; the small extra allows for
  // float rounding.
  EXPECT_LE(peak, 0.5f + 1e-6f);
  // Starts and ends at silence, so playing it does not click.
  EXPECT_NEAR(a.samples.front(), 0.0f, 1e-6f);
  EXPECT_NEAR(a.samples.back(), 0.0f, 0.01f);
}

TEST(SynthEffect, PitchSlideAndArpeggioChangeThePitchOverTime) {
  // Count zero crossings in the first and last tenth of a sine slid from 1000 Hz to 250 Hz.
  rt::Pcm slid = rt::synthesise(parse_ok("effect", "wave=sine freq=1000 freq_end=250 attack=0 sustain=1 decay=0"));
  // Counts sign changes between neighbouring samples, about two per cycle of a sine. It starts one
  // past from because it looks back one sample.
  auto crossings = [](const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
  };
  std::size_t tenth = slid.frames() / 10;
  int early = crossings(slid.samples, 0, tenth);
  int late = crossings(slid.samples, slid.frames() - tenth, slid.frames());
  // The pitch falls to a quarter, but a tenth of the sound already averages in some of the slide,
  // so the ratio stays below 4 and the test asks for more than 3.
  EXPECT_GT(early, 3 * late);
  rt::Pcm arp = rt::synthesise(parse_ok("effect", "wave=sine freq=400 arp=0/12 arp_step=0.1 attack=0 sustain=0.2 decay=0"));
  std::size_t step = arp.frames() / 2;
  // The sound lasts two arpeggio steps of 0.1 seconds, so each half holds one. Twelve semitones
  // are an octave, which doubles the pitch: about 80 crossings at 400 Hz, then about 160 at 800
  // Hz.
  EXPECT_NEAR(static_cast<double>(crossings(arp.samples, step, 2 * step)) / crossings(arp.samples, 0, step), 2.0, 0.1);
}

TEST(SynthMusic, IsALoopOfAMinuteOrMoreInWholeSections) {
  rt::MusicRecipe m = std::get<rt::MusicRecipe>(parse_ok("music", "seed=4 tempo=100"));
  // 8 bars at 100 bpm last 19.2 s: four sections make the first loop past a minute.
  EXPECT_EQ(rt::music_bars(m), 32);
  rt::Pcm pcm = rt::synthesise(rt::Recipe{m});
  EXPECT_EQ(pcm.frames(), rt::recipe_frames(rt::Recipe{m}));
  // 32 bars of 2.4 seconds are 76.8 seconds; three sections would give 57.6 and fall short of the
  // minute.
  EXPECT_NEAR(pcm.seconds(), 76.8, 0.01);
  // Sound all the way through, with no long silent stretch.
  std::size_t second = rt::synth_rate;
  // Checks whole seconds and leaves out the incomplete one at the end.
  for (std::size_t at = 0; at + second <= pcm.frames(); at += second) {
    EXPECT_GT(rms(pcm.samples, at, at + second), 0.02) << "silent at " << at / second << " s";
  }
  // A bar count set in the recipe is used as it is, even below a minute: 4 bars of 2.4 seconds are
  // 9.6.
  m.bars = 4;
  EXPECT_NEAR(rt::synthesise(rt::Recipe{m}).seconds(), 9.6, 0.01);
}

// The catalogue the game ships: every sound the audio code names is there, in its group,
// and every row makes a sound of its length; every track is a loop of its own.
TEST(SoundCatalogue, EveryNamedSoundExistsAndEveryRowSounds) {
  // The asset folder comes from a macro, which the build has to define for this test to compile.
  std::string path = std::string(MURVELLINE_ASSETS) + "/sounds.csv";
  std::optional<std::string> text = rt::read_text_file(path);
  ASSERT_TRUE(text) << path;
  rt::Audio audio;
  std::vector<std::string> problems = audio.load_csv(*text, "sounds.csv");
  EXPECT_TRUE(problems.empty()) << problems.front();

  std::vector<std::pair<std::string, rt::AudioGroup>> named = {
      {"a_music_menu_chiptune", rt::AudioGroup::music},
      {"a_music_cave", rt::AudioGroup::music},
      {"a_music_beach_skelvin_chase", rt::AudioGroup::music},
      {"a_music_factory", rt::AudioGroup::music},
      {"a_default_talk1", rt::AudioGroup::effects},
      {"a_default_talk2", rt::AudioGroup::effects},
  };
  // The numbers have a gap: 4 and 5 are not required for the player.
  for (int i : {0, 1, 2, 3, 6}) named.emplace_back("a_player_talk" + std::to_string(i), rt::AudioGroup::effects);
  for (const char* speaker : {"minnarette", "wobblethorn", "fenwhistle", "kestrom", "skelvin_quiblet", "pobbel", "orvanna"}) {
    for (int i = 0; i < 6; ++i) named.emplace_back("a_" + std::string(speaker) + "_talk" + std::to_string(i), rt::AudioGroup::effects);
  }
  for (const auto& [name, group] : named) {
    const rt::SoundDef* def = audio.get(audio.find(name));
    // Stops at a missing name, because the next line reads its group.
    ASSERT_NE(def, nullptr) << name;
    EXPECT_EQ(def->group, group) << name;
  }

  std::vector<rt::Pcm> tracks;
  for (rt::SoundId id = 0; id < audio.sound_count(); ++id) {
    const rt::SoundDef& def = *audio.get(id);
    rt::Pcm pcm = rt::synthesise(def.recipe);
    EXPECT_EQ(pcm.frames(), rt::recipe_frames(def.recipe)) << def.name;
    // The length the catalogue reports must agree with the samples really made, or timing based on
    // it would drift from the sound.
    EXPECT_NEAR(pcm.seconds(), audio.length(id), 1e-9) << def.name;
    EXPECT_GT(rms(pcm.samples), 0.01) << def.name << " is silent";
    if (std::holds_alternative<rt::MusicRecipe>(def.recipe)) {
      EXPECT_GE(pcm.seconds(), 60) << def.name;
      EXPECT_EQ(def.group, rt::AudioGroup::music) << def.name;
      // Moved, not copied, as a track is over a minute of samples; pcm is not used after this.
      tracks.push_back(std::move(pcm));
    }
  }
  // Distinct: two tracks never share their opening ten seconds.
  std::size_t ten_seconds = 10 * rt::synth_rate;
  for (std::size_t a = 0; a < tracks.size(); ++a) {
    // Starting at a + 1 compares a pair once and no track with itself.
    for (std::size_t b = a + 1; b < tracks.size(); ++b) {
      std::vector<float> diff(ten_seconds);
      for (std::size_t i = 0; i < ten_seconds; ++i) diff[i] = tracks[a].samples[i] - tracks[b].samples[i];
      // Subtracting equal openings would leave silence, so the difference has to be clearly
      // audible.
      EXPECT_GT(rms(diff), 0.05) << "tracks " << a << " and " << b;
    }
  }
}

}  // namespace
