/*
 * Checks which sprite and frame speed the player shows for a given skin, state, speed and set of
 * held keys. The skin table is tested first, since the pose tests compare against names or ids
 * drawn from it. Most pose tests write the player's fields by hand and call apply_anim directly,
 * so no game step runs between the setup and the check. The last test goes through whole steps
 * instead. The chosen skin is read from skin_order in o_player_stats, not from the player.
 */
#include <gtest/gtest.h>

#include "core/player_stats.hpp"
#include "player/player_animation.hpp"
#include "player_room.hpp"

namespace {

using test::PlayerRoom;
using test::FlatRoom;
using test::floor_y;
using test::stand_y;

TEST(PlayerSkins, EverySkinFillsTheSameSlotsWithItsOwnSprites) {
  PlayerRoom r;
  r.lay("o_solid", 0, floor_y, 40, 1);
  o_player& p = r.start(100, stand_y);
  EXPECT_EQ(skin_sprite_name(1, slot_walk), "s_player_walk_pobbel");
  EXPECT_EQ(skin_sprite_name(0, slot_idle), "s_player_sheriff");
  EXPECT_EQ(skin_sprite_name(4, slot_push), "s_player_minnarette_push");
  for (int skin = 0; skin < skin_count; ++skin) {
    int filled = 0;
    for (int slot = 0; slot < skin_slot_count; ++slot) {
      const rt::SpriteId s = p.skin[static_cast<std::size_t>(skin)][static_cast<std::size_t>(slot)];
      // These three slots stay empty in every skin; with the 23 filled ones they make 26. Filling
      // one of them means changing both this condition and the count below.
      if (slot == 2 || slot == 19 || slot == 20) {
        EXPECT_EQ(s, rt::no_sprite);
        continue;
      }
      EXPECT_NE(s, rt::no_sprite) << skin_sprite_name(skin, slot) << " is not in the sprite catalogue";
      ++filled;
      // Comparing only with lower-numbered skins covers each pair once; skin 0 has nothing to
      // compare with.
      for (int other = 0; other < skin; ++other) {
        EXPECT_NE(r.game.sprites.get(s)->look, r.game.sprites.get(p.skin[static_cast<std::size_t>(other)][static_cast<std::size_t>(slot)])->look)
            << "skins " << other << " and " << skin << " look alike in slot " << slot;
      }
    }
    EXPECT_EQ(filled, 23);
  }
  // The ladder sprites sit outside the skin table, so the loop above cannot reach them and they
  // are looked up by name.
  EXPECT_NE(r.game.sprites.find("s_player_ladder_climb"), rt::no_sprite);
  EXPECT_NE(r.game.sprites.find("s_player_ladder_climb_shoot"), rt::no_sprite);
}

// The pose apply_anim picks, by state and the keys held, on the ground or in the air.
TEST(PlayerPoses, PoseChosenPerStateAndSkin) {
  struct Case {
    const char* name;
    int state;
    // Sets both the starting height and p.falling, so the two cannot disagree.
    bool airborne;
    std::vector<int> keys;
    // Matters even when idle: with down held, a speed of 1 expects the walking shot pose.
    double hsp;
    bool sleep;
    int slot;              // -1: a ladder pose
    double frame_speed;    // -1: not checked
  } cases[] = {
      {"idle", o_player::state_idle, false, {}, 0, false, slot_idle, 1},
      {"asleep", o_player::state_idle, false, {}, 0, true, slot_sleep, 1},
      {"aiming up, not shooting", o_player::state_idle, false, {rt::vk::up}, 0, false, slot_shoot_up, 0},
      {"shooting standing", o_player::state_idle, false, {'J'}, 0, false, slot_shoot, 1},
      {"sliding aiming down", o_player::state_idle, false, {rt::vk::down}, 1, false, slot_shoot_walk_down, 1},
      {"idle in the air", o_player::state_idle, true, {}, 0, false, slot_jump, 0},
      {"walk", o_player::state_walk, false, {rt::vk::right}, 1, false, slot_walk, 1},
      {"walk aiming up", o_player::state_walk, false, {rt::vk::right, rt::vk::up}, 1, false, slot_shoot_walk_up, 1},
      {"rising, straight shot before the aim", o_player::state_jump, true, {'J'}, 0, false, slot_shoot_jump, 0},
      {"rising aiming down", o_player::state_jump, true, {rt::vk::down}, 0, false, slot_shoot_jump_down, 0},
      {"knock-back", o_player::state_recovery, true, {}, 0, false, slot_hurt, 0},
      {"victory", o_player::state_victory, false, {}, 0, false, slot_victory, -1},
      {"dash", o_player::state_dash, false, {}, 0, false, slot_dash, -1},
      {"fall from the sky", o_player::state_fall, true, {}, 0, false, slot_fall, -1},
      {"lying after the fall", o_player::state_fall_down, false, {}, 0, false, slot_fall_down, -1},
      {"fly", o_player::state_fly, true, {}, 0, false, slot_jump, -1},
  };
  for (int skin : {0, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " skin " + std::to_string(skin));
      // A fresh room for each case keeps held keys from leaking into the next one.
      PlayerRoom r;
      r.lay("o_solid", 0, floor_y, 40, 1);
      o_player& p = r.start(100, c.airborne ? 100 : stand_y);
      r.game.first<o_player_stats>()->skin_order = skin;
      // Without this binding the 'J' in the cases would not count as shooting.
      r.game.bindings.register_action(INPUT_ACTION, 'J', 0);
      for (int key : c.keys) r.hold(key);
      // The step lets the held keys register. It must come before the fields are set, because the
      // player's own update could overwrite them.
      r.step();
      p.state = c.state;
      p.hsp = c.hsp;
      p.falling = c.airborne;
      p.sleep = c.sleep;
      apply_anim(p);
      EXPECT_EQ(r.game.sprites.get(p.sprite)->name, skin_sprite_name(skin, c.slot));
      if (c.frame_speed >= 0) {
        EXPECT_DOUBLE_EQ(p.frame_speed, c.frame_speed);
      }
    }
  }
}

