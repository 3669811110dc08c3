#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/game.hpp"
#include "runtime/room.hpp"

// One row of the gun table: the bullet type the gun fires, owned, the firing animation speed.
struct GunRow {
  std::string bullet;
  bool owned = false;
  double animation_speed = 1;
};

// The checkpoint: where a respawn, Continue and a new game put the player.
struct Checkpoint {
  double x = 0;
  double y = 0;
  rt::RoomId room = rt::no_room;
};

// The player's progress in memory; the main save map is its authority.
class o_player_stats : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player_stats";
  static constexpr int gun_count = 4;
  static constexpr int skin_count = 5;
  static constexpr int ability_count = 6;
  static constexpr int max_upgrade_level = 3;
  static constexpr int max_level = 6;
  static constexpr double new_game_x = 192;
  static constexpr double new_game_y = -256;
  static constexpr const char* new_game_room = "rm_lvl1_0";

  double coins = 0;
  double eyes = 0;
  double news = 0;
  double hp_level = 0;
  double stamina_level = 0;
  std::array<GunRow, gun_count> gun;
  double skin_order = 0;
  std::array<bool, skin_count - 1> bought_skin{};
  double ability_order = 0;
  std::array<std::string, ability_count> ability_state;
  std::array<bool, ability_count - 1> bought_ability{};
  bool ability_used = false;
  bool taken_damage = false;
  Checkpoint position;

  // Main-map keys, built at creation from the instance key.
  std::string key_coins, key_eyes, key_badges_global, key_news, key_hp, key_stamina, key_level, key_new_game_plus;
  std::array<std::string, gun_count> key_gun;  // row 0 is never saved
  std::string key_skin;
  std::array<std::string, skin_count - 1> key_bought_skin;
  std::string key_ability;
  std::array<std::string, ability_count - 1> key_bought_ability;
  std::string key_ability_used, key_damage;
  std::string key_x, key_y, key_room;

  void on_create() override;
  void on_room_start() override;
};

// Copies the main save map into the progression record.
void assign_save_data(Game& game);

void register_player_stats(Game& game);
