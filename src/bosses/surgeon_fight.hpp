#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"

// The two bosses of the level-3 duo fight. So far only their kinds: their hits go to the pool.
class o_boss_surgeon : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_surgeon";

  bool hits_go_to_pool() const override { return true; }
};

class o_boss_sir_fenwhistle : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_sir_fenwhistle";

  bool hits_go_to_pool() const override { return true; }
};

void register_surgeon_fight(Game& game);
