#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/image.hpp"
#include "runtime/sprite.hpp"

namespace rt {

// Reads a PNG file; nothing, with the reason in the message, when it cannot.
using ImageLoader = std::function<std::optional<Image>(const std::string& path, std::string& message)>;

// The frames of one sprite: a PNG strip FOLDER/NAME.png of its frames side by side when
// present, else painted from its look. Problems go to the list as "sprite 'NAME': ...";
// a sprite always gets its frames, a placeholder when nothing else works.
std::vector<Image> sprite_frames(const Sprite& sprite, const std::string& png_folder, const ImageLoader& load_png,
                                 std::vector<std::string>& problems);

struct AtlasFrame {
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

// Every frame of every sprite packed into a few large pictures, to upload as textures.
struct SpriteAtlas {
  std::vector<Image> pages;
  std::vector<std::vector<AtlasFrame>> frames;  // by sprite id, then frame

  // The frame's place; the index wraps round the sprite's frames. nullptr for an unknown sprite.
  const AtlasFrame* frame(SpriteId sprite, int index) const;
};

constexpr int atlas_page_size = 2048;

SpriteAtlas build_atlas(const SpriteCatalogue& sprites, const std::string& png_folder, const ImageLoader& load_png,
                        std::vector<std::string>& problems);

}  // namespace rt
