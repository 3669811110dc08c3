#include "bosses/pellow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/pellow_letters.hpp"
#include "core/game_manager.hpp"
#include "core/language.hpp"
#include "core/shared_helpers.hpp"
#include "core/voice_sets.hpp"
#include "enemies/death_effects.hpp"
#include "player/gun_pickup.hpp"
#include "story/speech_bubble.hpp"
#include "world/coins.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world/world_room.hpp"

namespace {

constexpr double floor_top = 320;

class Pellow : public test::WorldRoom {
 protected:
  Pellow() {
    // A floor across the room and a wall at each end.
    solid(0, floor_top, 60, 4);
    solid(0, 0, 1, 20);
    solid(944, 0, 1, 20);
  }
  o_solid& solid(double x, double y, double columns, double rows) {
    auto& s = make<o_solid>(x, y);
    s.xscale = columns;
    s.yscale = rows;
    return s;
  }
  // The player standing on the floor, its script not running.
  o_player& standing_player(double x, int state = o_player::state_walk) { return player(x, floor_top - 12, state); }
  template <typename Boss>
  Boss& boss_on_floor(double x) {
    auto& b = make<Boss>(x, floor_top - 25, "Enemies");
    return b;
  }
  template <typename T>
  int count() const {
    return game.count<T>();
  }
  // Steps until the test holds or the frames run out; gives the frames stepped.
  template <typename F>
  int step_until(F done, int most = 3000) {
    int n = 0;
    for (; n < most && !done(); ++n) h.step();
    return n;
  }
  rt::SoundId track() const { return game.audio.find("a_music_minnarette"); }
  o_textbox_bubble* bubble_of(const o_boss_parent& b) const { return game.find_as<o_textbox_bubble>(b.my_textbox); }
};

// A bubble's pages spoken by the player (P) or the boss (B), told by their voice sets, and the
// pages that run a callback.
std::string speakers(const Game& game, const o_textbox_bubble& bubble) {
  const auto player_voice = audio_setup(game.audio, "o_player");
  const auto boss_voice = audio_setup(game.audio, "o_boss_pellow");
  std::string out;
  for (const auto& voice : bubble.my_audio) out += voice == player_voice ? 'P' : voice == boss_voice ? 'B' : '?';
  return out;
}

std::vector<std::size_t> callback_pages(const o_textbox_bubble& bubble) {
  std::vector<std::size_t> pages;
  for (std::size_t i = 0; i < bubble.my_script.size(); ++i) {
    if (!bubble.my_script[i].empty()) pages.push_back(i);
  }
  return pages;
}

// The level-1 boss falls in holding the player, lies 3 s on the ground, talks once at count
// 150 with the 12 pages (the callback on the last only), then fills its bar by 0.5 a frame
// with its track asked for, and lets the player go walking with the first attack 4 to 6 s on.
TEST_F(Pellow, TheLevelBossFallsTalksFillsAndStartsTheFight) {
  o_player& p = standing_player(200);
  auto& b = make<o_boss_pellow>(370, -340, "Enemies");
  EXPECT_EQ(p.state, o_player::state_immovable);
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_EQ(started("a_pellow_fall"), 1);
  step_until([&] { return b.sprite == game.sprites.find("s_boss_pellow_fall_ground"); });
  EXPECT_DOUBLE_EQ(b.box().bottom, floor_top - 1);  // lifted out of the floor
  const int lying = step_until([&] { return b.state != o_boss_pellow::state_fall; });
  EXPECT_EQ(lying + 1, 180);  // the landing frame counts as the first of 180
  EXPECT_EQ(b.state, o_boss_pellow::state_intro);
  EXPECT_EQ(started("a_pellow_stand_up"), 1);

  step_until([&] { return b.my_textbox != rt::noone; });
  EXPECT_DOUBLE_EQ(b.count, 150);
  o_textbox_bubble* bubble = bubble_of(b);
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->can_be_skipped);
  EXPECT_EQ(speakers(game, *bubble), "PBBPBBPPBBPB");
  EXPECT_EQ(callback_pages(*bubble), std::vector<std::size_t>{11});
  EXPECT_EQ(bubble->my_text.front(), text(game, "boss_pellow0_0"));
  h.step(30);
  EXPECT_FALSE(b.can_draw_health);  // the fill waits for the talk

