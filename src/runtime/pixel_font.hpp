#pragma once
#include <array>
#include <string_view>

namespace rt {

// A 5×7 pixel letter: seven rows of five, '#' set. For glyph looks (button prompts, signs).
using PixelGlyph = std::array<std::string_view, 7>;

// The letter for "A".."Z", "0".."9", "left", "right", "up", "down", "+", "-", "!", "?";
// nullptr for anything else.
const PixelGlyph* pixel_glyph(std::string_view name);

}  // namespace rt
