/*
 * Plays the music boxes through real game frames and checks what they leave behind: the requested
 * track, the saved level music and the voices still sounding. The fixture starts the game and
 * removes the boot player, so a box is touched only when a test puts a player on it. Requests are
 * read from game.global, the stored track from the main save map, and the chase track's pitch and
 * stops from the audio. Because boxes act during a step, each check comes after the frame that
 * should have caused it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/music.hpp"
#include "core/music_triggers.hpp"
#include "core/save_system.hpp"
#include "enemies/tentacle_chase.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"

namespace {

const std::string track_key = "rm_innito_music_manager960music";

class MusicBoxes : public ::testing::Test {
 protected:
  test::GameHarness h;
  Game& game = h.game;
  rt::Audio& audio = game.audio;
  rt::SoundId cave = audio.find("a_music_cave");
  rt::SoundId chase = audio.find("a_music_beach_skelvin_chase");

  MusicBoxes() {
    // The player needs a picture with a collision box to touch anything. This one covers 16 by 16
    // pixels from its origin, so a player at (108, 108) reaches to (124, 124).
    game.sprites.add(rt::Sprite{"test_player", 1, 16, 16, 0, 0, 0, 0, 16, 16, 1, ""});
  }
  void SetUp() override {
    h.start();
    h.step();
    h.drop_boot_player();
  }
  o_player& player_at(double x, double y) {
    o_player& p = game.create<o_player>(x, y, "Instances");
    p.sprite = game.sprites.find("test_player");
    p.state_array.fill("");  // no state script runs: the player stays where the test puts it
    return p;
  }
  rt::Instance& spawner_at(double x, double y) {
    return game.create<o_skelvin_quiblet_chapadlo_spawner>(x, y, "Instances");
  }
  // Null means nothing was stored, which differs from a stored rt::no_sound: the latter is a saved
  // choice of silence.
  const rt::Value* saved_level_music() { return main_save_map(game).find(track_key); }
};

TEST_F(MusicBoxes, TouchRequestsTheMusicStoresItUnsavedAndGoes) {
  struct Case {
    const char* what;
    bool set_music;  // else the default track
    rt::SoundId music;
    bool save_music;
  } cases[] = {
      {"default", false, rt::no_sound, true},
      {"silence", true, rt::no_sound, true},
      {"not stored", true, rt::no_sound, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one game. Without the erase, a track stored by an earlier case would still
    // be there when "not stored" expects null.
    main_save_map(game).erase(track_key);
    // Neither expected track is the chase, so a box that changed the level music at once would
    // show up below.
    game.global.music_level = chase;
    auto& box = game.create<o_music_change>(100, 100, "Instances");
    EXPECT_FALSE(box.visible);
    EXPECT_EQ(box.my_music, cave);
    EXPECT_TRUE(box.save_music);
    if (c.set_music) box.my_music = c.music;
    box.save_music = c.save_music;
    const rt::SoundId expected = c.set_music ? c.music : cave;
    h.step();
    EXPECT_FALSE(box.destroyed());  // nobody touched it yet
    EXPECT_NE(game.global.music_to_play, expected);
    o_player& player = player_at(108, 108);
    h.step();
    EXPECT_EQ(game.global.music_to_play, expected);
    EXPECT_EQ(game.global.music_time_to_change, 1);
    EXPECT_EQ(game.count<o_music_change>(), 0);
    // It becomes the level music only at the next room start.
    EXPECT_EQ(game.global.music_level, chase);
    if (c.save_music) {
      ASSERT_NE(saved_level_music(), nullptr);
      EXPECT_EQ(*saved_level_music(), rt::Value(static_cast<double>(expected)));
    } else {
      EXPECT_EQ(saved_level_music(), nullptr);
    }
    // A player left here would touch the next case's box in its first frame, before the untouched
    // checks.
    game.destroy(player);
    // Replaces this case's request with the track now playing. Two cases in a row expect
    // rt::no_sound, and the second must not find it already requested.
    request_music(game, game.global.music_playing, 1);
  }
  EXPECT_FALSE(h.saves.save_exists("Save_data1.sav"));  // no save_game
}

TEST_F(MusicBoxes, TheChaseTracksPitchFollowsTheDistanceToTheSpawner) {
  // Far from the player, so the box is never touched: it steers the pitch and stops the track from
  // a distance. That is why the test starts the voice itself.
  auto& box = game.create<o_music_change_skelvin_chase>(-1000, -1000, "Instances");
  o_player& player = player_at(0, 0);
  const rt::VoiceId voice = audio.play(chase, 20, true);
  struct Case {
    double distance;
    // The pitch falls in a straight line from 2.1 at distance 1 to 0.7 at 6800, so halfway, at
    // 3400.5, it is 1.4. At 20000 the line would give about -2.02, which is where the lowest pitch
    // takes over.
    double pitch;
  } cases[] = {
      {1, 2.1},
      {6800, 0.7},
      {3400.5, 1.4},
      {0, 2.1 + 1.4 / 6799},
      {8000, 0.7 - 1200 * 1.4 / 6799},  // beyond the far end it goes on falling
      {20000, rt::Audio::lowest_pitch},  // but never stops or runs backwards
  };
  rt::Instance& spawner = spawner_at(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // Along a diagonal, so the distance is measured, not one axis.
    spawner.x = c.distance * 0.6;
    spawner.y = c.distance * 0.8;
    h.step();
    ASSERT_TRUE(audio.playing(voice));
    EXPECT_NEAR(audio.pitch(voice), c.pitch, 1e-9);
  }
  EXPECT_EQ(box.my_music, chase);
  // The spawner is still there, so the player's death alone must end the track.
  player.state = o_player::state_dead;
  h.step();
  EXPECT_FALSE(audio.sound_playing(chase));
}

TEST_F(MusicBoxes, WithoutASpawnerOrALivingPlayerTheChaseTrackStopsEveryFrame) {
  game.create<o_music_change_skelvin_chase>(-1000, -1000, "Instances");
  // A second voice with another sound shows that the box stops the chase track and not all audio.
  const rt::VoiceId other = audio.play(cave, 20, true);
  // No spawner: stopped.
  player_at(0, 0);
  audio.play(chase, 20, true);
  h.step();
  EXPECT_FALSE(audio.sound_playing(chase));
  // Every frame, not once: a new start goes too.
  audio.play(chase, 20, true);
  h.step();
  EXPECT_FALSE(audio.sound_playing(chase));
  EXPECT_TRUE(audio.playing(other));
  // With a spawner it plays on.
  spawner_at(500, 0);
  audio.play(chase, 20, true);
  h.step(3);
  EXPECT_TRUE(audio.sound_playing(chase));
}

TEST_F(MusicBoxes, TouchingTheChaseBoxStartsTheChaseAndTheBoxStays) {
  game.global.music_level = cave;
  auto& box = game.create<o_music_change_skelvin_chase>(100, 100, "Instances");
  spawner_at(400, 100);
  player_at(104, 104);
  h.step();
  EXPECT_FALSE(box.destroyed());
  // Unlike the plain music box, this one clears the level music in the frame of the touch, while
  // the save map gets the chase track.
  EXPECT_EQ(game.global.music_level, rt::no_sound);
  EXPECT_EQ(game.global.music_to_play, chase);
  EXPECT_EQ(game.global.music_time_to_change, 1);
  ASSERT_NE(saved_level_music(), nullptr);
  EXPECT_EQ(*saved_level_music(), rt::Value(static_cast<double>(chase)));
  h.step(2);
  EXPECT_TRUE(audio.sound_playing(chase));
}

TEST_F(MusicBoxes, TheStopBoxEndsTheChaseAndEveryChaseBox) {
  // Ids are kept rather than references, because the boxes may be gone when they are looked up;
  // find then gives null.
  const rt::InstanceId start_box = game.create<o_music_change_skelvin_chase>(0, 0, "Instances").id();
  auto& stop = game.create<o_music_change_skelvin_chase>(300, 300, "Instances");
  // This flag turns a chase box into the one that ends the chase.
  stop.destroy = true;
  const rt::InstanceId stop_box = stop.id();
  const rt::InstanceId level_box = game.create<o_music_change>(600, 600, "Instances").id();
  spawner_at(0, 200);
  o_player& player = player_at(1000, 1000);
  audio.play(chase, 20, true);
  h.step();
  ASSERT_TRUE(audio.sound_playing(chase));
  // The first frame had the player clear of all three boxes. At (304, 304) it overlaps the stop
  // box alone, so the start box at (0, 0) must go without being touched.
  player.x = player.y = 304;
  h.step();
  EXPECT_FALSE(audio.sound_playing(chase));
  EXPECT_EQ(game.find(start_box), nullptr);
  EXPECT_EQ(game.find(stop_box), nullptr);
  EXPECT_NE(game.find(level_box), nullptr);
  EXPECT_EQ(saved_level_music(), nullptr);
}

}  // namespace
