/*
 * Stores a page's position in the bubble's two coordinate lists, filling any gap before it with
 * zeros.
 */
#include "story/textbox_bubble.hpp"

void o_textbox_bubble::place_page(double px, double py) {
  // A negative page counts as page 0.
  const auto n = static_cast<std::size_t>(page < 0 ? 0 : page);
  for (std::vector<double>& axis : my_position) {
    if (axis.size() <= n) axis.resize(n + 1, 0);
  }
  my_position[0][n] = px;
  my_position[1][n] = py;
}

void register_textbox_bubble(Game& game) { game.types.add<o_textbox_bubble, rt::Instance>(); }
