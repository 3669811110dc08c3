#pragma once
#include <string>
#include <string_view>

#include "core/game.hpp"

// The banner that names a level's zone. So far it holds what its creators set.
class o_title_card : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_title_card";

  double my_index = 0;  // the zone icon's frame
  double my_level = 0;  // the chapter number shown
  std::string my_zone;  // the zone's name, translated
};

void register_title_cards(Game& game);
