#include "ui/title_cards.hpp"

void register_title_cards(Game& game) {
  game.types.add<o_title_card, rt::Instance>()
      .field("my_index", &o_title_card::my_index)
      .field("my_level", &o_title_card::my_level)
      .field("my_zone", &o_title_card::my_zone);
}
