/*
 * Checks how saved progress becomes live state and what survives a restart, a new game and a
 * deleted save. Tests write raw values into the main save map under the keys held by
 * o_player_stats, restart the room and read back the stats and globals. The map is the authority:
 * a field changed without its key is lost at the next room start, and an unusable value gives way
 * to its default. Achievements have their own map and file, so clearing or deleting the main save
 * must leave them alone.
 */
#include <gtest/gtest.h>

#include "core/achievements.hpp"
#include "core/game_manager.hpp"
#include "core/player_stats.hpp"
#include "core/save_system.hpp"
#include "support/game_harness.hpp"

namespace {

class Progression : public ::testing::Test {
 protected:
  test::GameHarness h;
  Game& game = h.game;

  void SetUp() override {
    h.start();
    h.step();
  }
  o_player_stats& stats() { return *game.first<o_player_stats>(); }
  rt::ValueMap& main() { return main_save_map(game); }
  // Values put into the map reach the stats through this restart, and the tests read them after
  // the step that follows it.
  void room_start() {
    game.restart_room();
    h.step();
  }
};

TEST_F(Progression, EmptyMapGivesTheNewGameRecord) {
  const o_player_stats& s = stats();
  EXPECT_EQ(s.coins, 0);
  EXPECT_EQ(s.eyes, 0);
  EXPECT_EQ(game.global.level, 0);
  EXPECT_EQ(game.global.max_badges, 13);
  EXPECT_TRUE(s.gun[0].owned);
  EXPECT_EQ(s.gun[0].bullet, "o_bullet");
  // Row 0 is the starting gun; a new game owns no other.
  for (std::size_t i = 1; i < s.gun.size(); ++i) EXPECT_FALSE(s.gun[i].owned);
  EXPECT_EQ(s.gun[2].animation_speed, 3);
  EXPECT_EQ(s.skin_order, 0);
  EXPECT_EQ(s.ability_order, 0);
  EXPECT_EQ(s.ability_state[3], "player_ability_shield_state");
  EXPECT_FALSE(s.ability_used);
  EXPECT_FALSE(s.taken_damage);
  EXPECT_EQ(s.position.x, 192);
  EXPECT_EQ(s.position.y, -256);
  EXPECT_EQ(s.position.room, game.rooms.find("rm_lvl1_0"));
  EXPECT_EQ(s.key_ability_used, "rm_innito_player_stats320ability used");
}

TEST_F(Progression, RoomStartCopiesTheMapBackAndUndoesUnsavedFields) {
  main().set(stats().key_coins, 55.0);
  main().set(stats().key_gun[2], true);
  main().set(stats().key_bought_ability[2], false);
  main().set(stats().key_ability, 3.0);  // equipped without the bought flag: not cross-checked
  main().set(stats().key_level, 4.0);
  // The map has no entry for eyes, so the restart brings back the default 0 instead of 9.
  stats().eyes = 9;  // changed without writing its key
  room_start();
  EXPECT_EQ(stats().coins, 55);
  EXPECT_TRUE(stats().gun[2].owned);
  EXPECT_EQ(stats().ability_order, 3);
  EXPECT_EQ(game.global.level, 4);
  EXPECT_EQ(stats().eyes, 0);
}

TEST_F(Progression, CheckpointTakesAllThreeOrNone) {
  const rt::RoomId splash = game.rooms.find("rm_splashscreen");
  // Only two of the three checkpoint keys are stored. The saved y of 10 must be ignored too, or
  // the player would get a position mixed from two checkpoints.
  main().set(stats().key_y, 10.0);
  main().set(stats().key_room, static_cast<double>(splash));
  room_start();
  EXPECT_EQ(stats().position.x, 192);  // no "x": the new-game checkpoint
  EXPECT_EQ(stats().position.y, -256);
  main().set(stats().key_x, 64.0);
  room_start();
  EXPECT_EQ(stats().position.x, 64);
  EXPECT_EQ(stats().position.y, 10);
  EXPECT_EQ(stats().position.room, splash);
}

TEST_F(Progression, GunRowZeroStaysOwned) {
  // Row 0 gets no entry at all, and must still load as owned.
  for (std::size_t i = 1; i < 4; ++i) main().set(stats().key_gun[i], false);
  room_start();
  EXPECT_TRUE(stats().gun[0].owned);
}

TEST_F(Progression, DamagedSavedValuesFallBackToTheirDefaults) {
  struct Case {
    std::string key;
    rt::Value stored;
  };
  const o_player_stats& s = stats();
  const std::string lang = game_manager(game).key_preferred_language;
  // A stored value must have the right type as well as a usable size: the string "3" is not read
  // as the number 3, so stamina falls back to 0.
  std::vector<Case> cases = {
      {s.key_level, 7.0},           {s.key_level, -1.0},        {s.key_level, 2.5},
      {s.key_skin, 5.0},            {s.key_ability, 6.0},       {s.key_hp, 4.0},
      {s.key_stamina, std::string("3")}, {s.key_coins, std::string("lots")}, {lang, 23.0},
      {s.key_x, 10.0},  // with "room" naming no room below
  };
  // With x and y also stored the checkpoint is complete, but 999 names no room, so the room of the
  // new-game checkpoint is used.
  main().set(s.key_room, 999.0);
  main().set(s.key_y, 5.0);
  for (const Case& c : cases) main().set(c.key, c.stored);
  room_start();
  EXPECT_EQ(game.global.level, 0);
  EXPECT_EQ(stats().skin_order, 0);
  EXPECT_EQ(stats().ability_order, 0);
  EXPECT_EQ(stats().hp_level, 0);
  EXPECT_EQ(stats().stamina_level, 0);
  EXPECT_EQ(stats().coins, 0);
  EXPECT_EQ(game.global.language, 0);
  EXPECT_EQ(stats().position.room, game.rooms.find("rm_lvl1_0"));
  // A rejected value is also logged with its key in single quotes, so a damaged save can be traced
  // to the entry.
  for (const std::string& key : {s.key_level, s.key_skin, s.key_coins, lang, s.key_room}) {
    EXPECT_TRUE(game.log.contains("'" + key + "'")) << key;
  }
}

TEST_F(Progression, NewGameClearKeepsTheAchievementMap) {
  game_manager(game).achievement_map().set("rm_innito_achievement_manager640trophy", true);
  main().set(stats().key_coins, 100.0);
  // Brings the 100 coins into the live stats first; otherwise the 0 below would prove nothing.
  room_start();
  main().clear();
  // Reloads from the emptied map directly, without a room start.
  assign_save_data(game);
  EXPECT_EQ(stats().coins, 0);
  EXPECT_TRUE(game_manager(game).achievement_map().get_bool("rm_innito_achievement_manager640trophy", false));
}

TEST_F(Progression, ADeletedSaveTakesItsBackupAlongAndTheNextStartIsNew) {
  main().set(stats().key_coins, 100.0);
  save_game(game);
  save_game(game);  // the second write leaves the first as the backup
  ASSERT_TRUE(h.saves.file_exists("Save_data1.sav.bak"));
  delete_main_save(game);
  EXPECT_FALSE(h.saves.save_exists("Save_data1.sav"));
  EXPECT_TRUE(h.saves.save_exists("Save_data_ach.sav"));  // the achievements stay

  // The second game shares the first one's save storage, so it starts from whatever the deletion
  // left. The leading :: is needed because ::testing::Test has a member named Setup that would
  // hide the type.
  MurvellineGame next{::Setup{Os::desktop, &h.saves, &h.store}};
  next.start();
  next.step();
  EXPECT_EQ(next.first<o_player_stats>()->coins, 0);
}

TEST_F(Progression, AchievementUnlocksOnceAndSavesEveryTime) {
  for (int call = 0; call < 2; ++call) {
    // Both files are removed before each call, so the second call must write them again even
    // though the achievement is already unlocked.
    h.saves.delete_save("Save_data1.sav");
    h.saves.delete_save("Save_data_ach.sav");
    set_game_steam_achievement(game, "GET_FIRST_BADGE");
    EXPECT_TRUE(h.saves.save_exists("Save_data1.sav"));
    EXPECT_TRUE(h.saves.save_exists("Save_data_ach.sav"));
  }
  EXPECT_EQ(h.store.unlock_calls, (std::vector<std::string>{"GET_FIRST_BADGE"}));
  // Counted from here because the store has already run during earlier frames. It must advance
  // once per game frame.
  const int frames = h.store.frames;
  h.step(3);
  EXPECT_EQ(h.store.frames, frames + 3);
  auto* am = game.first<o_achievement_manager>();
  ASSERT_NE(am, nullptr);
  // Progress is found under this exact string, double l included; a corrected spelling would lose
  // what is already stored.
  EXPECT_EQ(am->key_trophy_no_ability, "rm_innito_achievement_manager640no_abillity");
}

}  // namespace
