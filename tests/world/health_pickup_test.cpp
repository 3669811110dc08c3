#include "world/health_pickup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/game_manager.hpp"
#include "core/save_system.hpp"
#include "player/player_abilities.hpp"
#include "world/collectibles.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world_room.hpp"

namespace {

class HealthPickup : public test::WorldRoom {
 protected:
  rt::ValueMap& run_flags() { return game_manager(game).room_save_data; }
};

// A touch gives back 50 HP up to the maximum, and is used up even at full HP: the sound, the
// burst in its colour, the hearts and its run flag.
TEST_F(HealthPickup, ATouchHealsUpToTheMaximumAndIsUsedUp) {
  struct Case {
    double hp, max_hp, healed;
  } cases[] = {{60, 100, 100}, {30, 100, 80}, {100, 100, 100}, {100, 140, 140}, {1, 120, 51}};
  o_player& p = player(0, 300);
  double x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    o_health_pickup& pickup = make<o_health_pickup>(x, 300);
    const std::string key = pickup.key;
    const int col = pickup.col;
    const rt::InstanceId id = pickup.id(), light = pickup.light;
    ASSERT_NE(game.find(light), nullptr);
    const std::size_t heard = game.audio.started().size();
    p.hp = c.hp;
    p.max_hp = c.max_hp;
    p.x = x;
    h.step();
    EXPECT_EQ(game.find(id), nullptr);
    EXPECT_EQ(game.find(light), nullptr);
    EXPECT_EQ(p.hp, c.healed);
    ASSERT_EQ(game.audio.started().size(), heard + 1);
    const rt::PlayRecord& heal = game.audio.started().back();
    EXPECT_EQ(heal.name, "a_player_heal");
    EXPECT_EQ(heal.priority, 4);
    EXPECT_GE(heal.pitch, 0.6);
    EXPECT_LE(heal.pitch, 0.7);
    EXPECT_TRUE(run_flags().get_bool(key, false));
    EXPECT_EQ(game.count<o_gear_collected>(), 1);
    const int sparks = game.count<o_spark>();
    EXPECT_GE(sparks, 15);
    EXPECT_LE(sparks, 20);
    game.each<o_spark>([&](o_spark& s) {
      EXPECT_EQ(s.col_head, col);
      EXPECT_EQ(s.col_tail, col);
      EXPECT_EQ(s.line_width, 10);
      EXPECT_EQ(s.dir_change, 0);
    });
    const int hearts = game.count<o_player_hp_effect>();
    EXPECT_GE(hearts, sparks - 6);
    EXPECT_LE(hearts, sparks - 3);
    enter("rm_test");
    x += 100;
  }
}

// Each of its three pictures has its colour, for the picture and the light alike.
TEST_F(HealthPickup, ItsStartingPictureGivesItsColour) {
  const int cols[] = {255, 65535, 65280};
  bool seen[3] = {false, false, false};
  for (int i = 0; i < 40; ++i) {
    o_health_pickup& pickup = make<o_health_pickup>(100 + 10 * i, 100);
    const int picture = static_cast<int>(pickup.frame);
    ASSERT_GE(picture, 0);
    ASSERT_LE(picture, 2);
    seen[picture] = true;
    EXPECT_EQ(pickup.col, cols[picture]);
    EXPECT_EQ(game.find_as<o_light_bullet>(pickup.light)->col, cols[picture]);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// A health pickup is taken once per run: gone on the next visit, back after the game starts
// again; a badge and a newspaper read stay taken through the main save map.
TEST_F(HealthPickup, PickupsComeBackAfterARestartButBadgesAndNewspapersStayTaken) {
  game.rooms.add(room("rm_items", {{"o_health_pickup", 200, 300, "Instances", 1, 1, 0, nullptr},
                                   {"o_badge", 400, 300, "Instances", 1, 1, 0, nullptr},
                                   {"o_news_item", 600, 300, "Instances", 1, 1, 0, nullptr}}));
  enter("rm_items");
  o_player& p = player(200, 300);
  for (double x : {200.0, 400.0, 600.0}) {
    p.x = x;
    h.step();
    if (o_news* reader = game.first<o_news>()) reader->destroy();
  }
  p.destroy();
  enter("rm_test");
  enter("rm_items");
  EXPECT_EQ(game.count<o_health_pickup>(), 0);
  EXPECT_EQ(game.count<o_badge>(), 0);
  ASSERT_EQ(game.count<o_news_item>(), 1);
  EXPECT_TRUE(game.first<o_news_item>()->save_data);

  game.restart_game();
  h.step(3);
  enter("rm_items");
  EXPECT_EQ(game.count<o_health_pickup>(), 1);
  EXPECT_EQ(game.count<o_badge>(), 0);
  ASSERT_EQ(game.count<o_news_item>(), 1);
  EXPECT_TRUE(game.first<o_news_item>()->save_data);
}

}  // namespace
