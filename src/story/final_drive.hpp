#pragma once
#include <string_view>

#include "core/game.hpp"

// The ending explosion that closes the last fight; the dive creates it when it reaches its mark.
class o_explosion_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_explosion_final";
};

void register_final_drive(Game& game);
