/*
 * Drives rt::Audio on its own and then inside a world. Without a device, update() is the clock:
 * one call is a sixtieth of a second, and started() keeps what was played for the tests to read.
 * With a device attached, samples are made in the background and render() moves the voices on, so
 * those tests call finish_loading() before they look at the output. Finished group loads are
 * reported once, by update(), which the world passes on as events.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "runtime/audio.hpp"
#include "support/harness.hpp"

namespace {

// Three small sounds: a tenth of a second (6 frames), half a second (30 frames), a loop.
constexpr const char* catalogue =
    "name,group,kind,settings\n"
    "a_blip,effects,effect,wave=square freq=440 attack=0 sustain=0.1 decay=0\n"
    "a_long,default,effect,wave=saw freq=220 attack=0 sustain=0.5 decay=0\n"
    "a_music_test,music,music,seed=3 tempo=120 bars=1\n";

// Loads the small catalogue anew for each test, so gains, limits and voices set by one test never
// reach another. A problem in the catalogue fails SetUp, and the test body is then not run.
struct AudioFixture : ::testing::Test {
  rt::Audio audio;
  rt::SoundId blip = rt::no_sound, long_sound = rt::no_sound, music = rt::no_sound;
  void SetUp() override {
    ASSERT_TRUE(audio.load_csv(catalogue, "sounds.csv").empty());
    blip = audio.find("a_blip");
    long_sound = audio.find("a_long");
    music = audio.find("a_music_test");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) audio.update();
  }
};

TEST(AudioCatalogue, ReportsBadRowsByFileAndLine) {
  rt::Audio audio;
  std::vector<std::string> problems = audio.load_csv(
      "name,group,kind,settings\n"
      "a_ok,effects,effect,freq=300\n"
      "a_short,effects\n"
      ",effects,effect,freq=300\n"
      "a_group,voices,effect,freq=300\n"
      "a_recipe,effects,effect,freq=-3\n"
      "\n"
      "a_kind,music,song,seed=1\n",
      "sounds.csv");
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[0], "sounds.csv:3: expected 4 cells, found 2");
  EXPECT_EQ(problems[1], "sounds.csv:4: the sound has no name");
  EXPECT_EQ(problems[2], "sounds.csv:5: sound 'a_group': group 'voices' is not music, effects or default");
  // Only the start is compared, which leaves the wording of the allowed range free to change.
  EXPECT_EQ(problems[3].rfind("sounds.csv:6: sound 'a_recipe': freq: -3 is outside", 0), 0u) << problems[3];
  EXPECT_EQ(problems[4], "sounds.csv:8: sound 'a_kind': kind 'song' is not effect or music");
  EXPECT_NE(audio.find("a_ok"), rt::no_sound);
  EXPECT_EQ(audio.sound_count(), 1);
}

TEST_F(AudioFixture, ASoundPlaysForItsLengthAtItsPitchAndALoopGoesOn) {
  rt::VoiceId once = audio.play(blip, 1);
  // Gain 0.5 and pitch 2: the pitch shortens the 30 frames to 15, while the gain has no effect on
  // the length.
  rt::VoiceId fast = audio.play(long_sound, 1, false, 0.5, 2.0);
  rt::VoiceId loop = audio.play(blip, 1, true);
  ASSERT_EQ(audio.started().size(), 3u);
  EXPECT_EQ(audio.started()[1].name, "a_long");
  EXPECT_DOUBLE_EQ(audio.started()[1].gain, 0.5);
  EXPECT_DOUBLE_EQ(audio.started()[1].pitch, 2.0);
  frames(5);
  EXPECT_TRUE(audio.playing(once));
  frames(1);
  EXPECT_FALSE(audio.playing(once));  // 0.1 s is six frames
  // Brings the total to 14 frames, one short of the end of the fast voice.
  frames(8);
  EXPECT_TRUE(audio.playing(fast));
  frames(1);
  EXPECT_FALSE(audio.playing(fast));  // 0.5 s at double pitch is fifteen
  EXPECT_TRUE(audio.playing(loop));
  // Asked by sound, not by voice: the loop keeps this true although the first blip has ended.
  EXPECT_TRUE(audio.sound_playing(blip));
}

TEST_F(AudioFixture, AFullMixerDropsTheLowestPriority) {
  // The next three plays fill the mixer, so the fourth has to push one out.
  audio.set_voice_limit(3);
  rt::VoiceId low_old = audio.play(long_sound, 1);
  rt::VoiceId high = audio.play(long_sound, 9);
  rt::VoiceId low_new = audio.play(long_sound, 1);
  rt::VoiceId mid = audio.play(blip, 5);
  EXPECT_FALSE(audio.playing(low_old)) << "the oldest of the lowest makes room";
  EXPECT_TRUE(audio.playing(low_new));
  EXPECT_TRUE(audio.playing(high));
  EXPECT_TRUE(audio.playing(mid));
  // The voices left have priorities 9, 1 and 5, so 0 is below the lowest and nothing is dropped
  // for it.
  EXPECT_EQ(audio.play(blip, 0), rt::no_voice) << "a sound below everything playing does not play";
  EXPECT_EQ(audio.voice_count(), 3);
  rt::VoiceId equal = audio.play(blip, 1);
  EXPECT_NE(equal, rt::no_voice) << "an equal priority takes the place";
  EXPECT_FALSE(audio.playing(low_new));
}

TEST_F(AudioFixture, StopsAndChangesVoicesWhilePlaying) {
  rt::VoiceId a = audio.play(long_sound, 1, true);
  rt::VoiceId b = audio.play(long_sound, 1, true);
  rt::VoiceId c = audio.play(blip, 1, true);
  rt::VoiceId m = audio.play(music, 20, true);
  audio.set_gain(a, 0.25);
  audio.set_pitch(a, 1.5);
  // The sound's pitch multiplies the voice's own and reaches voices already playing: 1.5 * 2 = 3
  // for a, 1 * 2 = 2 for b.
  audio.set_sound_pitch(long_sound, 2);
  EXPECT_DOUBLE_EQ(audio.gain(a), 0.25);
  EXPECT_DOUBLE_EQ(audio.pitch(a), 3.0);
  EXPECT_DOUBLE_EQ(audio.pitch(b), 2.0);
  audio.set_pitch(b, -1);  // a voice never runs backwards
  EXPECT_GT(audio.pitch(b), 0);
  audio.stop(a);
  EXPECT_FALSE(audio.playing(a));
  EXPECT_TRUE(audio.playing(b));
  audio.stop_group(rt::AudioGroup::music);
  EXPECT_FALSE(audio.playing(m));
  // Takes b, the last voice of this sound, and leaves c, which plays another.
  audio.stop_sound(long_sound);
  EXPECT_FALSE(audio.sound_playing(long_sound));
  EXPECT_TRUE(audio.playing(c));
  audio.stop_all();
  EXPECT_EQ(audio.voice_count(), 0);
  // Missing sounds and ended voices are harmless to ask about: play returns no_voice, and the gain
  // of a stopped voice reads 0.
  EXPECT_EQ(audio.play(rt::no_sound, 1), rt::no_voice);
  EXPECT_EQ(audio.play("a_missing", 1), rt::no_voice);
  EXPECT_DOUBLE_EQ(audio.gain(a), 0);
}

TEST_F(AudioFixture, PausedVoicesWaitAndNewOnesPlay) {
  rt::VoiceId before = audio.play(blip, 1);
  // Half of the blip's six frames; the pause must keep the other three for after the resume.
  frames(3);
  audio.pause_all();
  // Started after the pause, so it is not held and ends within the six frames below.
  rt::VoiceId during = audio.play(blip, 1);
  frames(6);
  EXPECT_TRUE(audio.playing(before));
  EXPECT_FALSE(audio.playing(during));
  audio.resume_all();
  frames(2);
  EXPECT_TRUE(audio.playing(before));
  frames(1);
  EXPECT_FALSE(audio.playing(before));
}

TEST_F(AudioFixture, AGroupFadesInAStraightLineOverItsTime) {
  struct Case {
    double from, to, ms;
    int frames_to_reach;
  };
  // At 60 frames a second, 1000 ms is 60 frames and 100 ms is 6. A fade shorter than a frame, such
  // as 1 ms, still takes one.
  const Case cases[] = {{1, 0, 1000, 60}, {0, 0.6, 500, 30}, {1, 0.5, 100, 6}, {0.3, 1, 1, 1}};
  for (const Case& c : cases) {
    audio.set_group_gain(rt::AudioGroup::music, c.from, 0);
    EXPECT_DOUBLE_EQ(audio.group_gain(rt::AudioGroup::music), c.from) << "0 ms is at once";
    audio.set_group_gain(rt::AudioGroup::music, c.to, c.ms);
    frames(c.frames_to_reach - 1);
    EXPECT_GT(std::abs(audio.group_gain(rt::AudioGroup::music) - c.to), 1e-6) << c.ms << " ms arrived early";
    frames(1);
    // Compared exactly, since summed steps alone could miss the target by a rounding error; the
    // last step has to land on it.
    EXPECT_EQ(audio.group_gain(rt::AudioGroup::music), c.to) << c.ms << " ms lands on the target exactly";
    frames(3);
    EXPECT_NEAR(audio.group_gain(rt::AudioGroup::music), c.to, 1e-9) << "stays at the target";
  }
  EXPECT_DOUBLE_EQ(audio.group_gain(rt::AudioGroup::effects), 1) << "the other groups are left alone";
}

TEST_F(AudioFixture, AFadeCommandedAnewEveryFrameLosesASixtiethPerFrame) {
  // The music manager asks for 0 over 1000 ms on every frame, from the gain reached so far.
  int n = 0;
  // Each command starts a new fade from the present gain, so a frame takes a sixtieth of what is
  // left: 1, 0.9833, 0.9669 and so on. That never reaches 0, hence the 0.01 threshold; the cap on
  // n ends the loop if the gain stops falling.
  while (audio.group_gain(rt::AudioGroup::music) >= 0.01 && n < 1000) {
    audio.set_group_gain(rt::AudioGroup::music, 0, 1000);
    audio.update();
    ++n;
  }
  // (59/60)^274 is just above 0.01, (59/60)^275 the first below.
  EXPECT_EQ(n, 275);
}

TEST_F(AudioFixture, GroupsLoadInTheBackgroundAndSayWhenDone) {
  EXPECT_TRUE(audio.update().empty());
  audio.load_group(rt::AudioGroup::music);
  audio.load_group(rt::AudioGroup::effects);
  // Asking only queues the load; even without a device the group is not loaded until the next
  // update().
  EXPECT_FALSE(audio.group_loaded(rt::AudioGroup::music));
  std::vector<rt::AudioGroup> done = audio.update();
  EXPECT_EQ(done, (std::vector<rt::AudioGroup>{rt::AudioGroup::music, rt::AudioGroup::effects}));
  EXPECT_TRUE(audio.group_loaded(rt::AudioGroup::music));
  audio.load_group(rt::AudioGroup::music);
  EXPECT_TRUE(audio.update().empty()) << "a loaded group is not loaded again";
}

TEST(AudioDevice, WithADeviceTracksAreMadeOffTheFrameAndTheGroupSaysWhenAllAre) {
  rt::Audio audio;
  ASSERT_TRUE(audio.load_csv("name,group,kind,settings\n"
                             "a_music_one,music,music,seed=1 tempo=120 bars=4\n"
                             "a_music_two,music,music,seed=2 tempo=120 bars=4\n",
                             "sounds.csv")
                  .empty());
  audio.attach_device(44100, nullptr);
  // Playing a track before its samples exist still gives a voice, which waits for them.
  rt::VoiceId early = audio.play("a_music_one", 1, true);
  audio.load_group(rt::AudioGroup::music);
  EXPECT_TRUE(audio.update().empty()) << "the frame that asks for the second track cannot have it";
  // Waits for the background work, but the group is reported by the update() after it, not here.
  audio.finish_loading();
  EXPECT_EQ(audio.update(), std::vector<rt::AudioGroup>{rt::AudioGroup::music});
  EXPECT_TRUE(audio.playing(early)) << "a voice that waited for its samples plays";
  std::vector<float> out(2 * 1024);
  audio.render(out.data(), 1024);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.0f);
}

// Takes absolute values, so a wave's negative swing counts as much as its positive one.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

TEST_F(AudioFixture, RenderMixesAtTheVoiceGroupAndSoundGain) {
  audio.attach_device(44100, nullptr);
  std::vector<float> out(2 * 2048);
  rt::VoiceId v = audio.play(long_sound, 1, true);
  audio.finish_loading();
  // 2048 frames at 44100 Hz are about 46 ms, some ten periods of the 220 Hz wave, so the peak is
  // sure to be inside. Later peaks are compared with this one rather than with a fixed level.
  audio.render(out.data(), 2048);
  float full = peak(out);
  EXPECT_GT(full, 0.3f);
  audio.set_gain(v, 0.5);
  audio.render(out.data(), 2048);
  EXPECT_NEAR(peak(out), full * 0.5f, 0.02f);
  // a_long belongs to the default group. The three gains multiply: 0.5 voice * 0.5 group * 0.5
  // sound = 0.125.
  audio.set_group_gain(rt::AudioGroup::default_group, 0.5, 0);
  audio.set_sound_gain(long_sound, 0.5);
  audio.render(out.data(), 2048);
  EXPECT_NEAR(peak(out), full * 0.125f, 0.01f);
  audio.pause_all();
  // The buffer still holds the last mix, so a peak of exactly 0 shows that render() writes silence
  // over it while paused.
  audio.render(out.data(), 2048);
  EXPECT_EQ(peak(out), 0.0f);
}

TEST_F(AudioFixture, RenderEndsASoundAfterItsLengthAtThePitch) {
  audio.attach_device(44100, nullptr);
  rt::VoiceId v = audio.play(blip, 1, false, 1, 2);
  audio.finish_loading();
  // 0.1 s at double pitch is 2205 output frames.
  std::vector<float> out(2 * 2200);
  // Stops five frames short of the end; the ten frames of the next call cross it.
  audio.render(out.data(), 2200);
  EXPECT_TRUE(audio.playing(v));
  audio.render(out.data(), 10);
  EXPECT_FALSE(audio.playing(v));
  EXPECT_TRUE(audio.started().empty()) << "with a device nothing is kept for tests";
}

TEST_F(AudioFixture, AFileNextToTheCatalogueReplacesTheRecipe) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("murvelline_audio_files_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The contents do not matter, because the reader passed to attach_device below never opens the
  // files and decides by extension.
  std::ofstream(dir / "a_blip.ogg") << "not really ogg";
  std::ofstream(dir / "a_long.wav") << "broken";
  audio.set_sound_folder(dir.string());
  rt::Log log;
  log.set_echo(false);
  audio.set_log(&log);
  std::vector<std::string> asked;
  audio.attach_device(44100, [&](const std::string& path) -> std::variant<rt::Pcm, std::string> {
    asked.push_back(std::filesystem::path(path).filename().string());
    if (path.ends_with(".wav")) return std::string("bad header");
    rt::Pcm pcm;
    pcm.rate = 44100;
    pcm.channels = 2;
    pcm.samples.assign(2 * 44100, 0.25f);  // one second
    return pcm;
  });
  audio.play(blip, 1);
  audio.finish_loading();
  // 44100 frames at 44100 Hz: the file's length has replaced the recipe's 0.1 s.
  EXPECT_DOUBLE_EQ(audio.length(blip), 1.0);
  audio.play(long_sound, 1);
  audio.finish_loading();
  EXPECT_DOUBLE_EQ(audio.length(long_sound), 0.5) << "a file that cannot be read leaves the recipe";
  EXPECT_TRUE(log.contains("a_long.wav: cannot be played (bad header); using its recipe"));
  audio.play(music, 1);
  audio.finish_loading();
  // The music has no file in the folder, so the reader is not asked for it and its recipe is used.
  EXPECT_EQ(asked, (std::vector<std::string>{"a_blip.ogg", "a_long.wav"}));
  std::filesystem::remove_all(dir);
}

// The world drives the audio clock and hands finished loads to every instance.
struct o_listener : rt::Instance {
  static constexpr std::string_view type_name = "o_listener";
  std::vector<rt::AudioGroup> heard;
  std::vector<long> frames;
  // Notes the frame along with the group, so the test can tell when the event came and not only
  // that it did.
  void on_async(const rt::AsyncEvent& e) override {
    heard.push_back(e.group);
    frames.push_back(world().frame_count());
  }
};

TEST(AudioInWorld, FinishedLoadsArriveAsEventsAndFadesRunOnTheFrameClock) {
  test::Harness<> h;
  h.world.types.add<o_listener, rt::Instance>();
  h.add_room("rm_test");
  h.start();
  ASSERT_TRUE(h.world.audio.load_csv(catalogue, "sounds.csv").empty());
  auto& awake = h.create<o_listener>();
  auto& asleep = h.create<o_listener>();
  // A deactivated instance must miss the event, which is sent only once.
  h.world.deactivate(asleep);
  h.world.audio.load_group(rt::AudioGroup::effects);
  h.world.audio.set_group_gain(rt::AudioGroup::music, 0, 100);
  h.step();
  EXPECT_TRUE(awake.heard.empty()) << "the answer arrives at the next frame's start";
  // Six steps in all, which is the 100 ms of the fade. The event came in the second step, where
  // frame_count() is 1, and the later steps show it is not repeated.
  h.step(5);
  EXPECT_EQ(awake.heard, std::vector<rt::AudioGroup>{rt::AudioGroup::effects});
  EXPECT_EQ(awake.frames, std::vector<long>{1});
  EXPECT_TRUE(asleep.heard.empty());
  EXPECT_NEAR(h.world.audio.group_gain(rt::AudioGroup::music), 0, 1e-9);
}

}  // namespace
