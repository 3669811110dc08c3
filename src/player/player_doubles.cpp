#include "player/player_doubles.hpp"

namespace {
constexpr double flight_resume_frames = 2 * 60;
}  // namespace

void scr_player_universe_progress(Game& game) {
  if (o_player_final_cutscene_fly* fly = game.first<o_player_final_cutscene_fly>()) {
    fly->timer[o_player_final_cutscene_fly::flight_timer] = flight_resume_frames;
  }
}

void register_player_doubles(Game& game) { game.types.add<o_player_final_cutscene_fly, rt::Instance>(); }
