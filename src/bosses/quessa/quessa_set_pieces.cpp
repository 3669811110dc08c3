#include "bosses/quessa/quessa_set_pieces.hpp"

void register_quessa_set_pieces(Game& game) { game.types.add<o_quessa_bird_final, rt::Instance>(); }
