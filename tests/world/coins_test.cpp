#include "world/coins.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_manager.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world_room.hpp"

namespace {

class Coins : public test::WorldRoom {
 protected:
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  rt::ValueMap& run_flags() { return game_manager(game).room_save_data; }
  // Sounds started since the last listen().
  void listen() { heard_from_ = game.audio.started().size(); }
  int started(std::string_view sound) const {
    const auto& s = game.audio.started();
    return static_cast<int>(std::count_if(s.begin() + static_cast<std::ptrdiff_t>(heard_from_), s.end(),
                                          [&](const rt::PlayRecord& r) { return r.name == sound; }));
  }
  o_coin_parent& drop(rt::TypeId kind, double x, double y, double vspeed = -5) {
    drop_coin(game, kind, x, y, vspeed);
    return static_cast<o_coin_parent&>(*game.instances().back());
  }
  template <typename T>
  rt::TypeId kind() const {
    return game.types.id_of<T>();
  }

 private:
  std::size_t heard_from_ = 0;
};

// Touching the player pays the kind's value into the record and the main map at once, sets the
// run flag, shows the popup and, on desktop only, the kind's sparks; nothing is written to disk.
TEST_F(Coins, ACollectedCoinPaysItsValueByKind) {
  struct Case {
    const char* kind;
    double value;
    int sparks_min, sparks_max;
    int colour;
    int jingles;  // a_coin_collect2 and a_gold_coin_pickup on top of a_coin_collect
  } cases[] = {
      {"o_coin_sm", 5, 8, 10, 4235519, 0},
      {"o_coin_md", 10, 12, 14, 16776960, 1},
      {"o_coin_big", 50, 15, 20, 65535, 2},
  };
  o_player& p = player(300, 200);
  for (bool mobile : {false, true}) {
    // Elsewhere on the phone: each point's run flags stay set.
    const double x = mobile ? 500 : 300;
    p.x = x;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.kind) + (mobile ? " on a phone" : " on desktop"));
      game.global.runs_on_mobile = mobile;
      stats().coins = 100;
      listen();
      auto& coin = static_cast<o_coin_parent&>(game.create(game.types.id(c.kind), x, 200, "Instances"));
      const std::string key = coin.key;
      EXPECT_EQ(key, "rm_test" + std::string(c.kind) + rt::number_text(x) + "200");
      const rt::InstanceId id = coin.id();
      h.step();
      EXPECT_EQ(game.find(id), nullptr);
      EXPECT_EQ(stats().coins, 100 + c.value);
      EXPECT_EQ(main_save_map(game).get_number(stats().key_coins, -1), 100 + c.value);
      EXPECT_TRUE(run_flags().get_bool(key, false));
      EXPECT_FALSE(h.saves.save_exists("Save_data1.sav"));
      const o_coins_value* popup = game.first<o_coins_value>();
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->value, c.value);
      EXPECT_EQ(game.count<o_gear_collected>(), 1);
      const int sparks = game.count<o_spark>();
      if (mobile) {
        EXPECT_EQ(sparks, 0);
      } else {
        EXPECT_GE(sparks, c.sparks_min);
        EXPECT_LE(sparks, c.sparks_max);
        const double decay = game.first<o_spark>()->speed_decay;
        game.each<o_spark>([&](o_spark& s) {
          EXPECT_EQ(s.col_head, c.colour);
          EXPECT_EQ(s.col_tail, c.colour);
          EXPECT_EQ(s.speed_decay, decay);
          EXPECT_EQ(s.line_width, 6);
        });
      }
      EXPECT_EQ(started("a_coin_collect"), 1);
      EXPECT_EQ(started("a_coin_collect2"), c.jingles >= 1 ? 1 : 0);
      EXPECT_EQ(started("a_gold_coin_pickup"), c.jingles >= 2 ? 1 : 0);
      enter("rm_test");  // a fresh room for the next case; the run flags stay
    }
  }
}

// A placed coin is taken once per run: back in the room it is gone at creation and pays nothing.
TEST_F(Coins, APlacedCoinIsTakenOncePerRun) {
  game.rooms.add(room("rm_coin", {{"o_coin_sm", 400, 200, "Instances", 1, 1, 0, nullptr}}));
  enter("rm_coin");
  o_coin_parent* coin = game.first<o_coin_parent>();
  ASSERT_NE(coin, nullptr);
  player(400, 200);
  h.step();
  EXPECT_EQ(stats().coins, 5);
  enter("rm_test");
  enter("rm_coin");
  EXPECT_EQ(game.count<o_coin_parent>(), 0);
  EXPECT_EQ(stats().coins, 5);
  EXPECT_EQ(game.count<o_coins_value>(), 0);
}

// A dropped coin flies 30 frames at gravity 0.2 without landing, then falls at 0.1, lands on
// the floor and bobs there; a wall in its way turns it back.
TEST_F(Coins, ADroppedCoinFliesFallsLandsAndBouncesOffWalls) {
  make<o_solid>(0, 320, "Instances").xscale = 60;
  o_coin_parent& coin = drop(kind<o_coin_sm>(), 200, 316, 0);
  coin.set_hspeed(0);
  EXPECT_EQ(coin.type, o_coin_parent::coin_dropped);
  EXPECT_EQ(coin.timer[o_coin_parent::timer_flight], 30);
  for (int f = 1; f <= 29; ++f) {
    h.step();
    ASSERT_FALSE(coin.can_sin) << "frame " << f;
    ASSERT_EQ(coin.gravity, 0.2) << "frame " << f;
  }
  // Resting on the floor all along, it lands as soon as the flight is over.
  coin.y = 316;
  coin.set_vspeed(0);
  h.step();
  EXPECT_TRUE(coin.can_sin);
  EXPECT_EQ(coin.gravity, 0);
  EXPECT_EQ(coin.speed(), 0);
  EXPECT_EQ(coin.y_pos, 316);

  // Thrown high, it falls at 0.1 once the flight is over.
  o_coin_parent& high = drop(kind<o_coin_sm>(), 400, 100, 0);
  high.set_hspeed(0);
  h.step(31);
  EXPECT_EQ(high.gravity, 0.1);
  h.step(60);
  EXPECT_TRUE(high.can_sin);
  EXPECT_GT(high.y_pos, 300);
  EXPECT_LT(high.y_pos, 328);

  // A wall one coin width ahead: it steps back and turns.
  make<o_solid>(600, 0, "Instances").yscale = 19;
  o_coin_parent& thrown = drop(kind<o_coin_sm>(), 593, 200, 0);
  thrown.set_hspeed(1.5);
  thrown.gravity = 0;
  h.step();
  EXPECT_EQ(thrown.hspeed(), -1.5);
}