  pellow_advance_text(*bubble);
  bubble->remove_without_event();
  EXPECT_TRUE(b.finished_intro);
  EXPECT_TRUE(game.first<o_game_manager>()->room_save_data.get_bool(b.key, false));
  h.step();
  EXPECT_TRUE(b.can_draw_health);
  EXPECT_EQ(game.global.music_to_play, track());
  const int filling = step_until([&] { return b.hp >= b.max_hp; });
  EXPECT_EQ(filling + 1, 180);
  EXPECT_EQ(p.state, o_player::state_immovable);
  h.step();
  EXPECT_EQ(b.state, o_boss_pellow::state_walk);
  EXPECT_EQ(p.state, o_player::state_walk);
  EXPECT_FALSE(game.global.ui_off);
  EXPECT_GE(b.timer[PellowBody::timer_attack], 240 - 1);
  EXPECT_LE(b.timer[PellowBody::timer_attack], 360);
}

// A retry skips the talk and fills at once; in new game plus the bar is full from the start
// and the fight still starts with the track.
TEST_F(Pellow, ARetryOrANewGamePlusGoesStraightToTheFill) {
  struct Case {
    const char* name;
    bool done_before;
    bool new_game_plus;
    int frames_to_fight;  // from standing up
  } cases[] = {{"retry", true, false, 181}, {"retry in new game plus", true, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.global.new_game_plus = c.new_game_plus;
    game.global.music_to_play = rt::no_sound;
    o_player& p = standing_player(200);
    auto& b = make<o_boss_pellow>(370, 200, "Enemies");
    if (c.done_before) game.first<o_game_manager>()->room_save_data.set(b.key, true);
    b.take_done_flag();
    step_until([&] { return b.state == o_boss_pellow::state_intro; });
    if (c.new_game_plus) {
      EXPECT_DOUBLE_EQ(b.hp, b.max_hp);  // nothing to fill
      EXPECT_DOUBLE_EQ(b.max_hp, 112.5);
    }
    const int frames = step_until([&] { return b.state == o_boss_pellow::state_walk; });
    EXPECT_EQ(frames, c.frames_to_fight);
    EXPECT_EQ(b.my_textbox, rt::noone);
    EXPECT_EQ(game.global.music_to_play, track());
    EXPECT_EQ(p.state, o_player::state_walk);
    b.remove_without_event();
    p.remove_without_event();
    game.global.new_game_plus = false;
  }
}

// At a wall the pick retries every frame; clear of it the boss crouches and jumps at the
// player, single jumps only, and walks off to the right after the landing.
TEST_F(Pellow, TheLevelBossJumpsOnlyClearOfWallsAndSingly) {
  standing_player(100);
  auto& b = boss_on_floor<o_boss_pellow>(40);  // 24 px from the wall's edge
  b.y += floor_top - 1 - b.box().bottom;     // 1 px over the floor, as a walk leaves it
  const double standing_y = b.y;
  b.hp = b.max_hp = 90;
  b.state = o_boss_pellow::state_walk;
  b.hsp = -3;
  b.timer[PellowBody::timer_attack] = 1;
  h.step();
  EXPECT_EQ(b.state, o_boss_pellow::state_walk);
  EXPECT_DOUBLE_EQ(b.timer[PellowBody::timer_attack], 1);  // asked again in the next frame
  const int retried = step_until([&] { return b.state != o_boss_pellow::state_walk; }, 200);
  EXPECT_LT(retried, 200);
  EXPECT_EQ(b.state, o_boss_pellow::state_jump_prepare);
  EXPECT_GE(b.box().left - 24, 16);  // picked only once the walk took it clear

  step_until([&] { return b.state == o_boss_pellow::state_jump; }, 61);
  EXPECT_EQ(b.state, o_boss_pellow::state_jump);
  EXPECT_LT(b.vspeed(), 0);
  double highest = b.y;
  step_until([&] {
    highest = std::min(highest, b.y);
    return b.state != o_boss_pellow::state_jump;
  });
  EXPECT_LT(highest, standing_y - 60);  // a real jump: the ground within 8 px does not end its rise
  EXPECT_EQ(b.state, o_boss_pellow::state_walk);
  EXPECT_DOUBLE_EQ(b.jumps, 0);
  EXPECT_DOUBLE_EQ(b.hsp, b.max_hsp);
  EXPECT_GE(b.timer[PellowBody::timer_attack], 120 - 1);
  EXPECT_LE(b.timer[PellowBody::timer_attack], 240);
}

// Seated, the train boss is harmless and bullets fly through it; the player passing 96 px
// beyond it sets off the jump-in, the 120-frame landing pause, the 8 pages, and the fill by 3.
TEST_F(Pellow, TheTrainBossSitsJumpsInTalksAndFillsByThree) {
  o_player& p = standing_player(100);
  auto& b = boss_on_floor<o_boss_pellow2>(300);
  h.step();
  EXPECT_FALSE(b.can_hit);
  auto& shot = still_bullet(b.x, b.y, 5);
  const rt::InstanceId shot_id = shot.id();
  h.step();
  EXPECT_NE(game.find(shot_id), nullptr);
  EXPECT_EQ(started("a_pellow_hurt0") + started("a_pellow_hurt1") + started("a_pellow_hurt2"), 0);
  game.find(shot_id)->remove_without_event();

  p.x = 396;
  h.step();
  EXPECT_EQ(b.state, o_boss_pellow2::state_sit);
  p.x = 397;
  h.step();
  EXPECT_EQ(b.state, o_boss_pellow2::state_jump_in);
  EXPECT_EQ(p.state, o_player::state_immovable);
  step_until([&] { return !b.timer_idle(PellowBody::timer_landed); });
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(b.facing, 1);  // they face each other
  EXPECT_EQ(p.facing, -1);
  const int pause = step_until([&] { return b.state != o_boss_pellow2::state_jump_in; });
  EXPECT_EQ(pause, 120);
  EXPECT_EQ(b.state, o_boss_pellow2::state_intro);

  step_until([&] { return b.my_textbox != rt::noone; });
  o_textbox_bubble* bubble = bubble_of(b);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(speakers(game, *bubble), "BBPPBBPB");
  EXPECT_EQ(callback_pages(*bubble), std::vector<std::size_t>{7});
  pellow_advance_text2(*bubble);
  bubble->remove_without_event();
  EXPECT_TRUE(b.can_hit);
  EXPECT_EQ(game.global.music_to_play, track());
  game.global.music_to_play = rt::no_sound;
  step_until([&] { return b.hp >= b.max_hp; });
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);  // none asked for while filling
  EXPECT_DOUBLE_EQ(b.hp, 261);
  h.step();
  EXPECT_EQ(b.state, o_boss_pellow2::state_walk);
  EXPECT_EQ(game.global.music_to_play, track());
  EXPECT_EQ(p.state, o_player::state_walk);

  // Once the fight is on, a hit is a hit, with the boss's own hurt sound.
  auto& hit = still_bullet(b.x, b.y, 5);
  const rt::InstanceId hit_id = hit.id();
  h.step();
  EXPECT_EQ(game.find(hit_id), nullptr);
  EXPECT_DOUBLE_EQ(b.hp, 256);
  EXPECT_EQ(started("a_pellow_hurt0") + started("a_pellow_hurt1") + started("a_pellow_hurt2"), 1);
}

