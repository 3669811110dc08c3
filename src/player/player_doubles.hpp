#pragma once
#include <string_view>

#include "core/game.hpp"

// The ending's flight set piece. Its timer 0 carries the flight on after the closing speech.
class o_player_final_cutscene_fly : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_player_final_cutscene_fly";
  static constexpr int flight_timer = 0;
};

// Page callback of the player's closing speech: the flight goes on 2 s after the page.
void scr_player_universe_progress(Game& game);

void register_player_doubles(Game& game);
