#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "bosses/boss_parent.hpp"
#include "core/camera.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "enemies/chase_giant.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/enemy_bullets.hpp"
#include "enemies/gallery_enemies.hpp"
#include "enemies/spike_blocks.hpp"
#include "player/player_damage.hpp"
#include "player_room.hpp"
#include "ui/hud.hpp"
#include "world/coins.hpp"
#include "world/fire_hazards.hpp"

namespace {

using test::FlatRoom;
using test::floor_y;
using test::stand_y;

// Gives a declared kind a 16 px box so that it can be touched.
template <typename T>
T& touchable(Game& game, double x, double y) {
  T& in = game.create<T>(x - 8, y - 8, "Instances");
  in.sprite = game.sprites.find("s_spike");
  return in;
}

struct Source {
  const char* name;
  // Makes the source over the player; returns the id of the thing touched.
  std::function<rt::InstanceId(Game&, double, double)> make;
  double desktop;  // HP lost in the free state on desktop, 0 when harmless
  double mobile;
  bool hurts_held;  // also in the scene hold
};

const Source sources[] = {
    {"enemy", [](Game& g, double x, double y) { return touchable<o_enemy_test_dummy>(g, x, y).id(); }, 10, 6.5, false},
    {"harmless enemy",
     [](Game& g, double x, double y) {
       auto& e = touchable<o_enemy_test_dummy>(g, x, y);
       e.can_hit = false;
       return e.id();
     },
     0, 0, false},
    {"boss", [](Game& g, double x, double y) { return touchable<o_boss_parent>(g, x, y).id(); }, 10, 6.5, false},
    {"harmless boss",
     [](Game& g, double x, double y) {
       auto& b = touchable<o_boss_parent>(g, x, y);
       b.can_hit = false;
       return b.id();
     },
     0, 0, false},
    {"bullet", [](Game& g, double x, double y) { return touchable<o_bullet_enemy_parent>(g, x, y).id(); }, 10, 6.5,
     false},
    {"harmless bullet",
     [](Game& g, double x, double y) {
       auto& b = touchable<o_bullet_enemy_parent>(g, x, y);
       b.can_damage_player = false;
       return b.id();
     },
     0, 0, false},
    {"armed blast",
     [](Game& g, double x, double y) {
       auto& b = touchable<o_fire_barrel_explosion>(g, x, y);
       b.timer[o_fire_barrel_explosion::age_timer] = -1;  // older than its first 0.1 s
       return b.id();
     },
     10, 10, false},
    {"young blast",
     [](Game& g, double x, double y) {
       auto& b = touchable<o_fire_barrel_explosion>(g, x, y);
       b.timer[o_fire_barrel_explosion::age_timer] = 6;
       return b.id();
     },
     0, 0, false},
    {"hot block",
     [](Game& g, double x, double y) {
       auto& block = g.create<o_metal_block>(500, 100, "Instances");
       block.hot = 81;
       auto& zone = touchable<o_metal_block_collision>(g, x, y);
       zone.creator = block.id();
       return zone.id();
     },
     10, 10, false},
    {"warm block",
     [](Game& g, double x, double y) {
       auto& block = g.create<o_metal_block>(500, 100, "Instances");
       block.hot = 80;
       auto& zone = touchable<o_metal_block_collision>(g, x, y);
       zone.creator = block.id();
       return zone.id();
     },
     0, 0, false},
    {"zone of a gone block",
     [](Game& g, double x, double y) {
       auto& zone = touchable<o_metal_block_collision>(g, x, y);
       zone.creator = rt::noone;
       return zone.id();
     },
     0, 0, false},
    {"spike",
     [](Game& g, double x, double y) {
       auto& s = g.create<o_spike>(x - 8, y - 8, "Instances");
       return s.id();
     },
     10, 6.5, true},
};

TEST(PlayerContact, EverySourceByStateAndPlatform) {
  const int states[] = {o_player::state_idle, o_player::state_immovable, o_player::state_dead};
  for (const Source& source : sources) {
    for (int state : states) {
      for (bool mobile : {false, true}) {
        SCOPED_TRACE(std::string(source.name) + " state " + std::to_string(state) + (mobile ? " phone" : " desktop"));
        FlatRoom r;
        o_player& p = r.start(100, stand_y);
        r.game.global.runs_on_mobile = mobile;
        r.step(2);
        p.state = state;
        p.can_fall = false;
        const rt::InstanceId touched = source.make(r.game, p.x, p.y);
        r.step();
        const bool open = state == o_player::state_idle || (state == o_player::state_immovable && source.hurts_held);
        const double lost = open ? (mobile ? source.mobile : source.desktop) : 0;
        EXPECT_DOUBLE_EQ(p.hp, 100 - lost);
        EXPECT_EQ(p.state, lost > 0 ? o_player::state_recovery : state);
        EXPECT_EQ(p.hurt, lost > 0);
        // A bullet is spent on every touch, whether it hurt or not.
        if (std::string(source.name).find("bullet") != std::string::npos) {
          EXPECT_EQ(r.game.find(touched), nullptr);
        }
      }
    }
  }
}

TEST(PlayerContact, TwoSourcesInOneFrameCostOneHit) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(2);
  touchable<o_enemy_test_dummy>(r.game, p.x, p.y);
  touchable<o_bullet_enemy_parent>(r.game, p.x, p.y);
  r.game.create<o_spike>(p.x - 8, p.y - 8, "Instances");
  r.step();
  EXPECT_DOUBLE_EQ(p.hp, 90);
  EXPECT_EQ(r.game.count<o_bullet_enemy_parent>(), 0);  // the flashing player still spends it
}

