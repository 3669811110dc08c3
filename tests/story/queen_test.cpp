#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/camera.hpp"
#include "core/language.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "story/final_gathering.hpp"
#include "story/level_npcs.hpp"
#include "story/queen.hpp"
#include "story/speech_bubble.hpp"
#include "story_room.hpp"
#include "world/terrain.hpp"

namespace {

constexpr double npc_x = 600;
constexpr double npc_y = 400;
constexpr double beside = 590;

class Queen : public test::StoryRoom {
 protected:
  // A kind created at a chapter: its page count, or -1 when its gate removed it.
  int pages_at(std::string_view kind, double level) {
    game.global.level = level;
    auto& made = dynamic_cast<TalkNpc&>(game.create(game.types.id(kind), npc_x, npc_y, "Instances"));
    if (!made.exists()) return -1;
    const int n = static_cast<int>(made.page_count());
    made.destroy();
    return n;
  }
  // Presses through a bubble: one press completes a page, the next leaves it.
  void skip_all() {
    for (int i = 0; i < 40 && bubbles() > 0; ++i) press(key_action);
  }
  void floor_at(double y) {
    auto& floor = make<o_solid_baby>(0, y);
    floor.xscale = room_width / 16;
  }
};

// Who is there and with how many pages, chapter by chapter; -1 is absent.
TEST_F(Queen, EachChapterGateGivesItsPagesOrRemovesTheNpc) {
  struct Case {
    const char* kind;
    std::array<int, 7> pages;  // at level 0 .. 6
  };
  const Case cases[] = {
      {"o_npc_orvanna_throne", {-1, -1, 6, 5, -1, -1, -1}},
      {"o_npc_orvanna_sequence", {-1, -1, -1, -1, -1, 9, 9}},
      {"o_npc_rattlebee_orvanna_sequence", {-1, -1, -1, -1, -1, 7, 7}},
      {"o_npc_grelm_orvanna_sequence", {-1, -1, -1, -1, -1, 2, 2}},
      {"o_npc_skelvin_quiblet_orvanna_sequence", {-1, -1, -1, -1, -1, 3, 3}},
      {"o_npc_surgeon_orvanna_sequence", {-1, -1, -1, -1, -1, 4, 4}},
      {"o_npc_tollam_barro_orvanna_sequence", {-1, -1, -1, -1, -1, 0, 0}},
      {"o_npc_fenwhistle_jail", {-1, -1, -1, 11, 9, 7, -1}},
      {"o_npc_surgeon_jail", {-1, -1, -1, 6, 9, -1, -1}},
      {"o_npc_wall_defeated", {8, 8, 3, 3, 3, 3, 3}},
      {"o_npc_tollam_jail", {0, 0, 0, 0, 0, -1, -1}},
      {"o_npc_snorv", {4, 4, 4, 4, 4, 4, 4}},
  };
  for (const Case& c : cases) {
    for (int level = 0; level <= 6; ++level) EXPECT_EQ(pages_at(c.kind, level), c.pages[level]) << c.kind << " " << level;
  }
  for (const double level : {1.0, 2.0}) {
    game.global.level = level;
    auto& wall = make<o_npc_wall_defeated>(npc_x, npc_y);
    EXPECT_EQ(wall.sprite == game.sprites.find("s_wall_normal"), level >= 2) << level;
    wall.destroy();
  }
  // From chapter 6 none of the three is there to open a bubble.
  o_player& p = player(beside, npc_y);
  game.global.level = 6;
  for (const char* kind : {"o_npc_orvanna_throne", "o_npc_fenwhistle_jail", "o_npc_surgeon_jail"}) {
    game.create(game.types.id(kind), npc_x, npc_y, "Instances");
    press(key_down);
    EXPECT_EQ(bubbles(), 0) << kind;
    EXPECT_EQ(p.state, o_player::state_idle) << kind;
  }
}

// The throne starts its talk while the player is held, not while it is dead, and lets go only
// a player that is still held; the HUD hides while she talks.
TEST_F(Queen, TheThroneTalksToAHeldPlayerButNotToADeadOne) {
  game.global.level = 2;
  o_player& p = player(beside, npc_y, o_player::state_dead);
  auto& throne = make<o_npc_orvanna_throne>(npc_x, npc_y);
  press(key_down);
  EXPECT_EQ(bubbles(), 0);
  EXPECT_EQ(p.state, o_player::state_dead);
  p.state = o_player::state_immovable;
  press(key_down);
  ASSERT_EQ(bubbles(), 1);
  h.step();
  EXPECT_TRUE(game.global.ui_off);
  const auto* b = game.first<o_textbox_bubble>();
  EXPECT_EQ(b->page_y(0), npc_y - o_textbox_bubble::height(game) - 0.3 * drawn_height(throne));
  p.state = o_player::state_dead;  // killed while she talks
  skip_all();
  h.step();
  EXPECT_EQ(p.state, o_player::state_dead);
  EXPECT_FALSE(game.global.ui_off);
}

// Dropped in, she holds the player from her creation; in the 324th frame counting the landing
// one she talks (her second timer, set in the first one's event, counts in that same frame),
// every page 0.45 of its own speaker's height above it, and the last page lets go.
TEST_F(Queen, TheFirstEncounterFallsScreamsAndTalks) {
  floor_at(npc_y + 24);
  o_player& p = player(500, npc_y + 12);
  game.global.ui_off = false;
  auto& queen = make<o_npc_queen_orvanna>(570, 0, "Enemies");
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_EQ(p.state, o_player::state_immovable);
  int frames = 0;
  while (!queen.on_ground && frames < 200) {
    h.step();
    ++frames;
  }
  ASSERT_TRUE(queen.on_ground);
  EXPECT_EQ(sounds("a_orvanna_scream"), 1);
  EXPECT_EQ(queen.xscale, -1) << "she faces the player";
  h.step(322);
  EXPECT_EQ(bubbles(), 0);
  EXPECT_EQ(p.state, o_player::state_immovable);
  h.step();
  ASSERT_EQ(bubbles(), 1);
  const auto* b = game.first<o_textbox_bubble>();
  ASSERT_EQ(b->page_count(), 12u);
  const double h_ = o_textbox_bubble::height(game);
  EXPECT_DOUBLE_EQ(b->page_y(0), queen.y - h_ - 0.45 * drawn_height(queen));
  EXPECT_DOUBLE_EQ(b->page_y(1), p.y - h_ - 0.45 * drawn_height(p));
  for (int page = 0; page < 11; ++page) {
    press(key_action);
    press(key_action);
    EXPECT_EQ(p.state, o_player::state_immovable) << page;
  }
  EXPECT_EQ(b->page, 11);
  EXPECT_TRUE(game.global.ui_off);
  skip_all();
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_FALSE(game.global.ui_off);
}

// The queen's talk ends the gathering: held 2 frames after her last page, ghosts and lasers
// 150 frames after it, the fade in the 360th frame counting theirs (set in their timer's
// event, its timer counts in that frame), and once the screen is black the story
// steps to chapter 6 in its first room, saved.
TEST_F(Queen, TheGatheringEndsInTheNextChapter) {
  game.global.level = 5;
  o_player& p = player(beside, npc_y);
  auto& queen = make<o_npc_orvanna_sequence>(npc_x, npc_y);
  make<o_npc_rattlebee_orvanna_sequence>(200, npc_y);
  make<o_npc_surgeon_orvanna_sequence>(800, npc_y);
  press(key_down);
  ASSERT_EQ(bubbles(), 1);
  skip_all();  // the last press ran her callback
  EXPECT_EQ(p.state, o_player::state_immovable);
  h.step();
  EXPECT_EQ(p.state, o_player::state_idle) << "released as any talk ends";
  h.step();
  EXPECT_EQ(p.state, o_player::state_immovable) << "2 frames after the callback";
  h.step(147);
  EXPECT_EQ(game.count<o_orvanna_sequence_ghost>(), 0);
  h.step();
  EXPECT_EQ(game.count<o_orvanna_sequence_ghost>(), 3) << "two gathered and the player";
  EXPECT_EQ(game.count<o_npc_orvanna_sequence_parent>(), 0);
  EXPECT_EQ(game.count<o_orvanna_laser>(), 20);
  EXPECT_EQ(p.y, -128);
  EXPECT_FALSE(p.can_fall);
  EXPECT_EQ(sounds("a_orvanna_scream"), 1);
  o_camera* camera = game.first<o_camera>();
  h.step(358);
  EXPECT_FALSE(camera->transport);
  h.step();
  EXPECT_TRUE(camera->transport);
  EXPECT_DOUBLE_EQ(camera->alpha_value, 0.006);
  EXPECT_FALSE(queen.can_transport && camera->transport_alpha >= 1);
  for (int i = 0; i < 400 && game.room_name() != "rm_lvl6_0"; ++i) h.step();
  ASSERT_EQ(game.room_name(), "rm_lvl6_0");
  const o_player_stats* stats = game.first<o_player_stats>();
  const rt::ValueMap& map = main_save_map(game);
  EXPECT_TRUE(map.get_bool(stats->key_gun[3], false));
  EXPECT_EQ(map.get_number(stats->key_level, -1), 6);
  EXPECT_EQ(map.get_number(stats->key_x, -1), 0);
  EXPECT_EQ(map.get_number(stats->key_y, -1), 0);
  EXPECT_EQ(map.get_number(stats->key_room, -1), game.rooms.find("rm_lvl6_0"));
  EXPECT_EQ(map.get_number(game.first<o_music_manager>()->key_music_level, -1), game.audio.find("a_music_void"));
  EXPECT_EQ(game.global.level, 6);
  EXPECT_FALSE(game.global.ui_off);
  EXPECT_TRUE(p.can_fall) << "lifted out of sight for the column, it may fall again in the new room";
  h.step(30);
  EXPECT_EQ(std::count(h.store.unlock_calls.begin(), h.store.unlock_calls.end(), "GET_ALL_SCEPTERS"), 1);
  EXPECT_EQ(p.state, o_player::state_idle);
}

// The bird rider: the second talk 120 frames after the first, the player held throughout;
// a later key repeats the second talk.
TEST_F(Queen, TheBirdRidersSecondTalkFollowsItsScream) {
  game.global.level = 5;
  o_player& p = player(beside, npc_y);
  auto& rider = make<o_npc_grelm_orvanna_sequence>(npc_x, npc_y);
  press(key_down);
  ASSERT_EQ(bubbles(), 1);
  skip_all();
  EXPECT_EQ(sounds("a_quessa_bird_scream"), 1);
  EXPECT_TRUE(rider.player_standing);
  for (int frame = 1; frame < 120; ++frame) {
    h.step();
    ASSERT_EQ(p.state, o_player::state_immovable) << frame;
    ASSERT_EQ(bubbles(), 0) << frame;
  }
  h.step();
  ASSERT_EQ(bubbles(), 1);
  EXPECT_FALSE(rider.player_standing);
  EXPECT_EQ(game.first<o_textbox_bubble>()->my_text[0], text(game, "orvanna_final_grelm2"));
  for (int i = 0; i < 40 && bubbles() > 0; ++i) {
    EXPECT_EQ(p.state, o_player::state_immovable);
    press(key_action);
  }
  EXPECT_EQ(p.state, o_player::state_idle);
  h.step();
  p.x = beside;  // the talk walked it out of touch
  press(key_down);
  ASSERT_EQ(bubbles(), 1);
  EXPECT_EQ(game.first<o_textbox_bubble>()->my_text[0], text(game, "orvanna_final_grelm2"));
}

// Both giants: a talk key holds the player for exactly 120 frames with one scream, even a
// held player; a press during the scream does nothing; a dead player is not taken, and one
// that dies meanwhile is not revived.
TEST_F(Queen, TheGiantsScreamInsteadOfTalking) {
  struct Case {
    const char* kind;
    double level;
  };
  for (const Case& c : {Case{"o_npc_tollam_jail", 0}, Case{"o_npc_tollam_barro_orvanna_sequence", 5}}) {
    SCOPED_TRACE(c.kind);
    game.global.level = c.level;
    o_player& p = player(beside, npc_y, o_player::state_dead);
    auto& giant = dynamic_cast<TalkNpc&>(game.create(game.types.id(c.kind), npc_x, npc_y, "Instances"));
    const int before = sounds("a_tollam_barro_scream");
    press(key_down);
    EXPECT_EQ(p.state, o_player::state_dead);
    p.state = o_player::state_immovable;
    press(key_down);
    EXPECT_TRUE(giant.speaking);
    EXPECT_EQ(bubbles(), 0);
    h.step(60);
    press(key_action);
    h.step(58);
    EXPECT_EQ(p.state, o_player::state_immovable);
    EXPECT_EQ(p.x, beside) << "not moved";
    EXPECT_EQ(sounds("a_tollam_barro_scream"), before + 1);
    h.step();
    EXPECT_EQ(p.state, o_player::state_idle);
    press(key_up);
    EXPECT_EQ(sounds("a_tollam_barro_scream"), before + 2);
    p.state = o_player::state_dead;
    h.step(120);
    EXPECT_EQ(p.state, o_player::state_dead);
    EXPECT_FALSE(giant.speaking);
    p.destroy();
    giant.destroy();
  }
}

}  // namespace
