#include "enemies/shooter_dragon.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "enemies/enemy_bullets.hpp"
#include "enemies/spawn_trigger.hpp"
#include "walker_room.hpp"
#include "world/coins.hpp"
#include "world/small_effects.hpp"
#include "world/sparks_lights.hpp"

namespace {

using Shooter = o_enemy_shooter;
using Dragon = o_enemy_dragon;
using test::WalkerRoom;

// The floor ends at 640, with a wall there when asked for.
struct EdgeRoom : WalkerRoom {
  explicit EdgeRoom(bool wall) {
    room.placed.clear();
    lay("o_solid", 0, test::floor_y, 40, 2);
    if (wall) lay("o_solid", 560, test::floor_y - 64, 2, 4);
  }
};

// Walks right until it turns at the edge or the wall: the scale and the step flip together,
// the dragon's breathing side follows its step, and neither leaves its floor's height.
template <typename Kind>
void patrol_and_turn(double speed) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "a wall" : "the floor ends");
    EdgeRoom r(wall);
    r.begin(40);
    Kind& e = r.put<Kind>(480);
    const double placed_y = e.y, start_x = e.x;
    int turned_at = -1;
    for (int f = 0; f < 300 && turned_at < 0; ++f) {
      r.step();
      EXPECT_DOUBLE_EQ(e.y, placed_y);
      if (e.xscale < 0) turned_at = f;
    }
    ASSERT_GE(turned_at, 0);
    EXPECT_EQ(e.state, Kind::walk);
    EXPECT_DOUBLE_EQ(e.move_spd, -speed);
    EXPECT_GT(e.x, start_x + 20);
    const double x = e.x;
    r.step(10);
    EXPECT_NEAR(e.x, x - 10 * speed, 1e-9);
    if constexpr (std::is_same_v<Kind, Dragon>) { EXPECT_DOUBLE_EQ(e.facing, -1); }
  }
}

TEST(Shooter, PatrolsAndTurnsAtEdgesAndWalls) { patrol_and_turn<Shooter>(0.7); }
TEST(Dragon, PatrolsAndTurnsAtEdgesAndWalls) { patrol_and_turn<Dragon>(1.5); }

// What alerts a walker: the player nearer than its own distance on either side, its probe
// ahead, any damage. The probe looks only the way the kind faces.
TEST(Walkers, NoticeThePlayerAtTheirOwnDistances) {
  struct Case {
    const char* name;
    std::function<o_enemy_parent&(WalkerRoom&)> make;
    int alert_state;
    double distance;
  } kinds[] = {
      {"shooter", [](WalkerRoom& r) -> o_enemy_parent& { return r.put<Shooter>(600); }, Shooter::scare, 50},
      {"dragon", [](WalkerRoom& r) -> o_enemy_parent& { return r.put<Dragon>(600); }, Dragon::scare, 64},
  };
  struct Where {
    const char* name;
    double gap_less, side;  // the gap is the distance less this
    bool hurt;
    bool alerted;
  } wheres[] = {
      {"1 px inside, behind", 1, -1, false, true},
      {"at the distance, behind", 0, -1, false, false},
      {"100 px ahead: the probe", -100, 1, false, true},
      {"100 px behind, shot", -100, -1, true, true},
  };
  for (const Case& k : kinds) {
    for (const Where& w : wheres) {
      SCOPED_TRACE(std::string(k.name) + ", " + w.name);
      WalkerRoom r;
      r.begin(40);
      o_enemy_parent& e = k.make(r);
      // Standing still, for an exact gap.
      if (auto* s = dynamic_cast<Shooter*>(&e)) s->move_spd = 0;
      if (auto* d = dynamic_cast<Dragon*>(&e)) d->move_spd = 0;
      r.player_at_gap(e, k.distance - w.gap_less, w.side);
      if (w.hurt) r.shoot_at(e, 1);
      bool alerted = false;
      for (int f = 0; f < 30 && !alerted; ++f) {
        r.step();
        alerted = e.state == k.alert_state;
      }
      EXPECT_EQ(alerted, w.alerted);
    }
  }
}

struct ShooterRoom : WalkerRoom {
  Shooter* shooter = nullptr;
  Shooter& make(double x = 600) {
    shooter = &put<Shooter>(x);
    return *shooter;
  }
  std::vector<o_enemy_shooter_bullet*> balls() {
    std::vector<o_enemy_shooter_bullet*> out;
    game.each<o_enemy_shooter_bullet>([&](o_enemy_shooter_bullet& b) { out.push_back(&b); });
    return out;
  }
};

