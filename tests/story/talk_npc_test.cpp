#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/camera.hpp"
#include "core/language.hpp"
#include "core/voice_sets.hpp"
#include "story/ambient_characters.hpp"
#include "story/page_tables.hpp"
#include "story/playground_npc.hpp"
#include "story/scene_idioms.hpp"
#include "story/speech_bubble.hpp"
#include "story/talk_npc.hpp"
#include "story_room.hpp"

namespace {

using test::callback_pages;

constexpr double npc_x = 600;
constexpr double npc_y = 400;
constexpr double left_of_npc = 590;
constexpr double right_of_npc = 610;

// Three pages: the NPC, the player, then a squirrel; a callback on the middle page only.
constexpr PageRow fixture_rows[] = {
    {"fixture0", self_speaker, "o_npc_pobbel_static", ""},
    {"fixture1", "o_player", "o_player", "test_note_page"},
    {"fixture2", "o_squirrel", "", ""},
};
constexpr PageTable fixture_pages{"o_npc_playground", fixture_rows};

class TalkNpcs : public test::StoryRoom {
 protected:
  o_npc_playground& npc(double x = npc_x, double y = npc_y, const PageTable& pages = fixture_pages) {
    auto& n = make<o_npc_playground>(x, y);
    n.take_pages(pages, n);
    return n;
  }
  o_textbox_bubble* bubble_of(const TalkNpc& n) { return game.find_as<o_textbox_bubble>(n.my_textbox); }
  // Presses through every page: one press completes a page, the next leaves it.
  void skip_through(const TalkNpc& n) {
    for (int i = 0; i < 20 && bubble_of(n); ++i) press(key_action);
  }
  double w() const { return o_textbox_bubble::width(game); }
  double h_() const { return o_textbox_bubble::height(game); }
};

// In the opening frame a page's lower edge is 0.7 NPC heights above its speaker, clamped into
// the room; from the next frame 0.3, no longer clamped at the top. Pages centre on their speaker.
TEST_F(TalkNpcs, PagesStandOverTheirSpeakersAt07ThenAt03NpcHeights) {
  struct Case {
    double y;
    bool clamped_at_top;
  };
  for (const Case& c : {Case{npc_y, false}, Case{40, true}}) {
    o_player& p = player(left_of_npc, c.y);
    o_npc_playground& n = npc(npc_x, c.y);
    auto& squirrel = make<o_squirrel>(300, c.y + 100);
    const double height = drawn_height(n);
    press(key_down);
    o_textbox_bubble* b = bubble_of(n);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(p.state, o_player::state_immovable);
    const double open_y = c.y - h_() - 0.7 * height;
    EXPECT_EQ(b->page_y(0), c.clamped_at_top ? 0 : open_y);
    EXPECT_EQ(b->page_x(0), npc_x - w() / 2);
    EXPECT_EQ(b->page_x(1), p.x - w() / 2);
    EXPECT_EQ(b->page_x(2), std::max(0.0, squirrel.x - w() / 2));
    h.step();
    EXPECT_DOUBLE_EQ(b->page_y(0), c.y - h_() - 0.3 * height);
    EXPECT_DOUBLE_EQ(b->page_y(1), p.y - h_() - 0.3 * height);
    EXPECT_DOUBLE_EQ(b->page_y(2), squirrel.y - h_() - 0.3 * height);
    EXPECT_EQ(b->my_audio[0], audio_setup(game.audio, "o_npc_pobbel_static"));
    EXPECT_EQ(b->my_audio[1], audio_setup(game.audio, "o_player"));
    EXPECT_TRUE(b->my_audio[2].empty()) << "no voice given: the bubble's default";
    b->destroy();
    h.step();
    p.destroy();
    n.destroy();
    squirrel.destroy();
  }
}

// The NPC turns to the player and walks it to 0.8 of its width on that side, facing it.
TEST_F(TalkNpcs, ThePlayerIsWalkedTo08NpcWidthsOnItsSide) {
  for (const double start : {left_of_npc, right_of_npc}) {
    o_player& p = player(start, npc_y);
    o_npc_playground& n = npc();
    press(key_down);
    h.step(100);
    const double side = start < npc_x ? -1 : 1;
    EXPECT_EQ(n.xscale, side);
    EXPECT_NEAR(p.x, npc_x + side * 0.8 * n.sprite_width(), 0.01) << start;
    EXPECT_EQ(p.facing, -side);
    bubble_of(n)->destroy();
    h.step();
    p.destroy();
    n.destroy();
  }
}

// The whole conversation, its callback on its own page, the player let go the frame after the
// bubble goes; talked to again it starts over at page 0.
TEST_F(TalkNpcs, TalkingAgainStartsAtPageZero) {
  o_player& p = player(left_of_npc, npc_y);
  make<o_squirrel>(300, npc_y);
  o_npc_playground& n = npc();
  for (int round = 0; round < 2; ++round) {
    callback_pages().clear();
    press(key_down);
    o_textbox_bubble* b = bubble_of(n);
    ASSERT_NE(b, nullptr) << round;
    EXPECT_EQ(b->page, 0);
    EXPECT_EQ(b->char_count, 0);
    EXPECT_EQ(b->my_text[0], text(game, "fixture0"));
    skip_through(n);
    EXPECT_EQ(bubble_of(n), nullptr);
    EXPECT_EQ(callback_pages(), std::vector<int>{1});
    EXPECT_EQ(p.state, o_player::state_immovable) << "held until the NPC's next frame";
    h.step();
    EXPECT_EQ(p.state, o_player::state_idle);
    EXPECT_FALSE(n.speaking);
  }
}

// What starts no conversation: no pages, a dead player, a player held by something else; and
// a bubble closed from outside releases the player unless something else has taken it since.
TEST_F(TalkNpcs, NoTalkWithoutPagesOrWithADeadOrHeldPlayer) {
  constexpr PageTable empty_pages{"o_npc_playground", {}};
  struct Case {
    const char* what;
    const PageTable* pages;
    int state;
  };
  for (const Case& c : {Case{"no pages", &empty_pages, o_player::state_idle},
                        Case{"dead", &fixture_pages, o_player::state_dead},
                        Case{"held", &fixture_pages, o_player::state_immovable}}) {
    o_player& p = player(left_of_npc, npc_y, c.state);
    o_npc_playground& n = npc(npc_x, npc_y, *c.pages);
    press(key_down);
    press(key_action);
    EXPECT_EQ(game.count<o_textbox_bubble>(), 0) << c.what;
    EXPECT_EQ(p.state, c.state) << c.what;
    EXPECT_FALSE(n.speaking) << c.what;
    p.destroy();
    n.destroy();
  }
  for (const int taken_by : {o_player::state_immovable, o_player::state_recovery}) {
    o_player& p = player(left_of_npc, npc_y);
    o_npc_playground& n = npc();
    press(key_down);
    callback_pages().clear();
    p.state = taken_by;  // spikes may hit a held player
    bubble_of(n)->destroy();
    h.step();
    EXPECT_FALSE(n.speaking);
    EXPECT_EQ(p.state, taken_by == o_player::state_immovable ? o_player::state_idle : taken_by);
    EXPECT_TRUE(callback_pages().empty());
    p.destroy();
    n.destroy();
  }
}

// A page whose speaker kind has no instance stands above the NPC; a speaker that goes during
// the talk leaves its page where it last stood.
TEST_F(TalkNpcs, AMissingSpeakerKeepsItsPageInPlace) {
  o_player& p = player(left_of_npc, npc_y);
  o_npc_playground& n = npc();
  press(key_down);
  o_textbox_bubble* b = bubble_of(n);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->page_x(2), b->page_x(0)) << "no squirrel in the room: over the NPC";
  EXPECT_EQ(b->page_y(2), b->page_y(0));
  h.step(3);
  const double x1 = b->page_x(1);
  const double y1 = b->page_y(1);
  p.destroy();
  h.step(3);
  EXPECT_EQ(b->page_x(1), x1);
  EXPECT_EQ(b->page_y(1), y1);
}

