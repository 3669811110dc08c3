#pragma once
#include <string_view>

#include "core/game.hpp"

// The queen's bird of the last level. Its set piece is not in the game yet; the held darkness
// cuts a wide hole around its sprite.
class o_quessa_bird_final : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_quessa_bird_final";
};

void register_quessa_set_pieces(Game& game);
