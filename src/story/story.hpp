#pragma once
#include "core/game.hpp"

// The dialogue's kinds: the speech bubble, the talk-NPC bases and their characters, and the
// ambient characters.
void register_story(Game& game);
