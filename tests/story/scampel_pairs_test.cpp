#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/language.hpp"
#include "core/voice_sets.hpp"
#include "enemies/shooter_dragon.hpp"
#include "player/bullets.hpp"
#include "story/scampel_pairs.hpp"
#include "story/speech_bubble.hpp"
#include "story_room.hpp"
#include "world/locks.hpp"

namespace {

constexpr double pair_x = 600;
constexpr double pair_y = 300;
constexpr double second_gap = 24;  // the second speaker stands this far right of the first
constexpr const char* unlock = "SCAMPEL_ONES";

class ScampelPairs : public test::StoryRoom {
 protected:
  // A pair as a room places it: the second speaker first, so the first finds it; far from the
  // player unless the test brings the player near.
  ScampelFirst& pair(std::string_view first, std::string_view second) {
    game.create(game.types.id(second), pair_x + second_gap, pair_y, "Instances");
    return dynamic_cast<ScampelFirst&>(game.create(game.types.id(first), pair_x, pair_y, "Instances"));
  }
  o_player& far_player() { return player(40, pair_y); }
  // The player standing level with the talker, its box `gap` px to the talker's left.
  void put_at_gap(o_player& p, const rt::Instance& talker, double gap) {
    p.y = talker.y;
    p.x += talker.box().left - gap - p.box().right;
  }
  o_textbox_bubble* bubble_of(const TalkNpc& talker) { return game.find_as<o_textbox_bubble>(talker.my_textbox); }
  o_enemy_shooter& shooter(double x, double layer_y = pair_y) {
    auto& s = make<o_enemy_shooter>(x, layer_y, "Enemies");
    s.facing = -1;
    return s;
  }
  std::vector<std::pair<double, double>> shooter_places() {
    std::vector<std::pair<double, double>> at;
    game.each<o_enemy_shooter>([&](o_enemy_shooter& s) { at.emplace_back(s.x, s.y); });
    std::sort(at.begin(), at.end());
    return at;
  }
  // Everything a case may leave behind but the player, which goes back to the far left.
  void next_case(o_player& p) {
    game.each<o_npc_parent>([](o_npc_parent& in) { in.destroy(); });
    for (const ScampelPair& pair : scampel_pairs()) {
      game.each_of(game.types.id(pair.second), [](rt::Instance& in) { in.destroy(); });
    }
    game.each<o_enemy_shooter>([](o_enemy_shooter& in) { in.destroy(); });
    game.each<o_bullet_player_parent>([](o_bullet_player_parent& in) { in.destroy(); });
    p.x = 40;
  }
  // The pair gone with its conversation, unheard, and a shooter standing on each of its places.
  void expect_unmasked(rt::InstanceId first, rt::InstanceId bubble, std::string_view second) {
    EXPECT_EQ(game.find(first), nullptr);
    EXPECT_EQ(game.first_named(second), nullptr);
    EXPECT_EQ(game.find(bubble), nullptr);
    const std::vector<std::pair<double, double>> both = {{pair_x, pair_y}, {pair_x + second_gap, pair_y}};
    EXPECT_EQ(shooter_places(), both);
    EXPECT_EQ(unlocks(), 0);
  }
  long unlocks() const { return std::count(h.store.unlock_calls.begin(), h.store.unlock_calls.end(), unlock); }
  o_bullet_player_parent& still_bullet(double x, double y) {
    auto& b = make<o_bullet>(x, y, "Bullets");
    b.x = x;
    b.y = y;
    b.set_speed(0);
    return b;
  }
};

// The cave pair talks from its creation, the city and void pairs once the player's box comes
// within 240 px, and only once in a visit. Each is unskippable, 5 s a page, in the sign's
// voice, the even pages over the first speaker and the odd ones over the second.
TEST_F(ScampelPairs, EachPairStartsItsOwnConversationAsItsTableSays) {
  struct Case {
    std::string_view first, second;
    std::size_t pages;
    const char* first_key;
    const char* last_key;
    bool at_creation;
  };
  const Case cases[] = {
      {o_npc_scampel_one_cave0::type_name, o_npc_scampel_one_cave1::type_name, 27, "slugs_cave0", "slugs_cave26", true},
      {o_npc_scampel_one_city0::type_name, o_npc_scampel_one_city1::type_name, 29, "scampel_ones_city0",
       "scampel_ones_city28", false},
      {o_npc_scampel_one_void0::type_name, o_npc_scampel_one_void1::type_name, 23, "scampel_ones_void1",
       "scampel_ones_void23", false},
  };
  make<o_hidden_activate>(900, 20);  // the cave's ambush, out of reach
  o_player& p = far_player();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first));
    ScampelFirst& first = pair(c.first, c.second);
    ASSERT_EQ(first.page_count(), c.pages);
    EXPECT_EQ(first.my_text.front(), c.first_key);
    EXPECT_EQ(first.my_text.back(), c.last_key);
    EXPECT_EQ(first.text_obj_pos[1].find(game), game.first_named(c.second));
    EXPECT_EQ(first.text_obj_pos[2].find(game), &first);
    EXPECT_EQ(first.my_audio[1], audio_setup(game.audio, "o_sign"));
    if (!c.at_creation) {
      EXPECT_EQ(bubble_of(first), nullptr);
      put_at_gap(p, first, ScampelFirst::near_distance);
      h.step();
      EXPECT_EQ(bubble_of(first), nullptr) << "at 240 px";
      put_at_gap(p, first, ScampelFirst::near_distance - 1);
      h.step();
    }
    o_textbox_bubble* b = bubble_of(first);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(first.speaking);
    EXPECT_FALSE(b->can_be_skipped);
    EXPECT_EQ(b->time_on_page, ScampelFirst::eavesdrop_time_on_page);
    EXPECT_EQ(b->my_text[0], text(game, c.first_key));
    EXPECT_EQ(p.state, o_player::state_idle) << "the player is not held";
    // Gone, and the player away and back: it does not start again in this visit.
    b->destroy();
    h.step();
    p.x = 40;
    h.step();
    put_at_gap(p, first, 10);
    h.step(2);
    EXPECT_EQ(bubbles(), 0);
    next_case(p);
  }
}

