#pragma once
#include <string_view>

#include "core/game.hpp"
#include "world/terrain.hpp"

// A lock barrier: a solid that bars the way until it opens.
class o_door_locked : public o_solid {
 public:
  static constexpr std::string_view type_name = "o_door_locked";

  o_door_locked() : o_solid("") {}
};

// The arena lock: it opens once enough of the marked enemies of its group have died.
class o_door_locked_enemy : public o_door_locked {
 public:
  static constexpr std::string_view type_name = "o_door_locked_enemy";

  double number = 0;          // the lock group, matched against the enemies' `door_number`
  double enemies_needed = 0;  // marked kills still needed
};

void register_locks(Game& game);
