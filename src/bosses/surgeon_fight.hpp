#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"

// The two bosses of the level-3 duo fight. So far only their kinds: they share the pool.
class o_boss_surgeon : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_surgeon";
};

class o_boss_sir_fenwhistle : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_sir_fenwhistle";
};

void register_surgeon_fight(Game& game);
