#include "world/locks.hpp"

void register_locks(Game& game) {
  game.types.add<o_door_locked, o_solid>();
  game.types.add<o_door_locked_enemy, o_door_locked>()
      .field("number", &o_door_locked_enemy::number)
      .field("enemies_needed", &o_door_locked_enemy::enemies_needed);
}
