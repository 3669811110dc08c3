/*
 * Turns the sprite catalogue into images and packs them onto shared pages, so that a sprite and a
 * frame number lead to a page and a rectangle on it. Frames are cut from a PNG strip of the right
 * size if there is one, else painted from the sprite's look text, else drawn as a placeholder.
 * Problems are collected as messages and do not stop the build.
 */
#include "runtime/atlas.hpp"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "runtime/look.hpp"
#include "runtime/painter.hpp"

namespace rt {

std::vector<Image> sprite_frames(const Sprite& sprite, const std::string& png_folder, const ImageLoader& load_png,
                                 std::vector<std::string>& problems) {
  std::string who = "sprite '" + sprite.name + "': ";
  std::filesystem::path png = std::filesystem::path(png_folder) / (sprite.name + ".png");
  std::error_code ec;
  // A sprite without a PNG goes on to its look with no message; one that fails to load or has the
  // wrong size adds a message first. An empty folder name or loader turns PNGs off.
  if (!png_folder.empty() && load_png && std::filesystem::is_regular_file(png, ec)) {
    std::string message;
    std::optional<Image> strip = load_png(png.string(), message);
    if (!strip) {
      problems.push_back(who + png.string() + ": " + message + "; painting its look instead");
    } else if (strip->width != sprite.width * sprite.frames || strip->height != sprite.height) {
      problems.push_back(who + png.string() + " is " + std::to_string(strip->width) + "x" +
                         std::to_string(strip->height) + ", expected " + std::to_string(sprite.frames) + " frames of " +
                         std::to_string(sprite.width) + "x" + std::to_string(sprite.height) + " side by side (" +
                         std::to_string(sprite.width * sprite.frames) + "x" + std::to_string(sprite.height) +
                         "); painting its look instead");
    } else {
      std::vector<Image> frames;
      // The size check above guarantees that each crop lies inside the strip: with frames 16 px
      // wide, frame 2 starts at x 32.
      for (int i = 0; i < sprite.frames; ++i) frames.push_back(strip->crop(i * sprite.width, 0, sprite.width, sprite.height));
      return frames;
    }
  }
  std::string error;
  std::optional<Look> look = parse_look(sprite.look, error);
  if (!look) {
    problems.push_back(who + "look '" + sprite.look + "': " + error);
    // Same size and frame count as the catalogue entry, so the sprite keeps its place in the
    // atlas.
    return paint_placeholder(sprite.width, sprite.height, sprite.frames);
  }
  return paint_look(*look, sprite.width, sprite.height, sprite.frames, sprite.name);
}

const AtlasFrame* SpriteAtlas::frame(SpriteId sprite, int index) const {
  if (sprite < 0 || sprite >= static_cast<SpriteId>(frames.size())) return nullptr;
  const auto& list = frames[static_cast<std::size_t>(sprite)];
  if (list.empty()) return nullptr;
  int n = static_cast<int>(list.size());
  // Wraps both ways. In C++ % keeps the sign of the left side, so with 4 frames -1 needs the added
  // 4 to become 3; 5 becomes 1.
  int i = ((index % n) + n) % n;
  return &list[static_cast<std::size_t>(i)];
}

SpriteAtlas build_atlas(const SpriteCatalogue& sprites, const std::string& png_folder, const ImageLoader& load_png,
                        std::vector<std::string>& problems) {
  SpriteAtlas atlas;
  struct Piece {
    SpriteId sprite;
    int frame;
    Image image;
  };
  std::vector<Piece> pieces;
  const auto& all = sprites.all();
  // Sized up front because the pieces are placed by height, not in catalogue order, and each
  // writes to its own slot.
  atlas.frames.resize(all.size());
  for (std::size_t s = 0; s < all.size(); ++s) {
    std::vector<Image> frames = sprite_frames(all[s], png_folder, load_png, problems);
    atlas.frames[s].resize(frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
      pieces.push_back({static_cast<SpriteId>(s), static_cast<int>(f), std::move(frames[f])});
    }
  }
  // Shelves of the tallest pieces first; a one-pixel gap keeps neighbours from bleeding in
  // when a frame is scaled.
  std::vector<std::size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices, not images. Being stable, it keeps pieces of equal height in catalogue order,
  // so the same input gives the same layout.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return pieces[a].image.height > pieces[b].image.height; });
  constexpr int gap = 1;
  struct Cursor {
    int x = 0, y = 0, shelf = 0;
  };
  std::vector<Cursor> cursors;
  std::vector<int> used_height;
  for (std::size_t i : order) {
    const Image& img = pieces[i].image;
    int w = img.width + gap, h = img.height + gap;
    int page = -1;
    for (std::size_t p = 0; p < cursors.size() && page < 0; ++p) {
      Cursor& c = cursors[p];
      const Image& pg = atlas.pages[p];
      // The row is full, so the cursor drops below the shelf's tallest piece. It stays there even
      // if this piece does not fit the page, and later, lower pieces go on from that point.
      if (c.x + w > pg.width) {
        c.x = 0;
        c.y += c.shelf;
        c.shelf = 0;
      }
      if (c.x + w <= pg.width && c.y + h <= pg.height) page = static_cast<int>(p);
    }
    if (page < 0) {
      cursors.push_back({});
      used_height.push_back(0);
      // A piece larger than the usual page gets a page grown to its size plus the gap, so it fits
      // at 0, 0.
      atlas.pages.emplace_back(std::max(atlas_page_size, w), std::max(atlas_page_size, h));
      page = static_cast<int>(cursors.size()) - 1;
    }
    // Taken only now, since adding a page may move the elements of both vectors and leave older
    // references dangling.
    Cursor& c = cursors[static_cast<std::size_t>(page)];
    Image& target = atlas.pages[static_cast<std::size_t>(page)];
    target.paste(img, c.x, c.y);
    atlas.frames[static_cast<std::size_t>(pieces[i].sprite)][static_cast<std::size_t>(pieces[i].frame)] =
        AtlasFrame{page, c.x, c.y, img.width, img.height};
    // Includes the gap row, so trimming cuts away nothing but unused rows.
    used_height[static_cast<std::size_t>(page)] = std::max(used_height[static_cast<std::size_t>(page)], c.y + h);
    c.x += w;
    c.shelf = std::max(c.shelf, h);
  }
  // Pages only as tall as their shelves, to keep textures small.
  for (std::size_t p = 0; p < atlas.pages.size(); ++p) {
    Image& page = atlas.pages[p];
    // Rows go from the bottom only, so the rectangles already stored stay right.
    if (used_height[p] < page.height) page = page.crop(0, 0, page.width, used_height[p]);
  }
  return atlas;
}

}  // namespace rt