// An NPC that does not face the player, holds it where it stands and lets a held player talk.
TEST_F(TalkNpcs, TheVariantNumbersChangeTheHoldTheAnchorTheFacingAndTheStateTest) {
  o_player& p = player(left_of_npc, npc_y, o_player::state_immovable);
  o_npc_playground& n = npc();
  n.variant = TalkVariant{std::nullopt, 0.7, false, false};
  n.xscale = 1;
  press(key_down);
  ASSERT_NE(bubble_of(n), nullptr) << "no state test: a held player can talk";
  h.step(30);
  EXPECT_EQ(p.x, left_of_npc);
  EXPECT_EQ(n.xscale, 1);
  EXPECT_DOUBLE_EQ(bubble_of(n)->page_y(0), npc_y - h_() - 0.7 * drawn_height(n));
}

TEST_F(TalkNpcs, TheArrowShowsWhileThePlayerTouchesTheNpc) {
  o_player& p = player(left_of_npc, npc_y);
  o_npc_playground& n = npc();
  auto arrows = [&] {
    int count = 0;
    for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::world)) {
      count += c.kind == rt::DrawKind::sprite && c.sprite == game.sprites.find("s_arrow_interaction") &&
                       c.angle == o_npc_parent::arrow_turn && c.y == npc_y - drawn_height(n) / 2 - o_npc_parent::arrow_rise
                   ? 1
                   : 0;
    }
    return count;
  };
  h.step();
  EXPECT_EQ(arrows(), 1);
  p.x = 100;
  h.step();
  EXPECT_EQ(arrows(), 0);
}

