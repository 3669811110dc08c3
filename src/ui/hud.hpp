#pragma once
#include <string_view>

#include "core/game.hpp"

// The HUD. So far it holds the switch the player's death turns off.
class o_ui : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_ui";

  bool can_draw_ui = true;
};

void register_hud(Game& game);
