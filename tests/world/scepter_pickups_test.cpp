#include "world/scepter_pickups.hpp"

#include <gtest/gtest.h>

#include "bosses/boss_parent.hpp"
#include "bosses/quessa/quessa_scepter.hpp"
#include "core/game_manager.hpp"
#include "core/screen_effects.hpp"
#include "story/speech_bubble.hpp"
#include "world/cars.hpp"
#include "ceremony_room.hpp"

namespace {

class Scepters : public test::CeremonyRoom {};

// The scepter sets the chapter it gives, never lower than the story reached, saves it at the
// touch and frees a held car; the ceremony plays in every case.
TEST_F(Scepters, TheChapterRisesAndNeverFalls) {
  struct Case {
    double before, target, after;
    bool car;
  } cases[] = {{1, 2, 2, true}, {2, 2, 2, false}, {3, 2, 3, true}, {4, 5, 5, false}};
  o_player& p = player(item_x, item_y);  // it stays through the room starts
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    p.state = o_player::state_idle;
    o_car* car = c.car ? &make<o_car>(100, 100) : nullptr;
    game.global.level = c.before;
    auto& scepter = make<o_scepter_pickup>(item_x, item_y, "Objects");
    EXPECT_EQ(scepter.target_level, 2);
    scepter.target_level = c.target;
    h.step();
    EXPECT_TRUE(scepter.collected);
    EXPECT_EQ(p.state, o_player::state_victory);
    EXPECT_EQ(game.global.level, c.after);
    EXPECT_EQ(saved_file().get_number(stats().key_level, -1), c.after);
    if (car) {
      EXPECT_TRUE(car->can_move);
    }
    enter("rm_ceremony");
  }
}

// It keeps no done flag: retaken on a later visit it plays again; its end opens the walls and
// unlocks the achievement.
TEST_F(Scepters, ItStandsAgainAndEndsTheSameWay) {
  o_player& p = player(item_x, item_y);
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    p.x = item_x;
    p.y = item_y;
    wall = make<o_solid>(800, 100).id();
    game.find_as<o_solid>(wall)->can_be_destroyed = true;
    const rt::InstanceId id = make<o_scepter_pickup>(item_x, item_y, "Objects").id();
    h.step();
    ASSERT_NE(game.find(id), nullptr);
    EXPECT_EQ(p.state, o_player::state_victory);
    EXPECT_LT(frames_until_gone(id, 400), 400);
    EXPECT_EQ(p.state, o_player::state_idle);
    EXPECT_EQ(camera().view_width, 640);
    EXPECT_TRUE(game.global.camera_cener_player);
    EXPECT_FALSE(wall_stands());
    EXPECT_TRUE(h.store.unlocked.count("GET_FIRST_SCEPTER"));
    EXPECT_EQ(game.audio.started().back().pitch, 1.4);
    enter("rm_ceremony");
  }
}

// A boss knocks the decoy away once, however long it touches; it falls out of the room and is
// gone as a health pickup goes.
TEST_F(Scepters, ABossKnocksTheDecoyAwayOnce) {
  auto& decoy = make<o_scepter_pickup_fake>(item_x, item_y, "Objects");
  const rt::InstanceId id = decoy.id();
  const std::string key = decoy.key;
  auto& boss = make<o_boss_parent>(item_x, item_y);
  boss.sprite = game.sprites.find("s_health_pickup");
  h.step();
  ASSERT_TRUE(decoy.destroyed);
  EXPECT_EQ(decoy.gravity, 0.1);
  h.step(3);
  EXPECT_EQ(started("a_enemy_death_md"), 1);
  EXPECT_GT(decoy.angle, 0);
  EXPECT_LT(frames_until_gone(id, 600), 600);
  EXPECT_TRUE(game_manager(game).room_save_data.get_bool(key, false));
}

// The player takes the decoy as a health pickup.
TEST_F(Scepters, ThePlayerTakesTheDecoyAsHealth) {
  o_player& p = player(item_x, item_y);
  p.hp = 30;
  const rt::InstanceId id = make<o_scepter_pickup_fake>(item_x, item_y, "Objects").id();
  h.step();
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_EQ(p.hp, 80);
  EXPECT_NE(p.state, o_player::state_victory);
}

// The quessa scepter's ceremony: the music silenced, the thief flies in from the left, takes
// the scepter, and the player's words hand the player back; no chapter, nothing saved.
TEST_F(Scepters, TheThiefTakesTheQuessaScepterAndThePlayerWalksAgain) {
  auto& car = make<o_car_intro>(0, 0, "Objects");
  o_player& p = player(item_x, item_y);
  game.global.level = 4;
  auto& scepter = make<o_scepter_pickup_quessa>(item_x, item_y, "Objects");
  const rt::InstanceId id = scepter.id();
  h.step();
  car.destroy();  // the scepter has seen it; it has since dropped the player and driven off
  ASSERT_TRUE(scepter.collected);
  EXPECT_EQ(game.global.music_to_play, rt::no_sound);
  EXPECT_EQ(p.state, o_player::state_victory);
  EXPECT_EQ(game.global.level, 4);
  EXPECT_FALSE(saved_file().has(stats().key_level));
  o_quessa_scepter* thief = game.first<o_quessa_scepter>();
  ASSERT_NE(thief, nullptr);
  EXPECT_EQ(thief->inst, id);
  EXPECT_EQ(thief->x, item_x - 900);
  int frames = 0;
  while (!scepter.PickupCeremony::destroy && frames < 400) {
    h.step();
    ++frames;
  }
  EXPECT_LT(frames, 240);  // it came before the timer
  EXPECT_EQ(started("a_quessa_bird_scream"), 1);
  EXPECT_TRUE(game.find_as<o_transition_effect_gun>(scepter.bg)->ended);
  const rt::InstanceId thief_id = thief->id();
  frames_until_gone(thief_id, 600);
  ASSERT_EQ(game.find(thief_id), nullptr);
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_FALSE(wall_stands());
  EXPECT_EQ(p.state, o_player::state_victory);
  const o_textbox_bubble* bubble = game.first<o_textbox_bubble>();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->page_count(), 3u);
  frames_until_gone(bubble->id(), 2000);
  EXPECT_EQ(p.state, o_player::state_idle);
}

// Without the arrival car (it has already delivered the player) the quessa scepter is gone a
// frame after the room starts, with its sound and the walls open.
TEST_F(Scepters, TheQuessaScepterLeavesWhenNoArrivalCarWaits) {
  player(100, item_y);
  const rt::InstanceId id = make<o_scepter_pickup_quessa>(item_x, item_y, "Objects").id();
  const int chimes = started("a_chest_collect");
  h.step(2);
  EXPECT_EQ(game.find(id), nullptr);
  EXPECT_EQ(started("a_chest_collect"), chimes + 1);
  EXPECT_FALSE(wall_stands());
  EXPECT_EQ(game.count<o_quessa_scepter>(), 0);
}

}  // namespace
