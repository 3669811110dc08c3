#pragma once
#include <string_view>

#include "core/game.hpp"

class o_player;

// Stands in the playground until the ability shop exists: while the player touches it, it
// equips its ability as the shop would (the record, the main map, slot 11 and the refill
// factor) and keeps the bar full, so that a new user can try each of the six.
class o_ability_stand_in : public GameObject {
 public:
  static constexpr std::string_view type_name = "o_ability_stand_in";
  static constexpr double label_rise = 6;  // the name floats this far above the stand
  static constexpr double label_row = 10;  // every other name one row higher, so neighbours can be read

  double ability = 0;

  void on_create() override;
  void on_draw() override;
  void on_player(o_player& player);

 private:
  int row() const;
  rt::FontId label_font_ = rt::no_font;
};

void register_ability_stand_in(Game& game);
