#include "player/gun_pickup.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/language.hpp"
#include "core/screen_effects.hpp"
#include "world/ceremony_room.hpp"
#include "world/scenery_sky.hpp"

namespace {

class GunPickup : public test::CeremonyRoom {
 protected:
  o_gun_pickup& gun(int my_gun = 1, double target_level = 1) {
    auto& item = make<o_gun_pickup>(item_x, item_y, "Objects");
    item.my_gun = my_gun;
    item.target_level = target_level;
    return item;
  }
};

// The touch hands the game to the ceremony and saves at once; the view zooms in for 240
// frames with the item over the player, then back out; the end hands everything back, removes
// the item and only then opens the walls.
TEST_F(GunPickup, TheCeremonyRunsFrameByFrame) {
  o_player& p = player(item_x, item_y);
  o_gun_pickup& item = gun();
  const rt::InstanceId id = item.id();
  game.global.level = 0;
  h.step();
  ASSERT_TRUE(item.collected);
  EXPECT_EQ(started("a_music_jingle"), 1);
  EXPECT_FALSE(pause_menu->can_pause);
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_FALSE(game.global.camera_cener_player);
  EXPECT_EQ(p.state, o_player::state_victory);
  EXPECT_EQ(item.timer[PickupCeremony::timer_zoom], 240);
  const o_gun_text* caption = game.first<o_gun_text>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->my_text, std::vector<std::string>{text(game, "gun_acquired")});
  EXPECT_EQ(caption->text_width, 180);
  EXPECT_EQ(caption->x, p.x);
  EXPECT_EQ(caption->y, p.y - 84);
  ASSERT_NE(game.find_as<o_sunshine_gun>(item.sunshine), nullptr);
  ASSERT_NE(game.find_as<o_transition_effect_gun>(item.bg), nullptr);
  // Saved at the touch: closing the game now keeps the gun and the chapter.
  EXPECT_TRUE(stats().gun[1].owned);
  EXPECT_EQ(game.global.level, 1);
  const rt::ValueMap file = saved_file();
  EXPECT_TRUE(file.get_bool(stats().key_gun[1], false));
  EXPECT_EQ(file.get_number(stats().key_level, -1), 1);

  double width = camera().view_width;
  for (int frame = 1; frame < 240; ++frame) {
    h.step();
    ASSERT_TRUE(game.find(id));
    EXPECT_NEAR(camera().view_width, width + (320 - width) * 0.05, 1e-9);
    width = camera().view_width;
    EXPECT_TRUE(camera().override);
    EXPECT_EQ(p.state, o_player::state_victory);
  }
  EXPECT_FALSE(item.PickupCeremony::destroy);
  EXPECT_NEAR(item.x, p.x, 1e-6);
  EXPECT_NEAR(item.y, p.y - 48, 1e-6);
  EXPECT_EQ(game.find(item.sunshine)->y, item.y);
  EXPECT_NEAR(game.view.x, p.x - camera().view_width / 2, 20);
  EXPECT_TRUE(wall_stands());
  EXPECT_EQ(started("a_music_jingle"), 1);  // touching it all along did nothing more

  h.step();
  ASSERT_TRUE(item.PickupCeremony::destroy);
  EXPECT_TRUE(game.find_as<o_transition_effect_gun>(item.bg)->ended);
  const rt::InstanceId halo = item.sunshine;
  int out = 0;
  while (game.find(id) && out < 60) {
    EXPECT_FALSE(pause_menu->can_pause);
    EXPECT_TRUE(wall_stands());
    h.step();
    ++out;
  }
  EXPECT_GE(out, 14);
  EXPECT_LE(out, 18);
  EXPECT_EQ(game.find(halo), nullptr);
  EXPECT_EQ(camera().view_width, 640);
  EXPECT_EQ(camera().view_height, 360);
  EXPECT_FALSE(camera().override);
  EXPECT_TRUE(pause_menu->can_pause);
  EXPECT_TRUE(game.global.camera_cener_player);
  EXPECT_FALSE(game.global.ui_off);
  EXPECT_EQ(game.count<o_gun_text>(), 0);
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_FALSE(wall_stands());
  const rt::PlayRecord& last = game.audio.started().back();
  EXPECT_EQ(last.name, "a_chest_collect");
  EXPECT_EQ(last.pitch, 0.7);
}

// The done flag keeps a second item at the same place in the same run from appearing; its
// removal still opens the walls.
TEST_F(GunPickup, ASecondItemAtTheSamePlaceOnlyOpensTheWalls) {
  player(item_x, item_y);
  const rt::InstanceId first = gun().id();
  h.step();
  frames_until_gone(first, 400);
  ASSERT_EQ(game.find(first), nullptr);
  enter("rm_ceremony");  // the player stays
  wall = make<o_solid>(800, 100).id();
  game.find_as<o_solid>(wall)->can_be_destroyed = true;
  const int jingles = started("a_music_jingle");
  const rt::InstanceId second = gun().id();
  EXPECT_EQ(game.find(second), nullptr);
  EXPECT_FALSE(wall_stands());
  h.step();
  EXPECT_EQ(started("a_music_jingle"), jingles);
  EXPECT_EQ(game.count<o_gun_text>(), 0);
}

// The chapter rises to the item's, never falls below what the story reached; the ceremony
// plays either way.
TEST_F(GunPickup, TheChapterNeverFallsThroughAPickup) {
  struct Case {
    double before, target, after;
  } cases[] = {{0, 1, 1}, {1, 3, 3}, {3, 3, 3}, {4, 3, 4}};
  double x = 100;
  o_player& p = player(x, item_y);  // it stays through the room starts
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    p.state = o_player::state_idle;
    p.x = x;
    game.global.level = c.before;
    auto& item = make<o_gun_pickup>(x, item_y, "Objects");
    item.my_gun = 2;
    item.target_level = c.target;
    h.step();
    EXPECT_EQ(p.state, o_player::state_victory);
    EXPECT_TRUE(stats().gun[2].owned);
    EXPECT_EQ(game.global.level, c.after);
    EXPECT_EQ(saved_file().get_number(stats().key_level, -1), c.after);
    enter("rm_ceremony");
    x += 100;
  }
}

// Action or jump shows the whole caption at once; it stays until its creator removes it.
TEST_F(GunPickup, ThePressShowsTheWholeCaption) {
  auto& caption = make<o_gun_text>(100, 100, "System");
  caption.my_text = {"New gun!"};
  h.step(3);
  EXPECT_EQ(caption.char_count, 1.5);
  press('J');
  bool whole = false;
  for (const rt::DrawCmd& c : draws()) whole = whole || (c.kind == rt::DrawKind::text && c.text == "New gun!");
  EXPECT_TRUE(whole);
  h.step(200);
  EXPECT_NE(game.find(caption.id()), nullptr);
}

}  // namespace