TEST(PlayerPoses, LadderPosesDoNotChangeWithTheSkin) {
  for (int skin : {0, 2}) {
    PlayerRoom r;
    o_player& p = r.start(100, 100);
    r.game.first<o_player_stats>()->skin_order = skin;
    p.state = o_player::state_ladder;
    p.climb_spd = -1;
    apply_anim(p);
    EXPECT_EQ(p.sprite, r.game.sprites.find("s_player_ladder_climb"));
    EXPECT_DOUBLE_EQ(p.frame_speed, 1);
  }
}

TEST(PlayerPoses, WallClimbFrameSpeedFollowsTheClimbSpeedUnclamped) {
  struct Case {
    double climb_spd, frame_speed;
  } cases[] = {{2, 1}, {0, 0.6}, {-3, 0}, {-4, -0.2}};
  PlayerRoom r;
  o_player& p = r.start(100, 100);
  for (const Case& c : cases) {
    // The player is shared by all the cases, so the state is set again before each call.
    p.state = o_player::state_wall_climb;
    p.climb_spd = c.climb_spd;
    apply_anim(p);
    EXPECT_EQ(p.sprite, skin_sprite(p, slot_climb));
    EXPECT_NEAR(p.frame_speed, c.frame_speed, 1e-12) << c.climb_spd;
  }
}

TEST(PlayerPoses, ASkinChangeShowsOnTheNextFrame) {
  PlayerRoom r;
  r.lay("o_solid", 0, floor_y, 40, 1);
  o_player& p = r.start(100, stand_y);
  r.step(2);
  EXPECT_EQ(p.sprite, r.game.sprites.find("s_player_sheriff"));
  // Changed while the player stands idle, so only the skin can account for the new sprite.
  r.game.first<o_player_stats>()->skin_order = 4;
  r.step();
  EXPECT_EQ(p.sprite, r.game.sprites.find("s_player_minnarette"));
}

}  // namespace
