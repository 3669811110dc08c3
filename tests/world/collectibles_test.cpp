#include "world/collectibles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "support/fire_stick.hpp"
#include "world_room.hpp"

namespace {

constexpr int key_jump = ' ';
constexpr int key_action = 'J';

class Collectibles : public test::WorldRoom {
 protected:
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  rt::ValueMap& map() { return main_save_map(game); }
  std::optional<rt::ValueMap> saved() { return h.saves.read_save("Save_data1.sav"); }
  bool unlocked(std::string_view id) const { return h.store.unlocked.count(id) > 0; }
  o_news& open_reader() {
    o_news& reader = make<o_news>(o_news::reader_x, o_news::reader_y, "System");
    h.step();
    return reader;
  }
};

// A touched badge counts into both totals and the main map at once, saves, and unlocks the
// all-badges achievement from the all-time total, whatever was spent on skins.
TEST_F(Collectibles, ATakenBadgeCountsIntoBothTotals) {
  struct Case {
    const char* what;
    double eyes, total;
    bool all_badges;
  } cases[] = {
      {"the first", 0, 0, false},
      {"the twelfth", 5, 11, false},
      {"the thirteenth, badges spent", 0, 12, true},
  };
  double x = 100;
  o_player& p = player(0, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.store.unlocked.clear();
    stats().eyes = c.eyes;
    game.global.badges_total = c.total;
    o_badge& badge = make<o_badge>(x, 300);
    const std::string key = badge.key;
    p.x = x;
    h.step();
    EXPECT_TRUE(badge.can_destroy);
    EXPECT_EQ(stats().eyes, c.eyes + 1);
    EXPECT_EQ(game.global.badges_total, c.total + 1);
    EXPECT_EQ(map().get_number(stats().key_eyes, -1), c.eyes + 1);
    EXPECT_EQ(map().get_number(stats().key_badges_global, -1), c.total + 1);
    EXPECT_TRUE(map().get_bool(key, false));
    ASSERT_TRUE(saved().has_value());
    EXPECT_TRUE(saved()->get_bool(key, false));
    EXPECT_EQ(unlocked("GET_ALL_BADGES"), c.all_badges);
    h.step(5);  // still touching: it counts only once
    EXPECT_EQ(stats().eyes, c.eyes + 1);
    enter("rm_test");
    x += 100;
  }
  EXPECT_EQ(started("a_coin_collect"), 3);
}

// The first-badge achievement, the jingle and the burst come with its destruction, once it has
// risen and shrunk (about 80 frames); the light goes with it.
TEST_F(Collectibles, ABadgeRisesShrinksAndGoesWithItsAchievement) {
  o_badge& badge = make<o_badge>(300, 300);
  const rt::InstanceId id = badge.id();
  ASSERT_NE(game.find(badge.light), nullptr);
  const rt::InstanceId light = badge.light;
  o_player& p = player(300, 300);
  h.step();
  p.x = 700;  // it goes on by itself once touched
  int frames = 1;
  for (; frames < 200 && game.find(id); ++frames) {
    ASSERT_FALSE(unlocked("GET_FIRST_BADGE")) << frames;
    h.step();
  }
  EXPECT_GE(frames, 70);
  EXPECT_LE(frames, 90);
  EXPECT_TRUE(unlocked("GET_FIRST_BADGE"));
  EXPECT_EQ(game.find(light), nullptr);
  EXPECT_EQ(game.count<o_gear_collected>(), 1);
  EXPECT_EQ(game.count<o_spark>(), 10);
  game.each<o_spark>([](o_spark& s) {
    EXPECT_EQ(s.col_head, 255);
    EXPECT_EQ(s.col_tail, 255);
    EXPECT_EQ(s.line_width, 4);
    EXPECT_EQ(s.layer(), "Effects");
  });
  const auto& s = game.audio.started();
  const auto jingle = std::find_if(s.begin(), s.end(), [](const rt::PlayRecord& r) { return r.name == "a_chest_collect"; });
  ASSERT_NE(jingle, s.end());
  EXPECT_EQ(jingle->priority, 8);
  EXPECT_DOUBLE_EQ(jingle->pitch, 1.4);
}

// A badge whose flag is in the main map removes itself at creation: no light, no reward.
TEST_F(Collectibles, ABadgeTakenBeforeRemovesItselfQuietly) {
  map().set("rm_testo_badge300300", true);
  const std::size_t sounds = game.audio.started().size();
  o_badge& again = make<o_badge>(300, 300);
  EXPECT_TRUE(again.save_data);
  h.step();
  EXPECT_EQ(game.count<o_badge>(), 0);
  EXPECT_EQ(game.count<o_light_bullet>(), 0);
  EXPECT_EQ(game.count<o_spark>(), 0);
  EXPECT_FALSE(unlocked("GET_FIRST_BADGE"));
  EXPECT_EQ(game.audio.started().size(), sounds);
}

// The first reading opens the reader with the newspaper's texts, holds the player, counts and
// saves; a later reading opens it again, counts nothing and still saves.
TEST_F(Collectibles, ANewspaperCountsOnlyItsFirstReading) {
  game.rooms.add(room("rm_news", {{"o_news_item", 400, 300, "Instances", 1, 1, 0, [](rt::Instance& i) {
                                     static_cast<o_news_item&>(i).my_news_head = "news_headline1";
                                   }}}));
  o_player& p = player(100, 300);
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    enter("rm_news");
    o_news_item* item = game.first<o_news_item>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->my_news_date, "Spring, year of the long rain");
    EXPECT_EQ(item->save_data, visit == 2);
    map().set("marker", visit);  // reaches the file only if it saves
    p.x = 400;
    p.y = 300;
    h.step();
    EXPECT_EQ(game.count<o_news_item>(), 0);
    EXPECT_EQ(p.state, o_player::state_immovable);
    o_news* reader = game.first<o_news>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->x, 82);
    EXPECT_EQ(reader->y, 39);
    EXPECT_EQ(reader->layer(), "System");
    EXPECT_EQ(reader->news_headline, "news_headline1");
    EXPECT_EQ(reader->news_article, text(game, "news_article0"));
    EXPECT_TRUE(game.global.ui_off);
    EXPECT_EQ(stats().news, 1);
    EXPECT_EQ(map().get_number(stats().key_news, -1), 1);
    ASSERT_TRUE(saved().has_value());
    EXPECT_EQ(saved()->get_number("marker", -1), visit);
    EXPECT_EQ(saved()->get_number(stats().key_news, -1), 1);
    reader->destroy();
    p.x = 100;
  }
}

