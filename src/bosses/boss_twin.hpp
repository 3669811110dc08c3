#pragma once
#include <string_view>

#include "core/game.hpp"

class o_boss_parent;

// The shared hit-point pool of a two-boss fight. The final arena's sky reads how full it is.
class o_boss_twin : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_boss_twin";

  double hp = 0;
  double max_hp = 0;
};

// Whether the boss is one of the four whose hits come off the pool instead of its own hp.
bool takes_hits_on_pool(const o_boss_parent& boss);

void register_boss_twin(Game& game);
