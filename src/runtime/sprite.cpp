/*
 * Loads sprites from CSV rows into a table and answers whether a given pixel of a sprite's frame
 * is opaque. load_csv() checks a row and stores it through add(); opaque_at() asks mask_of(),
 * which paints the sprite's look once and keeps the bits in masks_ under the sprite's id. add()
 * clears that entry for the id it gets back, so after a replacement the next question paints the
 * new look.
 */
#include "runtime/sprite.hpp"

#include <cmath>

#include "runtime/csv.hpp"
#include "runtime/look.hpp"
#include "runtime/painter.hpp"

namespace rt {

namespace {

// The name, the ten numbers read in the loop of load_csv(), and the look.
constexpr std::size_t column_count = 12;

}  // namespace

std::vector<std::string> SpriteCatalogue::load_csv(std::string_view text, const std::string& file_name) {
  return each_csv_row(text, file_name, column_count, [this](const std::vector<std::string>& row) -> std::optional<std::string> {
    Sprite s;
    s.name = row[0];
    if (s.name.empty()) return "the sprite has no name";
    double v[10];
    // One filled box cell is enough for all four to be read as numbers. With none, the box runs
    // from 0, 0 to the width and height.
    bool box_given = !row[6].empty() || !row[7].empty() || !row[8].empty() || !row[9].empty();
    std::string bad;
    static const char* names[10] = {"frames",   "width",   "height",    "origin_x",   "origin_y",
                                    "box_left", "box_top", "box_right", "box_bottom", "speed"};
    for (int c = 0; c < 10; ++c) {
      std::size_t col = static_cast<std::size_t>(c + 1);
      if (c >= 5 && c <= 8 && !box_given) {
        v[c] = 0;
        continue;
      }
      if (!parse_number(row[col], v[c])) {
        bad = std::string(names[c]) + " is not a number: '" + row[col] + "'";
        break;
      }
    }
    if (bad.empty() && (v[0] < 1 || v[0] != std::floor(v[0]))) bad = "frames must be a whole number of at least 1";
    if (bad.empty() && (v[1] < 1 || v[2] < 1 || v[1] != std::floor(v[1]) || v[2] != std::floor(v[2]))) {
      bad = "width and height must be whole numbers of at least 1";
    }
    if (bad.empty() && box_given && (v[7] <= v[5] || v[8] <= v[6])) bad = "the box must have a positive size";
    if (!bad.empty()) return "sprite '" + s.name + "': " + bad;
    s.frames = static_cast<int>(v[0]);
    s.width = static_cast<int>(v[1]);
    s.height = static_cast<int>(v[2]);
    s.origin_x = v[3];
    s.origin_y = v[4];
    s.box_left = box_given ? v[5] : 0;
    s.box_top = box_given ? v[6] : 0;
    s.box_right = box_given ? v[7] : s.width;
    s.box_bottom = box_given ? v[8] : s.height;
    s.speed = v[9];
    s.look = row[11];
    // Checked here, at start-up in every mode, not first when a picture is painted.
    std::string look_error;
    const bool look_good = parse_look(s.look, look_error).has_value();
    const std::string name = s.name, look = s.look;
    // A sprite with an unreadable look is added all the same, and its row is still reported. Name
    // and look are copied beforehand for that message, because s is moved from here.
    add(std::move(s));
    if (!look_good) return "sprite '" + name + "': look '" + look + "': " + look_error;
    return std::nullopt;
  });
}

SpriteId SpriteCatalogue::add(Sprite sprite) {
  std::string name = sprite.name;  // copied: the item is moved from
  const SpriteId id = table_.add(name, std::move(sprite));
  if (static_cast<std::size_t>(id) < masks_.size()) masks_[static_cast<std::size_t>(id)].reset();
  return id;
}

// The id must belong to a sprite, since the result of get() is dereferenced untested; opaque_at()
// makes sure of it first. Each mask sits behind a unique_ptr, so a returned reference survives a
// later resize of masks_.
const SpriteCatalogue::Mask& SpriteCatalogue::mask_of(SpriteId id) const {
  const std::size_t slot = static_cast<std::size_t>(id);
  if (slot >= masks_.size()) masks_.resize(slot + 1);
  std::unique_ptr<Mask>& mask = masks_[slot];
  if (mask) return *mask;
  // Stored before the look is read, so a look that cannot be parsed is not tried again at every
  // question.
  mask = std::make_unique<Mask>();
  const Sprite& s = *get(id);
  std::string error;
  const std::optional<Look> look = parse_look(s.look, error);
  // Edge tiles are laid as stretched rectangles: their rounded corners and outlines are paint,
  // and to a precise test each tile is a whole square.
  if (!look || look->motion == Motion::edges) return *mask;
  mask->painted = true;
  for (const Image& picture : paint_look(*look, s.width, s.height, s.frames, s.name)) {
    std::vector<bool> bits(picture.pixels.size());
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = alpha_of(picture.pixels[i]) > 0;
    mask->frames.push_back(std::move(bits));
  }
  return *mask;
}

bool SpriteCatalogue::opaque_at(SpriteId id, int frame, int px, int py) const {
  const Sprite* s = get(id);
  if (!s || px < 0 || py < 0 || px >= s->width || py >= s->height) return false;
  const Mask& mask = mask_of(id);
  if (!mask.painted || mask.frames.empty()) {
    return px >= s->box_left && px < s->box_right && py >= s->box_top && py < s->box_bottom;
  }
  const int count = static_cast<int>(mask.frames.size());
  // The second modulo is for negative frames: with 4 frames, -1 % 4 is -1, adding 4 gives 3, and
  // frame 3 is used. Frame 5 gives 1.
  const std::vector<bool>& bits = mask.frames[static_cast<std::size_t>(((frame % count) + count) % count)];
  return bits[static_cast<std::size_t>(py) * static_cast<std::size_t>(s->width) + static_cast<std::size_t>(px)];
}

}  // namespace rt
