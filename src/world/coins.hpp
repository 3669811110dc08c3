#pragma once
#include <string_view>

#include "core/game.hpp"

// A coin image thrown off the dying player: it is worth nothing, falls out of sight and ends
// with the room.
class o_coin_death : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_coin_death";
  static constexpr double fall = 0.15;

  void on_create() override;
};

void register_coins(Game& game);