// The train boss's picks: 3 in 5 a combo of 2 to 5 jumps, 2 in 5 the swallow.
TEST_F(Pellow, TheTrainBossPicksCombosAndSwallows) {
  standing_player(100);
  auto& b = boss_on_floor<o_boss_pellow2>(480);
  b.hp = b.max_hp;
  int combos = 0, swallows = 0;
  for (int i = 0; i < 200; ++i) {
    b.state = o_boss_pellow2::state_walk;
    b.jumps = 0;
    b.on_timer(PellowBody::timer_attack);
    if (b.state == o_boss_pellow2::state_jump_prepare) {
      ++combos;
      EXPECT_GE(b.jumps, 1);
      EXPECT_LE(b.jumps, 4);
    } else {
      ASSERT_EQ(b.state, o_boss_pellow2::state_swallow);
      EXPECT_EQ(b.sprite, game.sprites.find("s_boss_pellow_swallow"));
      ++swallows;
    }
  }
  EXPECT_GT(combos, 90);
  EXPECT_GT(swallows, 50);
}

// The swallow pulls only an airborne player, at the pull speed after its step and at most 2;
// a player who lands stops there; from frame 421 the player is held still; the spit follows at
// 480, and 121 frames of spitting end in a rain of speed 5.
TEST_F(Pellow, TheSwallowPullsOnlyTheAirbornePlayerAndEndsInTheSpit) {
  o_player& p = standing_player(160);
  auto& b = boss_on_floor<o_boss_pellow2>(600);
  b.hp = b.max_hp;
  b.state = o_boss_pellow2::state_swallow;
  h.step();
  EXPECT_DOUBLE_EQ(p.speed(), 0);  // on the ground: not pulled
  EXPECT_DOUBLE_EQ(b.player_spd, 0.1);
  EXPECT_TRUE(game.exists<o_pellow_wind_effect>());

  p.y = 100;  // in the air
  h.step();
  EXPECT_NEAR(p.speed(), 0.2, 1e-9);
  const double aim = point_direction(p.xprevious, p.yprevious, b.x, b.y - p.sprite_height() / 2.0 - 1);
  EXPECT_NEAR(std::remainder(p.direction() - aim, 360), 0, 1e-9);  // at the mouth
  h.step(40);
  EXPECT_NEAR(b.player_spd, 2, 1e-9);
  EXPECT_NEAR(p.speed(), 2, 1e-9);

  // Back on the ground it stops, although the pull left its speed on it.
  p.y = floor_top - 12;
  const double landed_x = p.x;
  h.step(5);
  EXPECT_DOUBLE_EQ(p.speed(), 0);
  EXPECT_NEAR(p.x, landed_x, 1e-9);

  b.count = 420;
  p.y = 100;
  p.set_speed(3);
  h.step();
  EXPECT_DOUBLE_EQ(b.count, 421);
  EXPECT_DOUBLE_EQ(p.speed(), 0);
  EXPECT_EQ(b.sprite, game.sprites.find("s_boss_pellow_chew"));
  h.step(58);
  EXPECT_EQ(b.state, o_boss_pellow2::state_swallow);
  h.step();
  EXPECT_EQ(b.state, o_boss_pellow2::state_spit);
  EXPECT_DOUBLE_EQ(b.player_spd, 0);
  EXPECT_EQ(started("a_pellow_scream"), 1);

  h.step(120);
  EXPECT_EQ(b.state, o_boss_pellow2::state_spit);
  EXPECT_FALSE(game.exists<o_boss_pellow_fly_spawner>());
  h.step();
  EXPECT_EQ(b.state, o_boss_pellow2::state_walk);
  const auto* rain = game.first<o_boss_pellow_fly_spawner>();
  ASSERT_NE(rain, nullptr);
  EXPECT_DOUBLE_EQ(rain->spd, 5);
}

