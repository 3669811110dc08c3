#pragma once
#include <string_view>

#include "bosses/boss_parent.hpp"

// The two fighters of the final arena. So far only their kinds: their hits go to the pool.
class o_boss_wobblethorn : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_wobblethorn";

  bool hits_go_to_pool() const override { return true; }
};

class o_boss_pellow3 : public o_boss_parent {
 public:
  static constexpr std::string_view type_name = "o_boss_pellow3";

  bool hits_go_to_pool() const override { return true; }
};

// The final room's fake ending: so far only its kind, which the first boss's landing removes.
class o_wobblethorn_final_fake_end : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_wobblethorn_final_fake_end";
};

void register_final_fight(Game& game);