TEST(PlayerContact, TheChaseGiantKillsOutsideItsFirstRoom) {
  for (const char* room : {"rm_lvl1_7", "rm_lvl3_2"}) {
    SCOPED_TRACE(room);
    FlatRoom r;
    r.room.name = room;
    o_player& p = r.start(100, stand_y);
    r.step(2);
    p.state = o_player::state_immovable;  // it acts on a held player too
    touchable<o_enemy_barro>(r.game, p.x, p.y);
    r.step();
    EXPECT_DOUBLE_EQ(p.hp, std::string(room) == "rm_lvl1_7" ? 100 : 0);
  }
}

TEST(PlayerKnockBack, StandingStillItThrowsThePlayerUpForFifteenFrames) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(2);
  auto& enemy = touchable<o_enemy_test_dummy>(r.game, p.x, p.y);
  r.step();
  ASSERT_EQ(p.state, o_player::state_recovery);
  enemy.destroy();
  const double y0 = p.y, x0 = p.x;
  for (int f = 1; f <= 15; ++f) {
    r.step();
    ASSERT_EQ(p.state, o_player::state_recovery) << f;
  }
  EXPECT_NEAR(y0 - p.y, 45, 2);
  EXPECT_DOUBLE_EQ(p.x, x0);
  r.step();
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_FALSE(p.recovery);
  EXPECT_DOUBLE_EQ(p.recovery_counter, 0);
  EXPECT_TRUE(r.game.first<o_player_stats>()->taken_damage);
  r.step(90 - 17);
  EXPECT_TRUE(p.hurt);
  r.step();
  EXPECT_FALSE(p.hurt);  // 90 frames after the hit
}

TEST(PlayerKnockBack, AFatalHitPlaysTheWholeKnockBackBeforeDying) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(2);
  p.hp = 5;
  auto& enemy = touchable<o_enemy_test_dummy>(r.game, p.x, p.y);
  r.step();
  enemy.destroy();
  ASSERT_LT(p.hp, 0);
  for (int f = 1; f <= 15; ++f) {
    r.step();
    ASSERT_EQ(p.state, o_player::state_recovery) << f;
  }
  r.step();  // the knock-back ends in the idle state
  r.step();  // which notices the death
  EXPECT_EQ(p.state, o_player::state_dead);
}