// The action key closes the reader only after its 90 frames; letting go of jump closes it at
// any time (on a phone: the frame the stick stops being pushed up). Closing lets the player go
// and brings the HUD back.
TEST_F(Collectibles, TheReaderClosesOnActionAfterItsLockOrOnJumpRelease) {
  o_player& p = player(300, 300, o_player::state_immovable);
  {
    SCOPED_TRACE("action");
    o_news& reader = open_reader();
    const rt::InstanceId id = reader.id();
    h.step(86);
    press(key_action);  // frame 88
    ASSERT_NE(game.find(id), nullptr);
    h.step();
    press(key_action);  // frame 90
    EXPECT_EQ(game.find(id), nullptr);
    EXPECT_EQ(p.state, o_player::state_idle);
    EXPECT_FALSE(game.global.ui_off);
  }
  {
    SCOPED_TRACE("jump released");
    p.state = o_player::state_immovable;
    o_news& reader = open_reader();
    const rt::InstanceId id = reader.id();
    game.keyboard.key_down(key_jump);
    h.step();
    ASSERT_NE(game.find(id), nullptr);
    game.keyboard.key_up(key_jump);
    h.step();
    EXPECT_EQ(game.find(id), nullptr);
    EXPECT_EQ(p.state, o_player::state_idle);
  }
  {
    SCOPED_TRACE("stick on a phone");
    auto& stick = test::place_movement_stick(game);
    o_news& reader = open_reader();
    const rt::InstanceId id = reader.id();
    h.step(3);  // not pushed up: nothing to let go of
    ASSERT_NE(game.find(id), nullptr);
    stick.move_up = true;
    h.step();
    ASSERT_NE(game.find(id), nullptr);
    stick.move_up = false;
    h.step();
    EXPECT_EQ(game.find(id), nullptr);
  }
}

