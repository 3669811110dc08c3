#pragma once
#include <nlohmann/json.hpp>

#include "core/game.hpp"

// What a run ends with, for tests and authors: the room, the live instances with their
// settable fields, the globals and the save maps.
nlohmann::json dump_state(Game& game);
