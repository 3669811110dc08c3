#include "ui/title_cards.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/language.hpp"
#include "levels/title_card_check.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"

namespace {

// A booted game in a bare room.
struct CardRoom {
  test::GameHarness h;
  Game& game = h.game;
  CardRoom() {
    h.start();
    h.step();
    h.enter("rm_lvl1_0");
    h.step();
  }
};

// The card slides along its curve and is gone in its 478th frame, about 8 s after it came.
TEST(TitleCard, TheCardLivesFourHundredSeventySevenFrames) {
  CardRoom r;
  o_title_card& card = make_title_card(r.game, 3, 2, "Beach");
  EXPECT_EQ(card.layer(), "System");
  EXPECT_EQ(card.x, -196);
  EXPECT_EQ(card.my_level, 2);
  EXPECT_EQ(card.my_zone, "Beach");
  const rt::InstanceId id = card.id();
  r.h.step(477);
  ASSERT_NE(r.game.find(id), nullptr);
  EXPECT_GE(card.ac_position, 1);  // reached in its 477th frame, seen in the next
  r.h.step();
  EXPECT_EQ(r.game.find(id), nullptr);
}

// At v = 1 on the 640 px view the anchor stands 150 px from the right; the level line ends at
// 284.8, the zone line at 378, the logo at 493.2. At v = 0 all is off to the right.
TEST(TitleCard, EachPartMovesAtItsOwnSpeed) {
  CardRoom r;
  o_title_card& card = make_title_card(r.game, 3, 2, "Beach");
  r.h.step();
  EXPECT_DOUBLE_EQ(card.title_x, 640 + 360);
  card.ac_position = 0.5;  // on the curve's plateau
  r.h.step();
  EXPECT_DOUBLE_EQ(card.face_x, 0);
  EXPECT_DOUBLE_EQ(card.title_x, 490);
  const rt::DrawCmd* level = nullptr;
  const rt::DrawCmd* zone = nullptr;
  const rt::DrawCmd* logo = nullptr;
  const rt::SpriteId logo_sprite = r.game.sprites.find("s_menu_logo2");
  for (const rt::DrawCmd& d : r.game.draw.commands_for(rt::Target::screen)) {
    if (d.kind == rt::DrawKind::text && d.color == 65535) level = &d;
    if (d.kind == rt::DrawKind::text && d.text == text(r.game, "zone") + ": Beach") zone = &d;
    if (d.kind == rt::DrawKind::sprite && d.sprite == logo_sprite) logo = &d;
  }
  ASSERT_TRUE(level && zone && logo);
  EXPECT_EQ(level->text, text(r.game, "level") + ": 2");
  EXPECT_NEAR(level->x, 284.8, 1e-9);
  EXPECT_EQ(level->halign, rt::Align::end);
  EXPECT_NEAR(zone->x, 378, 1e-9);
  EXPECT_EQ(zone->color, rt::c_black);
  EXPECT_NEAR(logo->x, 493.2, 1e-9);
}

// A trigger makes its card on the first touch and goes; a card without settings names the
// plains.
TEST(TitleCard, TheTriggerMakesItsCardOnceAndGoes) {
  CardRoom r;
  auto& trigger = r.game.create<o_title_card_creator>(100, 100, "Instances");
  trigger.my_index = 4;
  trigger.my_level = 2;
  trigger.my_zone = text(r.game, "zone_cityngeon");
  EXPECT_FALSE(trigger.visible);
  r.h.step();
  EXPECT_EQ(r.game.count<o_title_card>(), 0);
  auto& player = r.game.create<o_player>(100, 100, "Instances");
  player.state = o_player::state_immovable;
  r.h.step();
  ASSERT_EQ(r.game.count<o_title_card>(), 1);
  EXPECT_EQ(r.game.count<o_title_card_creator>(), 0);
  const o_title_card& card = *r.game.first<o_title_card>();
  EXPECT_EQ(card.my_index, 4);
  EXPECT_EQ(card.my_zone, "City Dungeon");
  r.h.step(5);
  EXPECT_EQ(r.game.count<o_title_card>(), 1);
  EXPECT_EQ(r.game.create<o_title_card>(-196, 0, "System").my_zone, "Plains");
}

rt::RoomMap creator_map(const char* settings) {
  rt::RoomMap map;
  map.room = rt::RoomDef{"rm_a", rt::no_room, 640, 360, {{"Instances", 0}}, {{"o_title_card_creator", 48, 96, "Instances", 1, 1, 0, nullptr}}};
  rt::PlacedSource source;
  source.where = "rm_a.tmj: object 3 (o_title_card_creator)";
  if (settings) source.settings = std::make_shared<rt::SettingsProgram>(*rt::parse_settings(settings).program);
  map.sources.push_back(source);
  return map;
}

// The room checker names a trigger that lacks any of its three settings.
TEST(TitleCard, TheRoomCheckNamesATriggerWithoutItsThreeSettings) {
  struct Case {
    const char* settings;
    const char* missing;  // nullptr: no problem
  } cases[] = {
      {"my_zone = text(\"zone_swamp\"); my_index = 1; my_level = 1", nullptr},
      {"my_index = 1\nmy_level = 1", "without my_zone"},
      {"my_zone = \"x\"", "without my_index, my_level"},
      {nullptr, "without my_zone, my_index, my_level"},
  };
  test::GameHarness h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "none");
    const std::vector<std::string> problems = title_card_creator_problems(h.game, {creator_map(c.settings)});
    ASSERT_EQ(problems.size(), c.missing ? 1u : 0u);
    if (c.missing) {
      EXPECT_EQ(problems[0], std::string("rm_a.tmj: object 3 (o_title_card_creator): a title-card trigger ") + c.missing);
    }
  }
}

}  // namespace
