#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gun_room.hpp"
#include "player/guns.hpp"

namespace {

using test::FlatRoom;
using test::key_action;
using test::stand_y;

// The frames, counted from the first shot, on which new bullets leave while action is held.
std::vector<int> shot_frames(FlatRoom& r, int frames, const std::vector<std::pair<int, bool>>& action_changes = {}) {
  test::NewBullets bullets;
  std::vector<int> shots;
  int first = -1;
  for (int f = 0; f < frames; ++f) {
    for (const auto& [at, down] : action_changes) {
      if (at == f) down ? r.hold(key_action) : r.release(key_action);
    }
    r.step();
    if (!bullets.take(r.game).empty()) {
      if (first < 0) first = f;
      shots.push_back(f - first);
    }
  }
  return shots;
}

TEST(Guns, HeldActionFiresOnceEveryReloadOfTheGun) {
  struct Case {
    int gun;
    int reload;
  } cases[] = {{0, 10}, {1, 28}, {2, 5}, {3, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gun);
    FlatRoom r;
    r.start(300, stand_y);
    test::arm_player(r.game, {0, 1, 2, 3}, c.gun);
    r.step(3);
    const std::vector<int> shots = shot_frames(r, 3 * c.reload + 1, {{0, true}});
    EXPECT_EQ(shots, (std::vector<int>{0, c.reload, 2 * c.reload, 3 * c.reload}));
  }
}

TEST(Guns, APressInsideTheReloadAddsNoShot) {
  FlatRoom r;
  r.start(100, stand_y);
  r.step(3);
  // Pressed, released on frame 3, pressed again on frame 5 and held.
  const std::vector<int> shots = shot_frames(r, 21, {{0, true}, {3, false}, {5, true}});
  EXPECT_EQ(shots, (std::vector<int>{0, 10, 20}));
}

TEST(Guns, EachShotRumblesAndHandsTheReloadToTimerTwo) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(3);
  r.game.gamepads.connect(0);
  r.press(key_action);
  EXPECT_FALSE(p.can_shoot);
  EXPECT_DOUBLE_EQ(p.timer[o_player::timer_reload], 10);
  EXPECT_DOUBLE_EQ(r.game.gamepads.vibration(0).right, 0.1);
  EXPECT_DOUBLE_EQ(r.game.gamepads.vibration(0).left, 0);
}