// At hp 0 the death entry hides the HUD, holds the player and lays the wipe 128 px left of and
// above the view's corner; the level boss dies in state 6, the train boss in 17.
TEST_F(Pellow, TheDeathEntryStartsTheDyingStateOfEachVersion) {
  o_player& p = standing_player(100);
  game.view.x = 200;
  game.view.y = 40;
  auto& level = boss_on_floor<o_boss_pellow>(300);
  auto& train = boss_on_floor<o_boss_pellow2>(600);
  for (PellowBody* b : {static_cast<PellowBody*>(&level), static_cast<PellowBody*>(&train)}) {
    b->state = 1;
    b->hp = 0;
    p.state = o_player::state_walk;
    p.set_speed(3);
    pellow_walk_state(*b);
    EXPECT_EQ(p.state, o_player::state_immovable);
    EXPECT_DOUBLE_EQ(p.speed(), 0);
    EXPECT_TRUE(game.global.ui_off);
    EXPECT_FALSE(b->can_hit);
  }
  EXPECT_EQ(level.state, o_boss_pellow::state_dying);
  EXPECT_EQ(train.state, o_boss_pellow2::state_dying);
  int wipes = 0;
  game.each<o_transition_boss_dead_effect>([&](o_transition_boss_dead_effect& wipe) {
    ++wipes;
    EXPECT_DOUBLE_EQ(wipe.x, 200 - 128);
    EXPECT_DOUBLE_EQ(wipe.y, 40 - 128);
  });
  EXPECT_EQ(wipes, 2);
}

