#pragma once
#include <string_view>

#include "core/game.hpp"

// The main-menu controller of rm_menu and rm_menu_final. The camera pans by its page and row.
class o_menu_manager : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_menu_manager";
  // Pages and the rows of the main page.
  static constexpr int page_main = 0, page_new_game = 2;
  static constexpr int row_continue = 0, row_new_game = 1, row_settings = 2, row_credits = 3, row_exit = 4;

  int menu_page = page_main;
  int b = row_continue;  // the selected row
};

void register_menu_manager(Game& game);
