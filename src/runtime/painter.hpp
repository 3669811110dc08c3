#pragma once
#include <string_view>
#include <vector>

#include "runtime/image.hpp"
#include "runtime/look.hpp"

namespace rt {

// Paints the frames of a look, each width × height. The same look, size and name always give
// the same pixels; the name only varies the texture details of blocks.
std::vector<Image> paint_look(const Look& look, int width, int height, int frames, std::string_view name);

// The picture of a sprite whose look could not be read: a magenta checker nobody mistakes for art.
std::vector<Image> paint_placeholder(int width, int height, int frames);

}  // namespace rt