// Every conversation table of the game: its keys have texts, its speakers and voices are kinds
// the game knows, its callbacks are scripts; and each table a talk key opens, talked through
// at a chapter whose gate gives it, shows every page's text and lets the player go.
TEST_F(TalkNpcs, EveryPageTableIsWholeAndPlaysThrough) {
  auto whole = [&](const PageTable& table) {
    SCOPED_TRACE(std::string(table.talker));
    ASSERT_NE(game.types.find(table.talker), rt::no_type);
    for (const PageRow& row : table.rows) {
      EXPECT_NE(text(game, row.key), row.key) << row.key;
      EXPECT_FALSE(text(game, row.key).empty()) << row.key;
      if (row.speaker != self_speaker) {
        EXPECT_NE(game.types.find(row.speaker), rt::no_type) << row.speaker;
      }
      if (!row.voice.empty()) {
        EXPECT_FALSE(audio_setup(game.audio, row.voice).empty()) << row.voice;
      }
      if (!row.callback.empty()) {
        EXPECT_TRUE(game.scripts.has(row.callback)) << row.callback;
      }
    }
  };
  for (const PageTable* table : scene_page_tables()) whole(*table);
  // The talker of the table at the first chapter that gives it.
  auto talker_of = [&](const PageTable& table) -> TalkNpc* {
    for (double level = 0; level <= 6; ++level) {
      game.global.level = level;
      auto& made = dynamic_cast<TalkNpc&>(game.create(game.types.id(table.talker), npc_x, npc_y, "Instances"));
      if (made.exists() && !made.my_text.empty() && made.my_text.front() == table.rows.front().key &&
          made.page_count() == table.rows.size()) {
        return &made;
      }
      if (made.exists()) made.destroy();
    }
    return nullptr;
  };
  for (const PageTable* table : page_tables()) {
    whole(*table);
    SCOPED_TRACE(std::string(table->talker));
    o_player& p = player(left_of_npc, npc_y);
    for (const PageRow& row : table->rows) {
      if (row.speaker != self_speaker && !game.first_named(row.speaker)) {
        game.create(game.types.id(row.speaker), 300, npc_y, "Instances");
      }
    }
    TalkNpc* talker = talker_of(*table);
    ASSERT_NE(talker, nullptr);
    press(key_down);
    o_textbox_bubble* b = bubble_of(*talker);
    ASSERT_NE(b, nullptr);
    for (std::size_t i = 0; i < table->rows.size(); ++i) {
      ASSERT_EQ(b, bubble_of(*talker));
      EXPECT_EQ(b->page, static_cast<int>(i));
      EXPECT_EQ(b->my_text[i], text(game, table->rows[i].key));
      press(key_action);
      press(key_action);
    }
    EXPECT_EQ(bubble_of(*talker), nullptr);
    h.step();
    EXPECT_EQ(p.state, o_player::state_idle);
    p.destroy();
    talker->destroy();
    game.global.level = 0;
  }
}

