#include "ui/ability_shop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/hud.hpp"
#include "ui/shop_room.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"

namespace {

constexpr double icon_x = 300, icon_y = 310;

class AbilityShop : public test::ShopRoom {
 protected:
  // A resting icon of ability k at the player.
  o_ability_icon& icon(int k) {
    o_ability_icon& i = make<o_ability_icon>(icon_x, icon_y);
    i.frame = k;
    i.set_motion(0, 0);
    i.gravity = 0;
    return i;
  }
  void clear_room() {
    game.each<o_ability_icon>([](o_ability_icon& i) { i.destroy(); });
    game.each<o_spark>([](o_spark& s) { s.destroy(); });
    game.audio.stop_all();
    h.step();
  }
};

// The interact key at an icon buys its ability for exactly its price, equips an owned one (again
// when it is already equipped) and gives back the big shot; too few coins only refuse.
TEST_F(AbilityShop, ThePressBuysEquipsOrRefuses) {
  struct Case {
    int k;
    double coins;
    bool owned;
    double equipped;
    double coins_after, order_after;
    bool success, saved;
  } cases[] = {
      {1, 2000, false, 0, 0, 1, true, true},
      {1, 1999, false, 0, 1999, 0, false, false},
      {5, 4000, false, 2, 0, 5, true, true},
      {3, 0, true, 0, 0, 3, true, true},
      {3, 0, true, 3, 0, 3, true, true},
      {0, 0, false, 0, 0, 0, true, false},
      {0, 0, false, 2, 0, 0, true, true},
  };
  o_player& p = player(icon_x, icon_y - 10);
  for (const Case& c : cases) {
    SCOPED_TRACE("icon " + std::to_string(c.k) + " with " + std::to_string(c.coins) + " equipped " +
                 std::to_string(c.equipped));
    h.store.unlocked.clear();
    stats().bought_ability = {};
    if (c.owned) stats().bought_ability[static_cast<std::size_t>(c.k - 1)] = true;
    stats().ability_order = c.equipped;
    stats().coins = c.coins;
    main_save_map(game).set(stats().key_ability, c.equipped);
    o_ability_icon& i = icon(c.k);
    h.step();
    mark_unsaved();
    const int chests = started("a_chest_collect"), refusals = started("a_change_skin_dissaproved");
    const int sparks = game.count<o_spark>();
    press(key_up);
    EXPECT_EQ(stats().coins, c.coins_after);
    EXPECT_EQ(stats().ability_order, c.order_after);
    EXPECT_EQ(started("a_chest_collect"), chests + (c.success ? 1 : 0));
    EXPECT_EQ(started("a_change_skin_dissaproved"), refusals + (c.success ? 0 : 1));
    EXPECT_EQ(game.count<o_spark>(), sparks + (c.success ? 12 : 0));
    if (c.success) {
      EXPECT_EQ(i.xscale, 0.8);
    }
    EXPECT_EQ(saved_since_mark(), c.saved);
    if (c.saved) {
      const auto file = h.saves.read_save("Save_data1.sav");
      EXPECT_EQ(file->get_number(stats().key_ability, -1), c.order_after);
      EXPECT_EQ(file->get_number(stats().key_coins, -1), c.coins_after);
    }
    const bool bought = c.k > 0 && !c.owned && c.success;
    EXPECT_EQ(h.store.unlocked.count("GET_FIRST_ABILITY"), bought ? 1u : 0u);
    if (bought) {
      EXPECT_TRUE(stats().bought_ability[static_cast<std::size_t>(c.k - 1)]);
      EXPECT_TRUE(main_save_map(game).get_bool(stats().key_bought_ability[static_cast<std::size_t>(c.k - 1)], false));
    }
    EXPECT_EQ(p.state_array[o_player::state_ability].name(),
              stats().ability_state[static_cast<std::size_t>(c.order_after)]);
    clear_room();
  }
}

// A refused press while the refusal still plays does not start it again.
TEST_F(AbilityShop, ARefusalIsNotRestartedWhileItPlays) {
  player(icon_x, icon_y - 10);
  icon(4);
  h.step();
  press(key_up);
  h.step();
  press(key_up);
  EXPECT_EQ(started("a_change_skin_dissaproved"), 1);
}

// The first purchase unlocks its achievement before anything else happens: at the unlock no chest
// sound has started and the coins are whole.
TEST_F(AbilityShop, TheFirstPurchaseUnlocksBeforeTheEffect) {
  struct WatchingStore : test::FakeStore {
    std::function<void()> seen;
    void unlock(std::string_view id) override {
      FakeStore::unlock(id);
      seen();
    }
  } store;
  int chests_then = -1;
  double coins_then = -1;
  store.seen = [&] {
    chests_then = started("a_chest_collect");
    coins_then = stats().coins;
  };
  game.setup.store = &store;
  player(icon_x, icon_y - 10);
  stats().coins = 2500;
  icon(3);
  h.step();
  press(key_up);
  game.setup.store = &h.store;
  ASSERT_TRUE(store.unlocked.count("GET_FIRST_ABILITY"));
  EXPECT_EQ(chests_then, 0);
  EXPECT_EQ(coins_then, 2500);
  EXPECT_EQ(started("a_chest_collect"), 1);
  EXPECT_EQ(stats().coins, 0);
}

// "GET_ALL_ABILITIES" comes on the press that completes the fifth purchase and on any later press,
// at any icon; four owned are not enough.
TEST_F(AbilityShop, AllAbilitiesUnlockOnThePressOfTheFifth) {
  player(icon_x, icon_y - 10);
  stats().bought_ability = {true, true, true, false, true};
  stats().coins = 2500;
  icon(0);
  h.step();
  press(key_up);
  EXPECT_FALSE(h.store.unlocked.count("GET_ALL_ABILITIES"));
  clear_room();
  icon(4);
  h.step();
  press(key_up);
  EXPECT_TRUE(h.store.unlocked.count("GET_ALL_ABILITIES"));
  h.store.unlocked.clear();
  clear_room();
  icon(0);
  h.step(3);
  EXPECT_FALSE(h.store.unlocked.count("GET_ALL_ABILITIES")) << "only a press";
  press(key_up);
  EXPECT_TRUE(h.store.unlocked.count("GET_ALL_ABILITIES"));
}

// A thrown icon can be bought before it lands, and the HUD shows the new ability in the same frame.
TEST_F(AbilityShop, AnIconInFlightSellsAndTheHudFollowsAtOnce) {
  game.global.ui_off = false;
  make<o_ui>(0, 0);
  player(icon_x, icon_y - 10);
  stats().coins = 1700;
  o_ability_icon& i = make<o_ability_icon>(icon_x, icon_y + 8);
  i.frame = 2;
  press(key_up);
  EXPECT_LT(i.vspeed(), 0) << "still flying";
  EXPECT_EQ(stats().ability_order, 2);
  const rt::SpriteId hud_icon = game.sprites.find("s_ui_ability");
  bool shown = false;
  for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::screen)) {
    shown = shown || (c.sprite == hud_icon && c.frame == 2);
  }
  EXPECT_TRUE(shown);
}

