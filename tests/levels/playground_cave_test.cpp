#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bosses/fenwhistle_scenes.hpp"
#include "enemies/chase_giant.hpp"
#include "enemies/chase_set_pieces.hpp"
#include "player/player.hpp"
#include "runtime/input.hpp"
#include "story/shipped_room.hpp"
#include "story/speech_bubble.hpp"

namespace {

using CaveActor = o_sir_fenwhistle_tollam_barro_cutscene;

constexpr const char* cave = "rm_lvl1_default_cave";
constexpr double arrival_x = 560, arrival_y = 308;  // where the gallery's door puts the player

// rm_lvl1_default_cave as it ships, from its arrival, walked into with the right key.
class CavePlayground : public test::ShippedRoom {
 protected:
  CavePlayground() : ShippedRoom(cave) {}
  int hatch_frame() { return static_cast<int>(game.first<o_bananas_tollam_barro_door>()->frame); }
  // Walks right until the knight's scene has begun (its trigger made the actor, or, with its
  // flag stored, the actor opened the hatch and went).
  int walk_in() {
    game.keyboard.key_down(rt::vk::right);
    const int frames = until([&] { return p().state == o_player::state_immovable; }, 300);
    game.keyboard.key_up(rt::vk::right);
    return frames;
  }
  // Presses action on every page that opens while `going` holds, looking after each frame.
  void press_through(const std::function<bool()>& going, const std::function<void()>& look = [] {}) {
    for (int i = 0; i < 3000 && going(); ++i) {
      if (bubble()) {
        press('J');
      } else {
        h.step();
      }
      look();
    }
  }
  bool press_on_to_the_chase() {
    press_through([&] { return !game.exists<o_enemy_barro>(); });
    return game.exists<o_enemy_barro>();
  }
  void enter_again() {
    game.goto_room(game.rooms.find(cave));
    until([&] { return game.room_name() == cave && game.exists<o_bananas_tollam_barro_door>(); }, 5);
    p().x = arrival_x;
    p().y = arrival_y;
  }
};

// Standing at the arrival shows a shut hatch; a few steps in, the knight drops, holds the
// player and talks its six pages, and only once it has leapt out does the hatch open. The
// bananas, the giant and its own two pages follow, and the chase frees the player.
TEST_F(CavePlayground, TheKnightTalksBeforeTheHatchOpens) {
  h.step(120);
  EXPECT_EQ(hatch_frame(), 0);
  EXPECT_FALSE(game.first<o_bananas_tollam_barro>()->dropped);
  EXPECT_EQ(p().state, o_player::state_idle);

  ASSERT_LT(walk_in(), 300);
  EXPECT_EQ(game.count<CaveActor>(), 1);
  EXPECT_TRUE(game.global.ui_off);
  ASSERT_LT(until([&] { return bubble() != nullptr; }), 300);
  h.step();
  ASSERT_EQ(bubble()->page_count(), 6u);
  bool shut_while_there = true;
  int pages = 0;
  press_through([&] { return game.exists<CaveActor>(); }, [&] {
    if (const o_textbox_bubble* b = bubble()) pages = std::max(pages, b->page + 1);
    shut_while_there = shut_while_there && (!game.exists<CaveActor>() || hatch_frame() == 0);
  });
  EXPECT_EQ(pages, 6);
  EXPECT_TRUE(shut_while_there);
  EXPECT_FALSE(game.exists<CaveActor>());
  EXPECT_EQ(hatch_frame(), 1);
  EXPECT_EQ(p().state, o_player::state_immovable);

  ASSERT_TRUE(press_on_to_the_chase());
  EXPECT_EQ(p().state, o_player::state_idle);
  EXPECT_FALSE(game.global.ui_off);
}

// On a later visit in the run the knight's flag skips its talk: the hatch opens as the player
// walks in and the giant turns into the chaser without a page.
TEST_F(CavePlayground, ALaterVisitOpensTheHatchWithoutTheTalk) {
  ASSERT_LT(walk_in(), 300);
  ASSERT_TRUE(press_on_to_the_chase());

  enter_again();
  h.step(60);
  EXPECT_EQ(hatch_frame(), 0);
  ASSERT_LT(walk_in(), 300);
  EXPECT_FALSE(game.exists<CaveActor>());
  EXPECT_EQ(hatch_frame(), 1);
  bool talked = false;
  for (int i = 0; i < 3000 && !game.exists<o_enemy_barro>(); ++i) {
    talked = talked || bubble() != nullptr;
    h.step();
  }
  EXPECT_FALSE(talked);
  EXPECT_TRUE(game.exists<o_enemy_barro>());
  EXPECT_EQ(p().state, o_player::state_idle);
}

}  // namespace
