#pragma once
#include <span>

#include "story/talk_pages.hpp"

// Every conversation table of the game, so that one check covers them all: those a talk key
// opens and that end with the player let go, and those a scene opens or that hand the player
// on.
std::span<const PageTable* const> page_tables();
std::span<const PageTable* const> scene_page_tables();
