#include "ui/demo_end.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/bullets.hpp"
#include "support/fire_stick.hpp"
#include "support/game_harness.hpp"

namespace {

namespace vk = rt::vk;

// A booted game in a bare room with the demo's end in it, and the pages it asked to open.
struct DemoEnd {
  test::GameHarness h;
  Game& game = h.game;
  std::vector<std::string> opened;
  DemoEnd() {
    game.setup.open_url = [this](const std::string& url) { opened.push_back(url); };
    rt::ValueMap save;
    save.set("coins", 10.0);
    h.put_save("Save_data1.sav", save);
    h.put_save("Save_data1.sav", save);  // and its backup
    h.put_save("Save_data_ach.sav", save);
    // A bare play room: the screen belongs to a demo build's room.
    rt::RoomDef room;
    room.name = "rm_demo_test";
    room.layers = {{"Instances", 0}, {"System", -1000}};
    room.placed.push_back({"o_ui", 0, 0, "System", 1, 1, 0, nullptr});
    room.placed.push_back({"o_pause", 0, 0, "System", 1, 1, 0, nullptr});
    game.rooms.add(std::move(room));
    h.start();
    h.step(2);
    h.enter("rm_demo_test");
    h.step();
    game.create<o_demo_end>(0, 0, "Instances");
  }
  o_demo_end& screen() { return *game.first<o_demo_end>(); }
};

// Held action or jump opens the store page once per press, on a phone too, where action is
// reported for as long as the fire stick is held; also while the veil still covers the texts.
TEST(DemoEnd, EachPressOpensTheStorePageOnce) {
  for (const bool mobile : {false, true}) {
    SCOPED_TRACE(mobile);
    DemoEnd r;
    r.game.global.runs_on_mobile = mobile;
    if (mobile) {
      o_joystick_weapon& stick = test::place_fire_stick(r.game);
      stick.attack = true;
      r.h.step(20);
      stick.attack = false;
      r.h.step();
      stick.attack = true;
      r.h.step(5);
    } else {
      r.game.keyboard.key_down('J');
      r.h.step(20);
      r.game.keyboard.key_up('J');
      r.h.step();
      r.game.keyboard.key_down(vk::space);
      r.h.step(5);
    }
    EXPECT_EQ(r.opened, (std::vector<std::string>{store_page, store_page}));
    EXPECT_GT(r.screen().veil_alpha, 0.9);
  }
}

// The veil lifts from 2 s on at 0.025 a frame; at 10 s the main save and its backup are gone,
// the achievement save stays, and the game starts over from its first room.
TEST(DemoEnd, TheVeilLiftsThenTheMainSaveGoesAndTheGameRestarts) {
  DemoEnd r;
  r.h.step(119);
  EXPECT_DOUBLE_EQ(r.screen().veil_alpha, 1);
  r.h.step(40);
  EXPECT_LE(r.screen().veil_alpha, 1e-9);
  EXPECT_TRUE(r.h.saves.save_exists("Save_data1.sav"));
  r.h.step(600 - 159 - 1);
  EXPECT_TRUE(r.h.saves.save_exists("Save_data1.sav"));
  r.h.step();
  EXPECT_FALSE(r.h.saves.save_exists("Save_data1.sav"));
  EXPECT_FALSE(r.h.saves.file_exists("Save_data1.sav.bak"));
  EXPECT_TRUE(r.h.saves.save_exists("Save_data_ach.sav"));
  r.h.step();
  EXPECT_EQ(r.game.first<o_demo_end>(), nullptr);
  EXPECT_EQ(r.game.room_name(), "rm_splashscreen");
  EXPECT_TRUE(r.opened.empty());
}

// Every player bullet that touches the sign turns it one frame on and is spent.
TEST(DemoEnd, TheSignTurnsAFramePerBullet) {
  DemoEnd r;
  auto& sign = r.game.create<o_steam_wishlist>(200, 200, "Instances");
  for (int shot = 1; shot <= 3; ++shot) {
    auto& bullet = r.game.create<o_bullet_player_parent>(200, 200, "Instances");
    bullet.sprite = sign.sprite;
    const rt::InstanceId id = bullet.id();
    r.h.step();
    EXPECT_EQ(r.game.find(id), nullptr);
    EXPECT_EQ(sign.frame, shot % 3);
  }
}

}  // namespace
