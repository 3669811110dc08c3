#include "world/doors.hpp"

#include "world/terrain.hpp"

void o_door::on_create() { show_own_sprite(*this); }
void o_door_player_position::on_create() {
  show_own_sprite(*this);
  visible = false;
}

void register_doors(Game& game) {
  game.types.add<o_door, rt::Instance>();
  game.types.add<o_door_player_position, rt::Instance>();
}