// Alerted, it never walks again: it cowers facing the player, and at the end of each cower
// lobs one ball at -3 toward the player, stepping 0.75 px forward where there is ground.
TEST(Shooter, CowersThenLobsABallAtTheEndOfEachCower) {
  for (double side : {1.0, -1.0}) {
    SCOPED_TRACE(side);
    ShooterRoom r;
    r.begin(40);
    Shooter& s = r.make();
    r.player_at_gap(s, 30, side);
    const double placed_y = s.y;
    int cowers_ended = 0;
    for (int f = 0; f < 900 && cowers_ended < 3; ++f) {
      const int before = s.state;
      r.step();
      EXPECT_NE(s.state, Shooter::walk);
      // Off its floor only in a jump; pushed out of the floor after it, by whole pixels.
      if (s.state != Shooter::jump && before != Shooter::jump) { EXPECT_NEAR(s.y, placed_y, 1); }
      if (before != Shooter::scare || s.state != Shooter::shoot) continue;
      ++cowers_ended;
      EXPECT_DOUBLE_EQ(s.xscale, side);
      const double x = s.x;
      std::set<rt::InstanceId> old;
      for (auto* b : r.balls()) old.insert(b->id());
      const auto fresh = [&] {
        std::vector<o_enemy_shooter_bullet*> out;
        for (auto* b : r.balls()) {
          if (!old.count(b->id())) out.push_back(b);
        }
        return out;
      };
      r.step();
      const auto thrown = fresh();
      ASSERT_EQ(thrown.size(), 1u);
      o_enemy_shooter_bullet& ball = *thrown.front();
      EXPECT_DOUBLE_EQ(ball.vsp, -3);
      EXPECT_DOUBLE_EQ(ball.hspeed(), 1.5 * side);
      EXPECT_DOUBLE_EQ(ball.xstart, x + 14 * side);
      EXPECT_DOUBLE_EQ(ball.ystart, s.y + 4);
      EXPECT_EQ(ball.layer(), "Bullets");
      for (int g = 0; g < 120 && s.state == Shooter::shoot; ++g) r.step();
      EXPECT_EQ(s.state, Shooter::scare);
      EXPECT_DOUBLE_EQ(s.x, x + 0.75 * side);
    }
    EXPECT_EQ(cowers_ended, 3);
    EXPECT_GT(r.game.count<o_smoke_effect>(), 0);
  }
}

// The jump: up at -4 or -6, the ball leaving near the top with the jump's own speed, down to
// its floor again. A ceiling stops the rise and pushes it down, and the ball still leaves.
TEST(Shooter, JumpsAndLobsABallFromTheTop) {
  for (bool ceiling : {false, true}) {
    SCOPED_TRACE(ceiling ? "under a ceiling" : "in the open");
    ShooterRoom r;
    if (ceiling) r.lay("o_solid", 560, test::floor_y - 48, 6, 1);
    r.begin(40);
    Shooter& s = r.make();
    r.player_at_gap(s, 30, 1);
    const double placed_y = s.y;
    s.state = Shooter::jump;
    s.sprite = s.looks.jump;
    s.vsp = s.bullet_vsp = -6;
    s.bullets = 1;
    double top = s.y;
    double ball_vsp = 0;
    for (int f = 0; f < 200 && s.state == Shooter::jump; ++f) {
      r.step();
      top = std::min(top, s.y);
      for (auto* b : r.balls()) ball_vsp = b->vsp;
    }
    EXPECT_EQ(s.state, Shooter::scare);
    EXPECT_DOUBLE_EQ(s.scale_x, s.scale_max);  // the flat squash of the landing
    for (int f = 0; f < 10 && r.balls().empty(); ++f) r.step();
    for (auto* b : r.balls()) ball_vsp = b->vsp;
    EXPECT_DOUBLE_EQ(ball_vsp, -6);
    if (ceiling) {
      // Into the ceiling by at most one frame's rise before it turns back.
      EXPECT_GE(top - placed_y + s.box().top - s.y + placed_y, test::floor_y - 32 - 6);
    } else {
      EXPECT_LT(top, placed_y - 60);
    }
    r.step();
    EXPECT_NEAR(s.y, placed_y, 1);
    EXPECT_FALSE(s.overlaps_at<o_solid>(0, 0));
  }
}