// Every touching frame keeps the bar full and slot 11 on the equipped ability; a saved order out
// of range counts as the big shot.
TEST_F(AbilityShop, TouchingKeepsTheBarFullAndTheEquippedState) {
  o_player& p = player(icon_x, icon_y - 10);
  icon(1);
  for (double order : {4.0, 9.0, -1.0}) {
    SCOPED_TRACE(order);
    stats().ability_order = order;
    p.stamina = 0;
    h.step();
    EXPECT_EQ(p.stamina, p.max_stamina);
    const std::size_t expected = order == 4 ? 4 : 0;
    EXPECT_EQ(p.state_array[o_player::state_ability].name(), stats().ability_state[expected]);
  }
}

// The burst: twelve yellow sparks at 360 / n degrees for n = 1..11; the first keeps its random way.
TEST_F(AbilityShop, TheSparksFanOutAt360OverN) {
  player(icon_x, icon_y - 10);
  o_ability_icon& i = icon(0);
  h.step();
  press(key_up);
  std::vector<o_spark*> sparks;
  game.each<o_spark>([&](o_spark& s) { sparks.push_back(&s); });
  ASSERT_EQ(sparks.size(), 12u);
  for (std::size_t n = 1; n < sparks.size(); ++n) {
    EXPECT_NEAR(sparks[n]->direction(), std::fmod(360.0 / static_cast<double>(n), 360), 0.01) << n;
  }
  for (const o_spark* s : sparks) {
    EXPECT_EQ(s->col_head, 65535);
    EXPECT_EQ(s->speed_decay, 0.9);
    EXPECT_EQ(s->line_width, 6);
    EXPECT_EQ(s->depth, i.depth - 1);
    EXPECT_FALSE(std::isnan(s->direction()));
  }
}

