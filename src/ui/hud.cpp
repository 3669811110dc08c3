#include "ui/hud.hpp"

void register_hud(Game& game) { game.types.add<o_ui, rt::Instance>().field("can_draw_ui", &o_ui::can_draw_ui); }
