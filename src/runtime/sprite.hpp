#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/named_table.hpp"

namespace rt {

using SpriteId = int;
constexpr SpriteId no_sprite = -1;

struct Sprite {
  std::string name;
  int frames = 1;
  int width = 1;
  int height = 1;
  double origin_x = 0;
  double origin_y = 0;
  // The collision box in the sprite's own pixels: left and top included, right and bottom excluded.
  double box_left = 0;
  double box_top = 0;
  double box_right = 1;
  double box_bottom = 1;
  double speed = 1;   // frames advanced per game frame at frame speed 1
  std::string look;   // the recipe the picture is painted from
};

// The sprites of the game, from assets/sprites.csv.
class SpriteCatalogue {
 public:
  // Reads the catalogue's CSV text: a header row, then one row per sprite with the columns
  // name, frames, width, height, origin_x, origin_y, box_left, box_top, box_right, box_bottom,
  // speed, look. Empty box cells mean the whole picture. Returns the problems found, each as
  // "FILE:LINE: reason"; good rows are kept even when others are bad.
  std::vector<std::string> load_csv(std::string_view text, const std::string& file_name);

  // Replaces a sprite of the same name.
  SpriteId add(Sprite sprite) {
    std::string name = sprite.name;  // copied: the item is moved from
    return table_.add(name, std::move(sprite));
  }
  SpriteId find(std::string_view name) const { return table_.find(name); }  // no_sprite when unknown
  const Sprite* get(SpriteId id) const { return table_.get(id); }
  const std::vector<Sprite>& all() const { return table_.all(); }

 private:
  NamedTable<Sprite> table_;
};

}  // namespace rt
