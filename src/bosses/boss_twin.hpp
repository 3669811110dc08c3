#pragma once
#include <string_view>

#include "core/game.hpp"

// The shared hit-point pool of a two-boss fight. The final arena's sky reads how full it is.
class o_boss_twin : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_twin";

  double hp = 0;
  double max_hp = 0;
};

void register_boss_twin(Game& game);
