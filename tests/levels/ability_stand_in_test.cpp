#include "levels/ability_stand_in.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "enemies/gallery_enemies.hpp"
#include "player/player.hpp"
#include "support/game_harness.hpp"

namespace {

// Standing on a stand equips its ability as the shop would, and keeps the bar full.
TEST(AbilityStandIn, EquipsItsAbilityAndFillsTheBar) {
  test::GameHarness h;
  rt::RoomDef room{"rm_stand_test", rt::no_room, 640, 360, {{"Instances", 0}}, {}};
  h.game.rooms.add(room);
  h.start();
  h.game.goto_room(h.game.rooms.find("rm_stand_test"));
  h.step();
  // The player the boot made, or one of our own.
  o_player* found = h.game.first<o_player>();
  o_player& p = found ? *found : h.game.create<o_player>(300, 300, "Instances");
  h.step(3);
  p.state_array.fill("");
  p.state = o_player::state_idle;
  p.stamina = 0;
  auto& stand = h.game.create<o_ability_stand_in>(p.x, p.y, "Instances");
  stand.ability = 3;
  h.step();
  const o_player_stats& stats = *h.game.first<o_player_stats>();
  EXPECT_DOUBLE_EQ(stats.ability_order, 3);
  EXPECT_DOUBLE_EQ(main_save_map(h.game).get_number(stats.key_ability, -1), 3);
  EXPECT_EQ(p.state_array[o_player::state_ability].name(), "player_ability_shield_state");
  EXPECT_DOUBLE_EQ(p.stamina_ability_add, 2);
  EXPECT_DOUBLE_EQ(p.stamina, p.max_stamina);
}

// The guns playground has a stand for each of the six and targets to use them on.
TEST(AbilityStandIn, TheGunsPlaygroundHoldsOneStandForEachAbilityAndTargets) {
  test::GameHarness h;
  h.game.setup.first_room = "rm_lvl1_default_guns";
  h.start();
  h.step(2);
  ASSERT_EQ(h.game.room_name(), "rm_lvl1_default_guns");
  std::multiset<double> abilities;
  h.game.each<o_ability_stand_in>([&](o_ability_stand_in& s) { abilities.insert(s.ability); });
  EXPECT_EQ(abilities, (std::multiset<double>{0, 1, 2, 3, 4, 5}));
  EXPECT_GE(h.game.count<o_enemy_test_floater>(), 3);
}

}  // namespace
