#include "enemies/chase_giant.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../player/gun_room.hpp"
#include "../world/world_room.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/player_stats.hpp"
#include "core/save_keys.hpp"
#include "core/screen_effects.hpp"
#include "enemies/chase_set_pieces.hpp"
#include "enemies/death_effects.hpp"
#include "enemies/gallery_enemies.hpp"
#include "runtime/audio.hpp"
#include "story/speech_bubble.hpp"
#include "world/coins.hpp"
#include "world/locks.hpp"
#include "world/terrain.hpp"

namespace {

using test::plays_of;

constexpr double floor_top = 304;
constexpr double giant_y = 243;

// The giant's rooms by name: the entrance cave, the meadow it crosses harmlessly, and any other.
class GiantRooms : public test::WorldRoom {
 protected:
  GiantRooms() {
    for (const char* name : {"rm_lvl1_18", "rm_lvl1_7", "rm_lvl6_4"}) plain_room(name);
  }
  void go(const char* name) { enter(name); }
  o_game_manager& manager() { return *game.first<o_game_manager>(); }
  o_solid& floor(double width_tiles = 60) {
    auto& f = make<o_solid>(0, floor_top);
    f.xscale = width_tiles;
    f.yscale = 2;
    return f;
  }
  o_solid& removable_wall(double x) {
    auto& w = make<o_solid>(x, floor_top - 64);
    w.yscale = 4;
    w.can_be_destroyed = true;
    return w;
  }
  // The stand-in of the cave scene: it holds the player, hides the HUD and opens the hatch.
  void open_hatch(o_bananas_tollam_barro_door& hatch) {
    game.global.ui_off = true;
    if (o_player* p = game.first<o_player>()) p->state = o_player::state_immovable;
    hatch.frame = 1;
  }
  double shake() const {
    const o_screen_shake* s = game.first<o_screen_shake>();
    return s ? s->screen_shake_amount : 0;
  }
  // Steps until the condition holds; false when it did not within the frames.
  template <typename F>
  bool step_until(F done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      h.step();
    }
    return done();
  }
  int stomps(std::size_t from = 0) const {
    return plays_of(game, "a_tollam_barro_stomp0", from) + plays_of(game, "a_tollam_barro_stomp1", from);
  }
  bool sprite_is(const rt::Instance& in, const char* name) const { return in.sprite == game.sprites.find(name); }
  // Whether the instance has gone; asked by id, since a gone instance's memory is freed.
  bool gone(rt::InstanceId id) const { return game.find(id) == nullptr; }
};

