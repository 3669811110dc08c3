#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A sprite's look: the small recipe in the catalogue's look column that its frames are
// painted from. It is a shape word and then key=value words, for example
//   figure color=blue color2=peach eyes=2 motion=walk
//   block color=stone form=bricks
//   pickup form=coin color=gold motion=spin
// Shapes: figure (head, body, legs, eyes, a facing), creature (body, belly, wings or legs),
// blob, block (tiles with an edge and a texture), platform, pickup (with a glint),
// projectile, spark, light (a soft disc), panel (boxes and buttons), glyph (a letter on a key).
// Keys: color, color2, accent, stripe (colours: a palette name or #rrggbb), outline (a colour,
// or none), eyes (0-2), stripes (0-8), facing (left, right), motion, form, glyph (one letter,
// digit or arrow name). Motions: none, walk, flap, spin, pulse, flash, bob, wobble, blink,
// glint, states (frame 0 normal, 1 lit, 2 pressed).
enum class Shape { figure, creature, blob, block, platform, pickup, projectile, spark, light, panel, glyph };
enum class Motion { none, walk, flap, spin, pulse, flash, bob, wobble, blink, glint, states };

struct Look {
  Shape shape = Shape::block;
  std::optional<std::uint32_t> color, color2, accent, stripe, outline;
  bool outlined = true;
  int eyes = 2;
  int stripes = 0;
  int facing = 1;  // 1 right, -1 left
  Motion motion = Motion::none;
  std::string form;   // the shape's variant; empty for its first
  std::string glyph;  // for glyph: "A".."Z", "0".."9", "left", "right", "up", "down", "+", "-", "!", "?"
};

// The look, or nothing with a message saying what was wrong.
std::optional<Look> parse_look(std::string_view text, std::string& error);

// A palette colour or #rrggbb as opaque 0xAARRGGBB.
std::optional<std::uint32_t> parse_color(std::string_view text);

}  // namespace rt
