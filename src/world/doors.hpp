#pragma once
#include <string_view>

#include "core/game.hpp"

// A door's zone; the player's recoil does not push it through one.
class o_door : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_door";
  void on_create() override;
};

// An entry marker: after a door the player moves to the nearest one.
class o_door_player_position : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_door_player_position";
  void on_create() override;
};

void register_doors(Game& game);