// Japanese, Chinese and Korean get a space every 15 characters and wider lines, once the lock
// runs out; the other languages keep their texts.
TEST_F(Collectibles, TheReaderSpacesTextsWrittenWithoutSpaces) {
  struct Case {
    double language;
    bool spaced;
  } cases[] = {{0, false}, {1, false}, {2, true}, {12, true}, {13, true}, {14, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    game.global.language = c.language;
    o_news& reader = make<o_news>(82, 39, "System");
    reader.news_headline = "ABCDEFGHIJKLMNOPQRST";
    reader.news_article = "abc";
    h.step(89);
    EXPECT_EQ(reader.news_headline, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(reader.sep, 12);
    h.step();
    EXPECT_EQ(reader.news_headline, c.spaced ? " ABCDEFGHIJKLM NOPQRST" : "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(reader.news_article, c.spaced ? " abc" : "abc");
    EXPECT_DOUBLE_EQ(reader.sep, c.spaced ? 12 * 1.35 : 12);
    reader.destroy();
    h.step();
  }
}

// The page is drawn on the screen layer at the reader's point wherever the view is: the headline
// centred 108 px right of it, the date under the headline, the article two header heights down,
// each over its pale shadow.
TEST_F(Collectibles, TheReaderIsDrawnOnTheScreenWhateverTheView) {
  o_news& reader = make<o_news>(82, 39, "System");
  game.view.x = 500;
  game.view.y = 200;
  h.step();
  for (const rt::DrawCmd& c : draws()) EXPECT_NE(c.sprite, reader.sprite);
  std::vector<rt::DrawCmd> page;
  for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::screen)) {
    if (c.sprite == reader.sprite || c.kind == rt::DrawKind::text) page.push_back(c);
  }
  ASSERT_EQ(page.size(), 7u);
  EXPECT_EQ(page[0].x, 82);
  EXPECT_EQ(page[0].y, 39);
  const rt::Fonts& fonts = game.fonts;
  const double headline = fonts.layout(page[2].font, reader.news_headline, 220, 12).height;
  const double header = fonts.layout(page[2].font, reader.news_headline + reader.news_date, 220, 12).height;
  struct Line {
    std::string text;
    double x, y;
    rt::Align align;
  } lines[] = {{reader.news_headline, 82 + 108, 39, rt::Align::middle},
               {reader.news_date, 82, 39 + headline, rt::Align::start},
               {reader.news_article, 82, 39 + 2 * header, rt::Align::start}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(lines[i].text);
    const rt::DrawCmd& shadow = page[static_cast<std::size_t>(1 + 2 * i)];
    const rt::DrawCmd& front = page[static_cast<std::size_t>(2 + 2 * i)];
    EXPECT_EQ(front.text, lines[i].text);
    EXPECT_EQ(front.halign, lines[i].align);
    EXPECT_DOUBLE_EQ(front.x, lines[i].x);
    EXPECT_DOUBLE_EQ(front.y, lines[i].y);
    EXPECT_EQ(front.color, 0);
    EXPECT_EQ(shadow.color, 9147578);
    EXPECT_DOUBLE_EQ(shadow.x, front.x + 1);
    EXPECT_DOUBLE_EQ(shadow.y, front.y + 1);
    EXPECT_EQ(front.wrap_width, 220);
  }
  EXPECT_EQ(page[6].font, game.fonts.find("fnt_article"));
  EXPECT_EQ(page[2].font, game.fonts.find("fnt_dialogue"));
}

}  // namespace