TEST(PlayerCrush, ASpikeBlockAgainstOtherGroundKills) {
  struct Case {
    const char* name;
    const char* above;  // what covers the head, nullptr for nothing
    const char* below;  // what covers the feet
    bool crushed;
  } cases[] = {
      {"spike block above, floor below", "o_enemy_spiker_collider", "o_solid", true},
      {"ceiling above, spike block below", "o_solid", "o_enemy_spiker_collider", true},
      {"spike block above, nothing below", "o_enemy_spiker_collider", nullptr, false},
      {"standing on a spike block", nullptr, "o_enemy_spiker_collider", false},
      {"ceiling and floor", "o_solid", "o_solid", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::PlayerRoom r;
    const double x = 100, y = 200;  // head point at y 190, feet point at y 212
    // A 16 px solid from the corner given, or a core reaching just as far: cores are laid by
    // their centre.
    auto lay = [&](const char* kind, double top, double bottom) {
      if (std::string(kind) == "o_enemy_spiker_collider") {
        r.lay(kind, x, (top + bottom) / 2);
        r.room.placed.back().yscale = (bottom - top) / (32 * 0.7);
      } else {
        r.lay(kind, x - 8, top);
      }
    };
    if (c.above) lay(c.above, y - 24, y - 8);
    if (c.below) lay(c.below, y + 12, y + 28);
    o_player& p = r.start(x, y);
    p.state = o_player::state_immovable;
    p.can_fall = false;
    r.step(2);
    EXPECT_EQ(player_crushed(p), c.crushed);
    p.state = o_player::state_idle;
    r.step();
    EXPECT_EQ(p.state == o_player::state_dead, c.crushed);
  }
}

// A real block: harmless to touch here, so that only the crush counts.
o_enemy_spiker& crushing_block(Game& game, double x, double y, double type, double target_spd) {
  auto& b = game.create<o_enemy_spiker>(x, y, "Instances");
  b.type = type;
  b.target_spd = target_spd;
  b.can_hit = false;
  return b;
}

constexpr double core_half = 32 * 0.7 / 2;

// A block coming down on a standing player kills it against the floor; one that stops with its
// core on the player's head does not.
TEST(PlayerCrush, RealSpikeBlocks) {
  struct Case {
    const char* name;
    double target_spd;
    double core_bottom;  // where the block starts above the player
    bool crushed;
  } cases[] = {
      {"coming down", 1, stand_y - 10 - 8, true},
      {"resting on the head", 0, stand_y - 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatRoom r;
    o_player& p = r.start(100, stand_y);
    r.step(2);
    crushing_block(r.game, p.x, c.core_bottom - core_half, 1, c.target_spd);
    for (int i = 0; i < 90 && p.state != o_player::state_dead; ++i) r.step();
    EXPECT_EQ(p.state == o_player::state_dead, c.crushed);
  }
}

// The block's own test counts any solid, so a one-way ledge counts only while it has a shape: a
// player sunk into a ledge is not pressed by it, and a ledge made after the block is seen with
// the shape it took in the last frame. The player is held, so the block alone acts.
TEST(PlayerCrush, OneWayLedgesPressOnlyWhileShaped) {
  struct Case {
    const char* name;
    const char* below;
    bool laid_after_block;
    bool crushed;
  } cases[] = {
      {"a floor", "o_solid", false, true},
      {"a ledge the player is in", "o_solid_above", false, false},
      {"a ledge made after the block, solid in the last frame", "o_solid_above", true, true},
  };
  const double ground = 300, x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::PlayerRoom r;
    if (!c.laid_after_block) r.lay(c.below, x - 8, ground);
    o_player& p = r.start(x, ground - test::PlayerRoom::feet);
    p.state = o_player::state_immovable;
    p.can_fall = false;
    // The core reaches 4 px into the top of the player.
    o_enemy_spiker& b = crushing_block(r.game, x, p.box().top + 4 - core_half, 0, 0);
    if (c.laid_after_block) r.game.create<o_solid_above>(x - 8, ground, "Instances");
    r.step(2);
    ASSERT_GT(p.hp, 0) << "standing on it";
    // Sunk 8 px, the block with it.
    for (rt::Instance* in : {static_cast<rt::Instance*>(&p), static_cast<rt::Instance*>(&b),
                             r.game.find(b.collider)}) {
      in->y += 8;
    }
    r.step();
    EXPECT_EQ(p.hp <= 0, c.crushed);
    EXPECT_NE(p.state, o_player::state_dead) << "held: the death waits for the release";
  }
}

TEST(PlayerDeath, CoinLossTable) {
  const struct {
    double before, after;
  } cases[] = {{0, 0}, {19, 19}, {20, 15}, {119, 114}, {120, 110}, {219, 209}, {220, 205}, {999, 949}, {1000, 950}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.before - death_coin_loss(c.before), c.after) << c.before;
}

// Kills a standing player with the coins given and returns it dead, at the first dead frame.
o_player& kill(FlatRoom& r, double coins) {
  o_player& p = r.start(100, stand_y);
  r.step(2);
  r.game.first<o_player_stats>()->coins = coins;
  p.hp = 0;
  r.step();
  return p;
}

TEST(PlayerDeath, TheEntryFreezesTheRoomAndClosesTheWipe) {
  FlatRoom r;
  r.room.layers.push_back({"Enemies", -100});
  o_player& p = r.start(100, stand_y);
  r.step(2);
  auto& ui = r.game.create<o_ui>(0, 0, "Instances");
  auto& enemy_shake_source = r.game.create<o_enemy_test_dummy>(600, 100, "Enemies");
  r.game.view.port_x = r.game.view.port_y = 0;
  screenshake(enemy_shake_source, 10, 2);  // a shake on a layer the death stops
  r.step();
  p.hp = 0;
  r.step();
  ASSERT_EQ(p.state, o_player::state_dead);
  EXPECT_FALSE(ui.can_draw_ui);
  EXPECT_FALSE(r.game.global.camera_cener_player);
  EXPECT_DOUBLE_EQ(r.game.first<o_camera>()->target_x, p.x);
  EXPECT_FALSE(enemy_shake_source.active());
  // The frozen shake gives the picture back.
  EXPECT_EQ(r.game.view.port_x, 0);
  EXPECT_EQ(r.game.view.port_y, 0);
  EXPECT_EQ(r.game.count<o_transition_effect>(), 1);
}

TEST(PlayerDeath, TheBurstComesOnceWhenTheWipeHasClosedAndSavesTheCoins) {
  FlatRoom r;
  o_player& p = kill(r, 120);
  const rt::SpriteId pose = p.sprite;
  const auto& wipe = *r.game.first<o_transition_effect>();
  o_player_stats& stats = *r.game.first<o_player_stats>();
  int frames = 0;
  while (r.game.count<o_coin_death>() == 0 && frames < 200) {
    EXPECT_DOUBLE_EQ(stats.coins, 120);
    r.step();
    ++frames;
  }
  ASSERT_TRUE(wipe.closed());
  EXPECT_DOUBLE_EQ(stats.coins, 110);
  EXPECT_DOUBLE_EQ(main_save_map(r.game).get_number(stats.key_coins, 0), 110);
  const std::optional<rt::ValueMap> disk = r.h.saves.read_save("Save_data1.sav");
  ASSERT_TRUE(disk);
  EXPECT_DOUBLE_EQ(disk->get_number(stats.key_coins, 0), 110);  // saved in the burst frame
  EXPECT_GE(r.game.count<o_coin_death>(), 4);
  EXPECT_LE(r.game.count<o_coin_death>(), 6);
  EXPECT_EQ(r.game.count<o_enemy_explosion>(), 3);
  EXPECT_EQ(r.game.count<o_enemy_dead_corpse>(), 1);
  EXPECT_GE(r.game.count<o_enemy_blood>(), 20);
  EXPECT_LE(r.game.count<o_enemy_blood>(), 26);
  EXPECT_DOUBLE_EQ(p.scale_x, 0);
  EXPECT_DOUBLE_EQ(p.alpha, 0);
  EXPECT_EQ(r.game.first<o_enemy_dead_corpse>()->sprite, pose);  // the pose it died in
  const int coins = r.game.count<o_coin_death>();
  r.step(30);
  EXPECT_EQ(r.game.count<o_coin_death>(), coins);  // only once
  EXPECT_DOUBLE_EQ(stats.coins, 110);
  // A second burst while the first corpse still flies adds no second corpse.
  p.death_burst_done = false;
  r.step();
  EXPECT_GT(r.game.count<o_coin_death>(), coins);
  EXPECT_EQ(r.game.count<o_enemy_dead_corpse>(), 1);
}

TEST(PlayerDeath, TheRespawnOnFrame240RestartsTheRoomWithFullHealth) {
  FlatRoom r;
  o_player& p = kill(r, 0);
  auto& ui = r.game.create<o_ui>(0, 0, "Instances");
  ui.persistent = true;  // it outlives the room's restart, as the HUD will
  ui.can_draw_ui = false;
  p.respawn_x = 300;
  p.respawn_y = stand_y;
  p.respawn_room = r.game.room();
  auto& marker = r.game.create<o_spike>(500, 100, "Instances");  // made after the room began
  const rt::InstanceId made_id = marker.id();
  r.step(239);
  EXPECT_EQ(p.state, o_player::state_dead);
  r.step();  // the 240th dead frame
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_TRUE(ui.can_draw_ui);
  EXPECT_DOUBLE_EQ(p.hp, p.max_hp);
  EXPECT_TRUE(r.game.global.camera_cener_player);
  r.step();  // the room starts again
  EXPECT_EQ(r.game.find(made_id), nullptr);
  EXPECT_DOUBLE_EQ(p.x, 300);
  EXPECT_FALSE(p.is_dead);  // the room start kept the exact point and cleared the flag
  // The player grows back from nothing.
  double last = p.scale_x;
  EXPECT_LT(last, 0.5);
  for (int f = 0; f < 10; ++f) {
    r.step();
    EXPECT_GT(p.scale_x, last);
    last = p.scale_x;
  }
}

TEST(PlayerDeath, FallingOutOfTheRoomSkipsTheEntry) {
  FlatRoom r;
  o_player& p = r.start(100, stand_y);
  r.step(2);
  auto& ui = r.game.create<o_ui>(0, 0, "Instances");
  r.game.first<o_player_stats>()->coins = 500;
  p.respawn_x = 100;
  p.respawn_y = stand_y;
  p.respawn_room = r.game.room();
  p.y = 3 * 360 + 100;
  p.can_fall = false;
  p.state = o_player::state_immovable;
  r.step();
  ASSERT_EQ(p.state, o_player::state_dead);
  r.step(100);
  EXPECT_EQ(r.game.count<o_transition_effect>(), 0);
  EXPECT_EQ(r.game.count<o_coin_death>(), 0);
  EXPECT_DOUBLE_EQ(r.game.first<o_player_stats>()->coins, 500);
  EXPECT_TRUE(ui.can_draw_ui);
  EXPECT_TRUE(r.game.global.camera_cener_player);
  r.step(139);
  EXPECT_EQ(p.state, o_player::state_dead);
  r.step();
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_DOUBLE_EQ(p.y, stand_y);
}

// Health is never rounded: a pit leaves it far below 0 and the respawn fills it.
TEST(PlayerDeath, HealthFarBelowZeroStaysExact) {
  FlatRoom r;
  r.lay("o_hole", 0, floor_y - 16, 40, 1);
  o_player& p = r.start(100, stand_y - 40);
  for (int f = 0; f < 40 && p.state != o_player::state_dead; ++f) r.step();
  ASSERT_EQ(p.state, o_player::state_dead);
  EXPECT_LE(p.hp, 100 - hole_damage);
  EXPECT_DOUBLE_EQ(std::fmod(100 - p.hp, hole_damage), 0);  // whole pit bites, nothing rounded
}

}  // namespace
