#include "ui/skin_shop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shop_room.hpp"

namespace {

constexpr double stand_x = 300, stand_y = 300;

class SkinShop : public test::ShopRoom {
 protected:
  o_skin_select& stand(double order, double at_x = stand_x) {
    o_skin_select& s = make<o_skin_select>(at_x, stand_y);
    s.order = order;  // as the room settings give it, before its figure comes
    h.step(2);
    return s;
  }
  o_skin_show* figure_of(const o_skin_select& s) {
    o_skin_show* found = nullptr;
    game.each<o_skin_show>([&](o_skin_show& f) {
      if (f.x == s.x) found = &f;
    });
    return found;
  }
};

// The interact key at a stand buys its skin for exactly three badges and puts it on, puts on a bought
// one, gives back the sheriff; too few badges, the skin already worn or a stand of no skin refuse.
TEST_F(SkinShop, ThePressBuysWearsOrRefuses) {
  struct Case {
    double order, eyes;
    bool bought;
    double worn;
    double eyes_after, worn_after;
    const char* sound;
    bool saved;
  } cases[] = {
      {2, 3, false, 0, 0, 2, "a_change_skin", true},
      {2, 2, false, 0, 2, 0, "a_change_skin_dissaproved", false},
      {2, 0, true, 2, 0, 2, "a_change_skin_dissaproved", false},
      {2, 0, true, 0, 0, 2, "a_change_skin", true},
      {0, 0, false, 3, 0, 0, "a_change_skin", true},
      {0, 0, false, 0, 0, 0, "a_change_skin", false},
      {7, 3, false, 0, 3, 0, "a_change_skin_dissaproved", false},
  };
  player(stand_x, stand_y);
  for (const Case& c : cases) {
    SCOPED_TRACE("stand " + std::to_string(c.order) + " badges " + std::to_string(c.eyes) + " worn " +
                 std::to_string(c.worn));
    h.store.unlocked.clear();
    stats().eyes = c.eyes;
    stats().bought_skin = {};
    if (c.bought) stats().bought_skin[1] = true;
    stats().skin_order = c.worn;
    o_skin_select& s = stand(c.order);
    mark_unsaved();
    const int before = started(c.sound);
    press(key_up);
    EXPECT_EQ(started(c.sound), before + 1);
    EXPECT_EQ(stats().eyes, c.eyes_after);
    EXPECT_EQ(stats().skin_order, c.worn_after);
    EXPECT_EQ(saved_since_mark(), c.saved);
    const bool buys = c.order == 2 && !c.bought && c.eyes_after < c.eyes;
    EXPECT_EQ(stats().bought_skin[1], c.bought || buys);
    EXPECT_EQ(h.store.unlocked.count("GET_FIRST_SKIN"), buys ? 1u : 0u);
    if (c.saved) {
      const auto file = h.saves.read_save("Save_data1.sav");
      EXPECT_EQ(file->get_number(stats().key_skin, -1), c.worn_after);
      if (buys) {
        EXPECT_EQ(file->get_number(stats().key_eyes, -1), 0);
        EXPECT_TRUE(file->get_bool(stats().key_bought_skin[1], false));
      }
    }
    s.destroy();
    game.each<o_skin_show>([](o_skin_show& f) { f.destroy(); });
    game.audio.stop_all();
    h.step();
  }
}

// "GET_ALL_SKINS" comes on the press that completes the fourth purchase and on later presses at any
// stand.
TEST_F(SkinShop, AllSkinsUnlockOnThePressOfTheFourth) {
  player(stand_x, stand_y);
  stats().bought_skin = {true, true, false, true};
  stats().eyes = 3;
  o_skin_select& first = stand(0);
  press(key_up);
  EXPECT_FALSE(h.store.unlocked.count("GET_ALL_SKINS"));
  first.destroy();
  o_skin_select& third = stand(3);
  press(key_up);
  EXPECT_TRUE(h.store.unlocked.count("GET_ALL_SKINS"));
  h.store.unlocked.clear();
  third.destroy();
  stand(1);
  game.audio.stop_all();
  press(key_up);
  EXPECT_TRUE(h.store.unlocked.count("GET_ALL_SKINS"));
}

// Each stand's figure comes a frame after it, 2 px below, in its skin (the sheriff for a stand of no
// skin), with the mask of the pobbel figure and no animation.
TEST_F(SkinShop, TheFigureShowsTheStandsSkin) {
  struct Case {
    double order;
    const char* sprite;
  } cases[] = {{0, "s_player_sheriff"}, {1, "s_player_pobbel"}, {4, "s_player_minnarette"}, {9, "s_player_sheriff"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    o_skin_select& s = make<o_skin_select>(stand_x, stand_y);
    s.order = c.order;
    EXPECT_EQ(figure_of(s), nullptr);
    h.step();
    o_skin_show* f = figure_of(s);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ystart, stand_y + 2);
    EXPECT_EQ(f->sprite, game.sprites.find(c.sprite));
    EXPECT_EQ(f->mask, game.sprites.find("s_player_pobbel"));
    EXPECT_EQ(f->skin_check, c.order);
    const double frame = f->frame;
    h.step(30);
    EXPECT_EQ(f->frame, frame);
    s.destroy();
    f->destroy();
  }
}

// While its skin is worn the stand shows no label and its figure sinks below the room; wearing another
// skin brings both back. A touched figure rises 24 px.
TEST_F(SkinShop, WearingASkinHidesItsStand) {
  o_player& p = player(stand_x, stand_y);
  stats().bought_skin = {true, false, false, false};
  stats().eyes = 0;
  o_skin_select& s = stand(1);
  o_skin_show& f = *figure_of(s);
  h.step(80);
  EXPECT_NEAR(f.y, stand_y + 2 - 24, 0.5);
  std::vector<rt::DrawCmd> shown = texts();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[1].text, "Pobbel");
  EXPECT_EQ(shown[1].y, stand_y - 40 - 36);
  EXPECT_EQ(shown[3].text, "Acquired");
  EXPECT_EQ(shown[3].color, 65535);
  EXPECT_EQ(shown[3].y, stand_y - 40);
  press(key_up);
  ASSERT_EQ(stats().skin_order, 1);
  h.step(200);
  EXPECT_TRUE(texts().empty());
  EXPECT_NEAR(f.y, game.room_height() + 70, 1);
  stats().skin_order = 0;
  p.x = 800;
  h.step(120);
  EXPECT_NEAR(f.y, stand_y + 2, 0.5);
}

// Not bought, the second line is the badge price: dark green with three badges, red with fewer.
TEST_F(SkinShop, ThePriceLineShowsWhetherTheBadgesReach) {
  player(stand_x, stand_y);
  stand(3);
  for (const auto& [eyes, col] : {std::pair{3.0, 32768}, std::pair{2.0, 255}}) {
    stats().eyes = eyes;
    h.step();
    const std::vector<rt::DrawCmd> shown = texts();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].text, "Surgeon");
    EXPECT_EQ(shown[3].text, "Buy for: 3 badges");
    EXPECT_EQ(shown[3].color, col);
  }
}

}  // namespace
