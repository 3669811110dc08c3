/*
 * Drives the player through states that run by themselves: the drop from the sky and the lying
 * after it, the rocket flight, the victory pose and the timer that follows the closing speech.
 * Most cases build a room, set the state by hand once the player exists, step frames and compare
 * position, sounds, globals and save data. The arrival runs as a chain: the fall ends in the lying
 * state, and when that ends, or a hit cuts it short, music, continue point and title card are
 * settled together. The chapter must therefore be set before the lying ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/language.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/player_doubles.hpp"
#include "player/player_states.hpp"
#include "player_room.hpp"
#include "ui/title_cards.hpp"

namespace {

using test::FlatRoom;
using test::floor_y;
using test::stand_y;

bool played(const Game& game, const std::string& name) {
  // Searches the harness's record of started sounds, so a sound counts even if it began many
  // frames ago.
  for (const rt::PlayRecord& r : game.audio.started()) {
    if (r.name == name) return true;
  }
  return false;
}

// A player dropped from the sky over the room's floor, with a low ceiling in its way.
struct SkyRoom : FlatRoom {
  // The ceiling is 40 tiles of 16 px, the room's full 640 px, and covers y 0 to 16; a drop from y
  // -50 cannot miss it.
  SkyRoom() { lay("o_solid", 0, 0, 40, 1); }
  o_player& drop() {
    o_player& p = start(100, -50);
    // Set after start(), which has already stepped the room with the player in it.
    p.state = o_player::state_fall;
    return p;
  }
};

TEST(PlayerSkyFall, PassesEverythingAboveY32AndLandsOnceSunkIn) {
  SkyRoom r;
  o_player& p = r.drop();
  int frames = 0;
  // The frame limit turns a fall that never lands into a failed assertion instead of an endless
  // loop.
  while (p.state == o_player::state_fall && frames < 200) {
    EXPECT_TRUE(r.game.global.ui_off);
    r.step();
    ++frames;
  }
  ASSERT_EQ(p.state, o_player::state_fall_down);
  // Sunk more than 8 px into the floor: the mask's bottom (y + 12) is past floor_y + 8.
  EXPECT_GT(p.y + 12 - 8, floor_y);
  // With the floor at 320 the two bounds put y above 316 and at most 323.
  EXPECT_LE(p.y + 12 - 8, floor_y + 7);
  EXPECT_DOUBLE_EQ(p.scale_x, p.scale_max);
  EXPECT_DOUBLE_EQ(p.scale_y, p.scale_min);
  EXPECT_TRUE(played(r.game, "a_hunter_fall"));
  // Lying, it is lifted out of the ground and eases back to full size.
  const double sunk = p.y;
  r.step(60);
  EXPECT_LT(p.y, sunk);
  EXPECT_NEAR(p.scale_x, 1, 0.01);
  EXPECT_EQ(p.state, o_player::state_fall_down);
}

TEST(PlayerArrival, MusicTitleCardAndContinuePointByChapter) {
  struct Case {
    double level;
    const char* room;
    const char* music;        // expected request; nullptr: left as it was, "-4": silence
    const char* level_music;  // expected level music; nullptr: the request
    const char* zone;         // title card zone key; nullptr: no card
    double index, card_level;
  } cases[] = {
      {0, "rm_lvl1_3", "a_music_lvl1", nullptr, "zone_plains", 0, 1},
      {1, "rm_lvl2_0", "a_music_beach", nullptr, "zone_beach", 3, 2},
      {1, "rm_lvl2_8", "-4", nullptr, nullptr, 0, 0},
      {1, "rm_village", "a_music_village", nullptr, nullptr, 0, 0},
      {2, "rm_lvl3_0", "a_music_beach", nullptr, "zone_surgeon", 6, 3},
      {2, "rm_village", "a_music_village", nullptr, nullptr, 0, 0},
      {3, "rm_lvl4_0", nullptr, "a_music_city", nullptr, 0, 0},
      {3, "rm_lvl3_5", nullptr, nullptr, nullptr, 0, 0},
      {5, "rm_test_arrival", nullptr, nullptr, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + " chapter " + std::to_string(static_cast<int>(c.level)));
    SkyRoom r;
    // The name must be set before drop(), because start() looks the room up by name and replaces
    // the layout of a room that already has it.
    r.room.name = c.room;
    o_player& p = r.drop();
    Globals& g = r.game.global;
    g.level = c.level;
    // No row expects the cave track, so finding it afterwards proves that the arrival left the
    // request alone.
    const rt::SoundId before = r.game.audio.find("a_music_cave");
    g.music_to_play = before;
    while (p.state == o_player::state_fall) r.step();
    // The lying lasts 240 frames: after 239 there is still no card, and the next step does the
    // whole arrival.
    r.step(239);
    ASSERT_EQ(p.state, o_player::state_fall_down);
    EXPECT_EQ(r.game.count<o_title_card>(), 0);
    r.step();
    EXPECT_EQ(p.state, o_player::state_idle);
    EXPECT_FALSE(g.ui_off);
    const rt::SoundId music = !c.music                     ? before
                              : std::string(c.music) == "-4" ? rt::no_sound
                                                             : r.game.audio.find(c.music);
    EXPECT_EQ(g.music_to_play, music);
    // Chapter 3 in rm_lvl4_0 is the row where the two differ: the request stays on the cave track
    // while the level music becomes the city's.
    EXPECT_EQ(g.music_level, c.level_music ? r.game.audio.find(c.level_music) : music);
    EXPECT_DOUBLE_EQ(g.music_time_to_change, 2);
    const rt::ValueMap& map = main_save_map(r.game);
    EXPECT_DOUBLE_EQ(map.get_number(r.game.first<o_music_manager>()->key_music_level, -99), g.music_level);
    const o_player_stats& stats = *r.game.first<o_player_stats>();
    // Read back from the file, which shows that the arrival wrote the save and did not just change
    // the map in memory.
    const std::optional<rt::ValueMap> disk = r.h.saves.read_save("Save_data1.sav");
    ASSERT_TRUE(disk);
    EXPECT_DOUBLE_EQ(disk->get_number(stats.key_x, -1), 0);
    EXPECT_DOUBLE_EQ(disk->get_number(stats.key_y, -1), 0);
    EXPECT_DOUBLE_EQ(disk->get_number(stats.key_room, -1), r.game.room());
    const o_title_card* card = r.game.first<o_title_card>();
    ASSERT_EQ(card != nullptr, c.zone != nullptr);
    if (card) {
      EXPECT_DOUBLE_EQ(card->x, -196);
      EXPECT_EQ(card->layer(), "System");
      EXPECT_DOUBLE_EQ(card->my_index, c.index);
      EXPECT_DOUBLE_EQ(card->my_level, c.card_level);
      EXPECT_EQ(card->my_zone, text(r.game, c.zone));
    }
  }
}

// A hit cuts the arrival short; what the arrival does must still happen, once.
TEST(PlayerArrival, AHitDuringTheFallOrTheLyingStillArrives) {
  // -1 stands for a hit during the fall, 200 for one after 200 of the 240 lying frames.
  for (int lying_frames : {-1, 200}) {
    SCOPED_TRACE(lying_frames);
    SkyRoom r;
    o_player& p = r.drop();
    while (p.state == o_player::state_fall && lying_frames >= 0) r.step();
    if (lying_frames >= 0) r.step(lying_frames);
    if (lying_frames < 0) r.step(20);  // still falling, past the ceiling
    ASSERT_TRUE(r.game.global.ui_off);
    auto& enemy = r.game.create<o_enemy_test_dummy>(p.x - 8, p.y - 8, "Instances");
    enemy.sprite = r.game.sprites.find("s_spike");
    r.step();
    // Removed after one frame so that it cannot hit again and disturb the recovery checked below.
    enemy.destroy();
    ASSERT_EQ(p.state, o_player::state_recovery);
    EXPECT_FALSE(r.game.global.ui_off);
    EXPECT_EQ(r.game.count<o_title_card>(), 1);
    EXPECT_EQ(r.game.global.music_to_play, r.game.audio.find("a_music_lvl1"));
    const o_player_stats& stats = *r.game.first<o_player_stats>();
    EXPECT_DOUBLE_EQ(main_save_map(r.game).get_number(stats.key_room, -1), r.game.room());
    r.step();
    if (lying_frames > 0) {
      // The lying counted the knock-back's frames: it is over at once.
      EXPECT_EQ(p.state, o_player::state_idle);
      EXPECT_DOUBLE_EQ(p.recovery_counter, 0);
    } else {
      EXPECT_EQ(p.state, o_player::state_recovery);
    }
    // Longer than the 240 lying frames, so an arrival that ran a second time would show up as a
    // second card.
    r.step(300);
    EXPECT_EQ(r.game.count<o_title_card>(), 1);
    EXPECT_FALSE(r.game.global.ui_off);
  }
}

TEST(PlayerFly, RisesOrSinksByItsSpeedWithTheRocket) {
  for (double speed : {8.0, -16.0, 4.0, -4.0}) {
    SCOPED_TRACE(speed);
    FlatRoom r;
    o_player& p = r.start(100, 150);
    p.state = o_player::state_fly;
    p.fly_spd = speed;
    r.step();
    const double y0 = p.y;
    r.step(5);
    // Positive speed rises, as y grows downwards: 8 gives 40 px up in 5 frames, -16 gives 80 px
    // down.
    EXPECT_DOUBLE_EQ(y0 - p.y, 5 * speed);
    int rockets = 0;
    // Counting looped starts over six frames shows that the sound is not started again each frame.
    for (const rt::PlayRecord& rec : r.game.audio.started()) rockets += rec.name == "a_rocket" && rec.loop ? 1 : 0;
    EXPECT_EQ(rockets, 1);
    EXPECT_LT(p.frame, 1);  // held on the first frame
  }
}

TEST(PlayerVictory, ThePoseHoldsThePlayerInTheAir) {
  FlatRoom r;
  o_player& p = r.start(100, 150);
  p.state = o_player::state_victory;
  r.step(10);
  // Standing height is 308, so at 150 there is room to fall and gravity would show.
  EXPECT_DOUBLE_EQ(p.y, 150);
  EXPECT_EQ(p.state, o_player::state_victory);
}

TEST(PlayerClosingSpeech, TheFlightGoesOnTwoSecondsAfterThePage) {
  FlatRoom r;
  r.start(100, stand_y);
  auto& fly = r.game.create<o_player_final_cutscene_fly>(0, 0, "Instances");
  scr_player_universe_progress(r.game);
  // Checked without a step in between, so the timer still holds its full 120 frames, 2 s at 60 a
  // second.
  EXPECT_DOUBLE_EQ(fly.timer[o_player_final_cutscene_fly::flight_timer], 120);
}

}  // namespace
