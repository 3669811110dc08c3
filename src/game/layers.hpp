#pragma once
#include "core/game.hpp"

// The depths of the layers that code creates instances on, for rooms that do not declare them:
// backgrounds furthest back, then decoration, the play layers, bullets and effects, and the
// system layer (bubbles, cards) in front of everything.
void add_known_layers(Game& game);
