#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.hpp"

// A speech bubble. So far it holds its pages and where each page stands, which its
// creators set.
class o_textbox_bubble : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_textbox_bubble";

  std::vector<std::string> my_text;               // per page
  std::array<std::vector<double>, 2> my_position;  // [0][page] x, [1][page] y: the page's top-left corner
  double page = 0;

  // Moves the current page's corner to (px, py).
  void place_page(double px, double py);
};

void register_textbox_bubble(Game& game);
