#pragma once
#include <span>

#include "story/talk_pages.hpp"

// Every conversation table of the game, so that one check covers them all: those a talk key
// opens and that end with the player let go, and those a scene opens, that hand the player on,
// or whose talker waits out of reach until the player comes near.
std::span<const PageTable* const> page_tables();
std::span<const PageTable* const> scene_page_tables();
