/*
 * Checks room maps as data, without starting a room. One pass over a room's placements gathers
 * whether it has a trigger, its first exposed lock and any exposed foe, and only their combination
 * decides. Kinds are matched through the game's type table, so they must be registered first.
 */
#include "levels/ambush_check.hpp"

#include <sstream>

#include "bosses/boss_parent.hpp"
#include "enemies/enemy_parent.hpp"
#include "world/locks.hpp"

std::vector<std::string> ambush_lock_problems(const Game& game, const std::vector<rt::RoomMap>& maps) {
  const rt::TypeId trigger = game.types.id_of<o_hidden_activate>();
  const rt::TypeId lock = game.types.id_of<o_door_locked_enemy>();
  const rt::TypeId enemy = game.types.id_of<o_enemy_parent>();
  const rt::TypeId boss = game.types.id_of<o_boss_parent>();
  std::vector<std::string> problems;
  for (const rt::RoomMap& map : maps) {
    bool has_trigger = false, foe_outside = false;
    const rt::Placement* open_lock = nullptr;
    for (const rt::Placement& placed : map.room.placed) {
      const rt::TypeId kind = game.types.find(placed.type);
      // A type name the game does not know is passed over here, not reported.
      if (kind == rt::no_type) continue;
      const bool outside = placed.layer != o_hidden_activate::hidden_layer;
      // The trigger counts on any layer; locks and foes count only outside "hidden".
      has_trigger |= game.types.is_a(kind, trigger);
      if (outside && !open_lock && game.types.is_a(kind, lock)) open_lock = &placed;
      foe_outside |= outside && (game.types.is_a(kind, enemy) || game.types.is_a(kind, boss));
    }
    if (!has_trigger || !open_lock || foe_outside) continue;
    std::ostringstream line;
    line << map.room.name << ".tmj: the " << open_lock->type << " at (" << open_lock->x << ", " << open_lock->y
         << ") on layer \"" << open_lock->layer << "\" opens before the ambush: no enemy or boss stands outside "
         << "\"hidden\"; put the lock on \"hidden\" with the ambush";
    problems.push_back(line.str());
  }
  return problems;
}
