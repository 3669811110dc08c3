#include "bosses/quessa/quessa_set_pieces.hpp"

#include <gtest/gtest.h>

#include "bosses/dark_lights.hpp"
#include "bosses/quessa/quessa_birds.hpp"
#include "bosses/quessa/quessa_hazards.hpp"
#include "core/music.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "core/screen_effects.hpp"
#include "core/shared_helpers.hpp"
#include "enemies/jumpers.hpp"
#include "../world/world_room.hpp"

namespace {

class QuessaSetPieces : public test::WorldRoom {};

// The jumpscare runs about 14 s, then turns the chapter to 4, saves the silence as the level's
// music and a checkpoint at (0, 0) in the next level's first room, heals and frees the player
// and goes there. The shared picture's origin never changes; the room's darkness follows the
// black cover while it lifts and falls.
TEST_F(QuessaSetPieces, TheJumpscareSavesTheNextChapterAndGoesThere) {
  game.rooms.add(room("rm_lvl5_0"));
  o_player_stats* stats = game.first<o_player_stats>();
  ASSERT_TRUE(stats);
  game.global.level = 2;
  o_player& p = player(100, 300);
  p.hp = 3;
  auto& dark = make<o_dark_light>(0, 0);
  const rt::Sprite* picture = game.sprites.get(game.sprites.find("s_quessa_bird_bg"));
  ASSERT_TRUE(picture);
  const double origin_x = picture->origin_x, origin_y = picture->origin_y;
  auto& scare = make<o_quessa_bird_jumpscare>(320, 256);
  EXPECT_EQ(scare.layer(), "Dust_far");
  EXPECT_TRUE(game.global.ui_off);
  EXPECT_EQ(p.state, o_player::state_immovable);
  double lowest_fog = 1;
  int frames = 0;
  while (game.room_name() == "rm_test" && frames < 1200) {
    h.step();
    ++frames;
    if (game.room_name() == "rm_test") lowest_fog = std::min(lowest_fog, dark.fog_alpha);
    EXPECT_EQ(picture->origin_x, origin_x);
    EXPECT_EQ(picture->origin_y, origin_y);
  }
  EXPECT_EQ(game.room_name(), "rm_lvl5_0");
  EXPECT_NEAR(frames, 14 * 60, 60);
  EXPECT_LE(lowest_fog, 0.05);
  EXPECT_EQ(game.global.level, 4);
  rt::ValueMap& map = main_save_map(game);
  EXPECT_EQ(map.get_number(stats->key_level, -1), 4);
  EXPECT_EQ(map.get_number(stats->key_x, -1), 0);
  EXPECT_EQ(map.get_number(stats->key_y, -1), 0);
  EXPECT_EQ(map.get_number(stats->key_room, -1), game.rooms.find("rm_lvl5_0"));
  const o_music_manager* music = game.first<o_music_manager>();
  ASSERT_TRUE(music);
  EXPECT_EQ(map.get_number(music->key_music_level, 99), rt::no_sound);
  const auto file = h.saves.read_save("Save_data1.sav");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->get_number(stats->key_level, -1), 4);
  EXPECT_EQ(p.hp, p.max_hp);
  EXPECT_EQ(p.state, o_player::state_idle);
  EXPECT_FALSE(game.global.ui_off);
}

// Without the next level's room the run stays where it is and the save is left alone.
TEST_F(QuessaSetPieces, AJumpscareWithoutTheNextRoomLeavesTheSaveAlone) {
  ASSERT_EQ(game.rooms.find("rm_lvl5_0"), rt::no_room);
  o_player& p = player(100, 300);
  make<o_quessa_bird_jumpscare>(320, 256);
  h.step(1200);
  EXPECT_EQ(game.room_name(), "rm_test");
  EXPECT_FALSE(h.saves.read_save("Save_data1.sav").has_value());
  EXPECT_NE(game.global.level, 4);
  EXPECT_EQ(p.state, o_player::state_idle);
}