// The entrance as a player sees it, from the hatch opening to the chase, step by step.
TEST_F(GiantRooms, EntranceRunsPageByPageIntoTheChase) {
  go("rm_lvl1_18");
  floor();
  o_player& p = player(600, floor_top - 12);
  auto& hatch = make<o_bananas_tollam_barro_door>(200, 40);
  auto& bananas = make<o_bananas_tollam_barro>(200, 60);
  h.step();
  EXPECT_FALSE(bananas.dropped) << "a shut hatch holds them";
  open_hatch(hatch);
  h.step();
  EXPECT_TRUE(bananas.dropped);
  EXPECT_EQ(bananas.gravity, 0);
  h.step(60);
  EXPECT_EQ(bananas.gravity, 0.5);
  EXPECT_EQ(plays_of(game, "a_bananas_fall"), 1);

  ASSERT_TRUE(step_until([&] { return game.exists<o_enemy_barro_cutscene>(); }, 300));
  EXPECT_EQ(hatch.frame, 0) << "the hatch shuts behind them";
  EXPECT_FALSE(game.exists<o_bananas_tollam_barro>());
  EXPECT_EQ(plays_of(game, "a_enemy_death_md"), 1);
  o_enemy_barro_cutscene& giant = *game.first<o_enemy_barro_cutscene>();
  EXPECT_EQ(giant.x, -148);
  EXPECT_EQ(giant.y, giant_y);
  EXPECT_EQ(shake(), 8);

  h.step(119);
  EXPECT_EQ(giant.speed(), 0) << "it waits 2 s";
  h.step();
  EXPECT_EQ(giant.speed(), 3);
  const std::size_t walk_start = game.audio.started().size();
  ASSERT_TRUE(step_until([&] { return giant.seen; }, 400));
  EXPECT_GT(giant.x, 400);
  // Every 36 frames on the way in, none in the last 64 px before the stop.
  EXPECT_EQ(stomps(walk_start), 1 + static_cast<int>((400 - 64 + 148) / 3 / 36));
  EXPECT_EQ(giant.speed(), 0);
  EXPECT_TRUE(sprite_is(giant, "s_tollam_barro_frown"));
  EXPECT_FALSE(game.exists<o_textbox_bubble>());

  h.step(120);
  o_textbox_bubble* first = game.first<o_textbox_bubble>();
  ASSERT_NE(first, nullptr) << "the first page 2 s after the stop";
  EXPECT_FALSE(first->can_be_skipped);
  EXPECT_EQ(first->my_text, std::vector<std::string>{text(game, "fenwhistle_cave5")});
  const double w = o_textbox_bubble::width(game), bh = o_textbox_bubble::height(game);
  EXPECT_EQ(first->page_x(0), p.x - w / 2);
  EXPECT_EQ(first->page_y(0), p.y - 1.5 * bh);
  EXPECT_TRUE(first->my_script.empty() || first->my_script[0].empty());
  for (int i = 0; i < 3; ++i) {
    game.keyboard.key_down(' ');
    h.step();
    game.keyboard.key_up(' ');
    h.step();
  }
  EXPECT_EQ(game.first<o_textbox_bubble>(), first) << "jump does not turn the first page";
  EXPECT_LT(first->char_count, 8) << "nor shows it whole";

  ASSERT_TRUE(step_until([&] { return sprite_is(giant, "s_tollam_barro_scream"); }, 200));
  EXPECT_EQ(plays_of(game, "a_tollam_barro_scream"), 1);
  EXPECT_EQ(shake(), 8);
  h.step(121);
  EXPECT_TRUE(sprite_is(giant, "s_tollam_barro_idle")) << "the last 2 s before the second page";
  ASSERT_TRUE(step_until([&] { return game.exists<o_textbox_bubble>(); }, 200));
  o_textbox_bubble& second = *game.first<o_textbox_bubble>();
  EXPECT_TRUE(second.can_be_skipped);
  EXPECT_EQ(second.my_text, std::vector<std::string>{text(game, "fenwhistle_cave6")});
  EXPECT_TRUE(game.global.ui_off) << "the HUD stays off until the chase";
  EXPECT_FALSE(game.exists<o_enemy_barro>());

  // Skipped: the page shown whole, then left, and the chase begins.
  const double giant_x = giant.x;
  const std::string entrance_key = giant.key;
  for (int i = 0; i < 4 && game.exists<o_textbox_bubble>(); ++i) {
    game.keyboard.key_down(' ');
    h.step();
    game.keyboard.key_up(' ');
    h.step();
  }
  EXPECT_FALSE(game.exists<o_textbox_bubble>());
  EXPECT_FALSE(game.exists<o_enemy_barro_cutscene>());
  o_enemy_barro* chaser = game.first<o_enemy_barro>();
  ASSERT_NE(chaser, nullptr);
  EXPECT_EQ(chaser->x, giant_x);
  EXPECT_EQ(chaser->y, giant_y);
  EXPECT_FALSE(game.global.ui_off);
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_TRUE(manager().room_save_data.get_bool(entrance_key, false));
  EXPECT_EQ(plays_of(game, "a_music_chase_tollam"), 1);
  for (const rt::PlayRecord& r : game.audio.started()) {
    if (r.name == "a_music_chase_tollam") {
      EXPECT_TRUE(r.loop);
    }
  }

  // In the cave the chaser screams and stands 3 s, then walks.
  EXPECT_EQ(plays_of(game, "a_tollam_barro_scream"), 2);
  EXPECT_EQ(game.global.music_to_play, game.audio.find("a_music_chase_tollam"));
  EXPECT_EQ(game.global.music_time_to_change, 20);
  EXPECT_EQ(chaser->speed(), 0);
  const double stands = chaser->timer[o_enemy_barro::timer_walk];
  EXPECT_GT(stands, 170) << "3 s from its creation a few frames ago";
  h.step(static_cast<int>(stands) - 1);
  EXPECT_EQ(chaser->speed(), 0);
  h.step();
  EXPECT_EQ(chaser->speed(), 2);
  EXPECT_TRUE(sprite_is(*chaser, "s_tollam_barro"));
}

