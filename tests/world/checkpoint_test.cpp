#include "world/checkpoint.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "world/sparks_lights.hpp"
#include "world/terrain.hpp"
#include "world_room.hpp"

namespace {

constexpr double post_x = 300, post_y = 388;  // standing on the floor at 400
constexpr const char* save_file = "Save_data1.sav";

// A room with a floor and a checkpoint on it.
rt::RoomDef checkpoint_room() {
  return rt::RoomDef{"rm_cp",
                     rt::no_room,
                     960,
                     540,
                     {{"Instances", 0}, {"Effects", -100}},
                     {{"o_solid", 0, 400, "Instances", 60, 2, 0, nullptr},
                      {"o_checkpoint", post_x, post_y, "Instances", 1, 1, 0, nullptr}}};
}

class Checkpoints : public test::WorldRoom {
 protected:
  Checkpoints() {
    game.rooms.add(checkpoint_room());
    make<o_player>(60, post_y);  // with its states: it stands, dies and respawns
    enter("rm_cp");
  }
  o_checkpoint& post() { return *game.first<o_checkpoint>(); }
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  int plays(std::string_view sound, std::size_t from) const {
    const auto& s = game.audio.started();
    return static_cast<int>(std::count_if(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                                          [&](const rt::PlayRecord& r) { return r.name == sound; }));
  }
  // Puts the player on the post for one frame and says whether that saved.
  bool touch_saves() {
    h.saves.delete_save(save_file);
    o_player& p = *game.first<o_player>();
    p.x = post_x;
    p.y = post_y;
    h.step();
    p.x = 60;
    return h.saves.save_exists(save_file);
  }
};

// The first touch: the ring of 16 sparks, the sound, the raised post, the respawn point in the
// record, the player and the main map, the run flag, and one save.
TEST_F(Checkpoints, TheFirstTouchRaisesItAndSavesTheRespawnPoint) {
  o_checkpoint& cp = post();
  EXPECT_FALSE(cp.is_colliding);
  EXPECT_EQ(cp.sprite, game.sprites.find("s_checkpoint"));
  const auto* lamp = game.find_as<o_light_bullet>(cp.light);
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->col, 65535);
  EXPECT_DOUBLE_EQ(lamp->intensity, 0.35);
  EXPECT_FALSE(lamp->flickering);
  EXPECT_DOUBLE_EQ(lamp->radius, 32 + 2);
  EXPECT_EQ(lamp->depth, cp.depth + 1);

  const std::size_t sounds = game.audio.started().size();
  ASSERT_EQ(game.count<o_spark>(), 0);
  EXPECT_TRUE(touch_saves());
  EXPECT_EQ(plays("a_checkpoint", sounds), 1);
  EXPECT_TRUE(cp.is_colliding);
  EXPECT_EQ(cp.sprite, game.sprites.find("s_checkpoint_up"));

  std::vector<double> directions;
  game.each<o_spark>([&](o_spark& s) {
    EXPECT_EQ(s.col_head, 65535);
    EXPECT_EQ(s.col_tail, 65535);
    EXPECT_DOUBLE_EQ(s.speed_decay, 0.92);
    EXPECT_DOUBLE_EQ(s.line_width, 8);
    EXPECT_DOUBLE_EQ(s.dir_change, 0);
    EXPECT_EQ(s.depth, cp.depth - 1);
    directions.push_back(s.direction());
  });
  ASSERT_EQ(directions.size(), 16u);
  for (std::size_t i = 0; i < directions.size(); ++i) EXPECT_NEAR(directions[i], 22.5 * static_cast<double>(i), 1e-9);

  const rt::RoomId room = game.room();
  EXPECT_EQ(stats().position.x, post_x);
  EXPECT_EQ(stats().position.y, post_y);
  EXPECT_EQ(stats().position.room, room);
  const o_player& p = *game.first<o_player>();
  EXPECT_EQ(p.respawn_x, post_x);
  EXPECT_EQ(p.respawn_y, post_y);
  EXPECT_EQ(p.respawn_room, room);
  EXPECT_TRUE(game_manager(game).room_save_data.get_bool(cp.key, false));
  const rt::ValueMap& map = main_save_map(game);
  EXPECT_EQ(map.get_number(stats().key_x, -1), post_x);
  EXPECT_EQ(map.get_number(stats().key_y, -1), post_y);
  EXPECT_EQ(map.get_number(stats().key_room, -1), room);

  // Touched again, or met again later in the run, it stays raised and does nothing.
  const std::size_t later = game.audio.started().size();
  EXPECT_FALSE(touch_saves());
  enter("rm_cp");
  EXPECT_TRUE(post().is_colliding);
  EXPECT_EQ(post().sprite, game.sprites.find("s_checkpoint_up"));
  EXPECT_FALSE(touch_saves());
  EXPECT_EQ(plays("a_checkpoint", later), 0);
}

// A game started again over the same save folder has no run flags: the post stands lowered,
// while the loaded respawn point is still its position; touching it saves that point again.
TEST_F(Checkpoints, AfterARestartItStandsLoweredOnTheSavedRespawnPoint) {
  EXPECT_TRUE(touch_saves());
  const rt::RoomId cp_room = game.room();

  MurvellineGame again{::Setup{Os::desktop, &h.saves, &h.store}};
  again.log.set_echo(false);
  again.setup.first_room = "rm_cp";
  again.rooms.add(room("rm_test"));  // the same room numbers as the first run
  again.rooms.add(checkpoint_room());
  again.start();
  for (int i = 0; i < 5; ++i) again.step();
  ASSERT_EQ(again.room_name(), "rm_cp");
  const o_checkpoint* cp = again.first<o_checkpoint>();
  ASSERT_NE(cp, nullptr);
  EXPECT_FALSE(cp->save_data);
  EXPECT_FALSE(cp->is_colliding);
  EXPECT_EQ(cp->sprite, again.sprites.find("s_checkpoint"));
  const o_player_stats* loaded = again.first<o_player_stats>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->position.x, post_x);
  EXPECT_EQ(loaded->position.y, post_y);
  EXPECT_EQ(loaded->position.room, cp_room);

  h.saves.delete_save(save_file);
  again.create<o_player>(post_x, post_y, "Instances");
  again.step();
  EXPECT_TRUE(cp->is_colliding);
  EXPECT_TRUE(h.saves.save_exists(save_file));
  EXPECT_EQ(loaded->position.x, post_x);
  EXPECT_EQ(loaded->position.room, cp_room);
}

// A death after the touch brings the player back on the post, in its room, which starts again
// with the post still raised.
TEST_F(Checkpoints, ADeadPlayerRespawnsAtTheCheckpoint) {
  game.rooms.add(room("rm_elsewhere"));
  EXPECT_TRUE(touch_saves());
  o_player& p = *game.first<o_player>();
  enter("rm_elsewhere");
  p.x = 500;
  p.y = 200;
  p.hp = 0;
  bool died = false;
  for (int i = 0; i < 300 && !(died && p.state != o_player::state_dead); ++i) {
    h.step();
    died |= p.state == o_player::state_dead;
  }
  ASSERT_TRUE(died);
  EXPECT_EQ(game.room_name(), "rm_cp");
  EXPECT_EQ(p.x, post_x);
  EXPECT_NEAR(p.y, post_y, 2);
  EXPECT_EQ(p.hp, p.max_hp);
  EXPECT_TRUE(post().is_colliding);
}

}  // namespace
