#pragma once
#include <memory>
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
  SpriteId add(Sprite sprite);
  SpriteId find(std::string_view name) const { return table_.find(name); }  // no_sprite when unknown
  const Sprite* get(SpriteId id) const { return table_.get(id); }
  const std::vector<Sprite>& all() const { return table_.all(); }

  // The precise mask: whether pixel (px, py) of the frame (wrapped round the sprite's frames)
  // is opaque. The frames are painted from the look at the first question and kept; a sprite
  // whose look cannot be read is opaque within its collision box.
  bool opaque_at(SpriteId id, int frame, int px, int py) const;

 private:
  struct Mask {
    bool painted = false;            // false: the collision box stands for the picture
    std::vector<std::vector<bool>> frames;  // row by row, width × height each
  };
  const Mask& mask_of(SpriteId id) const;

  NamedTable<Sprite> table_;
  mutable std::vector<std::unique_ptr<Mask>> masks_;  // by sprite id, made on demand
};

}  // namespace rt
