#include "world/doors.hpp"

void o_door::on_create() { sprite = game().sprites.find("s_door"); }
void o_door_player_position::on_create() {
  sprite = game().sprites.find("s_door_player_position");
  visible = false;
}

void register_doors(Game& game) {
  game.types.add<o_door, rt::Instance>();
  game.types.add<o_door_player_position, rt::Instance>();
}
