#include "world/upgrade_stations.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/save_system.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "support/fire_stick.hpp"
#include "world_room.hpp"

namespace {

constexpr int key_up = 'W';
constexpr double station_x = 300, station_y = 300;

class Stations : public test::WorldRoom {
 protected:
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  UpgradeStation& station(std::string_view kind) {
    auto& s = static_cast<UpgradeStation&>(game.create(game.types.id(kind), station_x, station_y, "Instances"));
    h.step(2);  // its level figure comes a frame later
    return s;
  }
  // The texts drawn last frame, in order.
  std::vector<rt::DrawCmd> texts() const {
    std::vector<rt::DrawCmd> out;
    for (const rt::DrawCmd& c : draws()) {
      if (c.kind == rt::DrawKind::text) out.push_back(c);
    }
    return out;
  }
};

// Up at a station buys its next level for exactly its price: the coins and the level go into the
// main map and the file, the last level unlocks its achievement, and the player refills to the
// new maximum on the next frame. One coin short, or at level 3, only the refusal plays.
TEST_F(Stations, UpBuysTheNextLevelWhenTheCoinsReachThePrice) {
  struct Case {
    const char* kind;
    double o_player_stats::*level;
    std::string o_player_stats::*key;
    double from, coins;
    bool buys;
    const char* achievement;
  } cases[] = {
      {"o_hp_upgrade", &o_player_stats::hp_level, &o_player_stats::key_hp, 0, 1500, true, nullptr},
      {"o_hp_upgrade", &o_player_stats::hp_level, &o_player_stats::key_hp, 1, 2000, true, nullptr},
      {"o_hp_upgrade", &o_player_stats::hp_level, &o_player_stats::key_hp, 2, 2500, true, "GET_ALL_HEALTH"},
      {"o_hp_upgrade", &o_player_stats::hp_level, &o_player_stats::key_hp, 0, 1499, false, nullptr},
      {"o_hp_upgrade", &o_player_stats::hp_level, &o_player_stats::key_hp, 3, 99999, false, nullptr},
      {"o_energy_upgrade", &o_player_stats::stamina_level, &o_player_stats::key_stamina, 0, 1000, true, nullptr},
      {"o_energy_upgrade", &o_player_stats::stamina_level, &o_player_stats::key_stamina, 1, 1500, true, nullptr},
      {"o_energy_upgrade", &o_player_stats::stamina_level, &o_player_stats::key_stamina, 2, 2000, true, "GET_ALL_ENERGY"},
      {"o_energy_upgrade", &o_player_stats::stamina_level, &o_player_stats::key_stamina, 2, 1999, false, nullptr},
  };
  o_player& p = player(station_x, station_y);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " from level " + std::to_string(c.from) + " with " + std::to_string(c.coins));
    h.store.unlocked.clear();
    stats().*c.level = c.from;
    stats().coins = c.coins;
    UpgradeStation& s = station(c.kind);
    const int refusals = started("a_change_skin_dissaproved");
    const int sparks = game.count<o_spark>();
    const double max_hp = p.max_hp, max_stamina = p.max_stamina;
    press(key_up);
    if (!c.buys) {
      EXPECT_EQ(stats().*c.level, c.from);
      EXPECT_EQ(stats().coins, c.coins);
      EXPECT_EQ(started("a_change_skin_dissaproved"), refusals + 1);
      EXPECT_EQ(game.count<o_spark>(), sparks);
    } else {
      EXPECT_EQ(stats().*c.level, c.from + 1);
      EXPECT_EQ(stats().coins, 0);
      EXPECT_EQ(main_save_map(game).get_number(stats().*c.key, -1), c.from + 1);
      const auto file = h.saves.read_save("Save_data1.sav");
      ASSERT_TRUE(file.has_value());
      EXPECT_EQ(file->get_number(stats().*c.key, -1), c.from + 1);
      EXPECT_EQ(file->get_number(stats().key_coins, -1), 0);
      EXPECT_EQ(started("a_change_skin_dissaproved"), refusals);
      EXPECT_EQ(game.count<o_spark>(), sparks + 12);
      EXPECT_EQ(s.xscale, 0.8);
      EXPECT_EQ(p.timer[o_player::timer_refill], 1);
      EXPECT_EQ(p.max_hp, max_hp);  // not yet
      h.step();
      EXPECT_EQ(p.max_hp, 100 + 20 * stats().hp_level);
      EXPECT_EQ(p.max_stamina, 100 - 17 * stats().stamina_level);
      EXPECT_EQ(p.hp, p.max_hp);
      EXPECT_NE(p.max_hp + p.max_stamina, max_hp + max_stamina);
    }
    if (c.achievement) {
      EXPECT_TRUE(h.store.unlocked.count(c.achievement));
    } else {
      EXPECT_TRUE(h.store.unlocked.empty());
    }
    s.destroy();
    game.each<o_hp_show>([](o_hp_show& f) { f.destroy(); });
    game.each<o_spark>([](o_spark& spark) { spark.destroy(); });
    game.audio.stop_all();
    h.step();
  }
}