// A probe still in flight when the shooter has moved on restarts its cower.
TEST(Shooter, AProbeStillInFlightRestartsTheCower) {
  ShooterRoom r;
  r.begin(40);
  Shooter& s = r.make();
  r.player_at_gap(s, 120, 1);
  s.move_spd = 0;
  launch_probe(s, 1);
  s.state = Shooter::shoot;
  s.frame = 2;
  bool restarted = false;
  for (int f = 0; f < 20 && !restarted; ++f) {
    r.step();
    restarted = s.state == Shooter::scare;
  }
  EXPECT_TRUE(restarted);
  EXPECT_LT(s.frame, 1);
}

// Cowering inside a solid it is lifted out 1 px at a time, by at most the room's height in a
// frame: a shooter walled in for good does not hold the game.
TEST(Shooter, IsPushedOutOfSolidsBoundedly) {
  struct Case {
    const char* name;
    bool buried;
  } cases[] = {{"sunk 5 px into the floor", false}, {"inside a column above the room", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShooterRoom r;
    if (c.buried) r.lay("o_solid", 592, -2000, 2, 2000 / 16 + 20);
    r.begin(40);
    Shooter& s = r.make();
    r.player_at_gap(s, 30, 1);
    s.state = Shooter::scare;
    const double y = s.y + 5;
    s.y = y;
    r.step();
    if (c.buried) {
      EXPECT_DOUBLE_EQ(s.y, y - r.game.room_height());
    } else {
      EXPECT_DOUBLE_EQ(s.box().bottom, test::floor_y);
    }
  }
}

struct DragonRoom : WalkerRoom {
  Dragon* dragon = nullptr;
  rt::InstanceId id = rt::noone;
  Dragon& make(double x = 600) {
    dragon = &put<Dragon>(x);
    id = dragon->id();
    return *dragon;
  }
  std::vector<o_enemy_dragon_bullet*> puffs() {
    std::vector<o_enemy_dragon_bullet*> out;
    game.each<o_enemy_dragon_bullet>([&](o_enemy_dragon_bullet& b) { out.push_back(&b); });
    return out;
  }
  const o_light_bullet* glow() const { return game.find_as<o_light_bullet>(dragon->light); }
  // Steps until the state is reached, giving the frames taken, or -1.
  int until(int state, int limit = 400) {
    for (int f = 1; f <= limit; ++f) {
      step();
      if (dragon->state == state) return f;
    }
    return -1;
  }
};

// Alerted, it winds up for 90 frames, then breathes a puff every third frame toward its
// facing for 102 frames with a glow at its mouth; after the burst it winds up again toward
// the same side, and that wind-up puts the glow out.
TEST(Dragon, WindsUpThenBreathesSidewaysInBursts) {
  DragonRoom r;
  r.begin(40);
  Dragon& d = r.make();
  d.move_spd = 0;
  r.player_at_gap(d, 100, 1);
  ASSERT_GT(r.until(Dragon::scare, 30), 0);
  const std::size_t from = r.sounds_so_far();
  EXPECT_EQ(r.until(Dragon::shoot_side), 90);
  EXPECT_EQ(d.sprite, d.looks.shoot_side);
  int burst = 0;
  bool glow_seen = false;
  while (burst < 200 && d.state == Dragon::shoot_side) {
    r.step();
    ++burst;
    for (auto* p : r.puffs()) {
      EXPECT_DOUBLE_EQ(p->dir_init, 0);
      EXPECT_DOUBLE_EQ(p->xstart, d.x + 28);
      EXPECT_LE(std::abs(p->ystart - d.y), 3);
    }
    if (const o_light_bullet* glow = r.glow(); glow && d.state == Dragon::shoot_side) {
      glow_seen = true;
      EXPECT_DOUBLE_EQ(glow->x, d.x + 28);
      EXPECT_DOUBLE_EQ(glow->radius, 16);
      EXPECT_EQ(glow->col, 65535);
    }
  }
  EXPECT_TRUE(glow_seen);
  EXPECT_EQ(burst, 102);
  EXPECT_EQ(r.plays("a_dragon_fire", from), 33);  // every third of the 101 frames between
  // The next wind-up began in the same frame: the glow is out, and with the player now
  // behind it keeps its side and the breathing sprite.
  EXPECT_EQ(d.state, Dragon::scare);
  EXPECT_EQ(d.sprite, d.looks.breathe);
  EXPECT_TRUE(d.seen_player);
  EXPECT_EQ(r.glow(), nullptr);
  EXPECT_FALSE(d.glow);
  r.player_at_gap(d, 100, -1);
  EXPECT_NEAR(r.until(Dragon::shoot_side) + 1, 90, 2);  // less what the burst's count left
  EXPECT_DOUBLE_EQ(d.xscale, 1);
  EXPECT_DOUBLE_EQ(d.facing, 1);
}

// The player straight above, on a ledge within 72 px: the dragon keeps a side to face (the
// bare sign of 0 would leave it without one), its sideways breath turns upward after 45
// frames, and with the player level again it turns sideways toward it after 45 more.
TEST(Dragon, TurnsItsBreathUpAndBackAndKeepsASideBelowThePlayer) {
  DragonRoom r;
  r.lay("o_solid", 592, 256);
  r.begin(40);
  r.player().x = 600;
  r.player().y = 256 - test::PlayerRoom::feet;
  r.step();
  Dragon& d = r.make();  // alerted on its first frame, straight below the player
  EXPECT_EQ(d.state, Dragon::scare);
  EXPECT_DOUBLE_EQ(d.xscale, 1);
  EXPECT_DOUBLE_EQ(d.facing, 1);
  EXPECT_FALSE(d.box().empty());
  ASSERT_GT(r.until(Dragon::shoot_side), 0);
  EXPECT_EQ(r.until(Dragon::shoot_up), 45);
  EXPECT_EQ(d.sprite, d.looks.shoot_up);
  // Level with it again, to its left and clear of the puffs: 45 counted frames later it
  // breathes toward the player.
  r.player().x = 200;
  r.player().y = test::stand_y;
  const rt::InstanceId before = r.puffs().empty() ? rt::noone : r.puffs().back()->id();
  r.step(6);
  const auto puffs = r.puffs();
  ASSERT_FALSE(puffs.empty());
  ASSERT_GT(puffs.back()->id(), before);
  EXPECT_DOUBLE_EQ(puffs.back()->dir_init, 90);
  EXPECT_DOUBLE_EQ(puffs.back()->xstart, d.x);
  EXPECT_NEAR(puffs.back()->ystart, d.y - 18, 3);
  EXPECT_EQ(d.state, Dragon::shoot_up);
  EXPECT_EQ(r.until(Dragon::shoot_side, 60), 45 - 6);
  EXPECT_DOUBLE_EQ(d.xscale, -1);
  EXPECT_DOUBLE_EQ(d.facing, -1);
}

// Hurt while the player is beyond 480 px it switches between walking and winding up on
// every frame, stepping only on the walking frames.
TEST(Dragon, HurtWithThePlayerFarAwayItFlickersBetweenWalkAndWindUp) {
  DragonRoom r;
  r.begin(40);
  Dragon& d = r.make(1200);
  d.xscale = -1;
  d.move_spd = -1.5;
  const double placed_y = d.y;
  r.shoot_at(d, 1);
  r.step();
  std::vector<int> states;
  double x = d.x;
  for (int f = 0; f < 8; ++f) {
    const int before = d.state;
    r.step();
    states.push_back(d.state);
    EXPECT_DOUBLE_EQ(d.x, before == Dragon::walk ? x + d.move_spd : x);
    EXPECT_DOUBLE_EQ(d.y, placed_y);
    x = d.x;
  }
  for (std::size_t i = 1; i < states.size(); ++i) EXPECT_NE(states[i], states[i - 1]);
}

// Their deaths are the base's, with stamina and coins; the dragon's glow goes with it.
TEST(Walkers, DieWithTheBasesRewardsAndTheDragonTakesItsGlow) {
  for (bool dragon : {false, true}) {
    SCOPED_TRACE(dragon ? "dragon" : "shooter");
    DragonRoom r;
    r.begin(40);
    o_enemy_parent* e = nullptr;
    rt::InstanceId glow = rt::noone;
    if (dragon) {
      Dragon& d = r.make();
      d.move_spd = 0;
      r.player_at_gap(d, 100, 1);
      ASSERT_GT(r.until(Dragon::shoot_side), 0);
      r.step(3);
      glow = d.light;
      ASSERT_NE(r.game.find(glow), nullptr);
      e = &d;
    } else {
      e = &r.put<Shooter>(600);
    }
    const rt::InstanceId id = e->id();
    r.player().stamina = 0;
    r.shoot_at(*e, 30);
    r.step(2);
    EXPECT_EQ(r.game.find(id), nullptr);
    EXPECT_EQ(r.game.find(glow), nullptr);
    EXPECT_GT(r.player().stamina, 0);
    EXPECT_GT(r.game.count<o_coin_parent>(), 0);
  }
}

}  // namespace
