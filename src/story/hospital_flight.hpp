#pragma once
#include <string_view>

#include "core/game.hpp"

// The friend's jetpack flight, which the friend starts as it leaves.
class o_npc_pobbel_jetpack : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_npc_pobbel_jetpack";
};

void register_hospital_flight(Game& game);