// The destructions: a quarter-of-HP coin count drawn once, the runaway corpse, and each
// fight's reward: the first gun at the room's centre, or the breakable walls opened.
TEST_F(Pellow, EachDestructionPaysItsCoinsAndItsReward) {
  standing_player(100);
  struct Case {
    const char* name;
    bool train;
    int coins_low, coins_high;
  } cases[] = {{"level", false, 11, 33}, {"train", true, 32, 97}};
  auto& wall = solid(700, 0, 1, 20);
  wall.can_be_destroyed = true;
  const rt::InstanceId wall_id = wall.id();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int fewest = 1000, most = 0;
    for (int round = 0; round < 20; ++round) {
      PellowBody& b = c.train ? static_cast<PellowBody&>(boss_on_floor<o_boss_pellow2>(400))
                              : static_cast<PellowBody&>(boss_on_floor<o_boss_pellow>(400));
      const int before = count<o_coin_parent>();
      b.destroy();
      const int coins = count<o_coin_parent>() - before;
      fewest = std::min(fewest, coins);
      most = std::max(most, coins);
      game.each<o_coin_parent>([](o_coin_parent& coin) { coin.remove_without_event(); });
    }
    EXPECT_GE(fewest, c.coins_low);
    EXPECT_LE(most, c.coins_high);
    EXPECT_LT(fewest, most);  // one draw per drop, not a fixed count
    EXPECT_TRUE(game.exists<o_enemy_dead_corpse_pellow>());
    if (c.train) {
      EXPECT_TRUE(h.store.is_unlocked("KILL_MINNARETTE2"));
      EXPECT_EQ(game.find(wall_id), nullptr);
      EXPECT_TRUE(game.exists<o_solid>());  // the floor stays
    } else {
      EXPECT_TRUE(h.store.is_unlocked("KILL_MINNARETTE1"));
      const auto* gun = game.first<o_gun_pickup>();
      ASSERT_NE(gun, nullptr);
      EXPECT_EQ(gun->layer(), "Objects");
      EXPECT_DOUBLE_EQ(gun->xstart, room_width / 2);
      EXPECT_DOUBLE_EQ(gun->ystart, room_height / 2);
      EXPECT_EQ(gun->my_gun, 1);
      EXPECT_DOUBLE_EQ(gun->target_level, 1);
      EXPECT_NE(game.find(wall_id), nullptr);
    }
  }
}

// The corpse that comes down on a solid gets up and runs: 4 px right a frame, gone past the
// room's width + 360.
TEST_F(Pellow, TheCorpseRunsOffOnceItLands) {
  standing_player(100);
  auto& b = boss_on_floor<o_boss_pellow>(400);
  b.destroy();
  auto* corpse = game.first<o_enemy_dead_corpse_pellow>();
  ASSERT_NE(corpse, nullptr);
  step_until([&] { return game.exists<o_pellow_corpse_run>(); }, 600);
  EXPECT_FALSE(game.exists<o_enemy_dead_corpse_pellow>());
  auto* runner = game.first<o_pellow_corpse_run>();
  ASSERT_NE(runner, nullptr);
  EXPECT_GE(started("a_pellow_laugh"), 1);
  h.step(2);
  EXPECT_FALSE(game.any_covers<o_solid>(rt::Point{runner->x, runner->box().bottom - 1}, runner));
  const double x0 = runner->x;
  h.step();
  EXPECT_DOUBLE_EQ(runner->x, x0 + 4);
  const rt::InstanceId id = runner->id();
  const int frames = step_until([&] { return game.find(id) == nullptr; });
  EXPECT_NEAR(frames, (room_width + 360 - (x0 + 4)) / 4, 1);
}

}  // namespace

namespace {

// Every page of both intros has its text, and every callback names a script.
TEST_F(Pellow, EveryIntroPageIsTranslatedAndItsCallbackExists) {
  for (const PageTable* table : pellow_pages()) {
    SCOPED_TRACE(std::string(table->talker));
    EXPECT_NE(game.types.find(table->talker), rt::no_type);
    for (const PageRow& row : table->rows) {
      EXPECT_NE(text(game, row.key), row.key) << row.key;
      if (!row.callback.empty()) {
        EXPECT_TRUE(game.scripts.has(row.callback)) << row.callback;
      }
    }
  }
}

}  // namespace
