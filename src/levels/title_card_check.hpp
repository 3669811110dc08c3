#pragma once
#include <string>
#include <vector>

#include "core/game.hpp"
#include "runtime/room_map.hpp"

// Title-card triggers that do not set all three of my_zone, my_index and my_level in their
// settings: such a trigger would show the card's start values instead of its zone. One line per
// trigger, naming the map file, the trigger and the settings it lacks.
std::vector<std::string> title_card_creator_problems(const Game& game, const std::vector<rt::RoomMap>& maps);
