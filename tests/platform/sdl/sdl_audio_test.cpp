/*
 * Drives rt::Audio through sdl::SdlAudio with no sound hardware. The first test points SDL at its
 * disk driver, lets the device play for a while, then reads the raw floats back to see that a
 * sound was there and that a fade removed it. The second writes a small WAV and checks what
 * decode_sound_file makes of it. The driver is chosen through environment variables, so they must
 * be set before the device opens.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/sdl/sdl_audio.hpp"
#include "runtime/csv.hpp"

namespace {

// SDL's disk driver writes what the device plays into a file, at the device's pace.
TEST(SdlAudio, ACatalogueSoundReachesTheDeviceAndAFadeSilencesIt) {
  std::filesystem::path out = std::filesystem::temp_directory_path() / ("murvelline_disk_audio_" + std::to_string(getpid()) + ".raw");
  std::filesystem::remove(out);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  rt::Audio audio;
  rt::Log log;
  log.set_echo(false);
  std::optional<std::string> text = rt::read_text_file(std::string(MURVELLINE_ASSETS) + "/sounds.csv");
  ASSERT_TRUE(text);
  ASSERT_TRUE(audio.load_csv(*text, "sounds.csv").empty());
  {
    sdl::SdlAudio device(audio, log);
    ASSERT_TRUE(device.open()) << (log.lines().empty() ? "" : log.lines().back().text);
    rt::VoiceId v = audio.play("a_pobbel_talk0", 5, true);
    ASSERT_NE(v, rt::no_voice);
    for (int frame = 0; frame < 20; ++frame) {
      device.pump();
      audio.update();
      SDL_Delay(16);
    }
    // Fade the effects out over 100 ms: six frames of the frame clock.
    audio.set_group_gain(rt::AudioGroup::effects, 0, 100);
    for (int frame = 0; frame < 6; ++frame) audio.update();
    EXPECT_DOUBLE_EQ(audio.group_gain(rt::AudioGroup::effects), 0);
    for (int frame = 0; frame < 20; ++frame) {
      device.pump();
      SDL_Delay(16);
    }
  }
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::ifstream in(out, std::ios::binary);
  std::vector<float> samples;
  float s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  // Two channels at 44100 Hz make 88200 floats a second, so a quarter second is 22050.
  ASSERT_GT(samples.size(), 2u * 44100 / 4) << "a quarter second at least";
  auto loudest = [&](std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) p = std::max(p, std::abs(samples[i]));
    return p;
  };
  EXPECT_GT(loudest(0, samples.size() / 2), 0.05f) << "the sound was heard";
  // The sleeps add up to about 640 ms, half of it after the fade, so the last tenth lies well
  // inside the silent part.
  std::size_t last_tenth = samples.size() - samples.size() / 10;
  EXPECT_EQ(loudest(last_tenth, samples.size()), 0.0f) << "and faded to silence";
  std::filesystem::remove(out);
}

TEST(SdlAudio, DecodesAWavFileIntoTheDeviceFormat) {
  // A half-second 8-bit mono WAV at 11025 Hz, written by hand.
  std::filesystem::path wav = std::filesystem::temp_directory_path() / ("murvelline_test_tone_" + std::to_string(getpid()) + ".wav");
  {
    std::ofstream f(wav, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::uint32_t frames = 11025 / 2;
    f << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header give 36, plus one byte a frame, here 5512.
    u32(36 + frames);
    f << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(11025);
    u32(11025);
    u16(1);
    u16(8);
    f << "data";
    u32(frames);
    // Unsigned 8-bit silence is 128, so 200 and 56 swing 72 either way: a square wave of 20
    // samples, about 551 Hz.
    for (std::uint32_t i = 0; i < frames; ++i) f.put(static_cast<char>(i % 20 < 10 ? 200 : 56));
  }
  rt::Audio audio;
  rt::Log log;
  log.set_echo(false);
  sdl::SdlAudio device(audio, log);
  ASSERT_TRUE(device.open());
  auto decoded = sdl::decode_sound_file(wav.string());
  // The error text is fetched only when the assertion fails; on success std::get of the string
  // would throw.
  ASSERT_TRUE(std::holds_alternative<rt::Pcm>(decoded)) << std::get<std::string>(decoded);
  const rt::Pcm& pcm = std::get<rt::Pcm>(decoded);
  EXPECT_EQ(pcm.rate, sdl::SdlAudio::rate);
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_NEAR(pcm.seconds(), 0.5, 0.01);
  auto missing = sdl::decode_sound_file("/nonexistent/sound.ogg");
  EXPECT_TRUE(std::holds_alternative<std::string>(missing));
  std::filesystem::remove(wav);
}

}  // namespace