// After a purchase the station refuses for 120 frames; the refusal sound does not start again
// while it plays.
TEST_F(Stations, APurchaseLocksTheStationFor120Frames) {
  player(station_x, station_y);
  stats().coins = 10000;
  station("o_energy_upgrade");
  press(key_up);
  ASSERT_EQ(stats().stamina_level, 1);
  h.step(2);
  press(key_up);
  h.step();
  press(key_up);  // the refusal still plays
  EXPECT_EQ(stats().stamina_level, 1);
  EXPECT_EQ(started("a_change_skin_dissaproved"), 1);
  h.step(112);
  press(key_up);  // frame 118 after the purchase
  EXPECT_EQ(stats().stamina_level, 1);
  h.step();
  press(key_up);  // frame 120
  EXPECT_EQ(stats().stamina_level, 2);
}

// Standing at a station shows its title and price line over it: green when the coins reach the
// price, red when they do not; at level 3 "max_level" in yellow. Away from it nothing shows.
TEST_F(Stations, TheTitleAndPriceShowWhileThePlayerStandsThere) {
  struct Case {
    double level, coins;
    std::string line;
    double line_x;
    int col;
  } cases[] = {
      {2, 2500, "Buy for: 2 500 Pobcoins", station_x - 8, 65280},
      {2, 2499, "Buy for: 2 500 Pobcoins", station_x - 8, 255},
      {0, 0, "Buy for: 1 500 Pobcoins", station_x - 8, 255},
      {3, 0, "Max level", station_x, 65535},
  };
  o_player& p = player(station_x, station_y);
  UpgradeStation& s = station("o_hp_upgrade");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    stats().hp_level = c.level;
    stats().coins = c.coins;
    h.step();
    const std::vector<rt::DrawCmd> shown = texts();
    ASSERT_EQ(shown.size(), 4u);  // each over its shadow
    EXPECT_EQ(shown[1].text, "Health upgrade");
    EXPECT_EQ(shown[1].x, station_x);
    EXPECT_EQ(shown[1].y, station_y - 80);
    EXPECT_EQ(shown[1].color, rt::c_white);
    EXPECT_EQ(shown[1].halign, rt::Align::middle);
    EXPECT_EQ(shown[3].text, c.line);
    EXPECT_EQ(shown[3].x, c.line_x);
    EXPECT_EQ(shown[3].y, station_y - 60);
    EXPECT_EQ(shown[3].color, c.col);
    EXPECT_EQ(shown[2].color, rt::c_black);
    EXPECT_EQ(s.frame, c.level);
    const std::vector<rt::DrawCmd> all = draws();
    const auto own = std::find_if(all.begin(), all.end(), [&](const rt::DrawCmd& d) { return d.sprite == s.sprite; });
    const auto last_text = std::find_if(all.rbegin(), all.rend(), [](const rt::DrawCmd& d) {
      return d.kind == rt::DrawKind::text;
    });
    EXPECT_GT(own - all.begin(), all.rend() - last_text - 1) << "the station over its texts";
  }
  p.x = 700;
  h.step();
  EXPECT_TRUE(texts().empty());
}

// The level figure rises while the player touches it and sinks back after; each shows its own
// station's level.
TEST_F(Stations, TheLevelFigureRisesOnlyWhileTouched) {
  stats().hp_level = 2;
  stats().stamina_level = 1;
  o_player& p = player(900, station_y);
  station("o_hp_upgrade");
  auto& energy = static_cast<UpgradeStation&>(game.create(game.types.id("o_energy_upgrade"), 600, station_y, "Instances"));
  h.step(2);
  std::vector<o_hp_show*> figures;
  game.each<o_hp_show>([&](o_hp_show& f) { figures.push_back(&f); });
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0]->frame, 2);
  EXPECT_EQ(figures[1]->frame, 1);
  EXPECT_EQ(figures[1]->x, energy.x);
  o_hp_show& figure = *figures[0];
  EXPECT_EQ(figure.ystart, station_y + 2);
  p.x = station_x;
  h.step(60);
  EXPECT_NEAR(figure.y, station_y + 2 - 24, 1);
  EXPECT_NEAR(figures[1]->y, station_y + 2, 0.01);
  p.x = 900;
  h.step(60);
  EXPECT_NEAR(figure.y, station_y + 2, 1);
}

// On a phone the jump buys: the same press buys the level and lifts the player off the ground.
TEST_F(Stations, OnAPhoneAJumpAtAStationBuysAndJumps) {
  auto& stick = test::place_movement_stick(game);
  auto& floor = make<o_solid>(0, station_y + 12);
  floor.xscale = room_width / 16;
  o_player& p = make<o_player>(station_x, station_y);
  stats().coins = 1000;
  station("o_energy_upgrade");
  h.step(10);
  ASSERT_EQ(p.vsp, 0);
  press(key_up);  // the keyboard's up is no purchase on a phone
  EXPECT_EQ(stats().stamina_level, 0);
  stick.move_up = stick.move_up_pressed = true;
  h.step();
  EXPECT_EQ(stats().stamina_level, 1);
  EXPECT_EQ(p.state, o_player::state_jump);
  EXPECT_EQ(started("a_player_jump"), 1);
}

}  // namespace