// A later visit in the same run: the walk-in again, and the chase at once past x 400.
TEST_F(GiantRooms, LaterVisitTurnsIntoTheChaserWithoutPages) {
  go("rm_lvl1_18");
  manager().room_save_data.set(save_data_get_key(game.create<o_enemy_barro_cutscene>(-148, giant_y, "Enemies")), true);
  go("rm_lvl1_18");
  auto& giant = make<o_enemy_barro_cutscene>(-148, giant_y, "Enemies");
  EXPECT_TRUE(giant.finished_intro);
  const rt::InstanceId id = giant.id();
  ASSERT_TRUE(step_until([&] { return game.exists<o_enemy_barro>(); }, 400));
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_GT(game.first<o_enemy_barro>()->x, 400);
  EXPECT_LT(game.first<o_enemy_barro>()->x, 404);
  for (int i = 0; i < 600; ++i) {
    h.step();
    ASSERT_FALSE(game.exists<o_textbox_bubble>());
  }
}

// The chasing giant outside the cave: it walks at once, kills on touch (not in the meadow),
// and its stomps shake only while it is near the room.
TEST_F(GiantRooms, ChaseSpeedTouchAndStomps) {
  struct Case {
    const char* room;
    double x, speed;  // as the room's trigger gives them
    bool kills;
  } cases[] = {
      {"rm_test", 100, 2, true},
      {"rm_lvl6_4", 100, 2, true},
      {"rm_lvl1_7", -480, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    go(c.room);
    o_player& p = player(700, floor_top - 12);
    auto& giant = make<o_enemy_barro>(c.x, giant_y, "Enemies");
    EXPECT_EQ(giant.speed(), 2) << "walking at once";
    EXPECT_TRUE(sprite_is(giant, "s_tollam_barro"));
    giant.set_speed(c.speed);
    const double hp = p.hp;
    const double x0 = giant.x;
    h.step(10);
    EXPECT_DOUBLE_EQ(giant.x, x0 + 10 * c.speed);
    ASSERT_TRUE(step_until([&] { return giant.box().right > p.box().left + 4; }, 600));
    h.step();
    EXPECT_EQ(p.hp <= 0, c.kills);
    if (!c.kills) {
      EXPECT_EQ(p.hp, hp);
    }
    p.destroy();
  }
  // Stomps go on at every 36 frames; the shakes stop beyond 1.5 room widths.
  go("rm_test");
  auto& giant = make<o_enemy_barro>(1.5 * room_width - 80, giant_y, "Enemies");
  const std::size_t from = game.audio.started().size();
  h.step(36);
  EXPECT_EQ(stomps(from), 1);
  EXPECT_EQ(shake(), 3);
  ASSERT_TRUE(step_until([&] { return !game.exists<o_screen_shake>(); }, 20));
  h.step(36);
  EXPECT_GT(giant.x, 1.5 * room_width);
  EXPECT_EQ(stomps(from), 2);
  EXPECT_FALSE(game.exists<o_screen_shake>());
}

// The anvil lets go over the giant, falls onto it, and the giant dies: the way opens, the
// music stops, it bursts, and it stays dead for the run.
TEST_F(GiantRooms, AnvilKillsTheGiant) {
  floor();
  const rt::InstanceId wall = removable_wall(900).id();
  const rt::InstanceId keep = make<o_solid>(800, floor_top - 16).id();
  auto& giant = make<o_enemy_barro>(300, giant_y, "Enemies");
  auto& anvil = make<o_tollam_barro_anvil>(500, 140, "Objects");
  const std::string key = giant.key;
  h.step(2);
  EXPECT_TRUE(game.exists<o_tollam_barro_anvil>()) << "a giant is there";
  EXPECT_FALSE(anvil.released());
  ASSERT_TRUE(step_until([&] { return anvil.released(); }, 200));
  EXPECT_GE(giant.box().right, 500);
  EXPECT_LE(giant.box().right, 504);
  ASSERT_TRUE(step_until([&] { return !game.exists<o_enemy_barro>(); }, 200));
  EXPECT_EQ(plays_of(game, "a_tollam_barro_scream_long"), 1);
  EXPECT_EQ(plays_of(game, "a_enemy_death_bg"), 1);
  EXPECT_TRUE(gone(wall));
  EXPECT_FALSE(gone(keep));
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_EQ(game.global.music_time_to_change, 3);
  EXPECT_TRUE(manager().room_save_data.get_bool(key, false));
  const int explosions = game.count<o_enemy_explosion>();
  EXPECT_GE(explosions, 7);
  EXPECT_LE(explosions, 10);
  const o_enemy_dead_corpse* corpse = game.first<o_enemy_dead_corpse>();
  ASSERT_NE(corpse, nullptr);
  EXPECT_EQ(corpse->gravity, 0.1);
  EXPECT_EQ(corpse->hspeed(), 4);
  // It falls on, and comes to rest on the floor.
  ASSERT_TRUE(step_until([&] { return anvil.vspeed() == 0 && anvil.gravity == 0; }, 300));
  EXPECT_GE(anvil.box().bottom, floor_top - 1);
  EXPECT_LT(anvil.box().bottom, floor_top + 8) << "at most one frame's fall into the floor";
  const double rest_y = anvil.y;
  h.step(30);
  EXPECT_EQ(anvil.y, rest_y);
}

// An anvil in a room with no giant one frame after its creation goes then, and never falls.
TEST_F(GiantRooms, AnvilWithoutAGiantIsRemovedAfterOneFrame) {
  floor();
  const rt::InstanceId anvil = make<o_tollam_barro_anvil>(500, 40, "Objects").id();
  h.step();
  EXPECT_TRUE(gone(anvil));
  // A giant made after the check does not bring it back.
  const rt::InstanceId late = make<o_tollam_barro_anvil>(500, 40, "Objects").id();
  h.step();
  make<o_enemy_barro>(470, giant_y, "Enemies");
  h.step(3);
  EXPECT_TRUE(gone(late));
}

// A giant made again after its death in the same run goes one frame later: the way opens
// again and, when it is in the room, the music stops and it bursts once more.
TEST_F(GiantRooms, RecreatedDeadGiantIsRemovedAtOnce) {
  struct Case {
    double x;
    bool bursts;
  } cases[] = {{300, true}, {-200, false}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    go("rm_test");
    floor();
    removable_wall(900);
    auto& first = make<o_enemy_barro>(c.x, giant_y, "Enemies");
    manager().room_save_data.set(first.key, true);
    first.set_speed(0);
    go("rm_test");
    floor();
    const rt::InstanceId wall_again = removable_wall(900).id();
    game.global.music_to_play = game.audio.find("a_music_cave");
    const int bursts = plays_of(game, "a_enemy_death_bg");
    auto& again = make<o_enemy_barro>(c.x, giant_y, "Enemies");
    EXPECT_TRUE(again.save_data);
    const rt::InstanceId again_id = again.id();
    EXPECT_FALSE(again.destroyed());
    h.step();
    EXPECT_TRUE(gone(again_id));
    EXPECT_TRUE(gone(wall_again));
    EXPECT_EQ(plays_of(game, "a_enemy_death_bg") - bursts, c.bursts ? 1 : 0);
    EXPECT_EQ(game.global.music_to_play == rt::no_sound, c.bursts);
  }
}

// The rope goes in the first frame without a chasing giant.
TEST_F(GiantRooms, RopeGoesWithTheGiant) {
  auto& giant = make<o_enemy_barro>(300, giant_y, "Enemies");
  giant.set_speed(0);
  const rt::InstanceId rope = make<o_sir_fenwhistle_rope>(500, 0, "Objects").id();
  h.step(5);
  EXPECT_FALSE(gone(rope));
  giant.destroy();
  h.step();
  EXPECT_TRUE(gone(rope));
}

// Birds turn at their bounds; with both at their own place they flutter 2 px either side.
TEST_F(GiantRooms, BirdsPatrolBetweenTheirBounds) {
  auto& patrol = make<o_tollam_barro_bird>(800, 100, "Decoration");
  patrol.target_x = 896;
  patrol.target_x2 = 752;
  auto& still = make<o_tollam_barro_bird>(300, 100, "Decoration");
  double low = patrol.x, high = patrol.x, still_low = still.x, still_high = still.x;
  for (int i = 0; i < 400; ++i) {
    h.step();
    low = std::min(low, patrol.x);
    high = std::max(high, patrol.x);
    still_low = std::min(still_low, still.x);
    still_high = std::max(still_high, still.x);
    ASSERT_EQ(std::abs(patrol.x - patrol.xprevious), 2);
  }
  EXPECT_NEAR(low, 752, 4);
  EXPECT_NEAR(high, 896, 4);
  EXPECT_EQ(still_low, 298);
  EXPECT_EQ(still_high, 302);
  EXPECT_EQ(patrol.xscale, patrol.hspeed() > 0 ? 1 : -1);
}

// A head peeks at a player within reach, faced by where the player stands, shaking the screen
// once per approach, and sinks back when the player leaves.
TEST_F(GiantRooms, HeadsPeekAtANearPlayer) {
  struct Case {
    double player_x;
    const char* sprite;
    double xscale;
  } cases[] = {
      {340, "s_tollam_barro_head_side", -1},
      {380, "s_tollam_barro_head", 1},  // exactly 100 px aside: the picture it had
      {420, "s_tollam_barro_head", -1},
      {500, "s_tollam_barro_head", 1},
      {560, "s_tollam_barro_head", 1},
      {640, "s_tollam_barro_head_side", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.player_x);
    go("rm_test");
    auto& head = make<o_tollam_barro_head>(480, 360, "Decoration");
    head.target_y = 260;
    o_player& p = player(c.player_x, 300);
    h.step();
    EXPECT_TRUE(sprite_is(head, c.sprite));
    EXPECT_EQ(head.xscale, c.xscale);
    EXPECT_TRUE(head.seen);
    EXPECT_EQ(shake(), 5);
    EXPECT_NEAR(head.y, 360 - 100 * 0.03, 1e-9);
    p.destroy();
  }
  // Away and back: it sinks, and the next approach shakes again.
  go("rm_test");
  auto& head = make<o_tollam_barro_head>(480, 360, "Decoration");
  head.target_y = 260;
  o_player& p = player(480, 300);
  h.step(60);
  const double risen = head.y;
  EXPECT_LT(risen, 330);
  p.x = 2000;
  ASSERT_TRUE(step_until([&] { return !game.exists<o_screen_shake>(); }, 60));
  h.step();
  EXPECT_FALSE(head.seen);
  EXPECT_GT(head.y, risen);
  p.x = 480;
  h.step();
  EXPECT_TRUE(game.exists<o_screen_shake>());
}

class AlliedGiant : public GiantRooms {
 protected:
  AlliedGiant() {
    go("rm_lvl6_4");
    floor();
    player(100, floor_top - 12);
    h.step(2);
  }
  o_enemy_barro_final& drop(double x) { return make<o_enemy_barro_final>(x, -100, "Enemies"); }
  // Falls, lands, and waits out its scream.
  void land(o_enemy_barro_final& g) {
    ASSERT_TRUE(step_until([&] { return g.on_ground; }, 200));
    h.step(181);
  }
  o_enemy_test_dummy& enemy(double x) {
    auto& e = make<o_enemy_test_dummy>(x, floor_top - 10, "Enemies");
    h.step();
    return e;
  }
};

// It falls in, screams on landing, and after 3 s stands still in a room without enemies, until
// one appears.
TEST_F(AlliedGiant, LandsScreamsAndWaitsForAnEnemy) {
  auto& g = drop(400);
  EXPECT_EQ(shake(), 8);
  h.step(5);
  EXPECT_GT(g.vsp, 0);
  EXPECT_EQ(g.frame_speed, 0);
  ASSERT_TRUE(step_until([&] { return g.on_ground; }, 200));
  EXPECT_LE(g.vsp, 6);
  EXPECT_TRUE(sprite_is(g, "s_tollam_barro_scream"));
  EXPECT_EQ(plays_of(game, "a_tollam_barro_scream"), 1);
  h.step(180);
  EXPECT_TRUE(sprite_is(g, "s_tollam_barro"));
  const double x = g.x;
  h.step(60);
  EXPECT_EQ(g.x, x);
  EXPECT_EQ(g.frame_speed, 0);
  EXPECT_NE(g.xscale, 0) << "it stays drawn";
  enemy(700);
  h.step(10);
  EXPECT_GT(g.x, x);
  EXPECT_EQ(g.xscale, 1);
}

// It heads for the enemy nearest the player and destroys every enemy it touches, paid once.
TEST_F(AlliedGiant, TramplesEnemiesWithTheirRewardsPaidOnce) {
  auto& g = drop(500);
  land(g);
  auto& far_enemy = enemy(850);
  auto& near_enemy = enemy(200);
  for (auto* e : {&far_enemy, &near_enemy}) e->destroy_door = true;
  const rt::InstanceId far_from_player = far_enemy.id(), near_player = near_enemy.id();
  auto& lock = make<o_door_locked_enemy>(20, 0);
  lock.enemies_needed = 2;
  h.step(5);
  EXPECT_LT(g.spd, 0) << "toward the enemy nearest the player";
  EXPECT_EQ(g.xscale, -1);
  const double stamina = game.first<o_player>()->stamina;
  ASSERT_TRUE(step_until([&] { return gone(near_player); }, 400));
  EXPECT_EQ(lock.enemies_needed, 1);
  EXPECT_GT(game.first<o_player>()->stamina, stamina);
  const int coins = game.count<o_coin_parent>();
  EXPECT_GT(coins, 0) << "its coins dropped";
  h.step();
  EXPECT_EQ(game.count<o_coin_parent>(), coins) << "no second payment";
  const double stamina_after_one = game.first<o_player>()->stamina;
  ASSERT_TRUE(step_until([&] { return gone(far_from_player); }, 800));
  EXPECT_GT(game.first<o_player>()->stamina, stamina_after_one);
  EXPECT_EQ(game.first<o_player>()->hp, game.first<o_player>()->max_hp) << "it never hurts the player";
  // With no enemy left it stops where it is, still facing its last way.
  h.step();
  const double x = g.x;
  h.step(30);
  EXPECT_EQ(g.x, x);
  EXPECT_NE(g.xscale, 0);
}

// When the nearest enemy stands level with it, its speed runs down through 0 and it keeps its
// facing instead of vanishing.
TEST_F(AlliedGiant, KeepsItsFacingAtAStandstill) {
  auto& g = drop(500);
  land(g);
  auto& e = make<o_enemy_test_dummy>(500, 50, "Enemies");  // level with it, out of its reach
  h.step();
  g.xscale = -1;
  g.spd = 0;
  g.x = e.x;
  h.step();
  EXPECT_EQ(g.spd, 0);
  EXPECT_EQ(g.xscale, -1);
}

}  // namespace
