#include "player/player.hpp"

void register_player(Game& game) {
  game.types.add<o_player, rt::Instance>()
      .field("cam_x", &o_player::cam_x)
      .field("cam_y", &o_player::cam_y)
      .field("state", &o_player::state)
      .field("facing", &o_player::facing)
      .field("hsp", &o_player::hsp);
}
