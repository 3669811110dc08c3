#include "enemies/snails.hpp"

#include <gtest/gtest.h>

#include "enemies/enemy_bullets.hpp"
#include "walker_room.hpp"
#include "world/fire_effects.hpp"
#include "world/sparks_lights.hpp"

namespace {

using Snail = o_enemy_mover;
using test::WalkerRoom;

// Both snails crawl until the probe finds the player, pull into the shell, then roll at
// three times their crawl, turning with a squash at a wall, and never stop rolling.
TEST(Snail, FoundByItsProbeItHidesThenRollsForGood) {
  struct Case {
    const char* name;
    bool final_kind;
    double crawl, roll;
  } cases[] = {{"plain", false, 0.6, 1.8}, {"final", true, 1.2, 3.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalkerRoom r;
    r.lay("o_solid", 900, test::floor_y - 64, 2, 4);
    r.begin(40);
    Snail& s = c.final_kind ? static_cast<Snail&>(r.put<o_enemy_mover_final>(600)) : r.put<Snail>(600);
    double last = s.x;
    r.step();
    EXPECT_NEAR(s.x - last, c.crawl, 1e-9);
    EXPECT_EQ(s.state, Snail::walk);
    r.player_at_gap(s, 100, 1);
    for (int i = 0; i < 30 && s.state == Snail::walk; ++i) r.step();
    ASSERT_EQ(s.state, Snail::hide);
    for (int i = 0; i < 120 && s.state == Snail::hide; ++i) r.step();
    ASSERT_EQ(s.state, Snail::roll);
    r.player().x = 40;
    last = s.x;
    r.step();
    EXPECT_NEAR(std::abs(s.x - last), c.roll, 1e-9);
    bool turned = false;
    for (int i = 0; i < 400 && !turned; ++i) {
      const double side = s.xscale;
      r.step();
      turned = s.xscale != side;
      if (turned) {
        EXPECT_DOUBLE_EQ(s.scale_y, s.scale_max) << "a tall squash";
      }
    }
    EXPECT_TRUE(turned);
    r.step(300);
    EXPECT_EQ(s.state, Snail::roll);
  }
}

// The plain snail glows and drops a flame every fifth frame, even with no player; its glow
// goes with it.
TEST(Snail, PlainSnailGlowsAndBurnsWithOrWithoutAPlayer) {
  WalkerRoom r;
  r.begin(40);
  Snail& s = r.put<Snail>(600);
  auto* glow = r.game.find_as<o_light_bullet>(s.light);
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->col, 8388736);
  const rt::InstanceId glow_id = s.light;
  r.player().destroy();
  r.step();
  const int flames = r.game.count<o_surgeon_fire>();
  const double x = s.x;
  r.step(10);
  EXPECT_EQ(r.game.count<o_surgeon_fire>() - flames, 2);
  EXPECT_GT(s.x, x) << "it crawls with no player";
  EXPECT_DOUBLE_EQ(glow->x, s.x);
  s.hp = 0;
  r.step();
  EXPECT_EQ(r.game.find(glow_id), nullptr);
}

// The final snail lobs its first pair of globs on the 60th frame of rolling.
TEST(Snail, FinalSnailLobsTwoGlobsEverySecondWhileRolling) {
  WalkerRoom r;
  r.begin(40);
  auto& s = r.put<o_enemy_mover_final>(600);
  s.state = Snail::roll;
  s.sprite = r.game.sprites.find("s_enemy_snail_roll");
  r.step(59);
  EXPECT_EQ(r.game.count<o_enemy_knight_bullet>(), 0);
  r.step();
  EXPECT_EQ(r.game.count<o_enemy_knight_bullet>(), 2);
  r.step(60);
  EXPECT_EQ(r.game.count<o_enemy_knight_bullet>(), 4);
}

}  // namespace
