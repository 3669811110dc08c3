#include "ui/menu_manager.hpp"

void register_menu_manager(Game& game) {
  game.types.add<o_menu_manager, rt::Instance>()
      .field("menu_page", &o_menu_manager::menu_page)
      .field("b", &o_menu_manager::b);
}
