/*
 * Runs the rain and thunder objects frame by frame in the plain test room and checks what they
 * leave in the particle, audio and draw systems. Rain is read through the emitter object it
 * creates, thunder through its alpha and flag and the log of started sounds. The thunder waits
 * vary, so those checks accept ranges of frames and repeat over twelve runs.
 */
#include <gtest/gtest.h>

#include "runtime/csv.hpp"
#include "world/particle_emitter.hpp"
#include "world/weather.hpp"
#include "world_room.hpp"

namespace {

class Weather : public test::WorldRoom {
 protected:
  Weather() {
    // Loading the real sound table here lets the thunder test compare the priority of the sound
    // that starts; a missing file or a reported problem fails the test.
    std::optional<std::string> sounds = rt::read_text_file(std::string(MURVELLINE_ASSETS) + "/sounds.csv");
    EXPECT_TRUE(sounds && game.audio.load_csv(*sounds, "sounds.csv").empty());
  }
};

TEST_F(Weather, RainStreamsSlantedStreaksFromTheTopEdgeUntilThePlayerDies) {
  o_player& pl = player(300, 100);
  make<o_rain>(500, 300, "Effects");
  ASSERT_EQ(game.count<o_particles>(), 1);
  o_particles& rain = *game.first<o_particles>();
  EXPECT_EQ(rain.x, 0);
  EXPECT_EQ(rain.y, 0);
  EXPECT_EQ(rain.layer(), "Effects");
  const rt::Emitter& e = *game.particles.emitter(rain.particle_emitter());
  EXPECT_EQ(e.x1, 0);
  // At 260 degrees the streaks drift left, about 95 px over a fall of 540, so the line runs 128 px
  // past the right edge to keep that side wet.
  EXPECT_EQ(e.x2, room_width + 128);
  EXPECT_EQ(e.y1, 0);
  EXPECT_EQ(e.y2, 0);
  const rt::ParticleType& t = *game.particles.type(rain.particle_type());
  EXPECT_EQ(t.shape, rt::ParticleShape::line);
  EXPECT_EQ(t.direction.min, 260);
  EXPECT_EQ(t.direction.max, 260);
  EXPECT_EQ(t.speed.min, 10);
  EXPECT_EQ(t.speed.max, 20);
  EXPECT_TRUE(t.color_mix);
  EXPECT_EQ(t.colors, (std::vector<int>{rt::c_white, 12632256}));
  EXPECT_EQ(t.alphas, std::vector<double>{0.2});
  EXPECT_EQ(t.life_min, room_height);
  EXPECT_EQ(t.life_max, room_height);
  EXPECT_EQ(t.size.min, 0.01);
  EXPECT_EQ(t.size.max, 0.5);

  h.step(3);
  EXPECT_EQ(game.particles.system(rain.particle_system())->particles.size(), 24u);  // 8 a frame

  pl.state = 5;
  h.step();
  EXPECT_EQ(game.count<o_particles>(), 0);
  h.step(10);
  EXPECT_EQ(game.count<o_particles>(), 0) << "the rain object makes no new emitter";
}

TEST_F(Weather, ThunderFlashesRiseInTenFramesFadeInFiftyAndRumbleOneToTwoSecondsLater) {
  for (int run = 0; run < 12; ++run) {
    auto& th = make<o_thunder>(0, 0);
    EXPECT_EQ(th.alpha, 0);
    long frame = 0;
    auto step = [&] {
      h.step();
      ++frame;
    };
    while (!th.thunder && frame < 500) step();
    const long flash = frame;
    EXPECT_GE(flash, 240) << "never earlier than 4 s";
    EXPECT_LE(flash, 421);
    EXPECT_NEAR(th.alpha, 0.1, 1e-12);
    // The frame that raised the flag already counts as the first of the rise, so nine more steps
    // take alpha from 0.1 to 1.
    for (int f = 2; f <= 10; ++f) step();
    EXPECT_EQ(th.alpha, 1) << "full white on the tenth frame";
    EXPECT_FALSE(th.thunder);
    const std::size_t sounds_before = game.audio.started().size();
    long rumble = -1;
    // The fade ends at flash + 59 (9 + 50), the earliest frame allowed for the rumble, so both are
    // watched in one loop and a later rumble is awaited below.
    for (int f = 1; f <= 50; ++f) {
      step();
      if (rumble < 0 && game.audio.started().size() > sounds_before) rumble = frame;
    }
    EXPECT_EQ(th.alpha, 0) << "gone 50 frames after the peak";
    while (rumble < 0 && frame < flash + 200) {
      step();
      if (game.audio.started().size() > sounds_before) rumble = frame;
    }
    EXPECT_GE(rumble - flash, 59);
    EXPECT_LE(rumble - flash, 120);
    const rt::PlayRecord& sound = game.audio.started().back();
    EXPECT_EQ(sound.name, "a_thunder");
    EXPECT_EQ(sound.priority, 8);
    EXPECT_FALSE(sound.loop);
    EXPECT_GE(sound.pitch, 0.8);
    EXPECT_LT(sound.pitch, 1.2);
    while (!th.thunder && frame < flash + 1000) step();
    EXPECT_GE(frame - flash, 240);
    EXPECT_LE(frame - flash, 901);
    // Without this the old thunder would go on flashing and sounding into the next run's counts.
    th.destroy();
  }
}

TEST_F(Weather, TheFlashCoversTheWholeRoomInWhite) {
  auto& th = make<o_thunder>(0, 0);
  // Cuts the wait short: the flash starts on the next frame and gains 0.1 a frame, hence 0.3 after
  // three.
  th.timer[o_thunder::flash_timer] = 1;
  h.step(3);
  // Keeps the returned list alive, since the pointer below points into it.
  const std::vector<rt::DrawCmd> all = draws();
  const rt::DrawCmd* flash = nullptr;
  for (const rt::DrawCmd& c : all) {
    if (c.kind == rt::DrawKind::rect && c.color == rt::c_white && c.x2 == room_width) flash = &c;
  }
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->x, 0);
  EXPECT_EQ(flash->y, 0);
  EXPECT_EQ(flash->y2, room_height);
  EXPECT_NEAR(flash->alpha, 0.3, 1e-12);
}

}  // namespace
