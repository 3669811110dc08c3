/*
 * Steps the store's service each frame, builds the trophy keys from one save key and unlocks
 * achievements; with no store configured the service calls are skipped.
 */
#include "core/achievements.hpp"

#include "core/save_keys.hpp"
#include "core/save_system.hpp"

void o_achievement_manager::on_create() {
  persistent = true;
  const std::string key = save_data_get_key(*this);
  key_trophy = key + "trophy";
  key_trophy_no_hit = key + "no_hit";
  key_trophy_no_ability = key + "no_abillity";
  key_trophy_no_upgrades = key + "no_upgrades";
}

void o_achievement_manager::on_frame() {
  if (rt::AchievementService* store = game().setup.store) store->run_frame();
}

void set_game_steam_achievement(Game& game, const std::string& id) {
  if (rt::AchievementService* store = game.setup.store) {
    if (!store->is_unlocked(id)) store->unlock(id);
  }
  // Outside the store test, so callers get their save even where no store exists.
  save_game(game);
}

void register_achievement_manager(Game& game) { game.types.add<o_achievement_manager, rt::Instance>(); }