// The background bird comes nearer at each blackout peak and starts the player's death at full
// size: with the defaults at the 15th peak, with the dark room's settings at the 9th. The
// death leaves boss bars alone; a dead player is not killed again, and with no cycling
// darkness the bird never grows.
TEST_F(QuessaSetPieces, TheBackgroundBirdKillsThePlayerAtItsLastStep) {
  struct Case {
    double size_increase, time_to_shine;
    int peaks, frame;
  };
  for (const Case c : {Case{0.06, 600, 15, 9196}, Case{0.1, 240, 9, 2632}}) {
    SCOPED_TRACE(c.frame);
    o_player& p = player(100, 300);
    auto& boss = make<o_boss_quessa_bird>(-500, -500, "Enemies");
    boss.state = o_boss_parent::waiting;
    boss.can_draw_health = true;
    auto& dark = make<o_dark_light_final>(0, 0);
    dark.time_to_shine = c.time_to_shine;
    auto& bird = make<o_quessa_bird_bg>(480, 200, "Dust_far");
    bird.size_increase = c.size_increase;
    int frame = 0;
    while (p.state != o_player::state_dead && frame < 10000) {
      h.step();
      ++frame;
    }
    EXPECT_EQ(frame, c.frame);
    EXPECT_EQ(bird.size, c.peaks);
    EXPECT_TRUE(boss.can_draw_health);
    const int wipes = game.count<o_transition_effect>();
    h.step(static_cast<int>(c.time_to_shine) + 20);
    EXPECT_EQ(game.count<o_transition_effect>(), wipes);
    for (rt::Instance* i : std::initializer_list<rt::Instance*>{&p, &boss, &dark, &bird}) i->remove_without_event();
    game.each<o_transition_effect>([](o_transition_effect& w) { w.remove_without_event(); });
    h.step();
  }
  auto& alone = make<o_quessa_bird_bg>(480, 200, "Dust_far");
  h.step(700);
  EXPECT_EQ(alone.size, 0);
  EXPECT_DOUBLE_EQ(alone.xscale, 0.3);
}

// The ally turns a tenth of the way toward 96 px above the player each frame at a speed mapped
// unclamped from its distance; its geyser rises under the enemy nearest the player, or, with no
// enemy, none comes and the timer is armed again.
TEST_F(QuessaSetPieces, TheAllyRaisesGeysersUnderTheEnemyNearestThePlayer) {
  o_player& p = player(600, 300);
  auto& ally = make<o_quessa_bird_final>(100, 300);
  EXPECT_GE(ally.timer[o_quessa_bird_final::timer_geyser], 108);
  EXPECT_LE(ally.timer[o_quessa_bird_final::timer_geyser], 144);
  h.step();
  const double wanted = point_direction(100, 300, p.x, p.y - 96);
  EXPECT_NEAR(ally.direction(), wanted * 0.1, 1e-6);
  EXPECT_NEAR(ally.speed(), map_range(box_distance(ally.box(), p.box()), 64, 500, 1.7, 3), 0.05);

  ally.timer[o_quessa_bird_final::timer_geyser] = 1;
  h.step();
  EXPECT_EQ(game.count<o_boss_quessa_warning_final>(), 0);
  EXPECT_GE(ally.timer[o_quessa_bird_final::timer_geyser], 71);
  EXPECT_LE(ally.timer[o_quessa_bird_final::timer_geyser], 120);

  make<o_enemy_jumper>(900, 300, "Enemies");
  auto& near = make<o_enemy_jumper>(650, 300, "Enemies");
  ally.timer[o_quessa_bird_final::timer_geyser] = 1;
  h.step();
  const auto* warning = game.first<o_boss_quessa_warning_final>();
  ASSERT_TRUE(warning);
  EXPECT_NEAR(warning->x, near.x, 5);
  EXPECT_DOUBLE_EQ(warning->y, room_height + 32);
  EXPECT_EQ(warning->angle, 90);
}

}  // namespace
