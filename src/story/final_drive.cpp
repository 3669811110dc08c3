#include "story/final_drive.hpp"

void register_final_drive(Game& game) { game.types.add<o_explosion_final, rt::Instance>(); }