// A chapter gate picks the conversation of the chapter reached, or removes the NPC.
TEST_F(TalkNpcs, AChapterGatePicksThePagesOrRemovesTheNpc) {
  constexpr PageTable later{"o_npc_playground", fixture_rows};
  const ChapterPages gates[] = {{0, 1, &playground_pages}, {3, 4, &later}};
  struct Case {
    double level;
    const PageTable* expected;
  };
  for (const Case& c : {Case{0, &playground_pages}, Case{1, &playground_pages}, Case{2, nullptr}, Case{4, &later},
                        Case{6, nullptr}}) {
    game.global.level = c.level;
    EXPECT_EQ(chapter_pages(c.level, gates), c.expected) << c.level;
    o_npc_playground& n = make<o_npc_playground>(npc_x, npc_y);
    const rt::InstanceId id = n.id();
    EXPECT_EQ(n.take_chapter_pages(gates), c.expected != nullptr);
    EXPECT_EQ(game.find(id) != nullptr, c.expected != nullptr) << c.level;
    if (c.expected) {
      EXPECT_EQ(n.my_text.front(), c.expected->rows.front().key);
      n.destroy();
    }
  }
}

}  // namespace

namespace {

// The playground's guide: a new player walks up to it from the start and presses down.
TEST(PlaygroundGuide, TalksToAPlayerWhoWalksUpFromTheStart) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default";
  h.start();
  for (int i = 0; i < 10 && h.game.room_name() != "rm_lvl1_default"; ++i) h.step();
  ASSERT_EQ(h.game.room_name(), "rm_lvl1_default");
  const o_npc_playground* guide = h.game.first<o_npc_playground>();
  ASSERT_NE(guide, nullptr);
  h.step(45);
  h.game.keyboard.key_down(rt::vk::right);
  h.step(24);
  h.game.keyboard.key_up(rt::vk::right);
  h.step(20);
  h.game.keyboard.key_down('S');
  h.step();
  h.game.keyboard.key_up('S');
  const auto* bubble = h.game.find_as<o_textbox_bubble>(guide->my_textbox);
  ASSERT_NE(bubble, nullptr);
  ASSERT_EQ(bubble->my_text.size(), playground_pages.rows.size());
  EXPECT_EQ(bubble->my_text[0], text(h.game, "playground_npc0"));
  EXPECT_EQ(h.game.first<o_player>()->state, o_player::state_immovable);
}

}  // namespace

namespace {

using SceneIdioms = TalkNpcs;

// While a scene's bubble runs the view eases 5 % a frame toward centring the current page's
// speaker, inside the room, and the camera stops following; the pose lock wins over the idle pose.
TEST_F(SceneIdioms, TheSpeakerCameraFollowsThePageAndThePoseLockHolds) {
  o_player& p = player(100, 500);
  o_npc_playground& n = npc(900, 200);
  auto& squirrel = make<o_squirrel>(480, 300);
  TalkPages pages;
  pages.my_text = {"a", "b"};
  pages.text_obj_pos = {Speaker::of(n), Speaker::of_kind("o_squirrel")};
  o_textbox_bubble& b = open_scene_bubble(n, pages);
  EXPECT_EQ(b.page_y(0), std::max(0.0, 200 - h_() - scene_page_heights * drawn_height(n)));
  game.view.x = 0;
  game.view.y = 0;
  speaker_camera(game, b, pages);
  EXPECT_TRUE(game.first<o_camera>()->override);
  const double right_edge = room_width - game.view.width;  // the NPC's centring point lies beyond it
  EXPECT_DOUBLE_EQ(game.view.x, 0.05 * right_edge);
  EXPECT_DOUBLE_EQ(game.view.y, 0.05 * (200 - game.view.height / 2));
  b.page = 1;
  game.view.x = 0;
  game.view.y = 0;
  speaker_camera(game, b, pages);
  EXPECT_DOUBLE_EQ(game.view.x, 0.05 * (squirrel.x - game.view.width / 2));
  lock_pose(p, n.sprite, -1);
  EXPECT_EQ(p.sprite, n.sprite);
  EXPECT_EQ(p.facing, -1);
  EXPECT_EQ(p.angle, 0);
}

}  // namespace
