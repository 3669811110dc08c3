#pragma once
#include <span>

#include "story/talk_pages.hpp"

// Every conversation table of the game, so that one check covers them all.
std::span<const PageTable* const> page_tables();