// Where a shot leaves and which way it flies, by the keys held and the player's facing.
TEST(Guns, BulletsAimFromTheKeysAndTheFacing) {
  constexpr int left = rt::vk::left, right = rt::vk::right, up = rt::vk::up, down = rt::vk::down;
  struct Case {
    const char* name;
    double facing;
    std::vector<int> keys;
    double direction;
    int smer;
    double x_from_centre;  // in units of the pose's half width, plus px
    double half_widths;
    double y_from_centre;
    double bullet_facing;
  } cases[] = {
      {"nothing, right", 1, {}, 0, 0, -2, 1, 2, 1},
      {"nothing, left", -1, {}, 180, 2, -2, -1, 2, -1},
      {"right held", 1, {right}, 0, 0, -15, 1, 2, 1},
      {"left held", -1, {left}, 180, 2, -2, -1, 2, -1},
      {"up", 1, {up}, 90, 1, 2, 0, -16, 1},
      {"up, facing left", -1, {up}, 90, 1, -2, 0, -16, 1},
      {"down", 1, {down}, 270, 3, 2, 0, 16, 1},
      {"up wins over a direction", 1, {up, right}, 90, 1, 2, 0, -16, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRoom r;
    o_player& p = r.start(300, 100);  // high in the air, so a shot down does not start in the floor
    p.facing = c.facing;
    r.step(3);
    for (int k : c.keys) r.hold(k);
    r.step(2);  // a turn settles before the shot
    test::NewBullets bullets;
    bullets.take(r.game);
    r.press(key_action);
    const auto fresh = bullets.take(r.game);
    ASSERT_EQ(fresh.size(), 1u);
    const o_bullet_player_parent& b = *fresh[0];
    EXPECT_DOUBLE_EQ(b.direction(), c.direction);
    EXPECT_EQ(b.smer, c.smer);
    EXPECT_DOUBLE_EQ(b.facing, c.bullet_facing);
    // Where it was made: the position before its first move.
    EXPECT_NEAR(b.xprevious, p.x + c.half_widths * p.w() / 2 + c.x_from_centre, 1e-9);
    EXPECT_NEAR(b.yprevious, p.y + c.y_from_centre, o_bullet_player_parent::spread + 1e-9);
    if (c.smer == 1 || c.smer == 3) {
      EXPECT_DOUBLE_EQ(b.angle, c.direction);
    }
  }
}

TEST(Guns, TheWeaponCycleWalksTheOwnedRows) {
  enum Input { next, previous, both };
  struct Case {
    std::vector<int> owned;
    int from;
    Input input;
    int to;
  } cases[] = {
      {{0}, 0, next, 0},
      {{0}, 0, previous, 0},
      {{0, 1}, 0, previous, 1},
      {{0, 1}, 0, next, 1},
      {{0, 1}, 1, next, 0},
      {{0, 1, 3}, 1, next, 0},      // the next row is not owned: back to the pistol
      {{0, 1, 3}, 0, previous, 3},
      {{0, 1, 3}, 3, previous, 1},  // passes the missing row 2 on the way down
      {{0, 1, 3}, 3, next, 0},
      {{0, 1, 2, 3}, 3, previous, 2},
      {{0, 1, 2, 3}, 2, next, 3},
      {{0, 1, 2, 3}, 1, both, 2},   // next is tested first
  };
  const char* sounds[] = {"a_weapon_select_pistol", "a_weapon_select_bubble", "a_weapon_select_fire",
                          "a_weapon_select_scepter"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " input " << c.input);
    FlatRoom r;
    o_player& p = r.start(100, stand_y);
    r.step(3);
    test::arm_player(r.game, c.owned, c.from);
    const std::size_t before = r.game.audio.started().size();
    if (c.input != previous) r.hold(test::key_next_gun);
    if (c.input != next) r.hold(test::key_previous_gun);
    r.step();
    EXPECT_EQ(p.gun_check, c.to);
    EXPECT_EQ(p.my_bullet, r.game.first<o_player_stats>()->gun[static_cast<std::size_t>(c.to)].bullet);
    EXPECT_EQ(test::plays_of(r.game, sounds[c.to], before), 1);
  }
}

TEST(Guns, ADeadPlayerDoesNotCycle) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(3);
  test::arm_player(r.game, {0, 1}, 0);
  p.state = o_player::state_dead;
  r.press(test::key_next_gun);
  EXPECT_EQ(p.gun_check, 0);
}

TEST(Guns, AMinigunShotPushesThePlayerBack) {
  FlatRoom r;
  o_player& p = r.start(300, stand_y);
  r.step(3);
  test::arm_player(r.game, {0, 3}, 3);
  r.press(key_action);
  r.release(key_action);
  EXPECT_DOUBLE_EQ(p.pushback, p.pushback_innit);
  EXPECT_DOUBLE_EQ(p.pushback_innit, 2.75);
  const double x = p.x;
  r.step();
  EXPECT_NEAR(p.x, x - 2.75 * p.facing, 1e-9);
  EXPECT_DOUBLE_EQ(p.pushback, 2.5);
}

// The down-recoil halves the tuning in water as on land; once it stops, the water's values
// come back as the land's do on land.
TEST(Guns, AfterTheDownRecoilTheTuningOfTheMediumReturns) {
  struct Case {
    bool water;
    double grav_multiplier, max_grav, jump_spd;
  } cases[] = {{false, 2, 6, 4.5}, {true, 0.4, 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.water ? "water" : "land");
    FlatRoom r;
    if (c.water) r.lay("o_water", 0, 160, 40, 10);
    o_player& p = r.start(300, 200);
    r.step(3);
    test::arm_player(r.game, {0, 3}, 3);
    r.hold(rt::vk::down);
    r.press(key_action);
    r.release(key_action);
    r.step();
    EXPECT_DOUBLE_EQ(p.grav_multiplier, 0.5);
    r.release(rt::vk::down);
    r.step(20);
    EXPECT_LE(p.pushback, 0);
    EXPECT_DOUBLE_EQ(p.grav_multiplier, c.grav_multiplier);
    EXPECT_DOUBLE_EQ(p.max_grav, c.max_grav);
    EXPECT_DOUBLE_EQ(p.jump_spd, c.jump_spd);
  }
}

}  // namespace
