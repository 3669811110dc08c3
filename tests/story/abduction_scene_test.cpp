#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/camera.hpp"
#include "core/game_manager.hpp"
#include "player/player_animation.hpp"
#include "story/abduction_scene.hpp"
#include "story/speech_bubble.hpp"
#include "support/game_harness.hpp"
#include "world/doors.hpp"

namespace {

constexpr const char* city_room = "rm_lvl4_4";
constexpr const char* scene_room = "rm_wobblethorn_quessa_cutscene";

// The shipped rooms, played as a player would.
class Abduction : public ::testing::Test {
 protected:
  test::GameHarness h;
  Game& game = h.game;

  o_player& p() { return *game.first<o_player>(); }
  int bubbles() const { return game.count<o_textbox_bubble>(); }
  o_textbox_bubble* bubble() const { return game.first<o_textbox_bubble>(); }
  void press(int key) {
    game.keyboard.key_down(key);
    h.step();
    game.keyboard.key_up(key);
  }
  void start_in(const char* room) {
    game.setup.first_room = room;
    h.start();
    for (int i = 0; i < 10 && game.room_name() != room; ++i) h.step();
    ASSERT_EQ(game.room_name(), room);
  }
  // Steps until done, returning the frames stepped.
  int until(const std::function<bool()>& done, int limit = 2000) {
    int frames = 0;
    for (; frames < limit && !done(); ++frames) h.step();
    return frames;
  }
  // Presses through the open bubble, returning its pages.
  int talk_through() {
    int pages = 0;
    for (int i = 0; i < 80 && bubbles() > 0; ++i) {
      pages = std::max(pages, bubble()->page + 1);
      press('J');
    }
    return pages;
  }
  o_npc_grelm_citizen& citizen() { return *game.first<o_npc_grelm_citizen>(); }
  void walk_to_citizen() {
    p().x = citizen().x - 8;
    p().y = citizen().y;
    // Past the room's fade-in, which a fade out would only cancel.
    h.step(60);
  }
  bool started(std::string_view sound, int priority, std::size_t from) const {
    for (std::size_t i = from; i < game.audio.started().size(); ++i) {
      const rt::PlayRecord& r = game.audio.started()[i];
      if (r.name == sound && r.priority == priority) return true;
    }
    return false;
  }
};

// The citizen's first talk of a run: 3 pages with the HUD hidden; its last page silences the
// music, stores the done flag and holds the player through a fade of about 143 frames, then the
// scene's room with the player unhurt, taken from (0, 0) to the room's entry marker.
TEST_F(Abduction, TheFirstTalkFadesThePlayerIntoTheScene) {
  start_in(city_room);
  walk_to_citizen();
  EXPECT_FALSE(game.global.ui_off);
  EXPECT_FALSE(citizen().save_data);
  const std::string key = citizen().key;
  press('S');
  ASSERT_EQ(bubbles(), 1);
  h.step();
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(talk_through(), 3);
  EXPECT_TRUE(game.first<o_game_manager>()->room_save_data.get_bool(key, false));
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_EQ(game.global.music_time_to_change, o_npc_grelm_citizen::music_fade_ms);
  p().hurt = true;
  int frames = 0;
  for (; frames < 300 && game.room_name() == city_room; ++frames) {
    h.step();
    if (game.room_name() != city_room) break;
    EXPECT_EQ(p().state, o_player::state_immovable) << frames;
    EXPECT_TRUE(game.global.ui_off) << frames;
    EXPECT_EQ(game.first<o_camera>()->alpha_value, o_npc_grelm_citizen::fade_step);
  }
  EXPECT_NEAR(frames, 143, 1);
  ASSERT_EQ(game.room_name(), scene_room);
  EXPECT_FALSE(p().hurt);
  const rt::Instance* marker = game.nearest<o_door_player_position>(0, 0);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(p().x, marker->x);
  EXPECT_EQ(p().y, marker->y);
}

// The scene from its room's start: the player lies facing left whatever is pressed; the villain
// talks at 240 frames, 180 frames after talk 1's last page and 240 after talk 2's; the bird
// screams after talks 1 and 2, shows its flying sprite 60 frames after each and leaves to the
// left at 6 px a frame 120 frames after the second; the laugh, 120 frames, a 100-frame fade,
// then the city room with its music and the player let go.
TEST_F(Abduction, TheSceneRunsOnItsCues) {
  start_in(scene_room);
  auto* bird = game.first<o_npc_quessa_wobblethorn>();
  auto* villain = game.first<o_npc_wobblethorn_city>();
  ASSERT_TRUE(bird && villain);
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_FALSE(p().can_fall);
  const rt::SpriteId lying = skin_sprite(p(), slot_fall_down);
  const rt::SpriteId flying = game.sprites.find("s_boss_quessa_bird_fly");
  const rt::SpriteId screaming = game.sprites.find("s_boss_quessa_bird_fly_scream");
  // Held keys reach neither the pose nor the facing.
  for (const int key : {'D', 'A', ' '}) game.keyboard.key_down(key);
  auto posed = [&] {
    return p().sprite == lying && p().facing == -1 && p().angle == 0 && p().state == o_player::state_immovable;
  };
  int frames = 0;
  for (; frames < 400 && bubbles() == 0; ++frames) {
    h.step();
    EXPECT_TRUE(posed()) << frames;
  }
  for (const int key : {'D', 'A', ' '}) game.keyboard.key_up(key);
  EXPECT_EQ(frames, 240);

  struct Talk {
    int pages;
    int next_after;  // frames from its last page to the next cue
    bool bird_leaves;
  };
  const Talk talks[] = {{3, 180, false}, {3, 240, true}};
  for (const Talk& t : talks) {
    const std::size_t sounds = game.audio.started().size();
    EXPECT_EQ(talk_through(), t.pages);
    EXPECT_TRUE(started("a_quessa_bird_scream", o_npc_quessa_wobblethorn::scream_priority, sounds));
    EXPECT_EQ(bird->sprite, screaming);
    const double bird_x = bird->x;
    int since = 0;
    for (; since < 400 && bubbles() == 0; ++since) {
      h.step();
      EXPECT_TRUE(posed()) << since;
      if (since + 1 == 59) {
        EXPECT_EQ(bird->sprite, screaming);
      } else if (since + 1 == 60) {
        EXPECT_EQ(bird->sprite, flying);
      } else if (since + 1 == 119) {
        EXPECT_EQ(bird->spd, 0);
      }
    }
    EXPECT_EQ(since, t.next_after);
    if (t.bird_leaves) {
      EXPECT_EQ(bird->spd, o_npc_quessa_wobblethorn::leave_speed);
      EXPECT_EQ(bird->xscale, -1);
      // It moves in the frame its timer turns it, too.
      EXPECT_DOUBLE_EQ(bird->x, bird_x - o_npc_quessa_wobblethorn::leave_speed * (t.next_after - 120 + 1));
    } else {
      EXPECT_EQ(bird->x, bird_x);
    }
  }
  const std::size_t sounds = game.audio.started().size();
  EXPECT_EQ(talk_through(), 2);
  EXPECT_TRUE(started("a_wobblethorn_laugh4", o_npc_wobblethorn_city::laugh_priority, sounds));
  EXPECT_EQ(villain->sprite, game.sprites.find("s_wobblethorn_laugh"));
  EXPECT_EQ(until([&] { return villain->destroy; }), 120);
  EXPECT_NEAR(until([&] { return game.room_name() != scene_room; }), 100, 1);
  EXPECT_EQ(game.room_name(), city_room);
  EXPECT_EQ(game.global.music_to_play, game.audio.find("a_music_city"));
  EXPECT_EQ(game.global.music_time_to_change, o_npc_wobblethorn_city::music_change_ms);
  EXPECT_EQ(p().state, o_player::state_idle);
  EXPECT_FALSE(game.global.ui_off);
}

// Back in the city with the done flag, the citizen offers its after-scene talk, the player's
// line first, and lets the player go at its end; a new start of the game forgets the flag.
TEST_F(Abduction, TheDoneFlagLastsForTheRun) {
  start_in(city_room);
  game.first<o_game_manager>()->room_save_data.set(citizen().key, true);
  game.goto_room(game.rooms.find(city_room));
  h.step(2);
  ASSERT_TRUE(citizen().save_data);
  ASSERT_EQ(citizen().page_count(), 3u);
  EXPECT_EQ(citizen().my_text.front(), "grelm_citizen3");
  EXPECT_EQ(citizen().text_obj_pos.front().find(game), &p());
  walk_to_citizen();
  press('S');
  EXPECT_EQ(talk_through(), 3);
  h.step();
  EXPECT_EQ(p().state, o_player::state_idle);
  EXPECT_FALSE(citizen().destroy);
  EXPECT_EQ(game.room_name(), city_room);

  game.restart_game();
  h.step(2);
  game.goto_room(game.rooms.find(city_room));
  h.step(2);
  ASSERT_EQ(game.room_name(), city_room);
  EXPECT_FALSE(citizen().save_data);
  EXPECT_EQ(citizen().my_text.front(), "grelm_citizen0");
}

}  // namespace