// Left alone, each page but the last leaves 300 frames after it is complete and the last closes
// 120 frames after the frame that finds it complete; pressing skip changes nothing. The lone
// Scampel one does the same with 6 frames a page.
TEST_F(ScampelPairs, PagesLeaveByTheirOwnTime) {
  struct Case {
    std::string_view first, second;
    double time_on_page;
  };
  const Case cases[] = {
      {o_npc_scampel_one_void0::type_name, o_npc_scampel_one_void1::type_name, ScampelFirst::eavesdrop_time_on_page},
      {o_npc_scampel_one::type_name, "", o_npc_scampel_one::quick_time_on_page},
  };
  o_player& p = far_player();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first));
    TalkNpc* talker = nullptr;
    if (c.second.empty()) {
      talker = &make<o_npc_scampel_one>(pair_x, pair_y);
    } else {
      talker = &pair(c.first, c.second);
      put_at_gap(p, *talker, 100);
      h.step();
    }
    o_textbox_bubble* b = bubble_of(*talker);
    ASSERT_NE(b, nullptr);
    const rt::InstanceId bubble = b->id();
    std::vector<int> completed(b->page_count(), -1), left(b->page_count(), -1);
    int gone = -1;
    for (int frame = 1; frame < 20000 && gone < 0; ++frame) {
      press(frame % 2 == 0 ? key_action : key_jump);
      if (!game.find(bubble)) {
        gone = frame;
        break;
      }
      const auto page = static_cast<std::size_t>(b->page);
      for (std::size_t i = 0; i < page; ++i) {
        if (left[i] < 0) left[i] = frame;
      }
      if (completed[page] < 0 && b->char_count >= static_cast<double>(b->my_text[page].size())) completed[page] = frame;
    }
    for (std::size_t i = 0; i + 1 < completed.size(); ++i) {
      EXPECT_EQ(left[i] - completed[i], c.time_on_page) << "page " << i;
    }
    EXPECT_EQ(gone - completed.back(), o_textbox_bubble::close_frames + 1);
    h.step();
    EXPECT_FALSE(talker->speaking);
    next_case(p);
  }
  EXPECT_EQ(unlocks(), 1) << "the void pair heard to its end; the lone one unlocks nothing";
}

// At the end of an eavesdrop the player keeps whatever it is doing: the talk never held it.
// "SCAMPEL_ONES" is unlocked by the first end only.
TEST_F(ScampelPairs, TheEndLeavesThePlayersStateAlone) {
  o_player& p = far_player();
  for (const int state : {o_player::state_jump, o_player::state_ladder, o_player::state_dead,
                          o_player::state_immovable}) {
    SCOPED_TRACE(state);
    ScampelFirst& first = pair(o_npc_scampel_one_void0::type_name, o_npc_scampel_one_void1::type_name);
    put_at_gap(p, first, 100);
    h.step();
    ASSERT_NE(bubble_of(first), nullptr);
    p.state = state;
    bubble_of(first)->destroy();
    h.step();
    EXPECT_FALSE(first.speaking);
    EXPECT_EQ(p.state, state);
    next_case(p);
  }
  EXPECT_EQ(unlocks(), 1);
}

