/*
 * Gives the progress record its save keys and starting values at creation, then refills it from
 * the main save map at each room start. on_create has to come first, because assign_save_data
 * looks values up under the keys built there. The reads go through the checked readers of the save
 * system, so a missing or unusable value becomes the default passed with it. A few values go to
 * the game's globals instead of the record, and the chosen ability is also handed to the player if
 * there is one.
 */
#include "core/player_stats.hpp"

#include <cmath>

#include "core/save_keys.hpp"
#include "core/save_system.hpp"
#include "player/player.hpp"

namespace {

// Row 0 is owned from the start and has no save key. Loading replaces only the owned mark of the
// later rows, so the bullet types and speeds stay as given here.
const std::array<GunRow, o_player_stats::gun_count> start_guns = {{
    {"o_bullet", true, 1},
    {"o_bullet_bubble", false, 0.4},
    {"o_bullet_fire", false, 3},
    {"o_bullet_minigun", false, 1.8},
}};

// ability_order indexes this table, so its order is part of the save format: a saved 2 selects
// player_ability_invincible_state.
const std::array<std::string, o_player_stats::ability_count> ability_states = {
    "player_ability_shoot_state",      "player_ability_heal_state",  "player_ability_invincible_state",
    "player_ability_shield_state",     "player_ability_hover_state", "player_ability_vandrix_state",
};

// Entry i - 1 belongs to gun row i, so row 1 is saved under "shotgun". With a changed suffix, a
// gun saved under the old one reads as not owned.
const std::array<const char*, o_player_stats::gun_count - 1> gun_suffixes = {"shotgun", "laser", "fire"};
// Entry i belongs to bought_skin[i] directly, without the offset of the gun rows.
const std::array<const char*, o_player_stats::skin_count - 1> skin_suffixes = {"golden_skin", "battery_skin",
                                                                                "human_skin", "minnarette_skin"};
const std::array<const char*, o_player_stats::ability_count - 1> ability_suffixes = {
    "heal_ability", "invincibility_ability", "shield_ability", "hover_ability", "vandrix_ability"};

}  // namespace

void o_player_stats::on_create() {
  persistent = true;
  // The key contains the current room's name, so it is taken once and kept. This record is
  // persistent, and a key built again in another room would no longer match the saved entries.
  const std::string key = save_data_get_key(*this);
  key_coins = key + "coins";
  key_eyes = key + "eyes";
  key_badges_global = key + "badges_global";
  key_news = key + "news";
  key_hp = key + "hp";
  key_stamina = key + "stamina";
  key_level = key + "level";
  key_new_game_plus = key + "new_game_plus";
  // Starts at 1, which leaves key_gun[0] empty; the loading loop skips that row as well.
  for (std::size_t i = 1; i < key_gun.size(); ++i) key_gun[i] = key + gun_suffixes[i - 1];
  key_skin = key + "skin";
  for (std::size_t i = 0; i < key_bought_skin.size(); ++i) key_bought_skin[i] = key + skin_suffixes[i];
  key_ability = key + "ability";
  for (std::size_t i = 0; i < key_bought_ability.size(); ++i) key_bought_ability[i] = key + ability_suffixes[i];
  key_ability_used = key + "ability used";
  key_damage = key + "damage";
  key_x = key + "x";
  key_y = key + "y";
  key_room = key + "room";

  coins = eyes = news = hp_level = stamina_level = skin_order = ability_order = 0;
  bought_skin.fill(false);
  bought_ability.fill(false);
  ability_used = taken_damage = false;
  gun = start_guns;
  ability_state = ability_states;
  global().badges_total = 0;
  global().max_badges = 13;
}

// The map wins over memory here: progress that was not written to the main map before a room
// starts is overwritten.
void o_player_stats::on_room_start() { assign_save_data(game()); }

void assign_save_data(Game& game) {
  o_player_stats* stats = game.first<o_player_stats>();
  // Without a record nothing is read at all, so the globals set below keep their values too.
  if (!stats) return;
  o_player_stats& s = *stats;
  const rt::ValueMap& map = main_save_map(game);
  for (std::size_t i = 0; i < s.bought_skin.size(); ++i) s.bought_skin[i] = saved_flag(game, map, s.key_bought_skin[i], false);
  for (std::size_t i = 0; i < s.bought_ability.size(); ++i) {
    s.bought_ability[i] = saved_flag(game, map, s.key_bought_ability[i], false);
  }
  s.ability_used = saved_flag(game, map, s.key_ability_used, false);
  s.taken_damage = saved_flag(game, map, s.key_damage, false);

  const rt::RoomId new_game_room = game.rooms.find(o_player_stats::new_game_room);
  s.position = {o_player_stats::new_game_x, o_player_stats::new_game_y, new_game_room};
  if (map.has(s.key_x)) {
    // The writers put the three down together; a damaged one keeps the new-game checkpoint.
    const rt::RoomId room = saved_room(game, map, s.key_room, rt::no_room);
    // NAN marks an unusable coordinate. saved_number accepts only finite numbers, so a NAN here
    // can come only from the fallback.
    const double x = saved_number(game, map, s.key_x, NAN);
    const double y = saved_number(game, map, s.key_y, NAN);
    if (room != rt::no_room && !std::isnan(x) && !std::isnan(y)) s.position = {x, y, room};
  }

  for (std::size_t i = 1; i < s.gun.size(); ++i) s.gun[i].owned = saved_flag(game, map, s.key_gun[i], false);

  // Values outside the range are not clamped: with a limit of 3, a stored 4 or 1.5 reads as 0.
  s.stamina_level = saved_index(game, map, s.key_stamina, 0, o_player_stats::max_upgrade_level, 0);
  s.hp_level = saved_index(game, map, s.key_hp, 0, o_player_stats::max_upgrade_level, 0);
  s.coins = saved_number(game, map, s.key_coins, 0);
  s.news = saved_number(game, map, s.key_news, 0);
  s.eyes = saved_number(game, map, s.key_eyes, 0);
  game.global.badges_total = saved_number(game, map, s.key_badges_global, 0);
  s.skin_order = saved_index(game, map, s.key_skin, 0, o_player_stats::skin_count - 1, 0);
  // The limit of 5 keeps the order within the six ability states, which the array access for the
  // player's slot below relies on.
  s.ability_order = saved_index(game, map, s.key_ability, 0, o_player_stats::ability_count - 1, 0);
  game.global.level = saved_index(game, map, s.key_level, 0, o_player_stats::max_level, 0);
  game.global.new_game_plus = saved_flag(game, map, s.key_new_game_plus, false);
  // 7. The player's ability slot.
  if (o_player* player = game.first<o_player>()) {
    player->state_array[o_player::state_ability] = s.ability_state[static_cast<std::size_t>(s.ability_order)];
  }
}

void register_player_stats(Game& game) { game.types.add<o_player_stats, rt::Instance>(); }