// A thrown icon lands on the floor, rises 32 px and grows to 1.5 while touched and sinks back after;
// the touch sound plays once per touch.
TEST_F(AbilityShop, ALandedIconRisesWhileTouched) {
  make<o_solid>(0, 320).xscale = 60;
  o_ability_icon& i = make<o_ability_icon>(icon_x, 300);
  h.step(200);
  ASSERT_EQ(i.vspeed(), 0);
  ASSERT_EQ(i.gravity, 0);
  const double rest = i.y_before;
  EXPECT_NEAR(rest, 320 - 36, 8) << "its bottom within a step of the floor";
  EXPECT_EQ(started("a_pellow_talk1"), 0);
  o_player& p = player(icon_x, 320 - 12);  // standing on the floor
  h.step(80);
  EXPECT_NEAR(i.y, rest - 32, 0.5);
  EXPECT_NEAR(i.xscale, 1.5, 0.01);
  EXPECT_EQ(started("a_pellow_talk1"), 1);
  p.x = 800;
  h.step(80);
  EXPECT_NEAR(i.y, rest, 0.5);
  EXPECT_NEAR(i.xscale, 1, 0.01);
  p.x = icon_x;
  h.step();
  EXPECT_EQ(started("a_pellow_talk1"), 2);
}

// The label: the name, the wrapped description and the untranslated price, green when the coins
// reach it and red when not; "Acquired" for the big shot and owned abilities. Away, nothing.
TEST_F(AbilityShop, TheLabelShowsNameDescriptionAndPrice) {
  struct Case {
    int k;
    double coins;
    bool owned;
    std::string last;
    int col;
  } cases[] = {
      {1, 2000, false, "Buy for: 2000 Pobcoins", 65280},
      {1, 1999, false, "Buy for: 2000 Pobcoins", 255},
      {1, 0, true, "Acquired", 65535},
      {0, 0, false, "Acquired", 65535},
  };
  o_player& p = player(icon_x, icon_y - 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last + " " + std::to_string(c.k));
    stats().coins = c.coins;
    stats().bought_ability[0] = c.owned;
    o_ability_icon& i = icon(c.k);
    h.step();
    const std::vector<rt::DrawCmd> shown = texts();
    ASSERT_EQ(shown.size(), 6u);
    const double top = i.y - 36;
    EXPECT_EQ(shown[1].text, c.k == 0 ? "Big Shot" : "Heal");
    EXPECT_EQ(shown[1].y, top - 36);
    EXPECT_EQ(shown[3].y, top - 20);
    EXPECT_EQ(shown[2].x, shown[3].x + 1);
    EXPECT_EQ(shown[3].wrap_width, 256);
    EXPECT_EQ(shown[3].line_sep, 14);
    EXPECT_EQ(shown[5].text, c.last);
    EXPECT_EQ(shown[5].color, c.col);
    EXPECT_EQ(shown[5].halign, rt::Align::middle);
    if (c.col == 65535) {
      EXPECT_EQ(shown[5].y, top + 12);
    } else {
      EXPECT_GT(shown[5].y, top - 22);
    }
    i.destroy();
  }
  icon(2);
  p.x = 800;
  h.step();
  EXPECT_TRUE(texts().empty());
}

}  // namespace