// The cave pair turns into the nearest shooters, the second one facing right, in the frame the
// room has no ambush trigger left: at once without one, else in the frame it is touched. Its
// conversation goes with it, unheard.
TEST_F(ScampelPairs, TheCavePairTurnsWhenTheAmbushGoesOff) {
  o_player& p = far_player();
  for (const bool ambush : {false, true}) {
    SCOPED_TRACE(ambush ? "with an ambush" : "no ambush");
    shooter(pair_x - 10);
    o_enemy_shooter& right = shooter(pair_x + second_gap + 10);
    o_hidden_activate* trigger = ambush ? &make<o_hidden_activate>(200, pair_y - 8) : nullptr;
    ScampelFirst& first = pair(o_npc_scampel_one_cave0::type_name, o_npc_scampel_one_cave1::type_name);
    const rt::InstanceId first_id = first.id();
    const rt::InstanceId bubble = first.my_textbox;
    h.step();
    if (trigger) {
      EXPECT_TRUE(first.exists());
      h.step(5);
      EXPECT_TRUE(first.exists());
      p.x = trigger->x;
      p.y = trigger->y;
      h.step();
    }
    expect_unmasked(first_id, bubble, o_npc_scampel_one_cave1::type_name);
    EXPECT_EQ(right.facing, 1);
    next_case(p);
  }
}

// A bullet on the first city speaker unmasks both: two new shooters where they stood, the
// conversation gone unheard. One on the second moves the nearest active shooter onto it and
// leaves a new one there too, while the first talks on (its odd pages keep their last place).
// The trigger unmasks both as the first's bullet does. The void pair swallows bullets.
TEST_F(ScampelPairs, ShotsAndTheTriggerUnmaskTheCityPairButNotTheVoidPair) {
  o_player& p = far_player();
  {
    SCOPED_TRACE("first city speaker shot");
    ScampelFirst& first = pair(o_npc_scampel_one_city0::type_name, o_npc_scampel_one_city1::type_name);
    const rt::InstanceId first_id = first.id();
    put_at_gap(p, first, 100);
    h.step();
    const rt::InstanceId bubble = first.my_textbox;
    ASSERT_NE(game.find(bubble), nullptr);
    still_bullet(first.x, first.y);
    h.step();
    expect_unmasked(first_id, bubble, o_npc_scampel_one_city1::type_name);
    h.step();
    EXPECT_EQ(unlocks(), 0);
    next_case(p);
  }
  {
    SCOPED_TRACE("second city speaker shot");
    shooter(100);
    ScampelFirst& first = pair(o_npc_scampel_one_city0::type_name, o_npc_scampel_one_city1::type_name);
    put_at_gap(p, first, 100);
    h.step(3);
    o_textbox_bubble* b = bubble_of(first);
    ASSERT_NE(b, nullptr);
    const double odd_x = b->page_x(1);
    still_bullet(pair_x + second_gap, pair_y);
    h.step();
    EXPECT_TRUE(first.exists());
    EXPECT_EQ(bubble_of(first), b);
    const std::vector<std::pair<double, double>> expected = {{pair_x + second_gap, pair_y},
                                                             {pair_x + second_gap, pair_y}};
    EXPECT_EQ(shooter_places(), expected);
    h.step(3);
    EXPECT_EQ(b->page_x(1), odd_x);
    next_case(p);
  }
  {
    SCOPED_TRACE("city trigger");
    ScampelFirst& first = pair(o_npc_scampel_one_city0::type_name, o_npc_scampel_one_city1::type_name);
    const rt::InstanceId first_id = first.id();
    auto& trigger = make<o_scampel_one_city_trigger>(200, pair_y - 40);
    const rt::InstanceId trigger_id = trigger.id();
    h.step();
    EXPECT_TRUE(first.exists()) << "not before it is touched";
    p.x = trigger.x + 8;
    p.y = trigger.y + 20;
    h.step();
    expect_unmasked(first_id, rt::noone, o_npc_scampel_one_city1::type_name);
    EXPECT_EQ(game.find(trigger_id), nullptr);
    next_case(p);
  }
  {
    SCOPED_TRACE("void pair shot");
    ScampelFirst& first = pair(o_npc_scampel_one_void0::type_name, o_npc_scampel_one_void1::type_name);
    h.step();
    const std::size_t started = game.audio.started().size();
    const rt::InstanceId at_first = still_bullet(first.x, first.y).id();
    const rt::InstanceId at_second = still_bullet(pair_x + second_gap, pair_y).id();
    h.step();
    EXPECT_EQ(game.find(at_first), nullptr);
    EXPECT_EQ(game.find(at_second), nullptr);
    EXPECT_TRUE(first.exists());
    EXPECT_EQ(game.count<o_npc_scampel_one_void1>(), 1);
    EXPECT_EQ(game.count<o_enemy_shooter>(), 0);
    int plinks = 0;
    for (std::size_t i = started; i < game.audio.started().size(); ++i) {
      const rt::PlayRecord& r = game.audio.started()[i];
      if (r.name != "a_bullet_shot_spiker") continue;
      ++plinks;
      EXPECT_EQ(r.priority, 6);
      EXPECT_GE(r.pitch, 1.6);
      EXPECT_LE(r.pitch, 1.7);
    }
    EXPECT_EQ(plinks, 2);
  }
}

