#include "world/saws_train_stalactites.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "bosses/screen_creatures.hpp"
#include "player/bullets.hpp"
#include "runtime/settings.hpp"
#include "story/dream_chain.hpp"
#include "world/debris.hpp"
#include "world/small_effects.hpp"
#include "world_room.hpp"

namespace {

class Hazards : public test::WorldRoom {
 protected:
  // Enters a room of the placements, each with its settings written as a room writes them.
  void enter_with(std::vector<std::pair<rt::Placement, std::string>> placed) {
    std::vector<rt::Placement> list;
    for (auto& [place, text] : placed) {
      if (!text.empty()) {
        rt::SettingsParse parse = rt::parse_settings(text);
        EXPECT_TRUE(parse.program) << parse.problem;
        place.settings = [program = *parse.program](rt::Instance& in) {
          rt::run_settings(program, in, {}, "test");
        };
      }
      list.push_back(place);
    }
    const std::string name = "rm_hazards" + std::to_string(++rooms_made_);
    game.rooms.add(room(name, std::move(list)));
    enter(name);
  }

 private:
  int rooms_made_ = 0;
};

// Placed saws start at room start on the path their settings name, from where they stand, and
// turn back at each end (192 px at 2 px a frame: 96 frames a way); one with `destroy` set is
// removed at its first arrival at the end instead.
TEST_F(Hazards, PlacedSawsGoBackAndForthFromWhereTheyStand) {
  enter_with({{{"o_saw", 100, 200, "Instances", 1, 1, 0, nullptr}, "path = p_saw_6_2"},
              {{"o_saw", 600, 300, "Instances", 1, 1, 0, nullptr}, "path = p_saw_6_2_reverse; destroy = true"}});
  std::vector<o_saw*> saws;
  game.each<o_saw>([&](o_saw& s) { saws.push_back(&s); });
  ASSERT_EQ(saws.size(), 2u);
  o_saw& turning = *saws[0];
  const rt::InstanceId once = saws[1]->id();
  EXPECT_EQ(turning.path, game.paths.find("p_saw_6_2"));
  EXPECT_TRUE(saws[1]->destroy_at_end);
  h.step(48);
  EXPECT_DOUBLE_EQ(turning.x, 196);
  EXPECT_DOUBLE_EQ(turning.y, 200);
  EXPECT_DOUBLE_EQ(saws[1]->x, 600 - 96);
  h.step(48);
  EXPECT_DOUBLE_EQ(turning.x, 292);
  ASSERT_NE(game.find(once), nullptr);
  EXPECT_DOUBLE_EQ(saws[1]->x, 600 - 192);
  h.step();
  EXPECT_EQ(game.find(once), nullptr) << "removed at the end rather than turning";
  EXPECT_DOUBLE_EQ(turning.x, 290);
  h.step(95);
  EXPECT_DOUBLE_EQ(turning.x, 100);
  h.step();
  EXPECT_DOUBLE_EQ(turning.x, 102) << "and out again";
}

// The spawner's first saw comes one frame after it is made, the next `time` frames later; each
// follows the spawner's path from the spawner, stops at its end and is removed there.
TEST_F(Hazards, TheSpawnersSawsStartOneFrameInAndStopAtTheEnd) {
  auto& spawner = make<o_saw_spawner>(200, 100);
  spawner.path = game.paths.find("p_saw_6_8");
  spawner.time = 400;
  h.step();
  ASSERT_EQ(game.count<o_saw>(), 1);
  o_saw& saw = *game.first<o_saw>();
  const rt::InstanceId first = saw.id();
  EXPECT_TRUE(saw.destroy_at_end);
  EXPECT_EQ(saw.layer(), "Enemies");
  // 512 px of path at 2 px a frame: it stops at the end and is removed there.
  int frames = 0;
  double last_x = saw.x, last_y = saw.y;
  for (; frames < 400 && game.find(first); ++frames) {
    last_x = saw.x;
    last_y = saw.y;
    h.step();
  }
  EXPECT_EQ(frames, 256);
  EXPECT_DOUBLE_EQ(last_x, 200 + 384);
  EXPECT_DOUBLE_EQ(last_y, 100 + 128);
  h.step(143);
  EXPECT_EQ(game.count<o_saw>(), 0);
  h.step();
  EXPECT_EQ(game.count<o_saw>(), 1) << "the second saw, 400 frames after the first";
}

// Bullets plink off a saw and are spent, the saw unharmed; its touch hurts the player as a
// spike's does; its blade turns 7 degrees a frame over a swaying body.
TEST_F(Hazards, ASawSpendsBulletsAndHurtsThePlayer) {
  auto& saw = make<o_saw>(300, 200);
  const rt::InstanceId shot = still_bullet(300, 200).id();
  h.step();
  EXPECT_EQ(game.find(shot), nullptr);
  EXPECT_EQ(started("a_bullet_shot_spiker"), 1);
  EXPECT_FALSE(saw.destroyed());
  EXPECT_DOUBLE_EQ(saw.ang, 7);

  o_player& p = player(300, 200);
  const double hp = p.hp;
  h.step();
  EXPECT_LT(p.hp, hp);
  h.step(10);
  EXPECT_NE(saw.angle, 0) << "the body sways";
  EXPECT_LE(std::abs(saw.angle), 7.5);
}

// The train spawner puts a warning up every 3.6 to 4.8 s, at 64 px in from the view's right
// edge, in the lane at half the room's height + 10 or at 2.2 thirds of it.
TEST_F(Hazards, TrainWarningsComeEveryThreePointSixToFourPointEightSeconds) {
  auto& spawner = make<o_train_hazard_spawner>(0, 0);
  EXPECT_EQ(spawner.timer[o_train_hazard_spawner::timer_warning], 240);
  bool lanes[2] = {false, false};
  for (int i = 0; i < 30; ++i) {
    spawner.timer[o_train_hazard_spawner::timer_warning] = 1;
    h.step();
    const double again = spawner.timer[o_train_hazard_spawner::timer_warning];
    EXPECT_GE(again, 3.6 * 60 - 1);
    EXPECT_LE(again, 4.8 * 60);
    o_train_hazard_warning* sign = nullptr;
    game.each<o_train_hazard_warning>([&](o_train_hazard_warning& w) { sign = &w; });
    ASSERT_NE(sign, nullptr);
    EXPECT_DOUBLE_EQ(sign->x, game.view.width - 64);
    const double lane0 = room_height / 2 + 10, lane1 = room_height / 3 * 2.2;
    EXPECT_TRUE(sign->y == lane0 || sign->y == lane1) << sign->y;
    lanes[sign->y == lane0 ? 0 : 1] = true;
    EXPECT_EQ(spawner.choice, sign->y == lane0 ? 0 : 1);
    game.each<o_train_hazard_warning>([](o_train_hazard_warning& w) { w.destroy(); });
  }
  EXPECT_TRUE(lanes[0] && lanes[1]);
}

// A warning beeps every 9 frames for 1.5 s, then with a burst lets 5 or 6 creatures loose at
// 128 px right of it (in room terms: past the view's right edge), rushing left at about 9 px a
// frame, and is gone. It is drawn on the screen only, at its lane's y less the view's top, so
// the sign stands where its creatures run whatever the view's height.
TEST_F(Hazards, AWarningBeepsThenReleasesFiveOrSixCreaturesAlongItsLane) {
  player(480, 500);
  h.step(60);
  const double lane = room_height / 3 * 2.2;
  auto& sign = make<o_train_hazard_warning>(game.view.width - 64, lane, "Enemies");
  const rt::InstanceId sign_id = sign.id();
  h.step();
  ASSERT_GT(game.view.y, 0) << "the view must stand lower than the room's top to show the mend";
  const rt::SpriteId look = sign.sprite;
  bool on_screen = false;
  for (const rt::DrawCmd& c : game.draw.commands_for(rt::Target::screen)) {
    if (c.sprite == look) {
      on_screen = true;
      EXPECT_DOUBLE_EQ(c.y, lane - game.view.y);
    }
  }
  EXPECT_TRUE(on_screen);
  for (const rt::DrawCmd& c : draws()) EXPECT_NE(c.sprite, look) << "nothing in the world";
  h.step(88);
  EXPECT_EQ(started("a_alert"), 9);
  EXPECT_EQ(started("a_lady_explode"), 0);
  EXPECT_EQ(game.count<o_enemy_grelm_screen>(), 0);
  h.step();
  EXPECT_EQ(started("a_lady_explode"), 1);
  std::vector<rt::InstanceId> seen;
  for (int i = 0; i < 40 && game.find(sign_id); ++i) {
    const double view_x = game.view.x;
    h.step();
    game.each<o_enemy_grelm_screen>([&](o_enemy_grelm_screen& c) {
      if (std::find(seen.begin(), seen.end(), c.id()) != seen.end()) return;
      seen.push_back(c.id());
      EXPECT_GE(c.hsp, -9 * 1.05);
      EXPECT_LE(c.hsp, -9 * 0.95);
      EXPECT_EQ(c.angle, 90);
      EXPECT_NEAR(c.y, lane, 10);
      EXPECT_NEAR(c.x, view_x + game.view.width - 64 + 128, 10 + std::abs(c.hsp) + 1e-9);
    });
  }
  EXPECT_EQ(game.find(sign_id), nullptr);
  EXPECT_GE(seen.size(), 5u);
  EXPECT_LE(seen.size(), 6u);
  EXPECT_EQ(started("a_alert"), 9);
}

// A screen creature runs on by `hsp`; shots wear its 8 HP below 0 without killing it; it is
// removed more than 200 px past the room, and at a touch of the rocket, which loses 1 HP.
TEST_F(Hazards, AScreenCreatureOutrunsItsHitPointsAndLeavesPastTheRoom) {
  player(480, 500);
  auto& creature = make<o_enemy_grelm_screen>(100, 200, "Enemies");
  EXPECT_EQ(creature.hp, 8);
  creature.hp = 1;
  creature.hsp = -9;
  for (int i = 0; i < 3; ++i) still_bullet(creature.x - 9 * (i + 1), 200);
  h.step(3);
  EXPECT_LT(creature.hp, 0);
  EXPECT_FALSE(creature.destroyed());
  const rt::InstanceId runner = creature.id();
  h.step(30);  // 100 - 9 × 33 = -197
  EXPECT_NE(game.find(runner), nullptr);
  h.step();
  EXPECT_EQ(game.find(runner), nullptr);

  auto& rocket = make<o_rocket>(600, 300);
  rocket.hp = 200;
  auto& rammer = make<o_enemy_grelm_screen>(600, 300, "Enemies");
  rammer.hsp = 0;
  const rt::InstanceId rammer_id = rammer.id();
  h.step();
  EXPECT_EQ(game.find(rammer_id), nullptr);
  EXPECT_EQ(rocket.hp, 199);
}

// Stalactites: a hanging one drips a first drop 1 to 3 s after it is made, then every 3 to 6
// s, each a still water drop 5 px above its tip; a standing one never drips. Broken by hits as
// a block, a hanging one leaves a puff and 2 to 4 pieces half its height below its base.
TEST_F(Hazards, HangingStalactitesDripAndAllBreakIntoPieces) {
  enter_with({{{"o_stalaktyt", 200, 100, "Instances", 1, 1, 180, nullptr}, ""},
              {{"o_stalaktyt", 400, 300, "Instances", 1, 1, 0, nullptr}, ""}});
  player(60, 300);
  std::vector<o_stalaktyt*> both;
  game.each<o_stalaktyt>([&](o_stalaktyt& s) { both.push_back(&s); });
  ASSERT_EQ(both.size(), 2u);
  o_stalaktyt& hanging = *both[0];
  o_stalaktyt& standing = *both[1];
  const double first = hanging.timer[o_stalaktyt::timer_drip];
  EXPECT_GE(first, 60);
  EXPECT_LE(first, 180);
  EXPECT_LT(standing.timer[o_stalaktyt::timer_drip], 0);
  h.step(static_cast<int>(std::ceil(first)));
  const rt::SpriteId drop = game.sprites.find("s_water_droplet");
  int drops = 0;
  game.each<o_grass_destroy>([&](o_grass_destroy& d) {
    if (d.sprite != drop) return;
    ++drops;
    EXPECT_DOUBLE_EQ(d.x, 200);
    EXPECT_NEAR(d.y, 100 + hanging.sprite_height() - 5, 1);
    EXPECT_NEAR(d.hspeed(), 0, 1e-9);
  });
  EXPECT_EQ(drops, 1);
  const double next = hanging.timer[o_stalaktyt::timer_drip];
  EXPECT_GE(next, 179);
  EXPECT_LE(next, 360);

  const double tip_half = hanging.sprite_height() / 2.0;
  const rt::InstanceId hanging_id = hanging.id();
  const int hits = hanging.sprite_frames();
  for (int i = 0; i < hits; ++i) {
    still_bullet(200, 100 + tip_half);
    h.step();
  }
  h.step();
  EXPECT_EQ(game.find(hanging_id), nullptr);
  int puffs = 0;  // the hits' chunks may leave puffs of their own elsewhere
  game.each<o_puff_effect>([&](o_puff_effect& puff) { puffs += puff.x == 200 && puff.y == 100 + tip_half ? 1 : 0; });
  EXPECT_EQ(puffs, 1);
  const rt::SpriteId piece = game.sprites.find("s_stalaktyt_destroyed");
  int pieces = 0;
  game.each<o_grass_destroy>([&](o_grass_destroy& d) {
    if (d.sprite != piece) return;
    ++pieces;
    EXPECT_NEAR(d.ystart, 100 + tip_half, 1e-9);
  });
  EXPECT_GE(pieces, 2);
  EXPECT_LE(pieces, 4);
  EXPECT_FALSE(standing.destroyed());
}

}  // namespace
