#pragma once
#include <string>

#include "runtime/world.hpp"

// A room that shows the picture working until the boot chain exists: painted sprites of every
// shape, text in every font, the primitives, and a box of each blend mode over a small scene.
// Returns the room's id; its sprites come from assets/showcase_sprites.csv.
rt::RoomId add_showcase(rt::World& world, const std::string& assets_folder);