// Once heard, the first speaker's talk key replays the conversation as an ordinary talk:
// skippable, the player held and let go at its end, "SCAMPEL_ONES" given the same way. A replay
// whose speaker is shot (action is both a talk key and the shot) lets the player go as well.
TEST_F(ScampelPairs, AReplayIsAnOrdinaryTalkAndLetsThePlayerGo) {
  o_player& p = far_player();
  for (const bool shot : {false, true}) {
    SCOPED_TRACE(shot ? "shot during the replay" : "talked through");
    ScampelFirst& first = pair(o_npc_scampel_one_city0::type_name, o_npc_scampel_one_city1::type_name);
    put_at_gap(p, first, 100);
    h.step();
    bubble_of(first)->destroy();
    h.step();
    ASSERT_FALSE(first.speaking);
    p.x = first.x;
    p.y = first.y;
    press(key_down);
    o_textbox_bubble* b = bubble_of(first);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->can_be_skipped);
    EXPECT_EQ(p.state, o_player::state_immovable);
    if (shot) {
      const rt::InstanceId first_id = first.id();
      still_bullet(first.x, first.y);
      h.step();
      EXPECT_EQ(game.find(first_id), nullptr);
      EXPECT_EQ(bubbles(), 0);
    } else {
      for (int i = 0; i < 200 && bubbles() > 0; ++i) press(key_jump);
      EXPECT_EQ(bubbles(), 0);
      EXPECT_EQ(p.state, o_player::state_immovable) << "let go in the next frame";
      h.step();
    }
    EXPECT_EQ(p.state, o_player::state_idle);
    next_case(p);
  }
  EXPECT_EQ(unlocks(), 1);
}

// The celebrating one leaps off slowly falling, lands, is never left inside the floor for long, and hops up from it whenever its
// timer runs.
TEST_F(ScampelPairs, TheCelebratingOneHopsFromTheFloor) {
  auto& floor = make<o_solid>(0, 400);
  floor.xscale = 60;
  floor.yscale = 2;
  auto& hopper = make<o_npc_scampel_one_celebrating>(300, 380);
  EXPECT_LT(hopper.vspeed(), 0);
  EXPECT_GE(hopper.vspeed(), o_npc_scampel_one_celebrating::start_vspeed_low);
  EXPECT_EQ(hopper.gravity, o_npc_scampel_one_celebrating::start_gravity);
  // Its first leap takes it far out of sight; this one starts just above the floor.
  hopper.set_vspeed(0);
  int hops = 0;
  bool sunk = false;
  for (int i = 0; i < 1200; ++i) {
    const bool standing = hopper.overlaps_at<o_solid>(0, 1) && hopper.gravity == 0;
    h.step();
    // A landing move may sink it; its next frame lifts it out.
    EXPECT_FALSE(sunk && hopper.overlaps_at<o_solid>(0, 0)) << i;
    sunk = hopper.overlaps_at<o_solid>(0, 0);
    if (standing && hopper.gravity == o_npc_scampel_one_celebrating::hop_gravity) {
      ++hops;
      EXPECT_LE(hopper.vspeed(), o_npc_scampel_one_celebrating::hop_vspeed_high + hopper.gravity) << i;
    }
  }
  EXPECT_GT(hops, 5);
}

}  // namespace
