#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/music.hpp"
#include "core/save_system.hpp"
#include "support/game_harness.hpp"

namespace {

constexpr rt::AudioGroup music = rt::AudioGroup::music;
const std::string track_key = "rm_innito_music_manager960music";
const std::string volume_key = "rm_innito_sound_manager1280music";
const std::string sound_key = "rm_innito_sound_manager1280sound";

class Music : public ::testing::Test {
 protected:
  test::GameHarness h;
  Game& game = h.game;
  Globals& g = game.global;

  // A quiet room: the boot's way on to the menu would play the menu's own music.
  static constexpr const char* quiet_room = "rm_lvl1_0";

  void SetUp() override {
    h.game.setup.first_room = quiet_room;
    h.start();
    h.step();
  }
  rt::SoundId track(const char* name) { return game.audio.find(name); }
  double gain() const { return game.audio.group_gain(music); }
  // How often the track was started so far.
  int starts(rt::SoundId id) const {
    int n = 0;
    for (const rt::PlayRecord& r : game.audio.started()) n += r.sound == id ? 1 : 0;
    return n;
  }
  void request(rt::SoundId id, double ms) { request_music(game, id, ms); }
  // Requests a track and waits until it plays.
  void play_now(rt::SoundId id) {
    request(id, 1);
    h.step(2);
    ASSERT_TRUE(game.audio.sound_playing(id));
    h.step();  // the fade-in of 1 ms
  }
  void room_start() {
    game.restart_room();
    h.step();
  }
};

TEST_F(Music, AtStartTheMenuTrackIsOnlyRegardedAsPlaying) {
  const rt::SoundId menu = track("a_music_menu_chiptune");
  ASSERT_NE(menu, rt::no_sound);
  EXPECT_EQ(g.music_playing, menu);
  EXPECT_EQ(g.music_to_play, menu);
  EXPECT_EQ(g.music_level, rt::no_sound);
  EXPECT_EQ(g.music_time_to_change, 1000);
  // Asking for it changes nothing: no start, no fade.
  request(menu, 1000);
  h.step(30);
  EXPECT_EQ(starts(menu), 0);
  EXPECT_EQ(game.audio.voice_count(), 0);
  EXPECT_EQ(gain(), 1);
}

// The fade toward 0 is given anew each frame from the gain reached, so it loses a share of
// what is left every frame; the switch comes on the frame after the gain drops below 0.01.
TEST_F(Music, TheSwitchComesWhenTheRecommandedFadeDropsBelowTheThreshold) {
  struct Case {
    double ms;
    double volume;
    int switch_frame;  // the frame after the request whose frame event switches
  } cases[] = {
      {1000, 1, 276},  // (59/60)^275 is the first power below 0.01
      {200, 1, 54},    // (11/12)^53
      {1, 1, 2},       // gone by the end of the first frame
      {1000, 0, 1},    // at volume 0 the gain is already below the threshold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ms << " ms at volume " << c.volume);
    test::GameHarness run;
    run.game.setup.first_room = quiet_room;
    run.start();
    run.step();
    Globals& rg = run.game.global;
    rt::Audio& audio = run.game.audio;
    const rt::SoundId cave = audio.find("a_music_cave");
    const rt::SoundId chase = audio.find("a_music_beach_skelvin_chase");
    rg.music_to_play = rg.music_playing = cave;  // the cave track plays at the volume
    audio.play(cave, 20, true);
    rg.music_volume = c.volume;
    audio.set_group_gain(music, c.volume, 0);

    request_music(run.game, chase, c.ms);
    if (c.switch_frame > 1) {
      run.step(c.switch_frame - 2);
      EXPECT_GE(audio.group_gain(music), o_music_manager::switch_gain);
      // It drops below at the end of this frame; the next frame event notices.
      run.step();
      EXPECT_LT(audio.group_gain(music), o_music_manager::switch_gain);
    }
    EXPECT_EQ(rg.music_playing, cave);
    EXPECT_TRUE(audio.sound_playing(cave));
    run.step();
    EXPECT_EQ(rg.music_playing, chase);
    EXPECT_FALSE(audio.sound_playing(cave));
    ASSERT_FALSE(audio.started().empty());
    const rt::PlayRecord& started = audio.started().back();
    EXPECT_EQ(started.sound, chase);
    EXPECT_TRUE(started.loop);
    EXPECT_EQ(started.priority, 20);
    // Then one plain fade back to the volume over the same time.
    const int fade_in_frames = static_cast<int>(std::ceil(c.ms / rt::Audio::frame_ms));
    run.step(fade_in_frames);
    EXPECT_DOUBLE_EQ(audio.group_gain(music), c.volume);
    EXPECT_TRUE(audio.sound_playing(chase));
  }
}

TEST_F(Music, AtOneSecondTheGainLosesASixtiethOfWhatIsLeftEachFrame) {
  request(track("a_music_cave"), 1000);
  h.step(60);
  // A single straight fade would be at 0 by now.
  EXPECT_NEAR(gain(), std::pow(59.0 / 60, 60), 1e-9);
  h.step(100);
  EXPECT_NEAR(gain(), std::pow(59.0 / 60, 160), 1e-9);
}

TEST_F(Music, SilenceFadesOutAndAFollowingRequestFadesOutAgain) {
  const rt::SoundId cave = track("a_music_cave");
  play_now(cave);
  request(rt::no_sound, 1);
  h.step(2);
  EXPECT_EQ(g.music_playing, rt::no_sound);
  EXPECT_FALSE(game.audio.sound_playing(cave));
  EXPECT_EQ(game.audio.voice_count(), 0);
  h.step();
  EXPECT_EQ(gain(), 1);  // back at the volume, with nothing to hear
  // The next track waits for the gain to fall again before it starts.
  const rt::SoundId chase = track("a_music_beach_skelvin_chase");
  request(chase, 1);
  h.step();
  EXPECT_FALSE(game.audio.sound_playing(chase));
  h.step();
  EXPECT_TRUE(game.audio.sound_playing(chase));
}

TEST_F(Music, ARequestForWhatIsNoTrackGivesSilence) {
  const rt::SoundId cave = track("a_music_cave");
  for (rt::SoundId bad : {track("a_player_talk0"), 9999}) {
    SCOPED_TRACE(bad);
    play_now(cave);
    request(bad, 1);
    h.step(2);
    EXPECT_EQ(g.music_playing, bad);
    EXPECT_EQ(game.audio.voice_count(), 0);
  }
  EXPECT_TRUE(game.log.contains("music: 'a_player_talk0' is not a music track"));
  EXPECT_TRUE(game.log.contains("music: 9999 is not a music track"));
}

TEST_F(Music, TheRequestStandingAtTheSwitchIsTheOnePlayed) {
  const rt::SoundId cave = track("a_music_cave");
  const rt::SoundId chase = track("a_music_beach_skelvin_chase");
  request(cave, 1000);
  h.step(100);
  request(chase, 1000);
  h.step(200);
  EXPECT_EQ(g.music_playing, chase);
  EXPECT_EQ(starts(cave), 0);
  EXPECT_EQ(starts(chase), 1);
}

TEST_F(Music, AChangePendingAtRoomEndHappensThereAndTheRoomStartRestoresTheGain) {
  const rt::SoundId chase = track("a_music_beach_skelvin_chase");
  request(chase, 1000);
  h.step(10);
  ASSERT_GT(gain(), 0.8);
  h.enter("rm_lvl1_0");
  h.step();
  EXPECT_EQ(game.room_name(), "rm_lvl1_0");
  EXPECT_EQ(g.music_playing, chase);
  EXPECT_TRUE(game.audio.sound_playing(chase));
  EXPECT_EQ(starts(chase), 1);
  // The room start sets the gain over 1 ms, cutting the 1000 ms fade-in short.
  h.step();
  EXPECT_EQ(gain(), 1);
}

// A fresh game whose main map holds the values when the room starts again.
struct SavedValues {
  test::GameHarness h;
  explicit SavedValues(const std::vector<std::pair<std::string, rt::Value>>& values) {
    h.start();
    h.step();
    for (const auto& [key, value] : values) main_save_map(h.game).set(key, value);
    h.game.global.music_level = h.game.audio.find("a_music_cave");
    room_start();
  }
  void room_start() {
    h.game.restart_room();
    h.step(2);
  }
  int lines_naming(const std::string& key) const {
    int n = 0;
    for (const rt::Log::Line& line : h.game.log.lines()) n += line.text.find("'" + key + "'") != std::string::npos;
    return n;
  }
};

TEST(MusicSaves, RoomStartTakesTheSavedLevelMusicWhenItIsATrack) {
  test::GameHarness catalogue;
  const rt::Audio& audio = catalogue.game.audio;
  const rt::SoundId cave = audio.find("a_music_cave");
  struct Case {
    const char* what;
    std::optional<rt::Value> saved;
    rt::SoundId level;  // cave: it stays
  } cases[] = {
      {"absent", std::nullopt, cave},
      {"a track", static_cast<double>(audio.find("a_music_factory")), audio.find("a_music_factory")},
      {"silence", -4.0, rt::no_sound},
      {"a sound effect", static_cast<double>(audio.find("a_player_talk0")), cave},
      {"a fraction", 1.5, cave},
      {"below -4", -5.0, cave},
      {"between -4 and 0", -1.0, cave},
      {"past the catalogue", 100000.0, cave},
      {"text", std::string("a_music_cave"), cave},
      {"a flag", true, cave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<std::string, rt::Value>> values;
    if (c.saved) values.emplace_back(track_key, *c.saved);
    SavedValues run(values);
    EXPECT_EQ(run.h.game.first<o_music_manager>()->key_music_level, track_key);
    EXPECT_EQ(run.h.game.global.music_level, c.level);
    // A value that cannot be used is named once, however often the room starts.
    run.room_start();
    const bool bad = c.saved && c.level == cave;
    EXPECT_EQ(run.lines_naming(track_key), bad ? 1 : 0);
    if (bad) {
      EXPECT_TRUE(run.h.game.log.contains("'" + track_key + "' is not a music track or -4"));
    }
  }
}

TEST_F(Music, TheTrackKeyAndTheVolumeKeyAreKeptApart) {
  const o_sound_manager& sound = *game.first<o_sound_manager>();
  EXPECT_EQ(sound.key_music, volume_key);
  EXPECT_EQ(sound.key_sound, sound_key);
  const rt::SoundId chase = track("a_music_beach_skelvin_chase");
  store_level_music(game, chase);
  main_save_map(game).set(volume_key, 0.3);
  room_start();
  EXPECT_EQ(g.music_level, chase);
  EXPECT_DOUBLE_EQ(g.music_volume, 0.3);
  EXPECT_FALSE(game.log.contains("save data"));
}

TEST(MusicSaves, SavedVolumesAreReadAtRoomStartAndSetOnTheGroups) {
  struct Case {
    const char* what;
    std::optional<rt::Value> saved;
    double volume;
  } cases[] = {
      {"absent", std::nullopt, 1},
      {"a fraction", 0.25, 0.25},
      {"silent", 0.0, 0},
      {"too loud", 1.5, 1},
      {"negative", -0.1, 1},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 1},
      {"text", std::string("0.5"), 1},
      {"a flag", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::pair<std::string, rt::Value>> values;
    if (c.saved) values = {{volume_key, *c.saved}, {sound_key, *c.saved}};
    SavedValues run(values);
    const Game& game = run.h.game;
    EXPECT_EQ(game.global.music_volume, c.volume);
    EXPECT_EQ(game.global.sound_volume, c.volume);
    EXPECT_EQ(game.audio.group_gain(music), c.volume);
    EXPECT_EQ(game.audio.group_gain(rt::AudioGroup::effects), c.volume);
    const bool bad = c.saved && c.volume == 1;
    for (const std::string& key : {volume_key, sound_key}) {
      EXPECT_EQ(run.lines_naming(key), bad ? 1 : 0) << key;
      if (bad) {
        EXPECT_TRUE(game.log.contains("'" + key + "' is not a number from 0 to 1")) << key;
      }
    }
  }
}

TEST_F(Music, AFinishedBackgroundLoadOrSaveSetsTheDefaultAndMusicGroups) {
  // Both groups were asked for at creation; headless they are done at once.
  EXPECT_TRUE(game.audio.group_loaded(rt::AudioGroup::music));
  EXPECT_TRUE(game.audio.group_loaded(rt::AudioGroup::effects));
  EXPECT_FALSE(game.audio.group_loaded(rt::AudioGroup::default_group));
  double volume = 0.5;
  for (rt::AsyncEvent::Kind kind : {rt::AsyncEvent::Kind::audio_group_loaded, rt::AsyncEvent::Kind::console_save_load}) {
    SCOPED_TRACE(static_cast<int>(kind));
    volume /= 2;
    g.sound_volume = volume;
    g.music_volume = volume * 3;
    rt::AsyncEvent event;
    event.kind = kind;
    game.post_async(event);
    h.step();
    EXPECT_EQ(game.audio.group_gain(rt::AudioGroup::default_group), volume);
    EXPECT_EQ(gain(), volume * 3);
    EXPECT_EQ(game.audio.group_gain(rt::AudioGroup::effects), 1);  // only at room start
  }
}

TEST(MusicSaves, ALoadedFileGivesTheVolumesAndTheLevelMusic) {
  test::GameHarness h;
  const rt::SoundId cave = h.game.audio.find("a_music_cave");
  rt::ValueMap saved;
  saved.set(volume_key, 0.4);
  saved.set(sound_key, 0.6);
  saved.set(track_key, static_cast<double>(cave));
  h.put_save("Save_data1.sav", saved);
  h.start();
  h.step(2);
  EXPECT_DOUBLE_EQ(h.game.global.music_volume, 0.4);
  EXPECT_DOUBLE_EQ(h.game.global.sound_volume, 0.6);
  EXPECT_EQ(h.game.global.music_level, cave);
  EXPECT_DOUBLE_EQ(h.game.audio.group_gain(music), 0.4);
  EXPECT_DOUBLE_EQ(h.game.audio.group_gain(rt::AudioGroup::effects), 0.6);
}

// Saves store tracks by their row in the catalogue: rows are only ever added at the end.
TEST(MusicSaves, TrackNumbersKeepTheirTracks) {
  test::GameHarness h;
  struct Case {
    const char* name;
    rt::SoundId id;
  } tracks[] = {
      {"a_music_menu_chiptune", 0},
      {"a_music_cave", 1},
      {"a_music_beach_skelvin_chase", 2},
      {"a_music_factory", 52},
  };
  for (const Case& c : tracks) {
    EXPECT_EQ(h.game.audio.find(c.name), c.id) << c.name;
    EXPECT_TRUE(is_music_track(h.game.audio, c.id)) << c.name;
  }
}

TEST(MusicSaves, AMissingOrBadCatalogueIsReportedAndTheGameRunsSilent) {
  for (const char* csv : {static_cast<const char*>(nullptr), "name,group,kind,settings\na_music_cave,loud,music,seed=1\n"}) {
    test::TempDir assets;
    if (csv) assets.write("sounds.csv", csv);
    test::FakeStore store;
    MurvellineGame game(::Setup{Os::desktop, nullptr, &store, assets.path().string()});
    game.log.set_echo(false);
    const std::string expected = csv ? "sounds.csv:2: sound 'a_music_cave': group 'loud'" : "sounds.csv: cannot be read";
    EXPECT_TRUE(game.log.contains(expected)) << expected;
    game.start();
    request_music(game, game.audio.find("a_music_cave"), 1);
    for (int f = 0; f < 60; ++f) game.step();
    EXPECT_EQ(game.frame_count(), 60);
    EXPECT_EQ(game.audio.voice_count(), 0);
  }
}

}  // namespace
