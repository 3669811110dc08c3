#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

// Drives the store's service and holds the keys of the four trophy flags.
class o_achievement_manager : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_achievement_manager";

  std::string key_trophy;
  std::string key_trophy_no_hit;
  std::string key_trophy_no_ability;
  std::string key_trophy_no_upgrades;

  void on_create() override;
  void on_frame() override;
};

// Unlocks an achievement on the store once, and saves the game every time.
void set_game_steam_achievement(Game& game, const std::string& id);

void register_achievement_manager(Game& game);