// The bob phase starts at -6 on the room's left edge and 6 on its right, slides into the -1..1
// band and swings there, about 5 px either side of its height.
TEST_F(Coins, TheBobPhaseFollowsTheStartingX) {
  auto& left = make<o_coin_sm>(0, 200);
  auto& right = make<o_coin_sm>(room_width, 200);
  auto& middle = make<o_coin_sm>(room_width / 2, 200);
  EXPECT_EQ(left.val, -6);
  EXPECT_EQ(right.val, 6);
  EXPECT_EQ(middle.val, 0);
  h.step();
  EXPECT_NEAR(left.val, -5.95, 1e-9);
  EXPECT_EQ(right.side, -1);
  h.step(150);
  double low = 1e9, high = -1e9;
  for (int f = 0; f < 200; ++f) {
    h.step();
    low = std::min(low, left.y);
    high = std::max(high, left.y);
  }
  EXPECT_GE(left.val, -1.06);
  EXPECT_LE(left.val, 1.06);
  EXPECT_NEAR(high - 200, 6 * std::sin(1.0), 0.3);
  EXPECT_NEAR(200 - low, 6 * std::sin(1.0), 0.3);
}

// A coin on a spike vanishes with a puff and is paid in full: value, sound, popup, run flag, map.
TEST_F(Coins, ACoinOnASpikeIsPaidInFull) {
  make<o_spike>(380, 190);
  auto& coin = make<o_coin_md>(384, 196);
  const std::string key = coin.key;
  const rt::InstanceId id = coin.id();
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_EQ(stats().coins, 10);
  EXPECT_EQ(main_save_map(game).get_number(stats().key_coins, -1), 10);
  EXPECT_TRUE(run_flags().get_bool(key, false));
  EXPECT_EQ(started("a_coin_collect"), 1);
  EXPECT_EQ(game.count<o_coins_value>(), 1);
  EXPECT_EQ(game.count<o_puff_effect>(), 1);
}

// Coins of one kind from one drop share a key. Collecting one sets the flag and the others
// still pay; a later drop of that kind at the same point of the same run vanishes at creation,
// while a kind not yet collected there drops normally. Within its first 30 frames a coin
// plays only the plain sound.
TEST_F(Coins, ALaterDropAtTheSamePointFindsTheFlagsOfTheKindsCollectedThere) {
  player(100, 300);
  o_coin_parent& first = drop(kind<o_coin_md>(), 500, 200);
  o_coin_parent& second = drop(kind<o_coin_md>(), 500, 200);
  EXPECT_EQ(first.key, second.key);
  first.x = second.x = 100;
  first.y = second.y = 300;
  const rt::InstanceId ids[] = {first.id(), second.id()};
  h.step();
  for (rt::InstanceId id : ids) EXPECT_EQ(game.find(id), nullptr);
  EXPECT_EQ(stats().coins, 20);
  EXPECT_EQ(started("a_coin_collect"), 2);
  EXPECT_EQ(started("a_coin_collect2"), 0);

  listen();
  o_coin_parent& again = drop(kind<o_coin_md>(), 500, 200);
  EXPECT_TRUE(again.save_data);
  EXPECT_TRUE(again.destroyed());
  o_coin_parent& other = drop(kind<o_coin_big>(), 500, 200);
  EXPECT_FALSE(other.destroyed());
  h.step();
  EXPECT_EQ(stats().coins, 20);
  EXPECT_EQ(started("a_coin_collect"), 0);
}

// The popup picks its picture by value one frame after creation, rises 0.7 px a frame and
// fades over 20 frames once it is 1.5 of its heights above its start; other values keep the
// default picture.
TEST_F(Coins, TheValuePopupShowsTheValueRisesAndFades) {
  struct Case {
    double value;
    const char* sprite;
  } cases[] = {{5, "s_coin_small_value"}, {10, "s_coin_medium_value"}, {50, "s_coin_big_value"}, {7, "s_coin_small_value"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    auto& popup = make<o_coins_value>(100, 300, "Effects");
    popup.value = c.value;
    h.step();
    EXPECT_EQ(popup.sprite, game.sprites.find(c.sprite));
    const double threshold = 1.5 * popup.sprite_height();
    int frames = 1;
    while (popup.alpha == 1 && frames < 200) {
      h.step();
      ++frames;
    }
    EXPECT_GT(popup.ystart - popup.y, threshold + 0.7);
    EXPECT_LE(popup.ystart - popup.y, threshold + 1.41);
    int fading = 0;
    const rt::InstanceId id = popup.id();
    while (game.find(id) && fading < 100) {
      h.step();
      ++fading;
    }
    EXPECT_EQ(fading, 19);  // the first fading step came with the loop above
  }
}

}  // namespace
