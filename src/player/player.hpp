#pragma once
#include <string_view>

#include "core/game.hpp"

// The steered figure. The camera follows its camera point, which the player sets every
// frame ahead of itself.
class o_player : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player";
  static constexpr int state_dead = 5;

  int state = 0;

  double cam_x = 0;
  double cam_y = 0;
  double facing = 1;  // 1 right, -1 left
  double hsp = 0;     // horizontal speed along facing
};

void register_player(Game& game);
